/*
 * Converts a graph cursor between its pixel position and its value in curve units, using the
 * owning graph's work area, zoom window and the signal's pixels-per-unit ratios. SetPosition goes
 * from pixel to value; SetValue and SetSubValue go from value to pixel, each clamping its input
 * first. On a logarithmic axis the ratios work on log10 of the value, so the stored value is ten
 * to the axis coordinate. The constructor calls SetPosition, so the owner's zoom, signal and
 * appearance must already be usable when a cursor is built.
 */
#include "chart2d/Cursor.h"

#include <algorithm>
#include <cmath>

#include "chart2d/Chart2D.h"

TUCursor::TUCursor(TChart2D* owner) : FOwner(owner) { SetPosition(100); }

void TUCursor::SetPosition(int p) {
    const TChart2D& c = *FOwner;
    const TAppearance& a = c.Appearance();
    const TZoom& z = c.Zoom();
    const TSignal& s = c.Signal();
    // A vertical line is clamped to [WorkOrigin.x, RightEdge - 1]. Example: WorkOrigin.x 40,
    // OffsetX 0, RatioX 2, p 100 gives Value 30; a zero ratio leaves the value at the offset.
    if (MyOrientation == VERTICAL) {
        p = std::max(std::min(p, c.RightEdge() - 1), a.WorkOrigin.x());
        MyPosition = p;
        MyValue = z.OffsetX + (s.RatioX != 0.0 ? (p - a.WorkOrigin.x()) / s.RatioX : 0.0);
        if (c.AxisXMode() == LOGARITMIC) MyValue = std::pow(10.0, MyValue);
    } else {
        const int bottom = c.BottomEdge();
        p = std::max(std::min(p, bottom - 1), a.WorkOrigin.y());
        MyPosition = p;
        // d counts pixels up from the last work row, so p = bottom - 1 reads OffsetY. Example:
        // bottom 400, p 300, RatioY 3 gives d 99 and OffsetY + 33.
        const int d = bottom - p - 1;
        MyValue = z.OffsetY + (s.RatioY != 0.0 ? d / s.RatioY : 0.0);
        MySubValue = z.OffsetY2 + (s.RatioY2 != 0.0 ? d / s.RatioY2 : 0.0);
        if (c.AxisYMode() == LOGARITMIC) {
            MyValue = std::pow(10.0, MyValue);
            MySubValue = std::pow(10.0, MySubValue);
        }
    }
}

void TUCursor::SetValue(double x) {
    const TChart2D& c = *FOwner;
    const TZoom& z = c.Zoom();
    const TSignal& s = c.Signal();
    if (MyOrientation == VERTICAL) {
        x = std::max(std::min(x, z.OffsetX + z.Width), z.OffsetX);
        MyValue = x;
        if (c.AxisXMode() == LOGARITMIC) x = std::log10(MyValue);
        MyPosition = c.Appearance().WorkOrigin.x() + RoundPixel((x - z.OffsetX) * s.RatioX);
    } else {
        x = std::max(std::min(x, z.OffsetY + z.Height), z.OffsetY);
        MyValue = x;
        if (c.AxisYMode() == LOGARITMIC) x = std::log10(MyValue);
        // Inverse of the d formula in SetPosition, so a value placed here reads back to the same
        // row.
        MyPosition = c.BottomEdge() - RoundPixel((x - z.OffsetY) * s.RatioY) - 1;
    }
}

void TUCursor::SetSubValue(double x) {
    // Only horizontal cursors carry a third-axis value; the line is moved by the Y2 scale and
    // MyValue is left as it was.
    if (MyOrientation == VERTICAL) return;
    const TChart2D& c = *FOwner;
    const TZoom& z = c.Zoom();
    x = std::max(std::min(x, z.OffsetY2 + z.Height2), z.OffsetY2);
    MySubValue = x;
    if (c.AxisYMode() == LOGARITMIC) x = std::log10(MySubValue);
    MyPosition = c.BottomEdge() - RoundPixel((x - z.OffsetY2) * c.Signal().RatioY2) - 1;
}
