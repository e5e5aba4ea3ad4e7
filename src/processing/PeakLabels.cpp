/*
 * Places peak labels on a plot without overlap. Requests are handled from highest priority down,
 * with equal priorities in input order. Each label takes the first free box among above its point,
 * right of it and left of it, inside the plot. A request with no free box keeps its default entry.
 */
#include "processing/PeakLabels.h"

#include <algorithm>
#include <numeric>

namespace {

struct TBox {
    double Left, Top, Right, Bottom;
};

// Strict comparisons, so boxes that only touch at an edge do not overlap.
bool Overlap(const TBox& a, const TBox& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

bool Inside(const TBox& b, const TPlotArea& plot)
{
    return b.Left >= plot.Left && b.Right <= plot.Right && b.Top >= plot.Top && b.Bottom <= plot.Bottom;
}

}  // namespace

std::vector<TLabelPlace> PlaceLabels(const std::vector<TLabelRequest>& requests, const TPlotArea& plot, double gap)
{
    std::vector<TLabelPlace> places(requests.size());
    std::vector<size_t> order(requests.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return requests[a].Priority > requests[b].Priority; });
    std::vector<TBox> taken;
    for (size_t k : order) {
        const TLabelRequest& r = requests[k];
        // The negated comparisons also skip NaN sizes.
        if (!(r.X >= plot.Left && r.X <= plot.Right) || !(r.Y <= plot.Bottom) || !(r.Width > 0.0) ||
            !(r.Height > 0.0) || r.Width > plot.Right - plot.Left)
            continue;
        // A peak cut off by the top of the view is labelled at the top.
        const double y = std::max(r.Y, plot.Top);
        // Clamped to stay within the plot's width: with a plot from 0 to 100, X at 5 and width 20,
        // left becomes 0.
        const double centred = std::clamp(r.X - r.Width / 2, plot.Left, plot.Right - r.Width);
        const double beside = std::max(plot.Top, y - r.Height / 2);
        const TBox tries[] = {
            {centred, y - gap - r.Height, centred + r.Width, y - gap},
            {r.X + gap, beside, r.X + gap + r.Width, beside + r.Height},
            {r.X - gap - r.Width, beside, r.X - gap, beside + r.Height},
        };
        // Beside the peak only where there is no room above it: a label
        // beside a peak lower down would seem to belong to another.
        const bool above = Inside(tries[0], plot);
        // When the box above fits, it is the only try; if it is taken, the label is not placed.
        for (const TBox& b : tries) {
            if ((above && &b != &tries[0]) || !Inside(b, plot) ||
                std::any_of(taken.begin(), taken.end(), [&](const TBox& t) { return Overlap(b, t); }))
                continue;
            taken.push_back(b);
            places[k] = {true, b.Left, b.Top};
            break;
        }
    }
    return places;
}
