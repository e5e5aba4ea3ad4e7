// Fit Y: the range holds the shown curves inside the X view, from zero, up to
// a round value a little above the highest point.
#include <gtest/gtest.h>

#include <cmath>

#include "chart2d/Chart2D.h"
#include "chart2d/FitRange.h"

TEST(FitRange, RoundsUpToOneTwoTwoAndAHalfOrFive)
{
    const double cases[][2] = {{0.9, 1.0}, {1.0, 1.0}, {1.1, 2.0}, {2.2, 2.5}, {24.0 * 1.05, 50.0},
                               {13.0 * 1.05, 20.0}, {3200.0, 5000.0}, {0.031, 0.05}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundUpNice(c[0]), c[1]) << c[0];
}

TEST(FitRange, HoldsTheShownCurvesInsideTheView)
{
    TChart2D chart;
    TSignal& s = chart.Signal();
    s.SetNbCrv(2);
    s.SetNbPts(4);
    // Curve 0: a lamp corrected to about 24 %, with a spike outside the view.
    const double x[4] = {300, 400, 500, 600}, y0[4] = {90, 10, 24, 3}, y1[4] = {0, 0, 70, 0};
    for (int i = 0; i < 4; ++i) {
        s.XData[0][size_t(i)] = s.XData[1][size_t(i)] = x[i];
        s.YData[0][size_t(i)] = y0[i];
        s.YData[1][size_t(i)] = y1[i];
    }
    struct {
        bool Curve1Shown;
        double XLo, XHi;
        double Offset, Height;
    } cases[] = {
        {false, 350, 650, 0, 50},   // 24 % -> 0 ... 50
        {true, 350, 650, 0, 100},   // curve 1 shown: 70 % -> 0 ... 100
        {false, 250, 650, 0, 100},  // the spike in view
    };
    for (const auto& c : cases) {
        s.SetCurveState(1, c.Curve1Shown);
        TFitRange r;
        ASSERT_TRUE(FitYRange(s, c.XLo, c.XHi, r));
        EXPECT_DOUBLE_EQ(r.Offset, c.Offset) << c.XLo << " " << c.Curve1Shown;
        EXPECT_DOUBLE_EQ(r.Height, c.Height) << c.XLo << " " << c.Curve1Shown;
    }
    // Below zero (an absorbance under the blank): from the lowest point.
    s.YData[0] = {-0.02, 0.3, 0.6, 0.1};
    s.SetCurveState(1, false);
    TFitRange r;
    ASSERT_TRUE(FitYRange(s, 0, 1000, r));
    EXPECT_DOUBLE_EQ(r.Offset, -0.02);
    EXPECT_DOUBLE_EQ(r.Height, 1.02);
    // Nothing in view, or only NaN: the range is left alone.
    TFitRange untouched{5, 7};
    EXPECT_FALSE(FitYRange(s, 2000, 3000, untouched));
    s.YData[0].assign(4, std::nan(""));
    EXPECT_FALSE(FitYRange(s, 0, 1000, untouched));
    EXPECT_EQ(untouched.Offset, 5);
}
