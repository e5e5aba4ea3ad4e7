// Result analyses: the peaks of the active curve are found again for every
// repaint of a live graph with peak labels; a rate law is fitted when the
// section or its window changes; the series analysis runs on a full series.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <span>
#include <vector>

#include "instrument/Frame.h"
#include "processing/KineticsFit.h"
#include "processing/Peaks.h"
#include "processing/SeriesAnalysis.h"

namespace {

std::array<float, PixelCount> Scale()
{
    std::array<float, PixelCount> t{};
    for (int p = 0; p < PixelCount; ++p)
        t[size_t(p)] = static_cast<float>(340.0 + p * 580.0 / (PixelCount - 1));
    return t;
}

// A lamp of 25 lines on a noisy dark floor, or a noisy absorbance band.
std::vector<double> Spectrum(bool lines)
{
    std::mt19937 gen(1);
    std::normal_distribution<double> noise(0.0, lines ? 0.05 : 0.002);
    std::vector<double> v(PixelCount);
    for (int p = 0; p < PixelCount; ++p) {
        double y = lines ? 0.3 : 0.0;
        if (lines)
            for (int k = 0; k < 25; ++k)
                y += (10 + 3 * k) * std::exp(-0.5 * std::pow((p - 60.0 - 75.0 * k) / 2.25, 2));
        else
            y += 0.6 * std::exp(-0.5 * std::pow((p - 670.0) / 75.0, 2));
        v[size_t(p)] = y + noise(gen);
    }
    return v;
}

void BM_FindSpectrumPeaks(benchmark::State& state)
{
    const bool lines = state.range(0) == 0;
    const std::vector<double> v = Spectrum(lines);
    const auto table = Scale();
    TPeakSettings s;
    s.View = lines ? TPeakView::Emission : TPeakView::Absorbance;
    const std::vector<TKnownLine> known = {{404.656, "Hg"}, {435.833, "Hg"}, {546.074, "Hg"}, {763.511, "Ar"}};
    for (auto _ : state)
        benchmark::DoNotOptimize(FindSpectrumPeaks(v, table, s, {}, known));
}
BENCHMARK(BM_FindSpectrumPeaks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// arg: points of the series (a minute at 1 s, the largest series).
void BM_FitKineticsBest(benchmark::State& state)
{
    std::mt19937 gen(2);
    std::normal_distribution<double> noise(0.0, 0.003);
    std::vector<double> t, v;
    for (int k = 0; k < state.range(0); ++k) {
        t.push_back(k * 60.0 / double(state.range(0)));
        v.push_back(0.02 + 0.6 * std::exp(-0.05 * t.back()) + noise(gen));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(FitKinetics(t, v, {}, TKineticsQuantity::Absorbance));
}
BENCHMARK(BM_FitKineticsBest)->Arg(61)->Arg(400)->Unit(benchmark::kMicrosecond);

// arg: spectra of the series.
void BM_AnalyseSeries(benchmark::State& state)
{
    std::mt19937 gen(3);
    std::normal_distribution<double> noise(0.0, 0.002);
    std::vector<std::vector<double>> series(size_t(state.range(0)), std::vector<double>(PixelCount));
    for (size_t k = 0; k < series.size(); ++k) {
        const double a = std::exp(-0.05 * double(k));
        for (int p = 0; p < PixelCount; ++p)
            series[k][size_t(p)] = a * 0.6 * std::exp(-0.5 * std::pow((p - 670.0) / 75.0, 2)) +
                                   (1 - a) * 0.8 * std::exp(-0.5 * std::pow((p - 950.0) / 85.0, 2)) + noise(gen);
    }
    const std::vector<std::span<const double>> rows(series.begin(), series.end());
    const auto table = Scale();
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalyseSeries(rows, table, 400.0, 800.0));
}
BENCHMARK(BM_AnalyseSeries)->Arg(61)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
