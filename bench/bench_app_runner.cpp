// What keeping the window alive costs per acquisition: one round trip of the
// blocking-call runner (work handed to the worker thread and waited for) with
// an empty work and with a simulated frame (real time off), against the same
// frame called in place.
#include <cstdlib>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/engine/InstrumentRunner.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "instrument/TorvaneLibrary.h"
#include "startup/CoreStart.h"

namespace {

bool OpenSimulator()
{
    const std::string path = "/tmp/vesk_bench_runner_scene.ini";
    std::ofstream(path) << "serial = 12694\nsource = halogen\nrealtime = 0\n";
    setenv("TORVANE_SIM_SCENE", path.c_str(), 1);
    setenv("TORVANE_SIM_REALTIME", "0", 1);
    const char* lib = std::getenv("TORVANE_LIBRARY");
    const std::string file = lib && *lib ? lib : ExecutableDir() + "../bin/libTorvaneUSB.so";
    StartCore(ExecutableDir());
    return LoadTorvaneLibrary(file) && OpenBoard() == 0;
}

void BM_RunnerRoundTrip(benchmark::State& state)
{
    TInstrumentRunner runner;
    for (auto _ : state)
        benchmark::DoNotOptimize(runner.Run([] {}));
}
BENCHMARK(BM_RunnerRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FrameInPlace(benchmark::State& state)
{
    if (!OpenSimulator()) {
        state.SkipWithError("no simulated instrument");
        return;
    }
    Frame f;
    for (auto _ : state)
        benchmark::DoNotOptimize(AcquireFrame(f));
    CloseBoard();
}
BENCHMARK(BM_FrameInPlace)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FrameThroughRunner(benchmark::State& state)
{
    if (!OpenSimulator()) {
        state.SkipWithError("no simulated instrument");
        return;
    }
    TInstrumentRunner runner;
    runner.Install();
    Frame f;
    for (auto _ : state)
        benchmark::DoNotOptimize(AcquireFrame(f));
    CloseBoard();
}
BENCHMARK(BM_FrameThroughRunner)->Unit(benchmark::kMicrosecond)->UseRealTime();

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
