// Grid lines of a 2D graph.
#pragma once
#include "chart2d/ChartTypes.h"

class TChart2D;

// Grid settings of one graph; the drawing side reads them through the accessors.
class TGrid {
public:
    explicit TGrid(TChart2D* owner) : FOwner(owner) {}
    // The defaulted comparison covers every member, including the owner pointer and the last-used
    // steps, so grids of two graphs never compare equal and a changed step counts as a change.
    bool operator==(const TGrid&) const = default;

    TChart2D* FOwner;
    int nThickness = 1;
    TColor clPenColor = clSilver;
    TPenStyle psPenStyle = psDot;
    int nXLines = 5, nYLines = 5, nY2Lines = 5;  // intervals aimed at
    bool bActive = false;
    double fStepX = 0.0, fStepY = 0.0, fStepY2 = 0.0;  // steps last used

    int Thickness() const { return nThickness; }
    void SetThickness(int v) { nThickness = v; }
    TColor PenColor() const { return clPenColor; }
    void SetPenColor(TColor c) { clPenColor = c; }
    TPenStyle PenStyle() const { return psPenStyle; }
    void SetPenStyle(TPenStyle s) { psPenStyle = s; }
    int LineXNumber() const { return nXLines; }
    void SetLineXNumber(int v) { nXLines = v; }
    int LineYNumber() const { return nYLines; }
    void SetLineYNumber(int v) { nYLines = v; }
    int LineY2Number() const { return nY2Lines; }
    void SetLineY2Number(int v) { nY2Lines = v; }
    bool Active() const { return bActive; }
    void SetActive(bool v) { bActive = v; }
};
