// Redraw cost of the main spectrum graph: Paint2D in the three drawing modes with
// nothing changed, a live frame (new data on the live curve, or on all five), the
// recomposition done on every mouse move (Paint), and the live frame side by side
// with pyqtgraph redrawing the same five curves at the same size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include "chart2d/Chart2D.h"
#include "app/graphs/Chart2DInstances.h"
#include "peer_ratio.h"

namespace {

std::string SpectrumBitmap() {
    static QTemporaryDir dir;
    if (const char* runtime = std::getenv("VESK_RUNTIME_DIR")) {
        const auto p = std::filesystem::path(runtime) / "system" / "spectre.bmp";
        if (std::filesystem::exists(p)) return p.string();
    }
    QImage img(ColorSpectrumSize, 1, QImage::Format_RGB32);
    for (int i = 0; i < ColorSpectrumSize; ++i) img.setPixel(i, 0, qRgb(i & 0xFF, (i >> 3) & 0xFF, 255 - (i & 0xFF)));
    const QString path = dir.filePath("spectre.bmp");
    img.save(path, "BMP");
    return path.toStdString();
}

// uSimple at its designed 777 x 401 with five curves of 2048 points over 350..900 nm.
std::unique_ptr<TChart2D> MainGraph(CHART2D_TDrawMode mode) {
    std::unique_ptr<TChart2D> c(CreateChart2D(TChart2DInstance::Simple));
    TSignal& s = c->Signal();
    s.SetOffsetX(350);
    s.SetWidth(550);
    const TColor colors[5] = {clGray, clBlack, clBlue, clRed, clYellow};
    for (int n = 0; n < 5; ++n) {
        s.Color[n] = colors[n];
        for (int i = 0; i < 2048; ++i) {
            const double l = 350.0 + i * 550.0 / 2047.0;
            s.XData[n][i] = l;
            s.YData[n][i] = 10 + 50 * std::exp(-0.5 * std::pow((l - 450 - 60 * n) / 40, 2)) + 3 * std::sin(i * 0.3 + n);
        }
        s.SetCurveState(n, true);
    }
    for (int i = 0; i < 4; ++i) {
        c->Cursor(i).SetOrientation(i < 2 ? VERTICAL : HORIZONTAL);
        c->Cursor(i).SetActive(true);
    }
    c->SetSpectre(SpectrumBitmap());
    c->SetDrawingMode(mode);
    c->Paint2D();
    c->Cursor(0).SetValue(400);
    c->Cursor(1).SetValue(500);
    c->Cursor(2).SetValue(10);
    c->Cursor(3).SetValue(50);
    return c;
}

void BM_Paint2D(benchmark::State& state) {
    auto c = MainGraph(static_cast<CHART2D_TDrawMode>(state.range(0)));
    for (auto _ : state) {
        c->Paint2D();
        benchmark::DoNotOptimize(c->MyAuxBitmap.constBits());
    }
}
BENCHMARK(BM_Paint2D)->Arg(CHART2D_NORMAL)->Arg(CHART2D_SPECTRAL)->Arg(CHART2D_VISUAL)->Unit(benchmark::kMicrosecond);

// A cursor dragged across the graph: each move re-places the cursor and recomposes.
void BM_MouseMove(benchmark::State& state) {
    auto c = MainGraph(CHART2D_NORMAL);
    const int left = c->Appearance().WorkOrigin.x();
    c->OnMouseDownEvent(c.get(), Qt::LeftButton, {}, left + 100, 200);
    int x = 0;
    for (auto _ : state) {
        c->OnMouseMoveEvent(c.get(), {}, left + 100 + (x++ % 500), 200);
        benchmark::DoNotOptimize(c->MyAuxBitmap.constBits());
    }
    c->OnMouseUpEvent(c.get(), Qt::LeftButton, {}, 0, 0);
}
BENCHMARK(BM_MouseMove)->Unit(benchmark::kMicrosecond);

// Spectra as the pyqtgraph peer makes them: a band over 340..920 nm and unit noise,
// a few dozen of them to cycle through.
std::vector<std::vector<double>> NoisySpectra(int count) {
    std::mt19937 rng(1);
    std::normal_distribution<double> noise(0.0, 1.0);
    std::vector<std::vector<double>> out(static_cast<size_t>(count), std::vector<double>(2048));
    for (auto& y : out)
        for (int i = 0; i < 2048; ++i) {
            const double x = 340.0 + i * 580.0 / 2047.0;
            y[static_cast<size_t>(i)] = 80 * std::exp(-std::pow((x - 600) / 120, 2)) + noise(rng);
        }
    return out;
}

// The main graph in a live display: four stored curves, the live one switched on
// last, new data on `changing` curves per frame (1: the live one; 5: all).
struct LiveGraph {
    std::unique_ptr<TChart2D> c = MainGraph(CHART2D_NORMAL);
    std::vector<std::vector<double>> spectra = NoisySpectra(32);
    size_t next = 0;
    int changing;
    explicit LiveGraph(int changing, bool reference) : changing(changing) {
        TSignal& s = c->Signal();
        s.SetCurveState(0, false);
        s.SetCurveState(0, true);
        for (int n = 0; n < 5; ++n)
            for (int i = 0; i < 2048; ++i) s.XData[n][i] = 340.0 + i * 580.0 / 2047.0;
        s.SetOffsetY(0);
        s.SetHeight(100);
        c->SetReferenceDrawing(reference);
        Frame();
        Frame();
    }
    void Frame() {
        TSignal& s = c->Signal();
        for (int n = 0; n < changing; ++n) s.YData[static_cast<size_t>(n)] = spectra[next++ % spectra.size()];
        c->Paint2D();
    }
};

// Arg 0: curves changing per frame; arg 1: 1 for the reference drawing (every step,
// every frame, as before the kept layers).
void BM_LiveFrame(benchmark::State& state) {
    LiveGraph g(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        g.Frame();
        benchmark::DoNotOptimize(g.c->MyAuxBitmap.constBits());
    }
    state.SetLabel(std::string(state.range(0) == 1 ? "live curve" : "all five curves") +
                   (state.range(1) ? ", reference drawing" : ""));
}
BENCHMARK(BM_LiveFrame)->Args({1, 0})->Args({1, 1})->Args({5, 0})->Args({5, 1})->Unit(benchmark::kMicrosecond);

// Side by side with pyqtgraph (5 curves x 2048 points into 777 x 401, new data on
// all five each frame, full render): arg 0 curves changing per frame on our side.
void BM_LiveFrameVsPyqtgraph(benchmark::State& state) {
    LiveGraph g(static_cast<int>(state.range(0)), false);
    peer::Compare(
        state, [&] { return peer::Ours(2000, [&] { g.Frame(); }); },
        [] { return peer::Peer("pyqtgraph_live.py", "300", 300); });
    state.SetLabel(state.range(0) == 1 ? "ours: live curve over four stored" : "ours: all five curves new");
}
BENCHMARK(BM_LiveFrameVsPyqtgraph)->Arg(1)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
