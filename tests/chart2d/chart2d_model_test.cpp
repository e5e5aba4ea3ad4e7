/*
 * Checks the chart's data model without drawing much. It covers how TSignal resizes its curves and
 * copies, keeps the -1-terminated active-curve list and checks indices in the data setters. It
 * also covers how the extent setters feed the zoom, and how switching an axis mode rebuilds data
 * and extents from the linear copies. The rest checks the designed chart instances, the wavelength
 * colour table loaded from a bitmap, and NiceStep's rounding.
 */
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include <QImage>
#include <QTemporaryDir>

#include "app/graphs/Chart2DInstances.h"
#include "chart2d_fixture.h"

namespace {

// Reads aCrvActive up to the first -1 sentinel and ignores anything after it.
std::vector<int> ActiveList(const TSignal& s) {
    std::vector<int> out;
    for (int c : s.aCrvActive) {
        if (c == -1) break;
        out.push_back(c);
    }
    return out;
}

// A colour bitmap whose pixel i has colour i + 1, so every entry is told apart.
std::string MakeColourBitmap(const QTemporaryDir& dir) {
    QImage img(ColorSpectrumSize, 2, QImage::Format_RGB32);
    // For example, pixel 432 gets 433 = 0x1B1, which is green 1 and blue 0xB1. The second row
    // stays unset.
    for (int i = 0; i < ColorSpectrumSize; ++i) img.setPixel(i, 0, qRgb(0, (i + 1) >> 8, (i + 1) & 0xFF));
    const QString path = dir.filePath("spectre.bmp");
    // A failed save is recorded without stopping, and the path is returned anyway.
    EXPECT_TRUE(img.save(path, "BMP"));
    return path.toStdString();
}

TEST(Chart2DModel, ReallocationKeepsValuesZeroesNewOnesAndShowsOnlyCurveZero) {
    TChart2D chart;
    TSignal& s = chart.Signal();
    s.SetNbCrv(2);
    s.SetNbPts(3);
    s.XData[1][2] = 7.0;
    s.YData[0][1] = 5.0;
    s.Thickness[1] = 0;
    s.SetCurveState(1, true);
    s.SetNbPts(4);
    s.SetNbCrv(3);
    EXPECT_EQ(s.XData[1][2], 7.0);
    EXPECT_EQ(s.YData[0][1], 5.0);
    EXPECT_EQ(s.XData[1][3], 0.0);
    EXPECT_EQ(s.YData[2][0], 0.0);
    EXPECT_EQ(s.XCopy[1][2], 7.0);  // copies follow the data
    // Curve 1's thickness, set to 0 before the resize, reads 1 afterwards, the same as the newly
    // added curve 2.
    EXPECT_EQ(s.Thickness[1], 1);
    EXPECT_EQ(s.Thickness[2], 1);
    // Curve 1 was switched on before the resize, but afterwards only curve 0 is listed.
    EXPECT_EQ(ActiveList(s), std::vector<int>{0});
    // Shrinking drops the values whose index no longer exists.
    s.SetNbPts(2);
    EXPECT_EQ(s.XData[1].size(), 2u);
}

TEST(Chart2DModel, ActiveCurveList) {
    TChart2D chart;
    TSignal& s = chart.Signal();
    s.SetNbCrv(5);
    s.SetCurveState(2, true);
    // A repeated switch-on is not added a second time.
    s.SetCurveState(2, true);
    EXPECT_EQ(ActiveList(s), (std::vector<int>{0, 2}));
    s.SetCurveState(3, false);  // not listed: no change
    EXPECT_EQ(ActiveList(s), (std::vector<int>{0, 2}));
    s.SetCurveState(4, true);
    s.SetCurveState(0, false);
    EXPECT_EQ(ActiveList(s), (std::vector<int>{2, 4}));
    EXPECT_EQ(s.GetActiveCurvesNumber(), 2);
    EXPECT_TRUE(s.GetCurveState(4));
    EXPECT_FALSE(s.GetCurveState(0));
    // GetCurveState(-1) reports true.
    EXPECT_TRUE(s.GetCurveState(-1));
    // The list never overflows, even with every curve on and a bad number asked for.
    for (int c = 0; c < 5; ++c) s.SetCurveState(c, true);
    // Curve 9 is beyond NbCrv (5), so the list is left unchanged and the trailing -1 stays in
    // place.
    s.SetCurveState(9, true);
    EXPECT_EQ(s.GetActiveCurvesNumber(), 5);
    EXPECT_EQ(s.aCrvActive.back(), -1);
}

TEST(Chart2DModel, SetDataDefaultCurveAndRangeErrors) {
    TChart2D chart;
    TSignal& s = chart.Signal();
    s.SetNbCrv(4);
    s.SetNbPts(10);
    s.SetCurveState(3, true);
    s.SetCurveState(1, true);
    s.SetCurveState(0, false);  // list [3, 1]
    // Curve -1 means the first curve in the active list, here curve 3.
    s.SetXData(-1, 4, 2.5);
    s.SetYData(-1, 4, 3.5);
    EXPECT_EQ(s.XData[3][4], 2.5);
    EXPECT_EQ(s.YData[3][4], 3.5);

    // Each case is one past a bound: curve 4 with 4 curves, curve -2, point 10 with 10 points, and
    // point -1.
    const struct { int curve, point; } bad[] = {{4, 0}, {-2, 0}, {0, 10}, {0, -1}};
    for (auto b : bad) {
        try {
            s.SetXData(b.curve, b.point, 9.0);
            ADD_FAILURE() << "no error for curve " << b.curve << " point " << b.point;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "TChart2D error");
        }
        EXPECT_THROW(s.SetYData(b.curve, b.point, 9.0), std::out_of_range);
    }
    // None of the rejected writes may have left 9.0 anywhere in XData.
    for (const auto& row : s.XData)
        for (double v : row) EXPECT_NE(v, 9.0);
}

