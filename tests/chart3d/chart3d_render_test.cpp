// Drawing of the waterfall: the canvas rules it relies on, the perspective and map
// views, the degenerate windows that must draw nothing rather than hang, the zoom drag
// on the map, the hand-over to the slave and printing.
#include <functional>

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "chart3d/Canvas3D.h"
#include "chart3d/Chart3D.h"
#include "app/graphs/Waterfalls.h"
#include "chart3d_fixture.h"

using namespace chart3d;

namespace {

// Any pixel not in this colour counts as drawn for CountNot, so the degenerate-window and map
// checks rely on the charts clearing to it. The print test later expects the display back colour
// to be clBtnHighlight again.
constexpr TColor Back = 0xFFFFFF;  // clBtnHighlight

// uCinetique's settings with whole wavelengths 300 ... 2347 and a fading series.
struct Perspective {
    TChart3D chart;
    Perspective()
    {
        // Configuration comes first because SetWholeWavelengths and FillFadingSeries loop over
        // PointsX and PointsY. Filling first would cover only the old column count, not the 2048
        // columns the tests expect.
        ConfigureCinetique(chart);
        SetWholeWavelengths(chart);
        FillFadingSeries(chart);
        // The fading series peaks just under 95, so a Z scale of 100 keeps every band inside the
        // box.
        chart.Mark().ZAxis().SetValueMax(100);
    }
    const QImage& Draw()
    {
        // Returns the chart's own bitmap. Any later Paint3D changes what the reference shows, so
        // tests that compare two paints copy the first picture.
        chart.Paint3D();
        return chart.Bitmap();
    }
};

struct Map {
    TChart3D chart;
    Map()
    {
        // Same data as Perspective but with the map settings. The map tests read their expected
        // pixel positions and default window from these settings: X 380 to 820, the map area
        // starting 60 across and 20 down.
        ConfigureVisual(chart);
        SetWholeWavelengths(chart);
        FillFadingSeries(chart);
    }
};

}  // namespace

TEST(Canvas3D, RectanglesAndLinesExcludeTheirFarEdge)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas3D canvas;
    canvas.Attach(&image, 0, 0);
    canvas.BrushColor = clRed;
    // Covers x 2 to 5 and y 3 to 7, giving 4 by 5 = 20 pixels. Column 6 and row 8 stay white.
    canvas.FillRect(2, 3, 6, 8);
    EXPECT_EQ(CountColour(image, clRed), 4 * 5);
    EXPECT_EQ(canvas.Pixel(5, 7), clRed);
    EXPECT_EQ(canvas.Pixel(6, 7), clWhite);
    EXPECT_EQ(canvas.Pixel(5, 8), clWhite);

    canvas.PenColor = clBlack;
    canvas.MoveTo(10, 1);
    canvas.LineTo(15, 4);
    EXPECT_EQ(canvas.Pixel(10, 1), clBlack);
    EXPECT_EQ(canvas.Pixel(15, 4), clWhite);  // the end point is left out
    // From x 10 to 15 the line sets exactly five pixels, one per column, with x 15 left out.
    EXPECT_EQ(CountColour(image, clBlack), 5);

    // A rectangle outlined in its own colour covers both corners.
    canvas.PenColor = canvas.BrushColor = clBlue;
    const int xs[4] = {12, 12, 14, 14}, ys[4] = {10, 12, 12, 10};
    // A fill alone would cover 2 by 2 pixels, as FillRect does. The outline in the same colour
    // adds column 14 and row 12, giving 3 by 3 = 9.
    canvas.Polygon(xs, ys, 4);
    EXPECT_EQ(CountColour(image, clBlue), 9);
    canvas.Detach();
}

