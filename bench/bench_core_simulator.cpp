// Cost of one frame of the simulated spectrometer with real time off: the
// noise pass alone (settings unchanged), and a frame after a change of
// integration time (the per-pixel model is worked out again).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "model/SimInstrument.h"

namespace {

std::string SceneFile(const std::string& text)
{
    const std::string path = (std::filesystem::temp_directory_path() / "vesk_bench_sim_scene.ini").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
}

void BM_SimulatorFrame(benchmark::State& state)
{
    TorvaneSim::TSimInstrument sim;
    sim.SetScenePath(SceneFile("realtime = 0\nsource = halogen\n"));
    sim.InitBoard();
    sim.SetIntegrationTime(40.0);
    uint16_t buffer[TorvaneSim::SimFrameWords];
    for (auto _ : state) {
        sim.MakeAcquisition(buffer);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(BM_SimulatorFrame)->Unit(benchmark::kMicrosecond);

void BM_SimulatorFrameNewIntegrationTime(benchmark::State& state)
{
    TorvaneSim::TSimInstrument sim;
    sim.SetScenePath(SceneFile("realtime = 0\nsource = halogen\n"));
    sim.InitBoard();
    uint16_t buffer[TorvaneSim::SimFrameWords];
    double t = 10.0;
    for (auto _ : state) {
        t = t == 10.0 ? 11.0 : 10.0;
        sim.SetIntegrationTime(t);
        sim.MakeAcquisition(buffer);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(BM_SimulatorFrameNewIntegrationTime)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
