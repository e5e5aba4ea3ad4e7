// Species and isosbestic points of synthetic absorbance series: one dye
// fading, one dye turning into another, a chain of three; the noise the blank
// shares with every spectrum is no species; too little to work on is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <span>
#include <vector>

#include "processing/SeriesAnalysis.h"

namespace {

// 2048 pixels, matching the detector frames used elsewhere.
constexpr int Pixels = 2048;

// Linear wavelength scale: pixel 0 is at 340 nm and pixel 2047 is at 340 + 580 = 920 nm.
std::vector<float> Scale()
{
    std::vector<float> t(Pixels);
    for (int p = 0; p < Pixels; ++p)
        t[size_t(p)] = static_cast<float>(340.0 + p * 580.0 / (Pixels - 1));
    return t;
}

// A Gaussian of height 1 at the centre and standard deviation equal to width.
double Band(double l, double centre, double width) { return std::exp(-0.5 * std::pow((l - centre) / width, 2)); }
double SpectrumA(double l) { return 0.6 * Band(l, 530, 22) + 0.15 * Band(l, 470, 20); }
double SpectrumB(double l) { return 0.8 * Band(l, 610, 25); }
double SpectrumC(double l) { return 0.5 * Band(l, 450, 30); }

// concentrations(t) gives the share of each species at spectrum k.
// clip: negative absorbances read as 0, as the conversion of the counts gives them.
std::vector<std::vector<double>> Series(const std::function<std::array<double, 3>(int)>& shares, int count,
                                        double noise, double blankNoise, unsigned seed, bool clip = false)
{
    const std::vector<float> nm = Scale();
    // The fixed seed makes every series repeatable, so the expected counts of species stay stable.
    std::mt19937 gen(seed);
    std::normal_distribution<double> n(0.0, 1.0);
    // The blank noise is drawn once and added to every spectrum, unlike the per-spectrum noise
    // drawn for each pixel below.
    std::vector<double> blank(Pixels);
    for (double& b : blank)
        b = blankNoise * n(gen);
    std::vector<std::vector<double>> out;
    for (int k = 0; k < count; ++k) {
        const std::array<double, 3> c = shares(k);
        std::vector<double> s(Pixels);
        for (int p = 0; p < Pixels; ++p) {
            const double l = nm[size_t(p)];
            s[size_t(p)] = c[0] * SpectrumA(l) + c[1] * SpectrumB(l) + c[2] * SpectrumC(l) + blank[size_t(p)] +
                           noise * n(gen);
            // With clip on, negative values are set to 0.
            if (clip)
                s[size_t(p)] = std::max(0.0, s[size_t(p)]);
        }
        out.push_back(std::move(s));
    }
    return out;
}

// The default range of 400–800 nm covers pixels of about 212 to 918 on this scale.
TSeriesAnalysis Analyse(const std::vector<std::vector<double>>& series, double from = 400, double to = 800)
{
    // The spans view the vectors in series, which must outlive the call.
    std::vector<std::span<const double>> rows(series.begin(), series.end());
    const std::vector<float> nm = Scale();
    return AnalyseSeries(rows, nm, from, to);
}

// Where the two spectra are equal between lo and hi nm.
double Crossing(double lo, double hi)
{
    // Bisection on the sign of A − B. After 60 halvings of a 60 nm interval, the bracket is far
    // narrower than the 0.3 nm tolerance.
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        ((SpectrumA(lo) - SpectrumB(lo) > 0) == (SpectrumA(mid) - SpectrumB(mid) > 0) ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

}  // namespace

TEST(SeriesAnalysis, SpeciesAndIsosbesticPoints)
{
    // Only A is present, so one species is expected.
    auto fade = [](int k) { return std::array<double, 3>{std::exp(-0.05 * k), 0, 0}; };
    // The shares of A and B always sum to 1, so every spectrum passes through the A–B crossing: an
    // isosbestic point.
    auto turn = [](int k) { return std::array<double, 3>{std::exp(-0.05 * k), 1 - std::exp(-0.05 * k), 0}; };
    // A -> B -> C: no point where every spectrum crosses.
    auto chain = [](int k) {
        // b is the intermediate of two consecutive first-order steps with rates 0.1 and 0.03: b =
        // k1/(k2 − k1)·(e^(−k1·k) − e^(−k2·k)). C takes the remainder, so the three shares sum to
        // 1.
        const double a = std::exp(-0.1 * k), b = 0.1 / (0.03 - 0.1) * (std::exp(-0.1 * k) - std::exp(-0.03 * k));
        return std::array<double, 3>{a, b, 1 - a - b};
    };
    // The crossing is searched between 540 and 600 nm, between the A peak at 530 and the B peak at
    // 610.
    const std::vector<double> crossings = {Crossing(540, 600)};
    struct TCase {
        const char* What;
        std::function<std::array<double, 3>(int)> Shares;
        double Noise, BlankNoise;
        bool Clip;
        int Species;
        std::vector<double> Isosbestic;
    };
    const std::vector<TCase> cases = {
        {"one dye fading", fade, 0.002, 0.0, false, 1, {}},
        {"one dye fading, with the blank's noise", fade, 0.002, 0.002, false, 1, {}},
        {"one dye fading, the blank's noise, no negative absorbance", fade, 0.002, 0.001, true, 1, {}},
        {"one dye turning into another", turn, 0.002, 0.002, true, 2, crossings},
        {"A to B to C", chain, 0.002, 0.002, false, 3, {}},
        {"exact data", turn, 0.0, 0.0, false, 2, crossings},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case uses 61 spectra and seed 4.
        const TSeriesAnalysis a = Analyse(Series(c.Shares, 61, c.Noise, c.BlankNoise, 4, c.Clip));
        ASSERT_TRUE(a.Ok) << a.Problem;
        EXPECT_EQ(a.Species.Species, c.Species) << SpeciesText(a);
        ASSERT_EQ(a.Isosbestic.size(), c.Isosbestic.size()) << IsosbesticText(a);
        for (size_t k = 0; k < c.Isosbestic.size(); ++k) {
            EXPECT_NEAR(a.Isosbestic[k].Lambda, c.Isosbestic[k], 0.3);
            // The spread of the spectra at the point must stay within three times the noise
            // estimate.
            EXPECT_LE(a.Isosbestic[k].Spread, 3.0 * a.Isosbestic[k].Noise);
        }
        // The singular values are checked to be in descending order, read from the back as
        // ascending.
        EXPECT_TRUE(std::is_sorted(a.Species.SingularValues.rbegin(), a.Species.SingularValues.rend()));
    }
}

TEST(SeriesAnalysis, TooLittleToWorkOnIsTold)
{
    auto fade = [](int k) { return std::array<double, 3>{std::exp(-0.05 * k), 0, 0}; };
    // Two spectra are one fewer than the minimum of three.
    const auto two = Series(fade, 2, 0.002, 0, 1);
    EXPECT_NE(Analyse(two).Problem.find("at least 3 spectra"), std::string::npos);
    const auto series = Series(fade, 10, 0.002, 0, 1);
    // The range 500–505 nm holds only about 18 pixels at about 3.5 pixels per nm.
    EXPECT_NE(Analyse(series, 500, 505).Problem.find("wavelengths"), std::string::npos);
    std::vector<std::vector<double>> zeros(5, std::vector<double>(Pixels, 0.0));
    EXPECT_NE(Analyse(zeros).Problem.find("zeros"), std::string::npos);
    // A value that is not a number cuts the range at that pixel.
    auto holes = series;
    // Pixel 1000 lies at about 623 nm, inside the 400–800 nm range.
    holes[3][1000] = std::nan("");
    const TSeriesAnalysis a = Analyse(holes);
    ASSERT_TRUE(a.Ok);
    // The range is expected to end before pixel 1000, leaving fewer than 1000 rows.
    EXPECT_LT(a.Rows, 1000);
    EXPECT_EQ(a.Species.Species, 1);
    EXPECT_EQ(SpeciesText(Analyse(two)), "Species: The series needs at least 3 spectra.");
    EXPECT_EQ(IsosbesticText(a), "Isosbestic points: none");
}