TEST(Canvas3D, FloodFillStopsAtTheOutline)
{
    QImage image(30, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas3D canvas;
    canvas.Attach(&image, 0, 0);
    canvas.PenColor = clBlack;
    canvas.BrushColor = clWhite;
    const int xs[4] = {5, 20, 25, 8}, ys[4] = {5, 4, 22, 18};
    // The white brush keeps the inside white, so the later count can tell flood-filled pixels from
    // the black outline.
    canvas.Polygon(xs, ys, 4);
    const int outside = CountColour(image, clWhite);
    canvas.BrushColor = clRed;
    canvas.FloodFillSurface(14, 12);
    const int inside = CountColour(image, clRed);
    EXPECT_GT(inside, 150);
    // Every red pixel was white before and no white pixel outside the outline changed, so the fill
    // stopped at the black edge.
    EXPECT_EQ(CountColour(image, clWhite), outside - inside);
    EXPECT_EQ(canvas.Pixel(0, 0), clWhite);
    canvas.FloodFillSurface(14, 12);  // seed already in the brush colour: no change
    EXPECT_EQ(CountColour(image, clRed), inside);
    // A seed outside the 30 by 30 picture must return without touching any pixel.
    canvas.FloodFillSurface(-3, 500);  // outside the picture: nothing
    canvas.Detach();
}

TEST(Canvas3D, FarAwayLinesAreClippedNotWalked)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas3D canvas;
    canvas.Attach(&image, 0, 0);
    canvas.PenColor = clBlack;
    canvas.MoveTo(-900000000, 20);
    // Walked pixel by pixel this line would take about 1.8e9 steps. Clipped, it sets only the 40
    // pixels of row 20 in the picture.
    canvas.LineTo(900000000, 20);
    EXPECT_EQ(CountColour(image, clBlack), 40);
    canvas.Detach();
}

TEST(Chart3DRender, PerspectiveDrawsBoxAxesAndCells)
{
    Perspective p;
    const QImage& image = p.Draw();
    // The 444 by 257 control size comes from ConfigureCinetique.
    ASSERT_EQ(image.size(), QSize(444, 257));
    EXPECT_GT(CountColour(image, 15460070), 5000);  // floor and walls
    EXPECT_GT(CountColour(image, clSilver), 3000);  // cells of the normal mode
    EXPECT_GT(CountColour(image, clYellow), 50);    // both cursors
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    // The fit keeps the picture inside the control.
    EXPECT_GT(p.chart.Display().XOrigin(), 0);
    EXPECT_LT(p.chart.Display().XOrigin(), 444);
}

TEST(Chart3DRender, FitFillsControlsOfEverySize)
{
    for (QSize size : {QSize(444, 257), QSize(780, 540), QSize(1900, 1000), QSize(200, 150), QSize(300, 900)}) {
        Perspective p;
        // Each size gets a fresh fixture, so no earlier fit carries over.
        p.chart.resize(size);
        const QImage& image = p.Draw();
        EXPECT_GT(CountColour(image, clSilver), 100) << size.width() << "x" << size.height();
        // The box lies within the control, centred on it.
        int left = size.width(), right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == qRgb(0xE6, 0xE6, 0xEB)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        // The box colour's leftmost and rightmost pixels must both lie strictly inside the
        // control, so the fit never pushes the box onto an edge.
        EXPECT_GT(left, 0);
        EXPECT_LT(right, size.width() - 1);
    }
}

TEST(Chart3DRender, CellsOnlyForThetaAboveZeroUpTo90)
{
    for (double theta : {0.0, 30.0, 90.0, 91.0, -10.0}) {
        Perspective p;
        p.chart.SetTheta(theta);
        const QImage& image = p.Draw();
        // Cells appear only for Theta in the half-open range above 0 up to 90. The 91 and -10
        // cases show that out-of-range angles draw the box without cells.
        const bool cells = theta > 0 && theta <= 90;
        EXPECT_EQ(CountColour(image, clSilver) > 0, cells) << theta;
        EXPECT_GT(CountNot(image, Back), 1000) << theta;  // the box and axes are there
    }
}

