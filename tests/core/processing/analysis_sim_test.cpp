// Results read off the simulated instrument against what it was told to
// show: the lines of the mercury-argon lamp and the maxima of the dyes
// through the start-up calibration, the rate constant of a fading dye, and
// the species and isosbestic points of a dye turning into another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "analysis_sim_fixture.h"
#include "model/SimOptics.h"
#include "model/SimSources.h"
#include "processing/KineticsFit.h"
#include "processing/LineFinder.h"
#include "processing/Peaks.h"
#include "processing/SeriesAnalysis.h"

using namespace TorvaneSim;

namespace {

std::vector<TKnownLine> InstalledLines()
{
    std::vector<TKnownLine> lines;
    const TFileResult r = LoadKnownLines(KnownLinesPath(), lines);
    EXPECT_TRUE(r.IsDone()) << r.Message;
    return lines;
}

// The wavelength where the dye absorbs most, to 0.01 nm.
double TrueMaximum(TDye dye)
{
    double best = 0.0, at = 0.0;
    for (double l = 380.0; l <= 900.0; l += 0.01)
        if (DyeEpsilon(dye, l) > best) {
            best = DyeEpsilon(dye, l);
            at = l;
        }
    return at;
}

}  // namespace

// Every named Hg and Ar line from 400 to 850 nm lies within 0.3 nm of its
// known wavelength, with the instrument's line width; the lamp's strong lines
// are all named.
TEST_F(AnalysisSimTest, MercuryArgonLinesThroughTheStartupCalibration)
{
    const std::vector<TKnownLine> known = InstalledLines();
    for (const char* scene : {"source = hgar\n", "source = hgar\nseed = 5\nintensity = 3\n"}) {
        SCOPED_TRACE(scene);
        Frame frame{};
        const auto v = Emission(scene, 60.0, frame);
        std::array<float, PixelCount> raw{};
        std::copy(frame.begin(), frame.begin() + PixelCount, raw.begin());
        const std::vector<TSpectrumPeak> peaks = FindSpectrumPeaks(v, WaveLengthTable, {}, raw, known);
        int named = 0;
        for (const TSpectrumPeak& p : peaks) {
            if (p.KnownLambda == 0.0 || p.Lambda < 400.0 || p.Lambda > 850.0 || p.Saturated)
                continue;
            ++named;
            EXPECT_NEAR(p.Lambda, p.KnownLambda, 0.3) << p.KnownText;
            EXPECT_GT(p.FwhmNm, 0.8 * LineWidthFwhm) << p.KnownText;
            EXPECT_LT(p.FwhmNm, 1.25 * LineWidthFwhm) << p.KnownText;
        }
        EXPECT_GE(named, 10);
        for (double l : {404.656, 435.833, 546.074, 576.960, 579.066, 696.543, 763.511, 772.376, 811.531}) {
            const bool found = std::any_of(peaks.begin(), peaks.end(), [&](const TSpectrumPeak& p) {
                return p.KnownLambda == l || p.KnownText.find(std::to_string(l).substr(0, 6)) != std::string::npos;
            });
            EXPECT_TRUE(found) << l;
        }
    }
}

// The absorbance band of each dye has its maximum within 1 nm of the dye's,
// and the transmission its minimum there too.
TEST_F(AnalysisSimTest, DyeMaximaWithinOneNanometre)
{
    for (TDye dye : AllDyes) {
        SCOPED_TRACE(std::string(DyeName(dye)));
        auto sim = DyeOnBlank("sample = dye\ndye = " + std::string(DyeName(dye)) + "\nconcentration = 2e-5\n");
        const Frame f = Take(*sim);
        const double truth = TrueMaximum(dye);
        for (bool absorbance : {true, false}) {
            const auto v = Shown(f, absorbance);
            TPeakSettings s;
            s.View = absorbance ? TPeakView::Absorbance : TPeakView::Transmission;
            const std::vector<TSpectrumPeak> peaks = FindSpectrumPeaks(v, WaveLengthTable, s);
            ASSERT_FALSE(peaks.empty());
            const auto main = std::max_element(peaks.begin(), peaks.end(),
                                               [](const auto& a, const auto& b) { return a.Height < b.Height; });
            EXPECT_NEAR(main->Lambda, truth, 1.0);
        }
    }
}

TEST_F(AnalysisSimTest, FadingDyeGivesFirstOrderRate)
{
    auto sim = DyeOnBlank("sample = dye\ndye = red\nconcentration = 2e-5\nrate = 0.05\n");
    const std::vector<Frame> frames = Series(*sim, 61, 1.0);
    const int pixel = NearestPixel(530.0);
    std::vector<double> t, a;
    std::vector<std::array<double, PixelCount>> spectra;
    for (size_t k = 0; k < frames.size(); ++k) {
        spectra.push_back(Shown(frames[k], true));
        t.push_back(double(k));
        a.push_back(spectra.back()[size_t(pixel)]);
    }
    const TKineticsFit fit = FitKinetics(t, a, {}, TKineticsQuantity::Absorbance);
    ASSERT_TRUE(fit.Ok) << fit.Problem;
    EXPECT_EQ(fit.Model.Order, 1);
    EXPECT_NEAR(fit.Model.K, 0.05, 0.02 * 0.05);
    EXPECT_LE(std::fabs(fit.Model.K - 0.05), 2.0 * fit.Model.KUncertainty);

    std::vector<std::span<const double>> rows;
    for (const auto& s : spectra)
        rows.emplace_back(s);
    const TSeriesAnalysis an = AnalyseSeries(rows, WaveLengthTable, 400.0, 800.0);
    EXPECT_EQ(an.Species.Species, 1) << SpeciesText(an);
    EXPECT_TRUE(an.Isosbestic.empty());
}

TEST_F(AnalysisSimTest, DyeTurningIntoAnotherCrossesAtTheIsosbesticPoints)
{
    auto sim = DyeOnBlank("sample = dye\ndye = red\nproduct = blue\nconcentration = 1e-5\nrate = 0.05\n");
    const std::vector<Frame> frames = Series(*sim, 61, 1.0);
    std::vector<std::array<double, PixelCount>> spectra;
    std::vector<std::span<const double>> rows;
    for (const Frame& f : frames)
        spectra.push_back(Shown(f, true));
    for (const auto& s : spectra)
        rows.emplace_back(s);
    const TSeriesAnalysis an = AnalyseSeries(rows, WaveLengthTable, 400.0, 800.0);
    std::vector<double> truth;
    for (double l = 400.0; l < 800.0; l += 0.01) {
        const double d0 = DyeEpsilon(TDye::Red, l) - DyeEpsilon(TDye::Blue, l);
        const double d1 = DyeEpsilon(TDye::Red, l + 0.01) - DyeEpsilon(TDye::Blue, l + 0.01);
        if ((d0 > 0) != (d1 > 0))
            truth.push_back(l + 0.005);
    }
    EXPECT_EQ(an.Species.Species, 2) << SpeciesText(an);
    ASSERT_EQ(an.Isosbestic.size(), truth.size()) << IsosbesticText(an);
    for (size_t k = 0; k < truth.size(); ++k)
        EXPECT_NEAR(an.Isosbestic[k].Lambda, truth[k], 1.0);
}
