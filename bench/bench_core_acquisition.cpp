// Per-frame cost of the real-time path: one frame from the simulated
// instrument (real time off), the sliding average at depth 20 and the
// conversion of the five curves at the highest filter level. The parts are
// also timed alone, so that the simulator's own frame synthesis can be told
// apart from the engine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "instrument/Dark.h"
#include "instrument/TorvaneLibrary.h"
#include "processing/DisplaySteps.h"
#include "processing/SignalProcessing.h"
#include "startup/CoreStart.h"

namespace {

// The simulator sits in the runtime folder, beside the program; benchmarks
// are built one folder over.
std::string SimulatorPath()
{
    const char* named = std::getenv("TORVANE_LIBRARY");
    if (named && *named)
        return named;
    return ExecutableDir() + "../bin/libTorvaneUSB.so";
}

bool OpenSimulator()
{
    static const bool opened = [] {
        const std::string scene = (std::filesystem::temp_directory_path() / "vesk_bench_scene.ini").string();
        std::ofstream(scene) << "realtime = 0\nsource = halogen\nsample = empty\n";
        setenv("TORVANE_SIM_SCENE", scene.c_str(), 1);
        if (!LoadTorvaneLibrary(SimulatorPath())) {
            std::fprintf(stderr, "%s\n", TorvaneLibrary().Error.c_str());
            return false;
        }
        return OpenBoard() == 0;
    }();
    return opened;
}

void PrepareEngine()
{
    StartCore(ExecutableDir());
    GlobalState.FilterLevel = 3;
    GlobalState.SerialNumber = 12694;  // with repairs
    GlobalState.IntegrationTime = 10.0;
    SendIntegrationTime(GlobalState.IntegrationTime);
    ResetAverage();
}

// Five curve slots holding a plausible spectrum, every curve recomputed.
struct TCurves {
    std::vector<TAData> Values = std::vector<TAData>(CurveSlotCount, TAData(PixelCount, 0.0));
};

void BM_RealTimeFrame(benchmark::State& state)
{
    if (!OpenSimulator()) {
        state.SkipWithError("simulated instrument not available");
        return;
    }
    PrepareEngine();
    TCurves curves;
    for (auto _ : state) {
        const TAveragedStep step = AcquireAveraged(0, 20, false);
        ShowCurves(curves.Values);
        benchmark::DoNotOptimize(step);
        benchmark::DoNotOptimize(curves.Values[0][1000]);
    }
}
BENCHMARK(BM_RealTimeFrame)->Unit(benchmark::kMicrosecond);

void BM_SimulatorFrameOnly(benchmark::State& state)
{
    if (!OpenSimulator()) {
        state.SkipWithError("simulated instrument not available");
        return;
    }
    PrepareEngine();
    const TTorvaneLibrary& lib = TorvaneLibrary();
    for (auto _ : state) {
        int32_t status = 0;
        lib.MakeAcquisition(&status, RawFrames.data());
        benchmark::DoNotOptimize(RawFrames[1000]);
    }
}
BENCHMARK(BM_SimulatorFrameOnly)->Unit(benchmark::kMicrosecond);

// The engine alone: the raw buffer is left as the last simulated frame by a
// stand-in library and processed again (reorder and repair, average at depth 20, five curves at
// filter level 3).
void BM_EngineOnly(benchmark::State& state)
{
    if (OpenSimulator()) {
        int32_t status = 0;
        TorvaneLibrary().MakeAcquisition(&status, RawFrames.data());
    }
    // A stand-in whose acquisition leaves that frame in the buffer.
    TTorvaneLibrary still;
    still.InitBoard = [](int32_t* s) { return *s = 0; };
    still.GetSerialNumber = [](int32_t* s, int32_t*) { return *s = 0; };
    still.SetIntegrationTime = [](int32_t* s, double) { return *s = 0; };
    still.MakeAcquisition = [](int32_t* s, uint16_t*) { return *s = 0; };
    still.SetTriggerMode = [](int32_t* s, int32_t) { return *s = 0; };
    still.SetLEDState = [](int32_t* s, uint8_t) { return *s = 0; };
    still.CloseBoard = [](int32_t* s) { return *s = 0; };
    BindTorvaneFunctions(still);
    PrepareEngine();
    TCurves curves;
    for (auto _ : state) {
        const TAveragedStep step = AcquireAveraged(0, 20, false);
        ShowCurves(curves.Values);
        benchmark::DoNotOptimize(step);
        benchmark::DoNotOptimize(curves.Values[0][1000]);
    }
    LoadTorvaneLibrary(SimulatorPath());
    OpenBoard();
}
BENCHMARK(BM_EngineOnly)->Unit(benchmark::kMicrosecond);

void BM_AverageDepth20(benchmark::State& state)
{
    PrepareEngine();
    for (Frame& f : AvgRing)
        f.fill(1234.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(AverageIntoSlot(0, 20));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AverageDepth20)->Unit(benchmark::kMicrosecond);

void BM_ShowFiveCurvesFilter3(benchmark::State& state)
{
    PrepareEngine();
    for (Frame& f : CurveSlots)
        for (int i = 0; i < FrameSize; ++i)
            f[i] = static_cast<float>(1000 + i % 300);
    TCurves curves;
    for (auto _ : state) {
        ShowCurves(curves.Values);
        benchmark::DoNotOptimize(curves.Values[4][1000]);
    }
}
BENCHMARK(BM_ShowFiveCurvesFilter3)->Unit(benchmark::kMicrosecond);

// What a dark in use adds to each frame of the real-time step: the
// subtraction of D(t) with the raw peak, and the record of the slot's counts.
void BM_DarkCorrectionPerFrame(benchmark::State& state)
{
    PrepareEngine();
    TDarkModel dark;
    dark.Valid = true;
    dark.Serial = GlobalState.SerialNumber;
    dark.FirstMs = 10.0;
    dark.SecondMs = 100.0;
    dark.Offset.fill(8.0f);
    dark.Current.fill(0.01f);
    UseDark(dark);
    Frame f;
    for (auto _ : state) {
        f.fill(1000.0f);
        benchmark::DoNotOptimize(SubtractDark(f));
        NoteSlotCounts(0);
        benchmark::ClobberMemory();
    }
    UseDark(TDarkModel{});
}
BENCHMARK(BM_DarkCorrectionPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
