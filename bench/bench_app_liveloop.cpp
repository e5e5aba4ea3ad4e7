// The real-time loop of the main window on the offscreen platform with the
// simulated instrument: passes per second with the instrument's wait off,
// keeping pace with it at 10 ms integration, and start to first live spectrum.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>

#include "global/BoutonMenu.h"
#include "global/Global.h"
#include "app/shell/Main.h"
#include "app/engine/AcquisitionEvents.h"
#include "chart2d/Chart2D.h"
#include "gui/MessageBox.h"
#include "app/spectrum/SpectrumPage.h"
#include "instrument/Acquisition.h"
#include "instrument/TorvaneLibrary.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"
#include "startup/CoreStart.h"
#include "window_fixture.h"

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
    SetMessageHandler(window_fixture::GoOnAnswer);
    window_fixture::StartWindow();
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
    window_fixture::StopWindow();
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
    window_fixture::StopWindow();
    setenv("TORVANE_SIM_REALTIME", "0", 1);
}
BENCHMARK(BM_LiveLoopKeepsPaceAt10ms)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

// Processor time of the whole process (window, loop and the simulated
// instrument's library) over 30 s of live display at 10 ms integration with five
// curves shown, the window shown on the platform in use (offscreen: painted into
// its backing store), as a share of one core. Goal: at most 5 %.
void BM_LiveCpuAt10ms(benchmark::State& state)
{
    setenv("TORVANE_SIM_REALTIME", "1", 1);
    StartWindow();
    IHM->show();
    ShowFiveCurves();
    GlobalState.IntegrationTime = 10.0;
    IHM->ChangeSensitivity();
    rusage u0{}, u1{};
    getrusage(RUSAGE_SELF, &u0);
    const auto w0 = std::chrono::steady_clock::now();
    RunLive(state);
    const auto w1 = std::chrono::steady_clock::now();
    getrusage(RUSAGE_SELF, &u1);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + 1e-6 * double(t.tv_usec); };
    const double cpu = seconds(u1.ru_utime) - seconds(u0.ru_utime) + seconds(u1.ru_stime) - seconds(u0.ru_stime);
    const double wall = std::chrono::duration<double>(w1 - w0).count();
    state.counters["live_s"] = wall;
    state.counters["cpu_pct_of_core"] = 100.0 * cpu / wall;
    state.counters["passes_per_s"] = double(state.iterations()) / wall;
    state.SetLabel("goal <= 5 % of one core");
    IHM->hide();
    window_fixture::StopWindow();
    setenv("TORVANE_SIM_REALTIME", "0", 1);
}
// 2500 passes of 12 ms (10 ms integration + the instrument's 2 ms): 30 s.
BENCHMARK(BM_LiveCpuAt10ms)->Unit(benchmark::kMillisecond)->Iterations(2500)->UseRealTime();

// The instrument's fastest rate (1.5 ms integration, a frame every 3.5 ms from
// the simulated instrument in real time), averaging 10: frames taken and averaged
// per second against redraws of the main graph per second. Goal: redraws no more
// often than the display frame (60 Hz here), no frame left out of the average.
void BM_LiveAt1_5msCoalesced(benchmark::State& state)
{
    setenv("TORVANE_SIM_REALTIME", "1", 1);
    StartWindow();
    ShowFiveCurves();
    GlobalState.NbMoyAcq = 10;
    GlobalState.IntegrationTime = 1.5;
    IHM->ChangeSensitivity();
    long frames = 0, redraws = 0;
    const auto counter = QObject::connect(IHM->Session->Events, &TAcquisitionEvents::FrameStored,
                                          [&frames](int) { ++frames; });
    auto previous = IHM->StdSheet->uSimple->OnBeforePaint;
    IHM->StdSheet->uSimple->OnBeforePaint = [&redraws, previous](TChart2D* g) {
        ++redraws;
        if (previous)
            previous(g);
    };
    const auto w0 = std::chrono::steady_clock::now();
    RunLive(state);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
    QObject::disconnect(counter);
    IHM->StdSheet->uSimple->OnBeforePaint = previous;
    state.counters["frames_per_s"] = double(frames) / wall;
    state.counters["redraws_per_s"] = double(redraws) / wall;
    state.counters["frames_not_averaged"] = double(state.iterations() - frames);
    state.SetLabel("goal: redraws_per_s <= 60, every frame averaged");
    window_fixture::StopWindow();
    setenv("TORVANE_SIM_REALTIME", "0", 1);
}
BENCHMARK(BM_LiveAt1_5msCoalesced)->Unit(benchmark::kMillisecond)->Iterations(1500)->UseRealTime();

// Windows created, start-up run, first live spectrum shown.
void BM_StartToFirstLiveSpectrum(benchmark::State& state)
{
    setenv("TORVANE_SIM_REALTIME", "0", 1);
    for (auto _ : state) {
        StartWindow();
        IHM->Session->OnLoopPass = [] { IHM->tbtnRealTime->trigger(); };
        IHM->tbtnRealTime->trigger();
        state.PauseTiming();
        window_fixture::StopWindow();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstLiveSpectrum)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The program launched afresh (offscreen, the simulated instrument), Real Time
// pressed as soon as its start-up is done: wall time from the launch to its
// first live spectrum on screen, as it prints it. Goal: under 0.5 s.
void BM_LaunchToFirstLiveSpectrum(benchmark::State& state)
{
    const std::string program = RuntimeDir() + "VeskHR";
    const std::string cmd = "VESK_FIRST_LIVE=1 QT_QPA_PLATFORM=offscreen TORVANE_SIM_REALTIME=1 '" + program +
                            "' 2>/dev/null";
    double first = 0, best = 1e300;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) {
            state.SkipWithError("the program cannot be started");
            return;
        }
        char line[256];
        double ms = -1;
        while (std::fgets(line, sizeof line, p))
            if (ms < 0 && std::string(line).rfind("first live spectrum", 0) == 0)
                ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        pclose(p);
        if (ms < 0) {
            state.SkipWithError("the program showed no live spectrum");
            return;
        }
        if (first == 0)
            first = ms;
        best = std::min(best, ms);
    }
    state.counters["first_launch_ms"] = first;
    state.counters["best_launch_ms"] = best;
    state.SetLabel("goal < 500 ms");
}
BENCHMARK(BM_LaunchToFirstLiveSpectrum)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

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