TEST(Chart3DRender, SingleVisibleRowDrawsCollapsedCells)
{
    Perspective p;
    p.chart.Mark().YAxis().SetValueMin(9);
    p.chart.Mark().YAxis().SetValueMax(9);
    // The Y cursor is hidden so the only difference from the Theta 0 repaint below is the
    // collapsed cells of row 9.
    p.chart.Cursors().CursorY().SetDraw(false);
    // Copied, because the next Paint3D reuses the same bitmap.
    const QImage withRow = p.Draw();
    EXPECT_EQ(p.chart.nYIndiceMin, 9);
    EXPECT_EQ(p.chart.nYIndiceMax, 9);
    p.chart.SetTheta(0);  // same box, no cells
    p.chart.Paint3D();
    EXPECT_NE(withRow, p.chart.Bitmap());
}

TEST(Chart3DRender, SingleVisibleColumnDrawsOneStrip)
{
    Perspective p;
    p.chart.Mark().XAxis().SetValueMin(450);
    p.chart.Mark().XAxis().SetValueMax(450);
    p.chart.Cursors().CursorX().SetDraw(false);
    // Both cursors are hidden so that any difference from the Theta 0 picture comes from the
    // single strip.
    p.chart.Cursors().CursorY().SetDraw(false);
    const QImage withColumn = p.Draw();
    EXPECT_EQ(p.chart.nXIndiceMin, p.chart.nXIndiceMax);
    p.chart.SetTheta(0);  // same box, no cells
    p.chart.Paint3D();
    EXPECT_NE(withColumn, p.chart.Bitmap());
}

TEST(Chart3DRender, CursorsOnTheLastColumnAndTheBackRowAreDrawn)
{
    const struct {
        double X, Y;
        bool ShowX;
    } cases[] = {{500, 3, true}, {450, 9, false}};
    for (const auto& c : cases) {
        Perspective p;
        p.chart.Mark().XAxis().SetValueMin(400);
        p.chart.Mark().XAxis().SetValueMax(500);
        p.chart.Cursors().CursorX().SetPosition(c.X);
        p.chart.Cursors().CursorY().SetPosition(c.Y);
        p.chart.Cursors().CursorX().SetDraw(c.ShowX);
        p.chart.Cursors().CursorY().SetDraw(!c.ShowX);
        const QImage& image = p.Draw();
        if (c.ShowX) {
            // A cursor on the window's upper end must snap to the last visible column, not one
            // past it.
            EXPECT_EQ(p.chart.Cursors().CursorX().Indice, p.chart.nXIndiceMax);
        } else {
            EXPECT_EQ(p.chart.Cursors().CursorY().Indice, p.chart.nYIndiceMax);
        }
        EXPECT_GT(CountColour(image, clYellow), 20) << c.X << " " << c.Y;
    }
}

