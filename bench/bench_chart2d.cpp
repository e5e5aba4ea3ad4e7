// Redraw cost of the main spectrum graph: the full rebuild (Paint2D) in the three
// drawing modes, and the recomposition done on every mouse move (Paint).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include "chart2d/Chart2D.h"
#include "chart2d/Chart2DInstances.h"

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

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
