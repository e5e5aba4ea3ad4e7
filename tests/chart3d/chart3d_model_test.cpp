// The waterfall's data model: storage and the slave link, the visible window with its
// decimation, snapping of the window and the cursors, colours, axis rules, tick steps.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "chart3d/Chart3D.h"
#include "chart3d/Labels3D.h"
#include "chart3d_fixture.h"

using namespace chart3d;

namespace {

// A chart with 2048 columns at 300, 301, ... nm and a window requested on both axes.
struct Prepared {
    TChart3D chart;
    Prepared(int rows = 10)
    {
        chart.SetPointsX(2048);
        chart.SetPointsY(rows);
        SetWholeWavelengths(chart);
    }
    void Prepare(double xmin, double xmax, double ymin = 0, double ymax = 9)
    {
        chart.CurXMin = xmin;
        chart.CurXMax = xmax;
        chart.CurYMin = ymin;
        chart.CurYMax = ymax;
        chart.PrepareVisibleData();
    }
};

}  // namespace

TEST(Chart3DModel, CreatedWithDemoSurfaceAndBlueTable)
{
    TChart3D chart;
    EXPECT_EQ(chart.PointsX(), 10);
    EXPECT_EQ(chart.PointsY(), 10);
    ASSERT_EQ(chart.ColorSpectrum.size(), 3238u);
    EXPECT_EQ(chart.ColorSpectrum[0].Color, 0xFF0000u);
    EXPECT_DOUBLE_EQ(chart.ColorSpectrum[3237].Lambda, 300 + 3237 * 601.0 / 3238);
    // Every row is the same sine wave between 0 and ZInit.
    EXPECT_FLOAT_EQ(chart.HdXData[7], 7.0f);
    EXPECT_FLOAT_EQ(chart.HdZData[4][3], static_cast<float>((std::sin(28.0 * 3 / 10) + 1) / 2 * 10));
    EXPECT_FLOAT_EQ(chart.HdZData[9][3], chart.HdZData[0][3]);
}

TEST(Chart3DModel, ResizeKeepsValuesAndZeroesNewEntries)
{
    TChart3D chart;
    chart.HdZData[2][3] = 42;
    chart.HdXData[3] = 7.5f;
    chart.SetPointsX(20);
    chart.SetPointsY(12);
    EXPECT_FLOAT_EQ(chart.HdZData[2][3], 42.0f);
    EXPECT_FLOAT_EQ(chart.HdXData[3], 7.5f);
    EXPECT_FLOAT_EQ(chart.HdZData[11][19], 0.0f);
    EXPECT_FLOAT_EQ(chart.HdXData[19], 0.0f);
    EXPECT_EQ(chart.ZData.size(), 12u);
    EXPECT_EQ(chart.XPData[11].size(), 20u);
    EXPECT_TRUE(chart.HdZDataAux.SharesWith(chart.HdZData));
    chart.SetPointsY(0);  // a chart always keeps one row
    EXPECT_EQ(chart.PointsY(), 1);
}

TEST(Chart3DModel, SlaveSharesStorageUntilResized)
{
    TChart3D master, slave;
    master.SetSlave(&slave);
    EXPECT_TRUE(slave.IsLinked);
    master.HdZData[1][2] = 55;
    master.HdXData[4] = 123;
    EXPECT_FLOAT_EQ(slave.HdZData[1][2], 55.0f);
    EXPECT_FLOAT_EQ(slave.HdXData[4], 123.0f);
    // The slave's own storage stays reachable.
    EXPECT_FALSE(slave.HdZDataAux.SharesWith(slave.HdZData));

    master.SetPointsY(20);
    slave.SetPointsY(20);
    master.HdZData[1][2] = 66;
    EXPECT_FLOAT_EQ(slave.HdZData[1][2], 55.0f);  // old content kept, now private
    slave.HdZData[1][2] = 77;
    EXPECT_FLOAT_EQ(master.HdZData[1][2], 66.0f);
    EXPECT_TRUE(slave.IsLinked);

    master.SetSlave(nullptr);
    EXPECT_FALSE(slave.IsLinked);
    EXPECT_EQ(master.Slave(), nullptr);
}