// On screen the cursors are laid over the finished cells where no later cell covers
// them; the reference drawing interleaves them with the cells. Both pictures must be
// the same in every mode, with wide cursors, on the edge column and row, and after
// cursor moves that redraw only the cursors.
TEST(Chart3DRender, CursorsOverTheCellsMatchTheInterleavedDrawing)
{
    const struct {
        // The cases cover every mode, wide cursors, a Y position between rows (2.6), and the edge
        // column (1000, the window's upper end) and edge rows (0 and 9).
        TMode Mode;
        double X, Y;
        int Width;
    } cases[] = {
        {CHART3D_NORMAL_3D, 545, 4, 1},           {CHART3D_NORMAL_COLORED_3D, 611, 2.6, 2},
        {CHART3D_SIMPLE_3D, 450, 7, 1},           {CHART3D_YMAILLAGE_3D, 560, 1, 3},
        {CHART3D_SPECTRAL_3D, 500, 9, 2},         {CHART3D_NORMAL_3D, 1000, 0, 1},
    };
    const struct {
        double X, Y;
    } moves[] = {{460, 8}, {612, 0}, {700, 9}, {300, 3.5}};
    for (const auto& c : cases) {
        Perspective fast, ref;
        // Only ref uses the reference drawing, which interleaves the cursors with the cells. The
        // other fixture lays them over the finished cells.
        ref.chart.SetReferenceDrawing(true);
        for (Perspective* p : {&fast, &ref}) {
            p->chart.Signal().SetMode(c.Mode);
            p->chart.Mark().XAxis().SetValueMin(420);
            p->chart.Mark().XAxis().SetValueMax(1000);
            p->chart.Cursors().CursorX().SetWidth(c.Width);
            p->chart.Cursors().CursorY().SetWidth(c.Width);
            p->chart.Cursors().CursorX().SetPosition(c.X);
            p->chart.Cursors().CursorY().SetPosition(c.Y);
        }
        EXPECT_TRUE(fast.Draw() == ref.Draw()) << c.Mode << " " << c.X << " " << c.Y;
        for (const auto& m : moves) {
            for (Perspective* p : {&fast, &ref}) {
                p->chart.Cursors().CursorX().SetPosition(m.X);
                p->chart.Cursors().CursorY().SetPosition(m.Y);
            }
            // This chart repaints only its cursors onto the previous picture, while ref draws
            // everything again. The two bitmaps must still match pixel for pixel.
            fast.chart.PaintCursors();
            ref.chart.Paint3D();
            EXPECT_GT(CountColour(ref.chart.Bitmap(), clYellow), 20);
            EXPECT_TRUE(fast.chart.Bitmap() == ref.chart.Bitmap())
                << c.Mode << " moved to " << m.X << " " << m.Y;
        }
    }
}

// A cursor move after anything else changed draws everything again: new rows, another
// view, another size.
TEST(Chart3DRender, CursorMoveAfterOtherChangesRepaintsEverything)
{
    const struct {
        const char* Name;
        std::function<void(TChart3D&)> Change;
    } cases[] = {
        {"a row measured", [](TChart3D& c) { c.HdZData[3][900] = 99; }},
        {"zoomed", [](TChart3D& c) { c.Mark().XAxis().SetValueMax(600); }},
        {"turned", [](TChart3D& c) { c.SetTheta(45); }},
        {"resized", [](TChart3D& c) { c.resize(500, 300); }},
        {"another mode", [](TChart3D& c) { c.Signal().SetMode(CHART3D_SPECTRAL_3D); }},
    };
    for (const auto& k : cases) {
        Perspective fast, ref;
        ref.chart.SetReferenceDrawing(true);
        // This first paint gives PaintCursors a picture to reuse. After each change below it must
        // notice that this picture is stale and repaint everything.
        fast.Draw();
        for (Perspective* p : {&fast, &ref}) {
            k.Change(p->chart);
            p->chart.Cursors().CursorX().SetPosition(480);
        }
        fast.chart.PaintCursors();
        // ref.Draw is a full paint of the changed chart with the moved cursor. A cursor-only
        // repaint over the stale picture would differ from it.
        EXPECT_TRUE(fast.chart.Bitmap() == ref.Draw()) << k.Name;
    }
}

