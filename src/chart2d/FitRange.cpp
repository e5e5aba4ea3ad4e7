/*
 * Finds a vertical range for what a graph shows, from the shown curves' finite points inside a
 * horizontal window, and rounds the top up to a 1, 2, 2.5 or 5 step.
 */
#include "chart2d/FitRange.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart2d/Signal.h"

// Example: 0.37 has decade 0.1; 1, 2 and 2.5 times it fall short, 5 gives 0.5. The 1e-12 slack
// keeps an exact 2.5 from skipping to 5 through pow rounding. Zero, negative, NaN and infinite
// inputs come back unchanged.
double RoundUpNice(double v)
{
    if (!(v > 0.0) || !std::isfinite(v))
        return v;
    const double decade = std::pow(10.0, std::floor(std::log10(v)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * decade >= v * (1.0 - 1e-12))
            return m * decade;
    return 10.0 * decade;
}

bool FitYRange(const TSignal& s, double xLo, double xHi, TFitRange& range)
{
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    const size_t n = static_cast<size_t>(std::max(0, s.NbPts()));
    // The active list ends at the first -1; indices past the curve count are skipped.
    for (int c : s.aCrvActive) {
        if (c < 0)
            break;
        if (c >= s.NbCrv())
            continue;
        const auto& xs = s.XData[static_cast<size_t>(c)];
        const auto& ys = s.YData[static_cast<size_t>(c)];
        for (size_t i = 0; i < std::min({n, xs.size(), ys.size()}); ++i) {
            if (!(xs[i] >= xLo && xs[i] <= xHi) || !std::isfinite(ys[i]))
                continue;
            lo = std::min(lo, ys[i]);
            hi = std::max(hi, ys[i]);
        }
    }
    if (!(lo <= hi))
        return false;
    // Example: points from -3 to 8 give bottom -3, top RoundUpNice(8.4) = 10, Height 13;
    // all-negative points give top 0.
    const double bottom = std::min(0.0, lo);
    double top = hi > 0.0 ? RoundUpNice(hi * 1.05) : 0.0;
    if (bottom < 0.0)
        top = std::max(top, 0.0);
    if (!(top > bottom))
        top = bottom + 1.0;  // a flat curve at zero still gets an axis
    range = {bottom, top - bottom};
    return true;
}
