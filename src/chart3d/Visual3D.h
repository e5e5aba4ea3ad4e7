// The map view: the colour map seen from above and its margins.
#pragma once

class TChart3D;

// Settings of the map view: whether it is drawn, its origin offsets and right and bottom margins
// (defaults 40, 20, 40 and 30), and the smallest extent a zoom may reach on each axis.
class TVisual3D {
public:
    explicit TVisual3D(TChart3D* owner) : FOwner(owner) {}
    ~TVisual3D() = default;

    bool Draw() const { return FDraw; }
    void SetDraw(bool v) { FDraw = v; }
    int XOrigin() const { return FXOrigin; }
    void SetXOrigin(int v) { FXOrigin = v; }
    int YOrigin() const { return FYOrigin; }
    void SetYOrigin(int v) { FYOrigin = v; }
    int RightLane() const { return FRightLane; }
    void SetRightLane(int v) { FRightLane = v; }
    int BottomLane() const { return FBottomLane; }
    void SetBottomLane(int v) { FBottomLane = v; }
    double ZoomMaxX() const { return FXZoomMax; }
    void SetZoomMaxX(double v) { FXZoomMax = v; }
    double ZoomMaxY() const { return FYZoomMax; }
    void SetZoomMaxY(double v) { FYZoomMax = v; }

    TChart3D* Owner() const { return FOwner; }

private:
    // Not owned; the shown members use it only to return it from Owner().
    TChart3D* FOwner;
    // The map view stays hidden until SetDraw(true) is called.
    bool FDraw = false;
    int FXOrigin = 40;
    int FYOrigin = 20;
    int FRightLane = 40;
    int FBottomLane = 30;
    double FXZoomMax = 0.001;  // smallest zoom extent, values
    double FYZoomMax = 0.001;
};
