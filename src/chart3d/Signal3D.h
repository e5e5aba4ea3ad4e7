// Drawing mode, row spacing and the zoom-drag state of the waterfall.
#pragma once
#include "chart3d/Chart3DTypes.h"

class TChart3D;

enum TMode : uint8_t {
    CHART3D_SIMPLE_3D,
    CHART3D_YMAILLAGE_3D,
    CHART3D_SPECTRAL_3D,
    CHART3D_NORMAL_3D,
    CHART3D_NORMAL_COLORED_3D
};
enum TModeXYColor : uint8_t { SPECTRAL_COLOR, NORMAL_COLOR };

namespace chart3d {
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
}  // namespace chart3d

class TSignal3D {
public:
    explicit TSignal3D(TChart3D* owner) : FOwner(owner) {}
    ~TSignal3D() = default;

    double YStep() const { return FStepY; }
    void SetYStep(double v) { FStepY = v; }
    TMode Mode() const { return FMode; }
    void SetMode(TMode v) { FMode = v; }

    TModeXYColor XColorMode = SPECTRAL_COLOR;
    TColor XColor = chart3d::clBlack;
    bool Zoom = false;               // the next drag on the map view is a zoom
    bool bLeftButtonPushed = false;  // a mouse button is held on the map view
    chart3d::TRect RectZoom;         // the rubber band being dragged, pixels

    TChart3D* Owner() const { return FOwner; }

private:
    TChart3D* FOwner;
    double FStepY = 1;  // time between two rows
    TMode FMode = CHART3D_NORMAL_COLORED_3D;
};
