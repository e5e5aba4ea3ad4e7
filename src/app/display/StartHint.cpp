/*
 * Wraps the chart's before-paint hook: the earlier hook runs first, and then, if no shown curve
 * has a nonzero value, a label with the start hint is added at the centre of the visible area.
 */
#include "app/display/StartHint.h"

#include <algorithm>

#include "chart2d/Chart2D.h"

TStartHint::TStartHint(TChart2D& graph, QObject* parent) : QObject(parent)
{
    setObjectName("StartHint");
    TChart2D* g = &graph;
    // After what the graph's owner brings up to date before each drawing.
    g->OnBeforePaint = [previous = g->OnBeforePaint](TChart2D* chart) {
        if (previous)
            previous(chart);
        if (!GraphEmpty(*chart))
            return;
        const TZoom& z = chart->Zoom();
        TChart2D::TLabel hint;
        hint.X = z.OffsetX + z.Width / 2;
        hint.Y = z.OffsetY + z.Height / 2;
        hint.Text = Text();
        hint.Priority = 1e300;  // above any peak's
        chart->Labels.push_back(hint);
    };
}

QString TStartHint::Text()
{
    return tr("Press Real Time to see the light, or Acquisition for one spectrum");
}

// Only shown curves count, each over its first NbPts values clamped to its length; with every
// curve hidden, the graph counts as empty.
bool TStartHint::GraphEmpty(const TChart2D& g)
{
    const TSignal& s = g.Signal();
    const size_t n = size_t(std::max(0, s.NbPts()));
    for (int c = 0; c < s.NbCrv(); ++c) {
        if (!s.GetCurveState(c))
            continue;
        const auto& y = s.YData[size_t(c)];
        if (std::any_of(y.begin(), y.begin() + std::min(n, y.size()), [](double v) { return v != 0.0; }))
            return false;
    }
    return true;
}
