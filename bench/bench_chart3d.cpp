// Repaint cost of the two waterfalls of the time page during a time acquisition:
// uVisual (map, 321 x 225) repaints and hands its view to uCinetique (perspective,
// 444 x 257), which repaints too. 2048 columns, 10 or 400 rows; and the pair side by
// side with matplotlib.
#include <cmath>

#include <benchmark/benchmark.h>

#include <QApplication>

#include "chart3d/Chart3D.h"
#include "app/graphs/Waterfalls.h"
#include "peer_ratio.h"

namespace {

void FillSeries(TChart3D& chart, int rows)
{
    const int cols = chart.PointsX();
    for (int c = 0; c < cols; ++c)
        chart.HdXData[static_cast<size_t>(c)] = static_cast<float>(350.0 + 550.0 * c / (cols - 1));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const double l = chart.HdXData[static_cast<size_t>(c)];
            auto band = [l](double centre, double width, double height) {
                const double d = (l - centre) / width;
                return height * std::exp(-d * d);
            };
            const double v = band(450, 25, 70) + band(545, 12, 95) + band(611, 9, 85) + band(700, 60, 25);
            chart.HdZData[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                static_cast<float>(v * std::exp(-r / (rows / 3.0)) + 2.0 + 0.3 * std::sin(c * 0.7 + r));
        }
}

// The pair as a time acquisition of `rows` spectra one second apart prepares it.
struct Pair {
    TWaterfalls w;
    explicit Pair(int rows) : w(CreateWaterfalls(nullptr))
    {
        w.uVisual->UnZoom();
        w.uVisual->Signal().SetYStep(1);
        w.uVisual->SetPointsY(rows);
        w.uCinetique->SetPointsY(rows);
        w.uVisual->Mark().YAxis().SetLimitMax(rows - 1);
        w.uVisual->Mark().YAxis().SetValueMax(rows - 1);
        FillSeries(*w.uVisual, rows);
        FillSeries(*w.uCinetique, rows);
        w.uCinetique->Cursors().CursorX().SetPosition(600);
        w.uCinetique->Cursors().CursorY().SetPosition(rows / 3);
    }
    ~Pair()
    {
        delete w.uCinetique;
        delete w.uVisual;
    }
};

void BM_PaintPair(benchmark::State& state)
{
    Pair p(static_cast<int>(state.range(0)));
    for (auto _ : state)
        p.w.uVisual->Paint3D();  // the map, then the hand-over repaints the perspective
}
BENCHMARK(BM_PaintPair)->Arg(10)->Arg(400)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MapOnly(benchmark::State& state)
{
    Pair p(static_cast<int>(state.range(0)));
    p.w.uVisual->SetSlave(nullptr);
    for (auto _ : state)
        p.w.uVisual->Paint3D();
}
BENCHMARK(BM_MapOnly)->Arg(10)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_PerspectiveOnly(benchmark::State& state)
{
    Pair p(static_cast<int>(state.range(0)));
    p.w.uVisual->Paint3D();
    for (auto _ : state)
        p.w.uCinetique->Paint3D();
}
BENCHMARK(BM_PerspectiveOnly)->Arg(10)->Arg(400)->Unit(benchmark::kMillisecond);

// Side by side with matplotlib drawing the same pair (a 3D waterfall and a colour
// map of 400 spectra), alternating, best of three each.
void BM_PairVsMatplotlib(benchmark::State& state)
{
    Pair p(400);
    peer::Compare(
        state, [&] { return peer::Ours(100, [&] { p.w.uVisual->Paint3D(); }); },
        [] { return peer::Peer("matplotlib_waterfall.py", "400", 3); });
    state.SetLabel("400 spectra (goal: 60 x)");
}
BENCHMARK(BM_PairVsMatplotlib)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
