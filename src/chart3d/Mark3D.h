// Axes of the waterfall: three TAxis3D, each with a main and a minor tick scale.
#pragma once
#include <string>

#include "chart3d/Chart3DTypes.h"

class TChart3D;

// Pen and spacing of one set of ticks. Each TAxis3D owns two: the main scale and a sub-scale whose
// length is set to half the main's at construction.
class TScale3D {
public:
    explicit TScale3D(TChart3D* owner) : FOwner(owner) {}
    ~TScale3D() = default;

    TColor Color() const { return FColor; }
    void SetColor(TColor v) { FColor = v; }
    chart3d::TPenStyle Style() const { return FStyle; }
    void SetStyle(chart3d::TPenStyle v) { FStyle = v; }
    int Width() const { return FWidth; }
    void SetWidth(int v) { FWidth = v; }
    // Tick length: values of the axis the tick points along (perspective), pixels (map).
    double Length() const { return FLength; }
    void SetLength(double v) { FLength = v; }
    // Main scale: intervals aimed at over the visible range; sub-scale: per main interval.
    int NbLines() const { return FNbLines; }
    void SetNbLines(int v) { FNbLines = v; }

    double Step = 0;  // tick spacing of the last repaint

    TChart3D* Owner() const { return FOwner; }

private:
    TChart3D* FOwner;
    TColor FColor = chart3d::clBlack;
    chart3d::TPenStyle FStyle = chart3d::psSolid;
    int FWidth = 1;
    // The default of 8 means a new axis's sub-scale starts with a length of 4.
    double FLength = 8;
    // Both scales of a new axis keep this default of 4, because only the sub-scale's length is
    // changed at construction.
    int FNbLines = 4;
};

// One axis of the waterfall: its pen, units text, drawing origin, two tick scales and the limit
// and value pairs. Copying is deleted because the axis holds its scales through raw pointers and
// deletes them in its destructor.
class TAxis3D {
public:
    TAxis3D(TChart3D* owner, int originX, int originY);
    ~TAxis3D();
    TAxis3D(const TAxis3D&) = delete;
    TAxis3D& operator=(const TAxis3D&) = delete;

    bool Draw() const { return FDraw; }
    void SetDraw(bool v) { FDraw = v; }
    TColor Color() const { return FColor; }
    void SetColor(TColor v) { FColor = v; }
    chart3d::TPenStyle Style() const { return FStyle; }
    void SetStyle(chart3d::TPenStyle v) { FStyle = v; }
    int Width() const { return FWidth; }
    void SetWidth(int v) { FWidth = v; }
    const std::string& Units() const { return FUnits; }
    void SetUnits(const std::string& v) { FUnits = v; }
    int OriginX() const { return FOriginX; }
    // Normally set for all three axes together by TDisplay3D's origin setters. Calling it directly
    // moves only this axis until the next such call.
    void SetOriginX(int v) { FOriginX = v; }
    int OriginY() const { return FOriginY; }
    void SetOriginY(int v) { FOriginY = v; }
    TScale3D& MainScale() { return *FMainScale; }
    TScale3D& SubScale() { return *FSubScale; }
    const TScale3D& MainScale() const { return *FMainScale; }
    const TScale3D& SubScale() const { return *FSubScale; }

    // The limits are the full range; the values the requested window inside it.
    // Only LimitMin <= ValueMin and ValueMax <= LimitMax are kept.
    double LimitMin() const { return FLimitMin; }
    double LimitMax() const { return FLimitMax; }
    double ValueMin() const { return FValueMin; }
    double ValueMax() const { return FValueMax; }
    // A limit that crosses the window drags the matching value along. With ValueMin 0,
    // SetLimitMin(2) also makes ValueMin 2.
    void SetLimitMin(double v);
    void SetLimitMax(double v);
    // A value outside the limits is dropped without notice and the old value stays. With LimitMax
    // 10, SetValueMax(12) leaves ValueMax unchanged.
    void SetValueMin(double v);
    void SetValueMax(double v);
    double Gain() const { return FGain; }
    void SetGain(double v) { FGain = v; }

    TChart3D* Owner() const { return FOwner; }

private:
    TChart3D* FOwner;
    bool FDraw = true;
    TColor FColor = chart3d::clBlack;
    chart3d::TPenStyle FStyle = chart3d::psSolid;
    int FWidth = 1;
    std::string FUnits;
    int FOriginX;
    int FOriginY;
    // Created in the constructor and deleted in the destructor, the sub-scale first.
    TScale3D* FMainScale;
    TScale3D* FSubScale;
    // The defaults give both a full range and a window of 0 to 10.
    double FLimitMin = 0;
    double FLimitMax = 10;
    double FValueMin = 0;
    double FValueMax = 10;
    double FGain = 1;
};

// Owns the three axes, all created at the same origin. Copying is deleted since they are raw
// pointers deleted in the destructor.
class TMark3D {
public:
    explicit TMark3D(TChart3D* owner, int originX, int originY);
    ~TMark3D();
    TMark3D(const TMark3D&) = delete;
    TMark3D& operator=(const TMark3D&) = delete;

    TAxis3D& XAxis() { return *AxisX; }
    TAxis3D& YAxis() { return *AxisY; }
    TAxis3D& ZAxis() { return *AxisZ; }
    const TAxis3D& XAxis() const { return *AxisX; }
    const TAxis3D& YAxis() const { return *AxisY; }
    const TAxis3D& ZAxis() const { return *AxisZ; }

    TChart3D* Owner() const { return FOwner; }

private:
    TChart3D* FOwner;
    TAxis3D* AxisX;
    TAxis3D* AxisY;
    TAxis3D* AxisZ;
};