TEST(Chart3DRender, DegenerateSettingsDrawNothingAndReturn)
{
    const struct {
        const char* Name;
        std::function<void(TChart3D&)> Setup;
        // Drawn tells whether the perspective view leaves any pixel off the background. A
        // zero-width window still draws its box, but seen straight on it draws nothing.
        bool Drawn;
    } cases[] = {
        {"YStep 0", [](TChart3D& c) { c.Signal().SetYStep(0); }, false},
        {"negative YStep", [](TChart3D& c) { c.Signal().SetYStep(-1); }, false},
        {"Eloignement 0", [](TChart3D& c) { c.SetEloignement(0); }, false},
        {"Z gain 0", [](TChart3D& c) { c.Mark().ZAxis().SetGain(0); }, false},
        {"control smaller than the label room", [](TChart3D& c) { c.resize(60, 40); }, false},
        {"zero-width window", [](TChart3D& c) {
             c.Mark().XAxis().SetValueMin(450);
             c.Mark().XAxis().SetValueMax(450);
         }, true},
        {"zero-width window seen straight on", [](TChart3D& c) {
             c.Mark().XAxis().SetValueMin(450);
             c.Mark().XAxis().SetValueMax(450);
             c.SetTheta(0);
         }, false},
        {"one row", [](TChart3D& c) { c.SetPointsY(1); }, true},
    };
    for (const auto& c : cases) {
        // Each setting is also tried in the map view, where the test only needs Paint3D to return.
        for (bool map : {false, true}) {
            Perspective p;
            p.chart.Visual().SetDraw(map);
            c.Setup(p.chart);
            const QImage& image = p.Draw();
            // The map view only has to come back; the perspective draws as stated.
            if (!map) {
                EXPECT_EQ(CountNot(image, Back) > 0, c.Drawn) << c.Name;
            }
        }
    }
}

TEST(Chart3DRender, InvertedWindowDrawsNoCells)
{
    for (bool map : {false, true}) {
        Perspective p;
        p.chart.Visual().SetDraw(map);
        TAxis3D& ax = p.chart.Mark().XAxis();
        // The limit is raised first because a ValueMin above LimitMax would be ignored, as
        // AxisSettingRules shows.
        ax.SetLimitMax(5000);
        ax.SetValueMin(4000);  // beyond the last column
        ax.SetValueMax(400);
        const QImage& image = p.Draw();
        // Snapping 4000 down lands past the column found for 400. The column range is then
        // inverted, and neither view may draw a cell.
        EXPECT_GT(p.chart.nXIndiceMin, p.chart.nXIndiceMax);
        EXPECT_EQ(CountColour(image, clSilver), 0) << map;
    }
}

TEST(Chart3DRender, MapTakesItsZRangeFromTheData)
{
    Map m;
    m.chart.Paint3D();
    // Starting at 0 is enough because the fading series is never negative.
    float top = 0;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 2048; ++c)
            top = std::max(top, m.chart.HdZData[static_cast<size_t>(r)][static_cast<size_t>(c)]);
    EXPECT_DOUBLE_EQ(m.chart.Mark().ZAxis().ValueMax(), top);

    m.chart.HdZData[0][0] = 150;  // above LimitMax 100: refused
    m.chart.HdZData[3][7] = 120;
    m.chart.Paint3D();
    // Both 150 and 120 exceed the limit of 100, so the new maximum is refused and the previous
    // data maximum stays.
    EXPECT_DOUBLE_EQ(m.chart.Mark().ZAxis().ValueMax(), top);

    for (auto& row : m.chart.HdZData.Get())
        std::fill(row.begin(), row.end(), 0.0f);
    m.chart.Paint3D();
    // All-zero data leaves no range to take, and the maximum falls back to 100.
    EXPECT_DOUBLE_EQ(m.chart.Mark().ZAxis().ValueMax(), 100);
}

TEST(Chart3DRender, MapShowsDarkLowAndBrightHigh)
{
    Map m;
    for (auto& row : m.chart.HdZData.Get())
        std::fill(row.begin(), row.end(), 0.0f);
    m.chart.HdZData[0][0] = 50;  // the Z range becomes 0 .. 50
    for (int r = 0; r < 10; ++r)
        for (int c = 1000; c < 1100; ++c)  // 1300 .. 1400 nm: beyond the window
            m.chart.HdZData[static_cast<size_t>(r)][static_cast<size_t>(c)] = 50;
    m.chart.Mark().XAxis().SetLimitMax(2347);
    m.chart.Mark().XAxis().SetValueMax(2347);
    m.chart.Paint3D();
    const QImage& image = m.chart.Bitmap();
    // Inside the map area (60 .. 311 x 20 .. 175): black where low, blue where high.
    const int w = 321 - 60 - 10;
    // The map is 251 pixels wide and spans 380 to 2347 nm. For 1350 nm this gives 60 + int(970 /
    // 1967 × 251) = 60 + 123 = 183, inside the raised band.
    const int xHigh = 60 + static_cast<int>((1350.0 - 380) / (2347 - 380) * w);
    EXPECT_EQ(image.pixel(xHigh, 100), qRgb(0, 0, 255));
    // Pixel 70 maps to about 458 nm, where every row is zero, so it must be black.
    EXPECT_EQ(image.pixel(70, 100), qRgb(0, 0, 0));
}