TEST(Chart2DModel, ExtentSettersAndCursorNumber) {
    TChart2D chart;
    TSignal& s = chart.Signal();
    s.SetWidth(500);
    // SetWidth and SetHeight ignore 0 and keep the earlier 500 and the default 100. SetWidth also
    // copies its value into the zoom.
    s.SetWidth(0);  // ignored
    s.SetHeight(0);
    EXPECT_EQ(s.FixedWidth, 500.0);
    EXPECT_EQ(chart.Zoom().Width, 500.0);
    EXPECT_EQ(s.FixedHeight, 100.0);
    s.SetHeight2(0);  // stored
    EXPECT_EQ(s.FixedHeight2, 0.0);
    s.SetOffsetY(-3);
    EXPECT_EQ(chart.Zoom().OffsetY, -3.0);

    // A count below 4 still leaves 4 cursors; a larger count grows the vector.
    chart.SetCursorNumber(2);
    EXPECT_EQ(chart.CursorNumber(), 4);
    EXPECT_EQ(chart.aCursor.size(), 4u);
    chart.SetCursorNumber(6);
    EXPECT_EQ(chart.aCursor.size(), 6u);
}

TEST(Chart2DModel, AxisModes) {
    TChart2D chart;
    TSignal& s = chart.Signal();
    s.SetNbPts(3);
    s.SetHeight(100);
    // This first paint records the original extents that a later mode switch starts from.
    chart.Paint2D();  // first show records the original extents
    // SetXData writes XData only, not XCopy, so the switch to LINEAR restores the 0 from the copy.
    s.SetXData(0, 1, 42.0);  // not in the linear copies
    chart.SetAxisXMode(LINEAR);
    EXPECT_EQ(s.XData[0][1], 0.0);

    s.YCopy[0] = {99.0, -9.0, 0.0};
    chart.SetAxisYMode(LOGARITMIC);
    // Log mode stores sign × log10(|v| + 1): 99 gives 2, -9 gives -log10(10) = -1, and 0 gives 0.
    // The height of 100 becomes log10(101) ≈ 2.004.
    EXPECT_DOUBLE_EQ(s.YData[0][0], 2.0);
    EXPECT_DOUBLE_EQ(s.YData[0][1], -1.0);
    EXPECT_NEAR(s.FixedHeight, std::log10(101.0), 1e-12);
    EXPECT_NEAR(s.OriginalHeight, std::log10(101.0), 1e-12);
    EXPECT_NEAR(chart.Zoom().Height, std::log10(101.0), 1e-12);

    s.XCopy[0] = {0.0, 9.0, 99.0};
    s.SetWidth(999);
    chart.SetAxisXMode(LOGARITMIC);
    EXPECT_DOUBLE_EQ(s.XData[0][2], 2.0);
    // The width of 999 becomes log10(1000) = 3, in the same way as the data.
    EXPECT_DOUBLE_EQ(s.FixedWidth, 3.0);

    // Back to linear scales: the data from the copies and the linear extents again.
    chart.SetAxisXMode(LINEAR);
    chart.SetAxisYMode(LINEAR);
    EXPECT_EQ(s.XData[0][2], 99.0);
    EXPECT_EQ(s.YData[0][1], -9.0);
    EXPECT_EQ(s.FixedWidth, 999.0);
    EXPECT_EQ(s.FixedHeight, 100.0);
    EXPECT_EQ(chart.Zoom().Width, 999.0);
    EXPECT_EQ(chart.Zoom().Height, 100.0);
    // Writing the mode already in force changes no extent.
    chart.SetAxisYMode(LINEAR);
    EXPECT_EQ(s.FixedHeight, 100.0);
}

