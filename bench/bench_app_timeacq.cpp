// The Time Acquisition page on the offscreen platform with the simulated
// instrument: the redraw of a full series (both waterfalls and both sections
// from 400 stored spectra), and the timing of a series with the instrument in
// real time (start error of each spectrum, processor used while waiting).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/Main.h"
#include "app/time/TimePage.h"
#include "app/common/MessageBox.h"
#include "app/time/uExTimer.h"
#include "global/BoutonMenu.h"
#include "global/Global.h"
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
    return ExecutableDir() + "../bin/";
}

void WriteScene()
{
    const std::string path = "/tmp/vesk_bench_timeacq_scene.ini";
    std::ofstream(path) << "serial = 12694\nconnected = 1\nsource = halogen\nnoise = 1\n";
    setenv("TORVANE_SIM_SCENE", path.c_str(), 1);
    if (!std::getenv("TORVANE_LIBRARY"))
        setenv("TORVANE_LIBRARY", (RuntimeDir() + "libTorvaneUSB.so").c_str(), 1);
}

TTimePage* StartWindow()
{
    StartCore(RuntimeDir());
    SetMessageHandler([](const TMsgRequest& r) { return (r.Buttons & mbIgnore) ? mbIgnore : mbOk; });
    CreateAppWindows();
    IHM->resize(1280, 800);
    IHM->LayoutFor(1280, 800);
    IHM->StartUp();
    IHM->pnlPageControl->setCurrentWidget(IHM->CinSheet);
    return IHM->findChild<TTimePage*>();
}

void Stop()
{
    DestroyAppWindows();
    CloseBoard();
}

// ShowTimeFrames of a full series: 400 rows converted into both waterfalls,
// the map and the perspective repainted, both sections rebuilt and repainted.
void BM_ShowTimeFrames400(benchmark::State& state)
{
    setenv("TORVANE_SIM_REALTIME", "0", 1);
    TTimePage* page = StartWindow();
    GlobalState.TotalTime = 399;
    GlobalState.TimeStep = 1;
    GlobalState.AllTimeSpectra = state.range(0) != 0;
    IHM->CinSheet->PrepareTimeAcquisition();
    for (int k = 0; k < MaxTimeFrames; ++k)
        AcquireFrame(TimeFrames[size_t(k)]);
    for (auto _ : state)
        page->ShowTimeFrames();
    state.SetLabel(GlobalState.AllTimeSpectra ? "spectrum section: all 400 spectra" : "spectrum section: one");
    Stop();
}
BENCHMARK(BM_ShowTimeFrames400)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// 50 spectra 0.2 s apart at 10 ms integration, the instrument in real time.
void BM_TimedSeries50(benchmark::State& state)
{
    setenv("TORVANE_SIM_REALTIME", "1", 1);
    TTimePage* page = StartWindow();
    GlobalState.IntegrationTime = 10.0;
    GlobalState.NbMoyAcq = 1;
    GlobalState.AutoGain = false;
    IHM->ChangeSensitivity();
    std::vector<double> errors;
    double waitWall = 0, waitCpu = 0;
    for (auto _ : state) {
        GlobalState.TotalTime = 9.8;
        GlobalState.TimeStep = 0.2;
        IHM->Run.TimeAcqReady = true;
        IHM->CinSheet->PrepareTimeAcquisition();
        IHM->CinSheet->StartTimeAcquisition();
        const auto& s = page->LastSeries();
        for (size_t k = 0; k < s.Starts.size(); ++k)
            errors.push_back(std::abs(CounterToMs(s.Starts[k] - s.Starts[0]) - 200.0 * double(k)));
        waitWall += s.WaitWallMs;
        waitCpu += s.WaitCpuMs;
    }
    std::sort(errors.begin(), errors.end());
    state.counters["spectra"] = double(errors.size());
    state.counters["start_err_max_ms"] = errors.empty() ? 0 : errors.back();
    state.counters["start_err_median_ms"] = errors.empty() ? 0 : errors[errors.size() / 2];
    state.counters["wait_cpu_pct"] = waitWall > 0 ? 100.0 * waitCpu / waitWall : 0;
    Stop();
    setenv("TORVANE_SIM_REALTIME", "0", 1);
}
BENCHMARK(BM_TimedSeries50)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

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
