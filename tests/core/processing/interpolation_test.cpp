/*
 * Checks a single shared interpolation table that is reset by InitInterpolation, filled by
 * AddInterpolationPoint, prepared by ComputeLinear or ComputeSpline and then queried.
 * ComputeLinear serves GetSegmentValue, which follows the straight pieces between points, and
 * GetLinearValue, which follows a least-squares line; ComputeSpline serves GetSplineValue. A table
 * with fewer than two points, or with two neighbouring points at the same abscissa, prepares
 * nothing and every query gives 0, and the spline needs at least three points. Because the table
 * is global, each test refills it through Fill before computing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "processing/interpolation.h"

namespace {

// Starting from InitInterpolation gives every test an empty table, whatever the previous test
// left.
void Fill(const std::vector<std::pair<float, float>>& points)
{
    InitInterpolation();
    for (const auto& [x, y] : points)
        AddInterpolationPoint(x, y);
}

TEST(Interpolation, EmptyAndOnePointTablesGiveZero)
{
    for (const auto& points : {std::vector<std::pair<float, float>>{}, std::vector<std::pair<float, float>>{{3.0f, 7.0f}}}) {
        Fill(points);
        EXPECT_FALSE(ComputeLinear());
        EXPECT_FALSE(ComputeSpline());
        for (float x : {-1.0f, 3.0f, 10.0f}) {
            EXPECT_EQ(GetSegmentValue(x), 0.0f);
            EXPECT_EQ(GetLinearValue(x), 0.0f);
            EXPECT_EQ(GetSplineValue(x), 0.0f);
        }
    }
}

TEST(Interpolation, TwoPointsGiveTheLineThroughThemAndNoSpline)
{
    // With two points both queries follow the same line, extended beyond both ends; at x = 1000
    // that is 200 + 1000 · 900 / 2047 ≈ 639.67.
    Fill({{0.0f, 200.0f}, {2047.0f, 1100.0f}});
    ASSERT_TRUE(ComputeLinear());
    EXPECT_FALSE(ComputeSpline());
    for (float x : {-100.0f, 0.0f, 1000.0f, 2047.0f, 3000.0f}) {
        const float expected = static_cast<float>(200.0 + x * 900.0 / 2047.0);
        EXPECT_FLOAT_EQ(GetSegmentValue(x), expected) << x;
        EXPECT_FLOAT_EQ(GetLinearValue(x), expected) << x;
        EXPECT_EQ(GetSplineValue(x), 0.0f);
    }
}

TEST(Interpolation, SegmentsAreExtendedBelowAndAboveTheTable)
{
    // Slopes 1, then 3, then -1.
    Fill({{0.0f, 0.0f}, {10.0f, 10.0f}, {20.0f, 40.0f}, {30.0f, 30.0f}});
    ASSERT_TRUE(ComputeLinear());
    // Outside the table the end segments continue: x = -5 follows slope 1 to -5, x = 40 follows
    // slope -1 from (30, 30) to 20; inside, x = 15 follows slope 3 from (10, 10) to 25.
    const std::pair<float, float> cases[] = {
        {-5.0f, -5.0f}, {0.0f, 0.0f}, {5.0f, 5.0f}, {10.0f, 10.0f}, {15.0f, 25.0f},
        {20.0f, 40.0f}, {25.0f, 35.0f}, {30.0f, 30.0f}, {40.0f, 20.0f},
    };
    for (const auto& [x, y] : cases)
        EXPECT_FLOAT_EQ(GetSegmentValue(x), y) << x;
}

TEST(Interpolation, SegmentSlopesAreStoredInSinglePrecision)
{
    // Slopes such as 900 / 2047 have no exact float; the stored float slope,
    // not the exact one, scales the distance from the interval's start.
    const std::vector<std::pair<float, float>> pts{{0.0f, 200.0f}, {2047.0f, 1100.0f}, {2050.0f, 1200.0f}};
    Fill(pts);
    ASSERT_TRUE(ComputeLinear());
    // Every x here comes out one float step off with an exact slope.
    const std::pair<float, int> cases[] = {{-36.0f, 0}, {50.0f, 0}, {1000.0f, 0}, {2063.0f, 1}, {2085.0f, 1}};
    for (const auto& [x, i] : cases) {
        const auto [x0, y0] = pts[i];
        const auto [x1, y1] = pts[i + 1];
        // The slope is computed exactly, rounded to float, then applied in long double and rounded
        // once more, so EXPECT_EQ demands the same float result; i picks the interval, and x
        // beyond 2050 uses the last one.
        const float slope = static_cast<float>((static_cast<long double>(y1) - y0) / (static_cast<long double>(x1) - x0));
        const float expected = static_cast<float>((static_cast<long double>(x) - x0) * slope + y0);
        EXPECT_EQ(GetSegmentValue(x), expected) << x;
    }
}

TEST(Interpolation, LeastSquaresLineOfCollinearPointsIsExact)
{
    Fill({{0.1f, 0.25f}, {0.2f, 0.5f}, {0.4f, 1.0f}, {0.8f, 2.0f}});
    ASSERT_TRUE(ComputeLinear());
    // Both sets lie on a line, y = 2.5x and y = 3x - 2, so the fit must find it exactly;
    // GetLinearValue(10) then reads the regression line at 3 · 10 - 2 = 28.
    EXPECT_NEAR(RegressionSlope(), 2.5, 1e-6);
    EXPECT_NEAR(RegressionIntercept(), 0.0, 1e-6);

    Fill({{1.0f, 1.0f}, {2.0f, 4.0f}, {3.0f, 7.0f}, {5.0f, 13.0f}});
    ASSERT_TRUE(ComputeLinear());
    EXPECT_NEAR(RegressionSlope(), 3.0, 1e-9);
    EXPECT_NEAR(RegressionIntercept(), -2.0, 1e-9);
    EXPECT_FLOAT_EQ(GetLinearValue(10.0f), 28.0f);
}

TEST(Interpolation, LeastSquaresLineIsNotForcedThroughTheOrigin)
{
    // Best line through (0,1), (1,1), (2,4): slope 1.5, intercept 0.5.
    Fill({{0.0f, 1.0f}, {1.0f, 1.0f}, {2.0f, 4.0f}});
    ASSERT_TRUE(ComputeLinear());
    // Mean x 1 and mean y 2 give Sxy = 3 and Sxx = 2, so slope 3 / 2 and intercept 2 - 1.5.
    EXPECT_NEAR(RegressionSlope(), 1.5, 1e-12);
    EXPECT_NEAR(RegressionIntercept(), 0.5, 1e-12);
}

TEST(Interpolation, SplineOfALineIsTheLine)
{
    Fill({{0.0f, 1.0f}, {1.0f, 3.0f}, {3.0f, 7.0f}, {4.0f, 9.0f}});
    ASSERT_TRUE(ComputeSpline());
    for (float x : {-1.0f, 0.0f, 0.5f, 2.0f, 3.5f, 5.0f})
        EXPECT_NEAR(GetSplineValue(x), 2.0f * x + 1.0f, 1e-5) << x;
}

TEST(Interpolation, SplinePassesThroughItsPointsWithSmoothJoins)
{
    const std::vector<std::pair<float, float>> pts{{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 4.0f}, {3.0f, 9.0f}, {5.0f, 25.0f}};
    Fill(pts);
    ASSERT_TRUE(ComputeSpline());
    for (const auto& [x, y] : pts)
        EXPECT_NEAR(GetSplineValue(x), y, 1e-4) << x;
    // The first derivative is continuous across the inner points.
    const float e = 1e-2f;
    for (float x : {1.0f, 2.0f, 3.0f}) {
        // One-sided difference quotients over 0.01 on each side of an inner point must agree
        // within 0.1.
        const float left = (GetSplineValue(x) - GetSplineValue(x - e)) / e;
        const float right = (GetSplineValue(x + e) - GetSplineValue(x)) / e;
        EXPECT_NEAR(left, right, 0.1) << x;
    }
    // Clamped end derivatives: s01^2 / s02 = 1 / 2 at the start, sN^2 / sM = 64 / 7 at the end.
    const float startSlope = (GetSplineValue(1e-3f) - GetSplineValue(0.0f)) / 1e-3f;
    EXPECT_NEAR(startSlope, 0.5, 0.01);
    // sN is the last interval's slope, (25 - 9) / 2 = 8, and sM the slope from (2, 4) to (5, 25),
    // 21 / 3 = 7.
    const float sN = 8.0f, sM = 7.0f;
    const float endSlope = (GetSplineValue(5.0f) - GetSplineValue(5.0f - 1e-3f)) / 1e-3f;
    EXPECT_NEAR(endSlope, sN * sN / sM, 0.05);
}

TEST(Interpolation, SplineEndSlopeStaysFiniteWhenTheThirdPointIsLevelWithTheFirst)
{
    // The third point has the first point's ordinate, so s02 in the end-slope rule above is 0; the
    // spline must still give finite values and pass through (2, 0).
    Fill({{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 0.0f}, {3.0f, 1.0f}});
    ASSERT_TRUE(ComputeSpline());
    for (float x : {0.0f, 0.5f, 1.5f, 2.5f, 3.0f})
        EXPECT_TRUE(std::isfinite(GetSplineValue(x))) << x;
    EXPECT_NEAR(GetSplineValue(2.0f), 0.0f, 1e-5);
}

TEST(Interpolation, EqualNeighbouringAbscissasPrepareNothing)
{
    // A previous use leaves prepared coefficients behind.
    Fill({{0.0f, 5.0f}, {1.0f, 6.0f}, {2.0f, 7.0f}});
    ASSERT_TRUE(ComputeLinear());
    ASSERT_TRUE(ComputeSpline());

    // The repeated abscissa 1 makes both preparations fail, and the queries give 0 instead of
    // reading the coefficients left by the first table.
    Fill({{0.0f, 1.0f}, {1.0f, 2.0f}, {1.0f, 3.0f}, {2.0f, 4.0f}});
    EXPECT_FALSE(ComputeLinear());
    EXPECT_FALSE(ComputeSpline());
    EXPECT_EQ(GetSegmentValue(0.5f), 0.0f);
    EXPECT_EQ(GetLinearValue(0.5f), 0.0f);
    EXPECT_EQ(GetSplineValue(0.5f), 0.0f);
}

TEST(Interpolation, NewFillingForgetsTheOldPoints)
{
    Fill({{0.0f, 0.0f}, {1.0f, 100.0f}});
    ASSERT_TRUE(ComputeLinear());
    Fill({{0.0f, 0.0f}, {1.0f, 1.0f}});
    // Refilling counts only the new points, so the segment value at 0.5 is 0.5 rather than 50; a
    // NaN abscissa gives 0.
    EXPECT_EQ(InterpolationPointCount(), 2);
    ASSERT_TRUE(ComputeLinear());
    EXPECT_FLOAT_EQ(GetSegmentValue(0.5f), 0.5f);
    EXPECT_EQ(GetSegmentValue(std::nanf("")), 0.0f);
}

}  // namespace
