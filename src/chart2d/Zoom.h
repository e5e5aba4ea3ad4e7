// Visible window of a 2D graph and its rubber-band zoom rectangle.
#pragma once
#include <QRect>

#include "chart2d/ChartTypes.h"

class TChart2D;

// A rectangle kept as its four edges (right and bottom excluded when drawn).
struct TRectEdges {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TRectEdges&) const = default;
};

class TZoom {
public:
    explicit TZoom(TChart2D* owner) : FOwner(owner) {}
    bool operator==(const TZoom&) const = default;

    TChart2D* FOwner;
    TColor clBrush = 0xEEEEEE;
    TBrushStyle stBrush = bsDiagCross;
    TColor clBorder = clRed;
    TPenStyle stBorder = psDot;
    bool bActive = false;  // zoom by mouse armed
    double FYMax = 0.001, FY2Max = 0.001, FXMax = 0.001;  // smallest zoom a drag may give
    double dOldZoomOffset = 0.0, dOldZoomWidth = 0.0, dOldOffset = 0.0, dOldWidth = 0.0;
    TRectEdges RectZoom;
    double OffsetX = 0.0, OffsetY = 0.0, OffsetY2 = 0.0;
    double Width = 10.0, Height = 10.0, Height2 = 10.0;

    TColor BrushColor() const { return clBrush; }
    void SetBrushColor(TColor c) { clBrush = c; }
    TBrushStyle BrushStyle() const { return stBrush; }
    void SetBrushStyle(TBrushStyle s) { stBrush = s; }
    TColor BorderColor() const { return clBorder; }
    void SetBorderColor(TColor c) { clBorder = c; }
    TPenStyle BorderStyle() const { return stBorder; }
    void SetBorderStyle(TPenStyle s) { stBorder = s; }
    bool Active() const { return bActive; }
    void SetActive(bool v) { bActive = v; }
    double ZYMax() const { return FYMax; }
    void SetZYMax(double v) { FYMax = v; }
    double ZY2Max() const { return FY2Max; }
    void SetZY2Max(double v) { FY2Max = v; }
    double ZXMax() const { return FXMax; }
    void SetZXMax(double v) { FXMax = v; }

    // Keep the zoomed part of the X range across a change of the full X range.
    void StoreZoom();
    void RestoreZoom();
};