TEST(Chart3DModel, ResizingTheMasterLeavesTheSlaveOnTheOldStorage)
{
    TChart3D master, slave;
    master.SetSlave(&slave);
    master.HdZData[0][0] = 5;
    master.SetPointsX(12);
    master.HdZData[0][0] = 6;
    EXPECT_FLOAT_EQ(slave.HdZData[0][0], 5.0f);
}

TEST(Chart3DModel, SlaveCyclesAreRefused)
{
    TChart3D a, b;
    a.SetSlave(&b);
    b.SetSlave(&a);
    EXPECT_EQ(b.Slave(), nullptr);
    a.SetSlave(&a);
    EXPECT_EQ(a.Slave(), &b);
}

TEST(Chart3DModel, DestroyedSlaveIsForgotten)
{
    TChart3D master;
    {
        TChart3D slave;
        master.SetSlave(&slave);
    }
    EXPECT_EQ(master.Slave(), nullptr);
    master.resize(200, 150);
    master.Paint3D();  // no hand-over to a dead chart
}

TEST(Chart3DModel, FindIndexModes)
{
    const float v[] = {1, 2, 2, 4, 8};
    struct Case {
        TFindMode Mode;
        int L, U;
        double X;
        int Expected;
    } cases[] = {
        {FIND_LAST_NOT_ABOVE, 0, 4, 3, 2},   {FIND_LAST_NOT_ABOVE, 0, 4, 0.5, 0},
        {FIND_LAST_NOT_ABOVE, 0, 4, 9, 4},   {FIND_LAST_NOT_ABOVE, 3, 1, 5, 3},
        {FIND_FIRST_NOT_BELOW, 0, 4, 3, 3},  {FIND_FIRST_NOT_BELOW, 0, 4, 2, 1},
        {FIND_FIRST_NOT_BELOW, 0, 4, 99, 4}, {FIND_FIRST_NOT_BELOW, 3, 1, 0, 1},
        {FIND_NEAREST, 0, 4, 3.9, 3},        {FIND_NEAREST, 0, 4, 5.5, 3},
        {FIND_NEAREST, 0, 4, 6.5, 4},        {FIND_NEAREST, 0, 4, 6.0, 4},  // tie keeps
        {FIND_NEAREST, 0, 4, -5, 0},         {FIND_NEAREST, 2, 4, 1.0, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TChart3D::FindIndex(v, c.Mode, c.L, c.U, c.X), c.Expected)
            << "mode " << int(c.Mode) << " x " << c.X;
}

TEST(Chart3DModel, FullSpectrumDecimatesTo513Points)
{
    Prepared p;
    // A one-pixel spike and a one-pixel dip inside groups must survive.
    p.chart.HdZData[3][1001] = 90;
    p.chart.HdZData[3][1003] = -5;
    p.Prepare(0, 99999);
    TChart3D& c = p.chart;
    EXPECT_EQ(c.XNbPoints, 513);
    EXPECT_EQ(c.XData[0], c.HdXData[0]);
    EXPECT_EQ(c.XData[1], c.HdXData[0]);
    EXPECT_EQ(c.XData[2], c.HdXData[8]);
    EXPECT_EQ(c.XData[512], c.HdXData[2047]);
    EXPECT_EQ(c.nXIndiceMin, 1);  // the last of the pair at 300 nm
    EXPECT_EQ(c.nXIndiceMax, 512);
    // Group 125 holds columns 1000..1007: its pair is (minimum, maximum).
    EXPECT_FLOAT_EQ(c.ZData[3][250], -5.0f);
    EXPECT_FLOAT_EQ(c.ZData[3][251], 90.0f);
    EXPECT_FLOAT_EQ(c.ZData[3][512], c.HdZData[3][2047]);
}

TEST(Chart3DModel, DecimationKeepsValuesBelowMinusOne)
{
    Prepared p;
    for (int col = 0; col < 2048; ++col)
        p.chart.HdZData[0][static_cast<size_t>(col)] = -3.0f - col % 8;
    p.Prepare(0, 99999);
    EXPECT_FLOAT_EQ(p.chart.ZData[0][0], -10.0f);
    EXPECT_FLOAT_EQ(p.chart.ZData[0][1], -3.0f);
}

TEST(Chart3DModel, DecimationThreshold)
{
    Prepared p;
    p.Prepare(1000, 1255);  // 256 visible columns: copied as they are
    EXPECT_EQ(p.chart.XNbPoints, 2048);
    EXPECT_EQ(p.chart.nXIndiceMin, 700);
    EXPECT_EQ(p.chart.nXIndiceMax, 955);
    EXPECT_FLOAT_EQ(p.chart.ZData[5][800], p.chart.HdZData[5][800]);

    p.Prepare(1000, 1256);  // 257: groups of 2 over the whole row
    EXPECT_EQ(p.chart.XNbPoints, 2048);
    EXPECT_EQ(p.chart.XData[2], p.chart.HdXData[2]);
    EXPECT_EQ(p.chart.XData[3], p.chart.HdXData[2]);
    EXPECT_EQ(p.chart.XData[2047], p.chart.HdXData[2047]);
    EXPECT_DOUBLE_EQ(p.chart.CurXMin, 1000);
}

TEST(Chart3DModel, WindowSnapsToData)
{
    Prepared p;
    struct Case {
        double XMin, XMax, WantXMin, WantXMax;
    } cases[] = {{600.5, 700.5, 600, 701}, {100, 5000, 300, 2347}, {450, 450, 450, 450}};
    for (const Case& c : cases) {
        p.Prepare(c.XMin, c.XMax);
        EXPECT_DOUBLE_EQ(p.chart.CurXMin, c.WantXMin);
        EXPECT_DOUBLE_EQ(p.chart.CurXMax, c.WantXMax);
    }
    p.Prepare(400, 500, 2.5, 2.5);
    EXPECT_EQ(p.chart.nYIndiceMin, 2);
    EXPECT_DOUBLE_EQ(p.chart.CurYMin, 2);
    EXPECT_EQ(p.chart.nYIndiceMax, 3);
    EXPECT_DOUBLE_EQ(p.chart.CurYMax, 3);
    p.Prepare(400, 500, -4, 30);  // bounded by the rows that exist
    EXPECT_EQ(p.chart.nYIndiceMin, 0);
    EXPECT_EQ(p.chart.nYIndiceMax, 9);
    EXPECT_DOUBLE_EQ(p.chart.CurYMax, 9);
}

TEST(Chart3DModel, CursorsSnap)
{
    Prepared p;
    TCursor3D& cx = p.chart.Cursors().CursorX();
    TCursor3D& cy = p.chart.Cursors().CursorY();
    cx.SetPosition(600.5);  // between 600 and 601: the upward search stops at 601
    cy.SetPosition(7.6);
    p.Prepare(300, 2347, 0, 9);
    p.chart.SnapCursors();
    EXPECT_DOUBLE_EQ(cx.Position(), 601);
    EXPECT_EQ(cx.MainIndice, 301);
    EXPECT_EQ(cx.Indice, 76);  // the pair at 604 is nearer than the one at 596
    EXPECT_EQ(cy.Indice, 8);
    EXPECT_DOUBLE_EQ(cy.Position(), 8);

    cy.SetPosition(7.6);
    p.Prepare(300, 2347, 0, 6.5);  // window ends at row 7
    p.chart.SnapCursors();
    EXPECT_EQ(cy.Indice, 7);
    EXPECT_DOUBLE_EQ(cy.Position(), 7);

    cx.SetPosition(5000);  // not held inside the visible window
    p.Prepare(600, 700, 0, 9);
    p.chart.SnapCursors();
    EXPECT_DOUBLE_EQ(cx.Position(), 2347);
    EXPECT_EQ(cx.MainIndice, 2047);
}

TEST(Chart3DModel, ColourTableLookUp)
{
    // A bitmap whose column i carries the colour i, so the entry used is visible.
    QTemporaryDir dir;
    QImage strip(3238, 2, QImage::Format_RGB32);
    for (int i = 0; i < 3238; ++i) {
        strip.setPixel(i, 0, qRgb(i & 0xFF, (i >> 8) & 0xFF, 7));
        strip.setPixel(i, 1, qRgb(1, 2, 3));
    }
    const QString path = dir.filePath("strip.bmp");
    ASSERT_TRUE(strip.save(path));

    TChart3D chart;
    chart.SetSpectrePath(path.toStdString());
    EXPECT_EQ(chart.SpectrePath(), path.toStdString());
    chart.HdXData[0] = 250;
    chart.HdXData[1] = 950;
    chart.HdXData[2] = 300;
    chart.HdXData[3] = 600;
    chart.ComputeSpectralColors();
    auto entry = [](TColor c) { return static_cast<int>((c & 0xFF) | (((c >> 8) & 0xFF) << 8)); };
    EXPECT_EQ(entry(chart.HdSpectralColor[0]), 0);
    EXPECT_EQ(entry(chart.HdSpectralColor[1]), 3233);
    EXPECT_EQ(entry(chart.HdSpectralColor[2]), 0);
    EXPECT_EQ(entry(chart.HdSpectralColor[3]), 1617);  // first entry with Lambda >= 600
    EXPECT_GE(chart.ColorSpectrum[1617].Lambda, 600);
    EXPECT_LT(chart.ColorSpectrum[1616].Lambda, 600);
    EXPECT_EQ((chart.HdSpectralColor[3] >> 16) & 0xFF, 7u);
    chart.HdXData[3] = 900;  // a new wavelength scale is seen at the next repaint
    chart.ComputeSpectralColors();
    EXPECT_EQ(entry(chart.HdSpectralColor[3]), 3233);
    chart.DefaultColorTable();  // and so is a new table
    chart.ComputeSpectralColors();
    EXPECT_EQ(chart.HdSpectralColor[3], clBlue);
    ASSERT_TRUE(chart.LoadColorTable(path.toStdString()));

    chart.SetSpectrePath(dir.filePath("missing.bmp").toStdString());  // nothing changes
    EXPECT_EQ(chart.SpectrePath(), path.toStdString());
    EXPECT_EQ(entry(chart.ColorSpectrum[5].Color), 5);
}

TEST(Chart3DModel, SystemColourBitmapIsReadWhenPresent)
{
    const QString runtime = qEnvironmentVariable("VESK_RUNTIME_DIR");
    const QString path = QDir(runtime).filePath("system/spectre.bmp");
    if (runtime.isEmpty() || !QFileInfo::exists(path))
        GTEST_SKIP() << "no system colour bitmap";
    TChart3D chart;
    chart.SetSpectrePath(path.toStdString());
    ASSERT_EQ(chart.SpectrePath(), path.toStdString());
    // Green light at 530 nm is mostly green.
    const auto& e = chart.ColorSpectrum[static_cast<size_t>(std::ceil((530 - 300) * 3238 / 601.0))];
    EXPECT_GT((e.Color >> 8) & 0xFF, e.Color & 0xFF);
    EXPECT_GT((e.Color >> 8) & 0xFF, (e.Color >> 16) & 0xFF);
}

TEST(Chart3DModel, AxisSettingRules)
{
    TChart3D chart;
    TAxis3D& a = chart.Mark().XAxis();  // limits and values 0 .. 10
    a.SetValueMax(12);
    EXPECT_DOUBLE_EQ(a.ValueMax(), 10);  // above LimitMax: ignored
    a.SetValueMin(-1);
    EXPECT_DOUBLE_EQ(a.ValueMin(), 0);
    a.SetLimitMax(8);
    EXPECT_DOUBLE_EQ(a.ValueMax(), 8);  // lowered with the limit
    a.SetLimitMin(2);
    EXPECT_DOUBLE_EQ(a.ValueMin(), 2);
    a.SetLimitMax(20);
    EXPECT_DOUBLE_EQ(a.ValueMax(), 8);  // raising a limit moves no value
    a.SetValueMin(9);
    EXPECT_DOUBLE_EQ(a.ValueMin(), 9);  // nothing orders ValueMin and ValueMax
    EXPECT_DOUBLE_EQ(a.SubScale().Length(), 4);
}

TEST(Chart3DModel, DisplayOriginMovesAxisOrigins)
{
    TChart3D chart;
    chart.Display().SetXOrigin(63);
    chart.Display().SetYOrigin(128);
    for (const TAxis3D* a : {&chart.Mark().XAxis(), &chart.Mark().YAxis(), &chart.Mark().ZAxis()}) {
        EXPECT_EQ(a->OriginX(), 63);
        EXPECT_EQ(a->OriginY(), 128);
    }
}

TEST(Chart3DModel, RoundStep)
{
    const struct {
        double In, Out;
    } cases[] = {{110, 200}, {440.0 / 4, 200}, {1, 2}, {2, 5}, {5, 10}, {7, 10},
                 {0.3, 0.5}, {0.012, 0.02}, {25, 50}, {99, 100}, {1e-12, 2e-10}};
    for (const auto& c : cases)
        EXPECT_NEAR(TChart3D::RoundStep(c.In), c.Out, c.Out * 1e-12) << c.In;
}

TEST(Chart3DModel, LabelTexts)
{
    EXPECT_EQ(PerspectiveLabel(400, 0, "nm"), "400nm");
    EXPECT_EQ(PerspectiveLabel(2.5, 2, ""), "2.50");
    EXPECT_EQ(MapXLabel(400), "400.0");
    EXPECT_EQ(MapYLabel(2.5), "2.50");
}

TEST(Chart3DModel, ProjectionFollowsTheViewAngles)
{
    TChart3D chart;
    chart.SetTheta(30);
    chart.SetPhi(20);
    chart.ComputeAngles();
    chart.CurXMin = 0;
    chart.CurYMin = 0;
    chart.XFactor = chart.YFactor = chart.ZFactor = 1;
    int px = 0, py = 0;
    chart.ProjectPoint(10, 0, 100, 50, 200, px, py);
    // x: 100 cos 30 + 50; y: 200 - (10 cos 20 - 100 sin 30 sin 20)
    EXPECT_EQ(px, static_cast<int>(std::nearbyint(100 * std::cos(M_PI / 6) + 50)));
    EXPECT_EQ(py, static_cast<int>(std::nearbyint(200 - (10 * std::cos(M_PI / 9) -
                                                         100 * std::sin(M_PI / 6) * std::sin(M_PI / 9)))));
    chart.SetEloignement(2);
    chart.ProjectPoint(0, 10, 0, 0, 0, px, py);
    EXPECT_EQ(px, 10);  // 2 * 10 sin 30
}

// Rows are cut toward zero (the end one row further), the Y cursor and the pixels
// round halves to even: an exact half is where a rounding slip shows.
TEST(Chart3DModel, RowsTruncateCursorAndPixelsRoundHalvesToEven)
{
    Prepared p;
    const struct {
        double YMin, YMax;
        int IMin, IMax;
    } rows[] = {{2.9, 2.9, 2, 3}, {1.5, 6.99, 1, 7}, {0.5, 3.5, 0, 4}};
    for (const auto& r : rows) {
        p.Prepare(400, 500, r.YMin, r.YMax);
        EXPECT_EQ(p.chart.nYIndiceMin, r.IMin) << r.YMin;
        EXPECT_EQ(p.chart.nYIndiceMax, r.IMax) << r.YMax;
    }

    TCursor3D& cy = p.chart.Cursors().CursorY();
    const struct {
        double Position;
        int Row;
    } cursors[] = {{2.5, 2}, {3.5, 4}, {0.5, 0}, {8.5, 8}};
    for (const auto& c : cursors) {
        cy.SetPosition(c.Position);
        p.Prepare(300, 2347, 0, 9);
        p.chart.SnapCursors();
        EXPECT_EQ(cy.Indice, c.Row) << c.Position;
    }

    // Seen straight on (Theta 0, Phi 0) a point lands at (x, -z) before rounding.
    TChart3D& c = p.chart;
    c.SetTheta(0);
    c.SetPhi(0);
    c.ComputeAngles();
    c.CurXMin = c.CurYMin = 0;
    c.XFactor = c.YFactor = c.ZFactor = 1;
    const struct {
        double X, Z;
        int Px, Py;
    } pixels[] = {{2.5, 2.5, 2, -2}, {3.5, 1.5, 4, -2}, {-2.5, -0.5, -2, 0}, {0.5, -3.5, 0, 4}};
    for (const auto& q : pixels) {
        int px = 0, py = 0;
        c.ProjectPoint(q.Z, 0, q.X, 0, 0, px, py);
        EXPECT_EQ(px, q.Px) << q.X;
        EXPECT_EQ(py, q.Py) << q.Z;
    }
}