// The map's one colour per pixel against every cell drawn as a rectangle in order:
// columns and rows narrower and wider than a pixel, a zoomed window, a long series,
// X not in ascending order, and the printed picture.
TEST(Chart3DRender, MapPixelsMatchTheCellsDrawnInOrder)
{
    const struct {
        const char* Name;
        std::function<void(TChart3D&)> Set;
    } cases[] = {
        {"columns narrower than a pixel, rows wider", [](TChart3D&) {}},
        {"zoomed: columns and rows wider than a pixel",
         [](TChart3D& c) {
             c.Mark().XAxis().SetValueMin(500.3);
             c.Mark().XAxis().SetValueMax(517.6);
             c.Mark().YAxis().SetValueMin(2.4);
             c.Mark().YAxis().SetValueMax(6.1);
         }},
        {"400 rows: rows narrower than a pixel",
         [](TChart3D& c) {
             c.SetPointsY(400);
             SetWholeWavelengths(c);
             FillFadingSeries(c);
             c.Mark().YAxis().SetLimitMax(399);
             c.Mark().YAxis().SetValueMax(399);
         }},
        {"wavelengths out of order",
         [](TChart3D& c) {
             for (int i = 100; i < 2048; i += 37)
                 std::swap(c.HdXData[static_cast<size_t>(i)], c.HdXData[static_cast<size_t>(i + 3)]);
         }},
        {"one column", [](TChart3D& c) {
             c.Mark().XAxis().SetValueMin(600);
             c.Mark().XAxis().SetValueMax(600.5);
         }},
    };
    for (const auto& k : cases) {
        // Only ref draws each cell as a rectangle in order. Both maps get the same setting before
        // painting.
        Map fast, ref;
        ref.chart.SetReferenceDrawing(true);
        for (Map* m : {&fast, &ref}) {
            k.Set(m->chart);
            m->chart.Paint3D();
        }
        // Makes sure the reference drew something, so equality is not between two blank pictures.
        EXPECT_GT(CountNot(ref.chart.Bitmap(), Back), 1000) << k.Name;
        EXPECT_TRUE(fast.chart.Bitmap() == ref.chart.Bitmap()) << k.Name;
        // The 300 dpi print goes through the same map drawing and must match as well.
        EXPECT_TRUE(fast.chart.RenderPrintImage(300, 300) == ref.chart.RenderPrintImage(300, 300)) << k.Name;
    }
}