TEST(Chart2DModel, DesignedInstancesKeepTheirExtentsThroughLinearStreaming) {
    const struct {
        TChart2DInstance which;
        int w, h;
        double offsetY, height;
    } cases[] = {
        {TChart2DInstance::Simple, 777, 401, 0, 100},
        {TChart2DInstance::TimeSection, 329, 209, 0, 100},
        {TChart2DInstance::SpectrumSection, 330, 225, 0, 100},
        {TChart2DInstance::CFAGraph, 505, 281, 0, 3},
        {TChart2DInstance::EtalGraph, 433, 289, 300, 600},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TChart2D> chart(CreateChart2D(c.which));
        SCOPED_TRACE(Chart2DInstanceName(c.which));
        EXPECT_EQ(chart->objectName().toStdString(), Chart2DInstanceName(c.which));
        EXPECT_EQ(chart->size(), QSize(c.w, c.h));
        EXPECT_EQ(chart->Signal().FixedHeight, c.height);
        EXPECT_EQ(chart->Signal().FixedOffsetY, c.offsetY);
        EXPECT_EQ(chart->CursorNumber(), 4);
        // The work width equals the control width minus the origin's x and the right lane.
        EXPECT_EQ(chart->Appearance().WorkWidth, c.w - chart->Appearance().WorkOrigin.x() - chart->Appearance().XRightLane);
    }
    std::unique_ptr<TChart2D> simple(CreateChart2D(TChart2DInstance::Simple));
    EXPECT_EQ(simple->Signal().NbCrv(), 5);
    EXPECT_EQ(simple->Zoom().ZXMax(), 5.0);
    EXPECT_EQ(simple->Rules().FloatFormatX(), TFloatFormat::Fixed);
    std::unique_ptr<TChart2D> etal(CreateChart2D(TChart2DInstance::EtalGraph));
    EXPECT_EQ(etal->Rules().FloatFormatY(), TFloatFormat::General);
    EXPECT_TRUE(etal->Grid().Active());
}

TEST(Chart2DModel, ColourTableAndSpectrumPath) {
    QTemporaryDir dir;
    const std::string path = MakeColourBitmap(dir);
    TChart2D chart;
    // With no table loaded, every wavelength maps to white.
    EXPECT_EQ(chart.GetLambdaColor(500), clWhite);  // "None"
    chart.SetDrawingMode(CHART2D_SPECTRAL);
    // Spectral mode is refused while the colour table is empty.
    EXPECT_EQ(chart.DrawingMode(), CHART2D_NORMAL);

    chart.SetSpectre(path);
    ASSERT_EQ(chart.Signal().ColorSpectrum.size(), 3238u);
    // Entry i sits at 300 + i x 601 / 3238 nm, so the last entry is at about 900.8.
    EXPECT_NEAR(chart.Signal().ColorSpectrum[3237].Lambda, 300 + 3237 * 601.0 / 3238, 1e-9);
    // The bitmap's blue byte lands in bits 16..23 of the TColor and its green byte in bits 8..15.
    const auto colourOfEntry = [](int i) { return static_cast<TColor>(((i + 1) & 0xFF) << 16 | ((i + 1) >> 8) << 8); };
    // 380 maps to entry 432 (≈ 380.18 nm), the first entry at or above it, since entry 431 sits at
    // ≈ 379.998. Likewise 780 maps to 2587 (≈ 780.17), and values outside 380..780 give white.
    EXPECT_EQ(chart.GetLambdaColor(380.0), colourOfEntry(432));
    EXPECT_EQ(chart.GetLambdaColor(379.9), clWhite);
    EXPECT_EQ(chart.GetLambdaColor(780.1), clWhite);
    EXPECT_EQ(chart.GetLambdaColor(780.0), colourOfEntry(2587));

    chart.SetSpectre("None");
    EXPECT_EQ(chart.Spectre(), "None");
    // "None" clears the spectrum name but keeps the loaded table, and visual mode is still
    // refused.
    EXPECT_EQ(chart.Signal().ColorSpectrum.size(), 3238u);  // table kept
    chart.SetDrawingMode(CHART2D_VISUAL);
    EXPECT_EQ(chart.DrawingMode(), CHART2D_NORMAL);

    TChart2D missing;
    missing.SetSpectre((dir.path() + "/absent.bmp").toStdString());
    // A file that cannot be read leaves the table empty.
    EXPECT_TRUE(missing.Signal().ColorSpectrum.empty());
    EXPECT_EQ(missing.GetLambdaColor(500), clWhite);
}

TEST(Chart2DModel, NiceStep) {
    // Values are rounded to 1, 2 or 5 times a power of ten, splitting at 1.5, 3.5 and 7.5 of the
    // decade. For example, 0.37 gives 0.5 and 137.5 gives 100, since 1.375 is below 1.5. Zero,
    // negative and tiny inputs give 1e-10.
    const struct { double in, out; } cases[] = {
        {0.37, 0.5}, {1.4, 1}, {1.5, 2}, {3.49, 2}, {3.5, 5}, {7.49, 5}, {7.5, 10}, {12, 10}, {100, 100},
        {137.5, 100}, {20, 20}, {0, 1e-10}, {-5, 1e-10}, {1e-12, 1e-10},
    };
    // The tolerance is relative: 1e-12 of the expected step.
    for (auto c : cases) EXPECT_NEAR(TChart2D::NiceStep(c.in), c.out, c.out * 1e-12) << c.in;
}

}  // namespace
