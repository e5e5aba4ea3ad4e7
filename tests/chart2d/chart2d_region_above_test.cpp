// A region above a line (the values past which a reading is not trusted):
// filled from the line up to the top of the plot, open where the line has no
// value, following the zoom.
#include <cmath>
#include <limits>

#include "chart2d_fixture.h"

namespace {

using Chart2DRegionAbove = SmallChart;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST_F(Chart2DRegionAbove, FilledFromTheLineUpOpenWhereItHasNoValue) {
    const TColor fill = 0x00C000;
    chart.Paint2D();
    chart.Paint2D();  // a kept picture from before must not hide the region
    chart.RegionsAbove = {{{10, 20, 30, 40, 50, 60}, {20, 20, NaN, 40, 40, 40}, fill, bsSolid}};
    chart.Paint2D();
    struct TCase {
        double X, Y;
        bool Filled;
    } cases[] = {
        {15, 50, true},   {15, 21.5, true}, {15, 18, false},  // above and below the first stretch
        {45, 60, true},   {45, 38, false},                    // the second stretch
        {25, 50, false},  {30, 60, false},                    // no value at 30: open between the stretches
        {5, 50, false},   {65, 50, false},                    // outside the line's ends
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Pixel(chart.XToPixel(c.X), chart.YToPixel(c.Y)) == Rgb(fill), c.Filled) << c.X << ", " << c.Y;
    EXPECT_NE(Pixel(chart.XToPixel(15), Top() - 2), Rgb(fill)) << "inside the plot only";

    // Zoomed above the first stretch's line: its whole column is filled.
    chart.Zoom().OffsetY = 25;
    chart.Zoom().Height = 40;
    chart.Paint2D();
    EXPECT_EQ(Pixel(chart.XToPixel(15), Bottom() - 1), Rgb(fill));
    EXPECT_NE(Pixel(chart.XToPixel(45), Bottom() - 1), Rgb(fill));
    chart.RegionsAbove.clear();
    chart.Paint2D();
    EXPECT_NE(Pixel(chart.XToPixel(15), Bottom() - 1), Rgb(fill));
}

}  // namespace