TEST(Chart3DRender, NarrowZoomDragKeepsOneAxis)
{
    const struct {
        int X0, Y0, X1, Y1;
        bool XZoomed, YZoomed;
    } cases[] = {{100, 50, 100, 150, false, true}, {100, 80, 200, 80, true, false}, {200, 150, 100, 50, true, true}};
    for (const auto& c : cases) {
        Map m;
        TChart3D slave;
        // Linking a slave lets the test check that the repaint after the zoom hands the snapped
        // window over.
        m.chart.SetSlave(&slave);
        // The first paint lays out the map area that the mouse positions are converted against.
        m.chart.Paint3D();
        m.chart.Signal().Zoom = true;
        m.chart.OnMouseDownEvent(&m.chart, Qt::LeftButton, {}, c.X0, c.Y0);
        m.chart.OnMouseMoveEvent(&m.chart, {}, c.X1, c.Y1);
        m.chart.OnMouseUpEvent(&m.chart, Qt::LeftButton, {}, c.X1, c.Y1);
        EXPECT_FALSE(m.chart.Signal().Zoom);  // one drag only
        EXPECT_FALSE(m.chart.Signal().bLeftButtonPushed);
        const TAxis3D& ax = m.chart.Mark().XAxis();
        const TAxis3D& ay = m.chart.Mark().YAxis();
        // 440 nm over the 251-pixel map width and 9 rows over its 155-pixel height. Y grows upward
        // from pixel 175. For example, the horizontal drag from 100 to 200 gives X 380 + 40 × ux ≈
        // 450.12 to 380 + 140 × ux ≈ 625.42.
        const double ux = 440.0 / 251, uy = 9.0 / 155;
        if (c.XZoomed) {
            EXPECT_NEAR(ax.ValueMin(), 380 + ux * (std::min(c.X0, c.X1) - 60), 1e-9);
            EXPECT_NEAR(ax.ValueMax(), 380 + ux * (std::max(c.X0, c.X1) - 60), 1e-9);
        } else {
            EXPECT_DOUBLE_EQ(ax.ValueMin(), 380);
            EXPECT_NEAR(ax.ValueMax(), 820, 1e-9);
        }
        if (c.YZoomed) {
            EXPECT_NEAR(ay.ValueMin(), uy * (175 - std::max(c.Y0, c.Y1)), 1e-9);
            EXPECT_NEAR(ay.ValueMax(), uy * (175 - std::min(c.Y0, c.Y1)), 1e-9);
        } else {
            EXPECT_DOUBLE_EQ(ay.ValueMin(), 0);
            EXPECT_NEAR(ay.ValueMax(), 9, 1e-9);
        }
        // The slave got the snapped window of the zoomed repaint.
        EXPECT_DOUBLE_EQ(slave.Mark().XAxis().ValueMin(), m.chart.CurXMin);
        EXPECT_DOUBLE_EQ(slave.Mark().YAxis().ValueMax(), m.chart.CurYMax);
    }
}

TEST(Chart3DRender, UnZoomReturnsToTheLimits)
{
    Map m;
    m.chart.Mark().XAxis().SetValueMin(500);
    m.chart.Mark().YAxis().SetValueMax(3);
    m.chart.Mark().ZAxis().SetValueMin(5);
    m.chart.UnZoom();
    EXPECT_DOUBLE_EQ(m.chart.Mark().XAxis().ValueMin(), 380);
    EXPECT_DOUBLE_EQ(m.chart.Mark().YAxis().ValueMax(), 10);
    // UnZoom resets X and Y to their limits but leaves the Z minimum as set.
    EXPECT_DOUBLE_EQ(m.chart.Mark().ZAxis().ValueMin(), 5);
}

TEST(Chart3DRender, MouseDoesNothingOnThePerspective)
{
    Perspective p;
    p.chart.Signal().Zoom = true;
    p.chart.OnMouseDownEvent(&p.chart, Qt::LeftButton, {}, 100, 100);
    EXPECT_FALSE(p.chart.Signal().bLeftButtonPushed);
    p.chart.OnMouseUpEvent(&p.chart, Qt::LeftButton, {}, 200, 200);
    // The press was ignored, so no button is recorded, and the zoom request is still pending after
    // the release.
    EXPECT_TRUE(p.chart.Signal().Zoom);
}

