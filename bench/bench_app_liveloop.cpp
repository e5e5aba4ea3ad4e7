// The real-time loop of the main window on the offscreen platform with the
// simulated instrument: passes per second with the instrument's wait off,
// keeping pace with it at 10 ms integration, and start to first live spectrum.
#include <cstdlib>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>

#include "global/BoutonMenu.h"
#include "global/Global.h"
#include "app/Main.h"
#include "app/common/MessageBox.h"
#include "instrument/Acquisition.h"
#include "instrument/TorvaneLibrary.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"
#include "startup/CoreStart.h"

namespace {

std::string RuntimeDir()
{
    const char* d = std::getenv("VESK_RUNTIME_DIR");
    if (d && *d)
        return d;
    const std::string exe = ExecutableDir();  // build/bench/
    return exe + "../bin/";
}

void WriteScene()
{
    const std::string path = "/tmp/vesk_bench_liveloop_scene.ini";
    std::ofstream f(path);
    f << "serial = 12694\nconnected = 1\nsource = halogen\nnoise = 1\nrealtime = 0\n";
    setenv("TORVANE_SIM_SCENE", path.c_str(), 1);
    if (!std::getenv("TORVANE_LIBRARY"))
        setenv("TORVANE_LIBRARY", (RuntimeDir() + "libTorvaneUSB.so").c_str(), 1);
}

void StartWindow()
{
    StartCore(RuntimeDir());
    SetMessageHandler([](const TMsgRequest& r) { return (r.Buttons & mbIgnore) ? mbIgnore : mbOk; });
    CreateAppWindows();
    IHM->resize(1280, 800);
    IHM->LayoutFor(1280, 800);
    IHM->StartUp();
}

void ShowFiveCurves()
{
    for (int i = 2; i <= 4; ++i)
        IHM->menL[i]->trigger();  // curves 2 ... 4 join curve 1 and the live curve
    GlobalState.AutoGain = false;
    GlobalState.NbMoyAcq = 1;
}

// Runs the live loop for as many passes as the benchmark asks.
void RunLive(benchmark::State& state)
{
    IHM->Session->OnLoopPass = [&state] {
        if (!state.KeepRunning())
            IHM->tbtnRealTime->trigger();  // released: the loop ends at its next test
    };
    if (state.KeepRunning())
        IHM->tbtnRealTime->trigger();
    IHM->Session->OnLoopPass = nullptr;
}

void BM_LiveLoopPasses(benchmark::State& state)
{
    setenv("TORVANE_SIM_REALTIME", "0", 1);
    StartWindow();
    ShowFiveCurves();
    RunLive(state);
    state.counters["passes_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    DestroyAppWindows();
    CloseBoard();
}
BENCHMARK(BM_LiveLoopPasses)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

void BM_LiveLoopKeepsPaceAt10ms(benchmark::State& state)
{
    setenv("TORVANE_SIM_REALTIME", "1", 1);
    StartWindow();
    ShowFiveCurves();
    GlobalState.IntegrationTime = 10.0;
    IHM->ChangeSensitivity();
    RunLive(state);
    // The simulated instrument delivers one frame per integration time + 2 ms.
    const double instrumentRate = 1000.0 / (10.0 + 2.0);
    state.counters["passes_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["instrument_frames_per_s"] = instrumentRate;
    DestroyAppWindows();
    CloseBoard();
    setenv("TORVANE_SIM_REALTIME", "0", 1);
}
BENCHMARK(BM_LiveLoopKeepsPaceAt10ms)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

// Windows created, start-up run, first live spectrum shown.
void BM_StartToFirstLiveSpectrum(benchmark::State& state)
{
    setenv("TORVANE_SIM_REALTIME", "0", 1);
    for (auto _ : state) {
        StartWindow();
        IHM->Session->OnLoopPass = [] { IHM->tbtnRealTime->trigger(); };
        IHM->tbtnRealTime->trigger();
        state.PauseTiming();
        DestroyAppWindows();
        CloseBoard();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstLiveSpectrum)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    WriteScene();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
