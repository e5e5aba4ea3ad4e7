// What a user waits for with a 400-spectrum time series in hand: its export to
// CSV and to a workbook (the series converted and written whole, as the command
// line and the window do), and saving and opening it as a time file.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "files/ExportWriter.h"
#include "files/Exports.h"
#include "files/OpenSave.h"
#include "files/XlsxExport.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"
#include "processing/interpolation.h"

namespace {

namespace fs = std::filesystem;

constexpr int Spectra = 400;

fs::path Scratch()
{
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("vesk_bench_series_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// A fading band with detector noise, one spectrum a second, as a series keeps it.
void FillSeries()
{
    InitGlobalState(Scratch().string());
    InitAcquisition();
    InitInterpolation();
    InitCalibration();
    ComputeWaveLengthTable();
    InitSignalProcessing();
    GlobalState.SerialNumber = 12694;
    GlobalState.NbSpectra = Spectra;
    GlobalState.TimeStep = 1;
    GlobalState.TotalTime = Spectra - 1;
    std::mt19937 rng(7);
    std::normal_distribution<float> noise(0.0f, 6.0f);
    for (int k = 0; k < Spectra; ++k)
        for (int i = 0; i < PixelCount; ++i) {
            const float band = 30000.0f * std::exp(-std::pow((i - 900) / 250.0f, 2.0f)) * std::exp(-k / 150.0f);
            TimeFrames[size_t(k)][size_t(i)] = 2000.0f + band + noise(rng);
        }
}

// The series as the export takes it: every spectrum converted, one column each.
TExportSeries SeriesToExport()
{
    const std::vector<double> x(WaveLengthTable.begin(), WaveLengthTable.end());
    std::vector<double> y(PixelCount);
    ProcessFrame(TimeFrames[0], RefFrame, y.data());
    TExportSeries s = GraphSeries("Wavelength", "nm", "%", x, y);
    s.YColumnName = "t = 0.000 s";
    for (int k = 1; k < Spectra; ++k) {
        ProcessFrame(TimeFrames[size_t(k)], RefFrame, y.data());
        s.MoreColumns.push_back({"t = " + FixedText(k, 3) + " s", y});
    }
    for (int k = 0; k < Spectra; ++k)
        s.Times.push_back(k);
    ApplyExportWindow(s, GlobalState.SerialNumber);
    return s;
}

// Arg 0: CSV; 1: workbook.
void BM_ExportSeries400(benchmark::State& state)
{
    FillSeries();
    const bool workbook = state.range(0) != 0;
    const std::string name = (Scratch() / (workbook ? "series.xlsx" : "series.csv")).string();
    for (auto _ : state) {
        const TExportSeries s = SeriesToExport();
        const TFileResult r = workbook ? WriteXlsx(s, name) : WriteExport(TExportWriter::Csv, s, name);
        if (!r.IsDone()) {
            state.SkipWithError(r.Message.c_str());
            break;
        }
    }
    state.counters["file_MB"] = double(fs::file_size(name)) / 1e6;
    state.SetLabel(workbook ? "xlsx (goal < 2 s)" : "csv (goal < 0.3 s)");
}
BENCHMARK(BM_ExportSeries400)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg 0: save; 1: open.
void BM_SptSeries400(benchmark::State& state)
{
    FillSeries();
    const std::string name = (Scratch() / "series.spt").string();
    TFileHost host;
    TTimeFileView view;
    if (!ReadWriteSpt(name, view, true, host).IsDone()) {
        state.SkipWithError("the series cannot be saved");
        return;
    }
    const bool open = state.range(0) != 0;
    for (auto _ : state) {
        const TFileResult r = ReadWriteSpt(name, view, !open, host);
        if (!r.IsDone()) {
            state.SkipWithError(r.Message.c_str());
            break;
        }
    }
    state.counters["file_MB"] = double(fs::file_size(name)) / 1e6;
    state.SetLabel(open ? "open .spt (goal < 0.1 s)" : "save .spt (goal < 0.1 s)");
}
BENCHMARK(BM_SptSeries400)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(Scratch());
    return 0;
}
