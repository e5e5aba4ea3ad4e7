// Placement and colours of the perspective view.
#pragma once
#include "chart3d/Chart3DTypes.h"

class TChart3D;

// Holds the perspective view's screen origin, colours, printed placement and lane sizes. Only the
// two origin setters reach outside this object, into the owner's three axes.
class TDisplay3D {
public:
    explicit TDisplay3D(TChart3D* owner);
    ~TDisplay3D() = default;

    int XOrigin() const { return FXOrigin; }
    int YOrigin() const { return FYOrigin; }
    // The projection origin is also the origin every axis is drawn from.
    void SetXOrigin(int v);
    // Like SetXOrigin, this overwrites the origin of every axis, so an origin set on a single axis
    // is lost at the next call.
    void SetYOrigin(int v);
    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor v) { FBackColor = v; }
    TColor EdgeColor() const { return FEdgeColor; }
    void SetEdgeColor(TColor v) { FEdgeColor = v; }
    // The four printer values are centimetres, as the field comment on FPrinterXOrigin gives.
    double PrinterXOrigin() const { return FPrinterXOrigin; }
    void SetPrinterXOrigin(double v) { FPrinterXOrigin = v; }
    double PrinterYOrigin() const { return FPrinterYOrigin; }
    void SetPrinterYOrigin(double v) { FPrinterYOrigin = v; }
    double PrinterWidth() const { return FPrinterWidth; }
    void SetPrinterWidth(double v) { FPrinterWidth = v; }
    double PrinterHeight() const { return FPrinterHeight; }
    void SetPrinterHeight(double v) { FPrinterHeight = v; }
    // Both lanes default to 10 pixels.
    int WidthLane() const { return FWidthLane; }
    void SetWidthLane(int v) { FWidthLane = v; }
    int HeightLane() const { return FHeightLane; }
    void SetHeightLane(int v) { FHeightLane = v; }

private:
    // Not owned and never deleted here; it must outlive this object because the origin setters go
    // through it.
    TChart3D* FOwner;
    int FXOrigin = 0;
    int FYOrigin = 0;
    TColor FBackColor = chart3d::clSilver;
    TColor FEdgeColor = 15460070;  // EBE6E6
    double FPrinterXOrigin = 4;    // cm
    double FPrinterYOrigin = 4;
    double FPrinterWidth = 10;
    double FPrinterHeight = 10;
    int FWidthLane = 10;  // pixels
    int FHeightLane = 10;
};
