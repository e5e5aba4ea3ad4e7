// Frame conversion on the live-display path: five curves of 2048 points are
// converted for every acquired frame, so one ShowCurves costs five calls.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>

#include "global/Global.h"
#include "processing/Calibration.h"
#include "processing/Saisie.h"
#include "processing/SignalProcessing.h"

namespace {

// Each pixel is a sine ripple of ±1500 counts around 2000, times scale; scale 0.5 gives values
// from 250 to 1750.
Frame MakeFrame(float scale)
{
    Frame f{};
    for (int i = 0; i < PixelCount; ++i)
        f[i] = scale * (2000.0f + 1500.0f * std::sin(i * 0.01f));
    return f;
}

// args: filter level, conversion (0 percent + correction, 1 transmittance, 2 absorbance)
void BM_ShowCurvesConversion(benchmark::State& state)
{
    // ProcessFrame reads these global settings on every call, so they are set before the loop.
    // Mode 0 turns correction on with the reference off. Mode 1 switches to the reference, and
    // mode 2 also sets the absorbance display.
    GlobalState.FilterLevel = static_cast<int32_t>(state.range(0));
    GlobalState.CorrectionOn = state.range(1) == 0;
    GlobalState.ReferenceMode = state.range(1) != 0;
    GlobalState.AbsorbanceDisplay = state.range(1) == 2;
    const std::array<Frame, CurveSlotCount> slots{MakeFrame(0.5f), MakeFrame(0.6f), MakeFrame(0.7f), MakeFrame(0.8f),
                                                  MakeFrame(0.9f)};
    const Frame ref = MakeFrame(1.0f);
    // In static storage the five curve buffers persist between runs; each iteration overwrites all
    // of them.
    static std::array<std::array<double, PixelCount>, CurveSlotCount> curves;
    for (auto _ : state) {
        for (int n = 0; n < CurveSlotCount; ++n)
            ProcessFrame(slots[n], ref, curves[n].data());
        // DoNotOptimize and ClobberMemory make the written curves count as used, so the
        // conversions are not dropped.
        benchmark::DoNotOptimize(curves.data());
        benchmark::ClobberMemory();
    }
    // One item per converted curve, so the reported rate is curves per second, five per iteration.
    state.SetItemsProcessed(state.iterations() * CurveSlotCount);
}
// Twelve runs: every pairing of filter levels 0 to 3 with modes 0 to 2.
BENCHMARK(BM_ShowCurvesConversion)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})
    ->ArgNames({"level", "mode"})
    ->Unit(benchmark::kMicrosecond);

void BM_ComputeWaveLengthTable(benchmark::State& state)
{
    for (auto _ : state) {
        // Each iteration starts from an empty list, so every table is computed from the same 20
        // points.
        CalRefPoints.clear();
        // Pixels 0, 107, …, 2033 mapped to 350, 379, …, 901 nm.
        for (int k = 0; k < 20; ++k)
            AddCalRefPoint(k * 107, 350.0f + k * 29.0f);
        ComputeWaveLengthTable();
        benchmark::DoNotOptimize(WaveLengthTable.data());
    }
}
BENCHMARK(BM_ComputeWaveLengthTable)->Unit(benchmark::kMicrosecond);

void BM_CorrectionFileLines(benchmark::State& state)
{
    const std::string line = "1,23456789";
    double v = 0.0;
    for (auto _ : state) {
        // One parse per pixel, so an iteration stands for a file of PixelCount lines.
        for (int i = 0; i < PixelCount; ++i)
            benchmark::DoNotOptimize(ParseEntry(std::string_view(line), v));
    }
}
BENCHMARK(BM_CorrectionFileLines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
