// The Time Acquisition page on the offscreen platform with the simulated
// instrument: the redraw of a full series (both waterfalls and both sections
// from 400 stored spectra), a cursor moved on the waterfall and a change of
// display mode with 400 spectra loaded, the memory the program holds then, and
// the timing of a series with the instrument in real time (start error of each
// spectrum, processor used while waiting).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include "app/shell/Main.h"
#include "app/time/TimePage.h"
#include "gui/MessageBox.h"
#include "app/time/uExTimer.h"
#include "global/BoutonMenu.h"
#include "global/Global.h"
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
    SetMessageHandler(window_fixture::GoOnAnswer);
    window_fixture::StartWindow();
    IHM->pnlPageControl->setCurrentWidget(IHM->CinSheet);
    return IHM->findChild<TTimePage*>();
}

void Stop()
{
    window_fixture::StopWindow();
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

// A full series of 400 spectra measured and shown.
TTimePage* LoadSeries400()
{
    setenv("TORVANE_SIM_REALTIME", "0", 1);
    TTimePage* page = StartWindow();
    GlobalState.TotalTime = 399;
    GlobalState.TimeStep = 1;
    IHM->CinSheet->PrepareTimeAcquisition();
    for (int k = 0; k < MaxTimeFrames; ++k)
        AcquireFrame(TimeFrames[size_t(k)]);
    page->ShowTimeFrames();
    return page;
}

// One move of a waterfall cursor as typed in its box: arg 0 the wavelength
// cursor (the perspective and the time section redrawn), arg 1 the time cursor
// (the perspective and the spectrum section). Goal: under one display frame.
void BM_CursorMove400(benchmark::State& state)
{
    TTimePage* page = LoadSeries400();
    const bool time = state.range(0) != 0;
    int step = 0;
    for (auto _ : state) {
        ++step;
        if (time) {
            page->ebxCinY->setText(QString::number(50 + (step * 37) % 300));
            page->ebxCinYEnter();
        } else {
            page->ebxCinX->setText(QString::number(400 + (step * 13) % 450));
            page->RefreshTimeSection();
        }
    }
    state.SetLabel(time ? "time cursor: spectrum section (goal < 16 ms)"
                        : "wavelength cursor: time section (goal < 16 ms)");
    Stop();
}
BENCHMARK(BM_CursorMove400)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

// Counts, transmission, absorbance in turn, as the window switches them: the
// units set, the main graph and all 400 rows of both waterfalls converted again,
// both sections redrawn. Goal: under 50 ms a switch.
void BM_DisplayModeSwitch400(benchmark::State& state)
{
    LoadSeries400();
    RefFrame = TimeFrames[0];  // a blank for transmission and absorbance
    int mode = 0;
    for (auto _ : state) {
        mode = (mode + 1) % 3;
        GlobalState.ReferenceMode = mode != 0;
        GlobalState.AbsorbanceDisplay = mode == 2;
        IHM->ChangeAbsorbance();
        IHM->RefreshAllDisplays();
    }
    state.SetLabel("goal < 50 ms");
    Stop();
}
BENCHMARK(BM_DisplayModeSwitch400)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

double ResidentMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) {
            std::istringstream in(line.substr(6));
            double kb = 0;
            in >> kb;
            return kb / 1024.0;
        }
    return 0;
}

// Resident memory of the whole process (this benchmark's own code included)
// with the window up and a 400-spectrum series shown. Goal: under 200 MB.
void BM_ResidentWith400Series(benchmark::State& state)
{
    LoadSeries400();
    IHM->show();
    QCoreApplication::processEvents();
    double mb = 0;
    for (auto _ : state)
        mb = ResidentMB();
    state.counters["rss_MB"] = mb;
    state.SetLabel("goal < 200 MB");
    IHM->hide();
    Stop();
}
BENCHMARK(BM_ResidentWith400Series)->Iterations(1)->Unit(benchmark::kMillisecond);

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
