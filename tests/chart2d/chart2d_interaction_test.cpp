/*
 * Checks the 2D chart's cursors and its rectangle zoom on SmallChart's scale of one unit per
 * pixel, so that expected values can be read straight from pixel offsets. Most tests call the
 * chart's OnMouseDownEvent, OnMouseMoveEvent and OnMouseUpEvent directly, in press, move, release
 * order. The last test sends real Qt mouse events so that a form's OnMouseUp handler stands
 * between the widget and the chart. Drag activates the zoom and runs that sequence, then returns
 * the resulting window. A completed drag turns the zoom off again, which is why each drag
 * activates it first.
 */
#include <cmath>

#include <QCoreApplication>
#include <QMouseEvent>

#include "chart2d_fixture.h"

namespace {

class Chart2DCursors : public SmallChart {
protected:
    // Cursors 0 and 1 are vertical and cursors 2 and 3 horizontal, all active. The chart is
    // painted once before every test.
    void SetUp() override {
        SmallChart::SetUp();
        for (int i = 0; i < 4; ++i) {
            chart.Cursor(i).SetOrientation(i < 2 ? VERTICAL : HORIZONTAL);
            chart.Cursor(i).SetActive(true);
        }
        chart.Paint2D();
    }
};

// With a ratio of 1, pixel Left() + 30 reads 30. Positions past the right edge clamp to the last
// column, Right() - 1, which reads 144. Position 0 clamps to Left().
TEST_F(Chart2DCursors, PositionClampsAndConverts) {
    TUCursor& v = chart.Cursor(0);
    v.SetPosition(Left() + 30);
    EXPECT_DOUBLE_EQ(v.Value(), 30.0);
    v.SetPosition(Right() + 50);
    EXPECT_EQ(v.Position(), Right() - 1);
    EXPECT_DOUBLE_EQ(v.Value(), 144.0);
    v.SetPosition(0);
    EXPECT_EQ(v.Position(), Left());

    TUCursor& h = chart.Cursor(2);
    // A horizontal cursor reads Bottom() - 1 - position. Below the bottom it clamps to Bottom() -
    // 1, and above the top it clamps to Top().
    h.SetPosition(Bottom() - 11);  // d = 10
    EXPECT_DOUBLE_EQ(h.Value(), 10.0);
    EXPECT_DOUBLE_EQ(h.SubValue(), 10.0);
    h.SetPosition(Bottom() + 3);
    EXPECT_EQ(h.Position(), Bottom() - 1);
    h.SetPosition(-7);
    EXPECT_EQ(h.Position(), Top());
}

TEST_F(Chart2DCursors, ValueClampsIntoTheWindowAndPlacesTheLine) {
    // A vertical cursor on a 350 to 900 window.
    chart.Signal().SetOffsetX(350);
    chart.Signal().SetWidth(550);
    chart.Paint2D();
    // On the 350 to 900 window, 10000 clamps to 900 on the last column and -3 clamps to 350 on
    // Left().
    TUCursor& v = chart.Cursor(0);
    v.SetValue(10000);
    EXPECT_EQ(v.Value(), 900.0);
    EXPECT_EQ(v.Position(), Right() - 1);
    v.SetValue(-3);
    EXPECT_EQ(v.Value(), 350.0);
    EXPECT_EQ(v.Position(), Left());
    const int before = v.Position();
    v.SetSubValue(500);  // no effect on a vertical cursor
    EXPECT_EQ(v.Position(), before);
    EXPECT_EQ(v.SubValue(), 0.0);

    TUCursor& h = chart.Cursor(3);
    h.SetValue(20.4);
    EXPECT_EQ(h.Value(), 20.4);  // exact until re-placed by position
    // 20.4 falls on the pixel row 20 above Bottom() - 1, while the stored value stays 20.4.
    EXPECT_EQ(h.Position(), Bottom() - 20 - 1);
    h.SetSubValue(80);  // inside the third-axis window 0..100, one unit per pixel
    EXPECT_EQ(h.SubValue(), 80.0);
    // Row Bottom() - 81 lies above Top() because the work area has only 75 rows. The repaint reads
    // the value back from the clamped row as 74.
    EXPECT_EQ(h.Position(), Bottom() - 81);  // not clamped to the work area here
    chart.Paint2D();
    EXPECT_EQ(h.Value(), 74.0);
}

// Cursors 0 and 1 share a column, so a mouse 2 pixels away is equally near both. Cursor 3 is 2
// rows from (Left() + 100, Top() + 58), while the vertical cursors are 50 columns away.
TEST_F(Chart2DCursors, NearestCursorAndDragging) {
    chart.Cursor(0).SetPosition(Left() + 50);
    chart.Cursor(1).SetPosition(Left() + 50);
    chart.Cursor(2).SetPosition(Top() + 5);
    chart.Cursor(3).SetPosition(Top() + 60);
    EXPECT_EQ(chart.FindNearestCursor(Left() + 52, Top() + 40), 1);  // tie: higher index
    EXPECT_EQ(chart.FindNearestCursor(Left() + 100, Top() + 58), 3);

    int moves = 0;
    chart.OnCursorMove = [&](TChart2D* sender) {
        EXPECT_EQ(sender, &chart);
        ++moves;
    };
    // The press selects cursor 3 and moves it to the mouse. The move then drags it below the
    // bottom, where it clamps to Bottom() - 1.
    chart.OnMouseDownEvent(&chart, Qt::LeftButton, {}, Left() + 100, Top() + 58);
    EXPECT_EQ(chart.NearestCursor, 3);
    EXPECT_EQ(chart.Cursor(3).Position(), Top() + 58);  // jumps to the mouse
    EXPECT_GE(moves, 1);
    chart.OnMouseMoveEvent(&chart, {}, Left() + 100, Bottom() + 40);
    EXPECT_EQ(chart.Cursor(3).Position(), Bottom() - 1);
    // The release clears LeftButtonPushed but keeps the selection.
    chart.OnMouseUpEvent(&chart, Qt::LeftButton, {}, 0, 0);
    EXPECT_FALSE(chart.LeftButtonPushed);
    EXPECT_EQ(chart.NearestCursor, 3);

    // At column 49 the vertical cursors are 1 pixel away, against 5 for cursor 2 at Top() + 5. The
    // tie between 0 and 1 picks 1, which also becomes XNearestCursor.
    chart.OnMouseDownEvent(&chart, Qt::LeftButton, {}, Left() + 49, Top());
    EXPECT_EQ(chart.NearestCursor, 1);
    EXPECT_EQ(chart.XNearestCursor, 1);
    chart.OnMouseUpEvent(&chart, Qt::LeftButton, {}, 0, 0);

    // Right button: ignored.
    chart.OnMouseDownEvent(&chart, Qt::RightButton, {}, Left() + 10, Top() + 5);
    EXPECT_FALSE(chart.LeftButtonPushed);
    EXPECT_EQ(chart.NearestCursor, 1);

    // No active cursor: a click changes nothing.
    for (int i = 0; i < 4; ++i) chart.Cursor(i).SetActive(false);
    chart.OnMouseDownEvent(&chart, Qt::LeftButton, {}, Left() + 5, Top() + 70);
    EXPECT_EQ(chart.NearestCursor, 1);
    EXPECT_EQ(chart.Cursor(0).Position(), Left() + 50);
    chart.OnMouseUpEvent(&chart, Qt::LeftButton, {}, 0, 0);
}

TEST_F(Chart2DCursors, VerticalCursorSnapsToAPointOrATargetAndStaysThereWhenRedrawn) {
    // Curve 0 has points at 10.4, 40.6, 70.2, 100.9 and 130.5.
    TSignal& s = chart.Signal();
    // DataPoint picks the nearest point. At 52, 40.6 is 11.4 away and 70.2 is 18.2, so 40.6 wins.
    // At 60, 70.2 is 10.2 away and 40.6 is 19.4, so 70.2 wins. Targets at 52 picks 33.3 (18.7
    // away, against 36.8 for 88.8). A target of -20 lies outside the 0 to 144 view, so at 2 the
    // choice is 88.8. With no targets, 98 snaps to the point 100.9.
    const double xs[5] = {10.4, 40.6, 70.2, 100.9, 130.5};
    for (int i = 0; i < 5; ++i) s.XData[0][size_t(i)] = xs[i];
    struct {
        TChart2D::TCursorSnap Snap;
        std::vector<double> Targets;
        int MouseX;  // value under the mouse, one unit per pixel
        double Value;
    } cases[] = {
        {TChart2D::TCursorSnap::Free, {}, 52, 52.0},
        {TChart2D::TCursorSnap::DataPoint, {}, 52, 40.6},
        {TChart2D::TCursorSnap::DataPoint, {}, 60, 70.2},
        {TChart2D::TCursorSnap::Targets, {33.3, 88.8}, 52, 33.3},
        // A target outside the view is never chosen.
        {TChart2D::TCursorSnap::Targets, {-20.0, 88.8}, 2, 88.8},
        // No target: the points.
        {TChart2D::TCursorSnap::Targets, {}, 98, 100.9},
    };
    for (int i = 1; i < 4; ++i) chart.Cursor(i).SetActive(false);  // the mouse takes cursor 0
    for (const auto& c : cases) {
        chart.CursorSnap = c.Snap;
        chart.SnapTargets = c.Targets;
        // The cursor is reset to Left() before each case so every click moves it.
        chart.Cursor(0).SetPosition(Left());
        chart.OnMouseDownEvent(&chart, Qt::LeftButton, {}, Left() + c.MouseX, Top() + 40);
        chart.OnMouseUpEvent(&chart, Qt::LeftButton, {}, 0, 0);
        ASSERT_EQ(chart.NearestCursor, 0) << c.MouseX;
        EXPECT_DOUBLE_EQ(chart.Cursor(0).Value(), c.Value) << c.MouseX;
        // The redraw must keep the snapped value, not re-read it from the pixel it was drawn on.
        chart.Paint2D();
        EXPECT_DOUBLE_EQ(chart.Cursor(0).Value(), c.Value) << "after a redraw, " << c.MouseX;
    }
    // Horizontal cursors are never snapped.
    chart.CursorSnap = TChart2D::TCursorSnap::DataPoint;
    chart.Cursor(0).SetActive(false);
    chart.Cursor(2).SetActive(true);
    // Row Bottom() - 11 reads exactly 10, so DataPoint snapping had no effect on the horizontal
    // cursor.
    chart.OnMouseDownEvent(&chart, Qt::LeftButton, {}, Left() + 80, Bottom() - 11);
    EXPECT_EQ(chart.NearestCursor, 2);
    EXPECT_DOUBLE_EQ(chart.Cursor(2).Value(), 10.0);
}

// ---------------------------------------------------------------- zoom

class Chart2DZoom : public SmallChart {};

struct Window {
    double offsetX, width, offsetY, height;
};

Window Drag(TChart2D& chart, int x0, int y0, int x1, int y1) {
    chart.Zoom().SetActive(true);
    chart.OnMouseDownEvent(&chart, Qt::LeftButton, {}, x0, y0);
    chart.OnMouseMoveEvent(&chart, {}, x1, y1);
    chart.OnMouseUpEvent(&chart, Qt::LeftButton, {}, x1, y1);
    const TZoom& z = chart.Zoom();
    return {z.OffsetX, z.Width, z.OffsetY, z.Height};
}

TEST_F(Chart2DZoom, ZoomByRectangle) {
    chart.Paint2D();
    // 10..50 across (w = 39 pixels), rows bottom-41 .. bottom-21 (h = 19 pixels)
    const Window forward = Drag(chart, Left() + 10, Bottom() - 41, Left() + 50, Bottom() - 21);
    EXPECT_FALSE(chart.Zoom().Active());
    EXPECT_DOUBLE_EQ(forward.offsetX, 10.0);
    EXPECT_DOUBLE_EQ(forward.width, 39.0);
    EXPECT_DOUBLE_EQ(forward.offsetY, 21.0);
    EXPECT_DOUBLE_EQ(forward.height, 19.0);
    EXPECT_DOUBLE_EQ(chart.Signal().RatioX, 144.0 / 39.0);

    chart.UnZoom();
    EXPECT_EQ(chart.Zoom().Width, 144.0);
    // Dragging the other way gives the same window, so the corners are ordered before use.
    const Window reversed = Drag(chart, Left() + 50, Bottom() - 21, Left() + 10, Bottom() - 41);
    EXPECT_DOUBLE_EQ(reversed.offsetX, forward.offsetX);
    EXPECT_DOUBLE_EQ(reversed.width, forward.width);
    EXPECT_DOUBLE_EQ(reversed.offsetY, forward.offsetY);
    EXPECT_DOUBLE_EQ(reversed.height, forward.height);

    // Partly outside: clamped to the work area's edges.
    chart.UnZoom();
    // The start at (0, 0) lies outside the work area and clamps to Left(), Top().
    const Window clamped = Drag(chart, 0, 0, Left() + 20, Bottom() - 31);
    EXPECT_DOUBLE_EQ(clamped.offsetX, 0.0);
    EXPECT_DOUBLE_EQ(clamped.width, 19.0);
    EXPECT_DOUBLE_EQ(clamped.offsetY, 31.0);
    EXPECT_DOUBLE_EQ(clamped.height, 43.0);  // rows Top() .. Bottom() - 31: 75 - 31 - 1
}

TEST_F(Chart2DZoom, ClickOrTooSmallRectangleCancelsTheZoom) {
    chart.Paint2D();
    // Third-axis window 0..100: a 19-pixel-high rectangle spans 19 x 100 / 74 = 25.7.
    const struct { int dx, dy; double zx, zy, zy2; bool tri, zooms; } cases[] = {
        {0, 0, 0.001, 0.001, 0.001, false, false},   // a click: -1 x -1
        {40, 20, 39.0, 0.001, 0.001, false, false},  // narrower than the X minimum (39 is not above 39)
        {40, 20, 0.001, 19.0, 0.001, false, false},  // lower than the Y minimum
        {40, 20, 0.001, 0.001, 30.0, true, false},   // lower than the third-axis minimum
        {40, 20, 0.001, 0.001, 30.0, false, true},   // that minimum counts only with the third axis
    };
    for (auto c : cases) {
        chart.SetTriAxisEnabled(c.tri);
        chart.UnZoom();
        chart.Zoom().SetZXMax(c.zx);
        chart.Zoom().SetZYMax(c.zy);
        chart.Zoom().SetZY2Max(c.zy2);
        const Window w = Drag(chart, Left() + 10, Top() + 10, Left() + 10 + c.dx, Top() + 10 + c.dy);
        EXPECT_FALSE(chart.Zoom().Active());
        EXPECT_EQ(w.width, c.zooms ? 39.0 : 144.0);
        EXPECT_EQ(w.height, c.zooms ? 19.0 : 74.0);
        EXPECT_EQ(w.offsetX, c.zooms ? 10.0 : 0.0);
    }
}

TEST_F(Chart2DZoom, StoreAndRestoreZoomKeepTheProportion) {
    TSignal& s = chart.Signal();
    s.SetOffsetX(0);
    s.SetWidth(2047);  // pixels
    // StoreZoom keeps the zoom as a share of the signal window. 1023.5 is half of 2047 and 511.75
    // a quarter, so RestoreZoom gives an offset of 350 + 275 = 625 and a width of 137.5 on the 350
    // to 900 window.
    chart.Zoom().OffsetX = 1023.5;
    chart.Zoom().Width = 511.75;
    chart.Zoom().StoreZoom();
    s.SetOffsetX(350);  // to wavelengths
    s.SetWidth(550);
    chart.Zoom().RestoreZoom();
    EXPECT_NEAR(chart.Zoom().OffsetX, 350 + 1023.5 * 550 / 2047, 1e-9);
    EXPECT_NEAR(chart.Zoom().Width, 511.75 * 550 / 2047, 1e-9);
}

TEST_F(Chart2DZoom, AFormTakingOverMouseUpDecidesWhatTheChartSees) {
    chart.Paint2D();
    int rightClicks = 0;
    // The form's OnMouseUp takes the release in place of the chart. Right clicks are counted and
    // every other button is forwarded to the chart's own handler.
    chart.OnMouseUp = [&](TChart2D* sender, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        if (b == Qt::RightButton) ++rightClicks;  // the form's pop-up menu
        else sender->OnMouseUpEvent(sender, b, m, x, y);
    };
    const auto send = [&](QEvent::Type type, Qt::MouseButton button, QPoint at) {
        // A press or move holds the button down. A release holds none.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, QPointF(at), QPointF(chart.mapToGlobal(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&chart, &e);
    };
    send(QEvent::MouseButtonPress, Qt::RightButton, QPoint(Left() + 5, Top() + 5));
    send(QEvent::MouseButtonRelease, Qt::RightButton, QPoint(Left() + 5, Top() + 5));
    EXPECT_EQ(rightClicks, 1);

    // The left button goes through to the zoom, forwarded by the form.
    chart.Zoom().SetActive(true);
    send(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(Left() + 10, Top() + 10));
    send(QEvent::MouseMove, Qt::LeftButton, QPoint(Left() + 60, Top() + 50));
    send(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(Left() + 60, Top() + 50));
    EXPECT_EQ(rightClicks, 1);
    EXPECT_FALSE(chart.Zoom().Active());
    // 10 to 60 across gives a width of 49, so the forwarded release finished the zoom.
    EXPECT_DOUBLE_EQ(chart.Zoom().Width, 49.0);
}

}  // namespace