TEST(Chart3DRender, MasterHandsItsViewToTheSlave)
{
    // uVisual is the master and uCinetique its slave. With no parent given, the test deletes both
    // charts itself at the end.
    TWaterfalls w = CreateWaterfalls(nullptr);
    SetWholeWavelengths(*w.uVisual);
    FillFadingSeries(*w.uVisual);
    w.uVisual->Signal().SetYStep(0.5);
    w.uVisual->Mark().XAxis().SetValueMin(500.4);
    w.uVisual->Paint3D();
    TChart3D& s = *w.uCinetique;
    EXPECT_DOUBLE_EQ(s.Signal().YStep(), 0.5);
    // 500.4 snaps down to the column at 500, and the slave receives the snapped value.
    EXPECT_DOUBLE_EQ(s.Mark().XAxis().ValueMin(), 500);
    EXPECT_DOUBLE_EQ(s.Mark().XAxis().ValueMax(), 820);
    // With YStep 0.5, the ten rows 0 to 9 end at 9 × 0.5 = 4.5.
    EXPECT_DOUBLE_EQ(s.Mark().YAxis().ValueMax(), 4.5);  // ten rows half a second apart
    EXPECT_DOUBLE_EQ(s.Mark().ZAxis().ValueMax(), w.uVisual->Mark().ZAxis().ValueMax());
    EXPECT_EQ(s.Bitmap().size(), QSize(444, 257));
    EXPECT_GT(CountColour(s.Bitmap(), clSilver), 1000);
    delete w.uCinetique;
    delete w.uVisual;
}

TEST(Chart3DRender, PrintsTenCentimetresAt600DpiOnWhite)
{
    Map m;
    m.chart.Paint3D();
    const QImage screen = m.chart.Bitmap();
    QPoint at;
    const QImage page = m.chart.RenderPrintImage(600, 600, &at);
    // 10 cm at 600 dpi is 10 / 2.54 × 600 ≈ 2362.2, so 2362 dots.
    EXPECT_EQ(m.chart.CmToPrinterX(10), 2362);
    EXPECT_EQ(at, QPoint(0, 0));
    // Map area 60 .. 60 + 2292; its X axis line lies one dot under it.
    const int yA = 20 + (2362 - 20 - 50) + 1;
    EXPECT_EQ(page.pixel(60, yA), qRgb(0, 0, 0));
    // 2351 is the last dot of the 2292-dot map width starting at 60, so the axis line stops just
    // after it.
    EXPECT_EQ(page.pixel(2351, yA), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(2353, yA), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(5, 5), qRgb(255, 255, 255));
    // The screen picture and the settings are left as they were.
    EXPECT_EQ(m.chart.Bitmap(), screen);
    EXPECT_EQ(m.chart.Display().BackColor(), clBtnHighlight);

    Perspective p;
    const QImage persp = p.chart.RenderPrintImage(600, 600, &at);
    // Shifted by the 4 cm paper offsets: nothing drawn above or left of them, but the
    // box and cells inside the printed square.
    const int off = 945;
    int darkOutside = 0, silverInside = 0;
    for (int y = 0; y < persp.height(); ++y)
        for (int x = 0; x < persp.width(); ++x) {
            const QRgb px = persp.pixel(x, y);
            // Page coordinates are the image pixel plus the offset returned in at.
            const int gx = x + at.x(), gy = y + at.y();
            // A margin of 300 dots before the offsets allows for labels drawn left of or above the
            // box. Anything farther out counts as misplaced.
            if ((gx < off - 300 || gy < off - 300) && px != qRgb(255, 255, 255))
                ++darkOutside;
            if (gx >= off && gx < off + 2362 && gy >= off && gy < off + 2362 && px == qRgb(192, 192, 192))
                ++silverInside;
        }
    EXPECT_EQ(darkOutside, 0);
    EXPECT_GT(silverInside, 10000);
}

TEST(Chart3DRender, PrintsToAPdfFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("waterfall.pdf");
    Perspective p;
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setResolution(600);
        QPainter painter;
        ASSERT_TRUE(painter.begin(&printer));
        // Print draws through the caller's painter onto the 600 dpi PDF page.
        p.chart.Print(printer, painter);
        painter.end();
    }
    EXPECT_GT(QFileInfo(path).size(), 1000);
}
