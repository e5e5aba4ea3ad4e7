// Frames per second that the free-running simulated CCD delivers to a host
// that works on each frame before asking for the next one (10 ms integration,
// real time on). The argument is the host's work per frame in microseconds,
// spent busy on the CPU as frame processing would be. A host preempted for
// longer than the integration time misses frames; dropped_share shows them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/SimInstrument.h"

namespace {

using TClock = std::chrono::steady_clock;

std::string SceneFile(const std::string& text)
{
    const std::string path = (std::filesystem::temp_directory_path() / "vesk_bench_sim_clock.ini").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
}

void BM_FreeRunningFramesToABusyHost(benchmark::State& state)
{
    constexpr double IntegrationMs = 10.0;
    TorvaneSim::TSimInstrument sim;
    sim.SetScenePath(SceneFile("realtime = 1\nsource = halogen\n"));
    sim.InitBoard();
    sim.SetIntegrationTime(IntegrationMs);
    uint16_t buffer[TorvaneSim::SimFrameWords];
    sim.MakeAcquisition(buffer);
    const uint16_t firstCount = buffer[TorvaneSim::SimPixels];
    const auto work = std::chrono::microseconds(state.range(0));
    for (auto _ : state) {
        const TClock::time_point until = TClock::now() + work;
        while (TClock::now() < until) {
        }
        sim.MakeAcquisition(buffer);
        benchmark::DoNotOptimize(buffer);
    }
    const double delivered = static_cast<double>(state.iterations());
    const double integrated = static_cast<uint16_t>(buffer[TorvaneSim::SimPixels] - firstCount);
    state.counters["frames_per_s"] = benchmark::Counter(delivered, benchmark::Counter::kIsRate);
    state.counters["instrument_frames_per_s"] = 1000.0 / (IntegrationMs + TorvaneSim::SimTransferMs);
    state.counters["dropped_share"] = integrated > 0.0 ? 1.0 - delivered / integrated : 0.0;
}
BENCHMARK(BM_FreeRunningFramesToABusyHost)->Arg(0)->Arg(1500)->Arg(5000)->Iterations(200)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
