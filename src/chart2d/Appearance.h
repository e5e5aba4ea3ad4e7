// Margins and colours of a 2D graph.
#pragma once
#include <QPoint>

#include "chart2d/ChartTypes.h"

class TChart2D;

// A plain settings record for one graph: the fields are public and the accessor pairs only read or
// write them. The chart sets WorkWidth and WorkHeight to the control size minus WorkOrigin and the
// right and bottom lanes.
class TAppearance {
public:
    explicit TAppearance(TChart2D* owner) : FOwner(owner) {}
    // The defaulted comparison includes FOwner, so appearances belonging to different charts
    // always compare unequal.
    bool operator==(const TAppearance&) const = default;

    TChart2D* FOwner;
    TColor clBackground = clSilver;
    TBrushStyle stBackground = bsSolid;
    TColor clGraphBackground = clWhite;
    TBrushStyle stGraphBackground = bsSolid;
    int XOrigin = 0, YOrigin = 0;  // where the pictures go on the control
    QPoint WorkOrigin{40, 25};     // top-left pixel of the work area
    int WorkWidth = 0, WorkHeight = 0;
    // Pixels kept free to the right of the work area; they are subtracted from the control width
    // to get WorkWidth.
    int XRightLane = 15;
    // Pixels kept free below the work area, subtracted the same way from the height.
    int YBottomLane = 50;
    float RightBlankLaneWidth = 0.0f;  // cm, paper only

    int RightLane() const { return XRightLane; }
    void SetRightLane(int v) { XRightLane = v; }
    int BottomLane() const { return YBottomLane; }
    void SetBottomLane(int v) { YBottomLane = v; }
    int WorkXOrigin() const { return WorkOrigin.x(); }
    void SetWorkXOrigin(int v) { WorkOrigin.setX(v); }
    int WorkYOrigin() const { return WorkOrigin.y(); }
    void SetWorkYOrigin(int v) { WorkOrigin.setY(v); }
    TColor BackgroundColor() const { return clBackground; }
    void SetBackgroundColor(TColor c) { clBackground = c; }
    TBrushStyle BackgroundStyle() const { return stBackground; }
    void SetBackgroundStyle(TBrushStyle s) { stBackground = s; }
    TColor GraphBackgroundColor() const { return clGraphBackground; }
    void SetGraphBackgroundColor(TColor c) { clGraphBackground = c; }
    TBrushStyle GraphBackgroundStyle() const { return stGraphBackground; }
    void SetGraphBackgroundStyle(TBrushStyle s) { stGraphBackground = s; }
    float RightBlankLane() const { return RightBlankLaneWidth; }
    void SetRightBlankLane(float v) { RightBlankLaneWidth = v; }
};
