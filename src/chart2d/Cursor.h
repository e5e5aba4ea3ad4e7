// A measuring cursor of a 2D graph: a vertical line reads an X value, a horizontal
// line a Y value (and the third-axis value).
#pragma once
#include <string>

#include "chart2d/ChartTypes.h"

class TChart2D;

class TUCursor {
public:
    explicit TUCursor(TChart2D* owner);

    TChart2D* FOwner;
    TColor MyColor = clBlack;
    TPenStyle MyStyle = psDot;
    int MyThickness = 1;
    TOrientation MyOrientation = VERTICAL;
    int MyPosition = 0;
    double MyValue = 0.0;
    double MySubValue = 0.0;
    bool MyActive = false;
    std::string MyCursorXText = "X";
    std::string MyCursorYText = "Y";
    std::string MyCursorY2Text = "Y'";

    // Pixel position; clamped into the work area, recomputes Value and SubValue.
    int Position() const { return MyPosition; }
    void SetPosition(int p);
    // Value in curve units; clamped into the visible window, places the line.
    double Value() const { return MyValue; }
    void SetValue(double x);
    // Third-axis value (horizontal cursors only).
    double SubValue() const { return MySubValue; }
    void SetSubValue(double x);

    TOrientation Orientation() const { return MyOrientation; }
    void SetOrientation(TOrientation o) { MyOrientation = o; }
    bool Active() const { return MyActive; }
    void SetActive(bool v) { MyActive = v; }
    TColor Color() const { return MyColor; }
    void SetColor(TColor c) { MyColor = c; }
    TPenStyle Style() const { return MyStyle; }
    void SetStyle(TPenStyle s) { MyStyle = s; }
    int Thickness() const { return MyThickness; }
    void SetThickness(int v) { MyThickness = v; }
    const std::string& CursorXText() const { return MyCursorXText; }
    void SetCursorXText(const std::string& s) { MyCursorXText = s; }
    const std::string& CursorYText() const { return MyCursorYText; }
    void SetCursorYText(const std::string& s) { MyCursorYText = s; }
    const std::string& CursorY2Text() const { return MyCursorY2Text; }
    void SetCursorY2Text(const std::string& s) { MyCursorY2Text = s; }
};
