// Peaks of a displayed spectrum: lines named after the known-line table,
// blends and clipped tops told, bands and dips found where they are, noise
// left alone; the label texts, their places on the graph and the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "processing/PeakLabels.h"
#include "processing/Peaks.h"

namespace {

// A linear scale from 340 to 920 nm.
std::array<float, PixelCount> Scale()
{
    // Pixel 0 is 340 nm and the last pixel is 920 nm, in equal steps.
    std::array<float, PixelCount> t{};
    for (int p = 0; p < PixelCount; ++p)
        t[size_t(p)] = static_cast<float>(340.0 + p * 580.0 / (PixelCount - 1));
    return t;
}

// This is the inverse of Scale: 340 nm maps to pixel 0 and 920 nm to PixelCount - 1, with
// fractional pixels in between.
double PixelOf(double nm) { return (nm - 340.0) * (PixelCount - 1) / 580.0; }

// Gaussian lines or bands (centre nm, FWHM nm, height) on a floor, with noise.
std::vector<double> Spectrum(const std::vector<std::array<double, 3>>& shapes, double floor, double noise,
                             unsigned seed = 1)
{
    // A fixed seed makes the noise, and so every expected count, the same on each run.
    std::mt19937 gen(seed);
    std::normal_distribution<double> n(0.0, noise);
    std::vector<double> v(PixelCount, floor);
    const double nmPerPixel = 580.0 / (PixelCount - 1);
    for (int p = 0; p < PixelCount; ++p) {
        for (const auto& [c, fwhm, h] : shapes) {
            // The FWHM in nm becomes a sigma in pixels: divide by 2.3548, the FWHM-to-sigma ratio
            // of a Gaussian, then by the nm per pixel.
            const double s = fwhm / 2.354820045 / nmPerPixel;
            const double d = (p - PixelOf(c)) / s;
            v[size_t(p)] += h * std::exp(-0.5 * d * d);
        }
        if (noise > 0.0)
            v[size_t(p)] += n(gen);
    }
    return v;
}

// The Ar pair at 750.387 and 751.465 is about 1.08 nm apart, less than the 1.5 nm width used
// below, so it should merge into one peak. The Hg pair at 576.960 and 579.066 is 2.1 nm apart and
// stays resolved.
const std::vector<TKnownLine> Known = {
    {435.833, "Hg"}, {546.074, "Hg"}, {576.960, "Hg"}, {579.066, "Hg"}, {750.387, "Ar"}, {751.465, "Ar"}, {763.511, "Ar"}};

// Near returns the first peak within `within` nm of nm, or nullptr if there is none; the pointer
// is only valid while peaks lives.
const TSpectrumPeak* Near(const std::vector<TSpectrumPeak>& peaks, double nm, double within)
{
    for (const TSpectrumPeak& p : peaks)
        if (std::fabs(p.Lambda - nm) < within)
            return &p;
    return nullptr;
}

}  // namespace

TEST(SpectrumPeaks, LinesAreNamedAfterTheKnownLinesUnderThem)
{
    // Isolated lines, a resolved pair, a blend of two known lines, an unknown
    // line, all 1.5 nm wide.
    const auto v = Spectrum({{435.833, 1.5, 40},
                             {546.074, 1.5, 80},
                             {576.960, 1.5, 30},
                             {579.066, 1.5, 32},
                             {750.387, 1.5, 20},
                             {751.465, 1.5, 18},
                             {763.511, 1.5, 60},
                             {640.000, 1.5, 25}},
                            0.5, 0.05);
    // The two empty braces are default settings and no raw counts.
    const auto peaks = FindSpectrumPeaks(v, Scale(), {}, {}, Known);
    // Eight shapes give seven peaks, because the Ar pair merges into one.
    ASSERT_EQ(peaks.size(), 7u);
    EXPECT_TRUE(std::is_sorted(peaks.begin(), peaks.end(),
                               [](const auto& a, const auto& b) { return a.Lambda < b.Lambda; }));
    struct TCase {
        double Lambda;
        const char* Text;
        bool Blended;
    };
    for (const TCase& c : {TCase{435.833, "Hg 435.83", false}, TCase{546.074, "Hg 546.07", false},
                           TCase{576.960, "Hg 576.96", false}, TCase{579.066, "Hg 579.07", false},
                           TCase{750.9, "Ar 750.39 + Ar 751.47", true}, TCase{763.511, "Ar 763.51", false},
                           TCase{640.0, "", false}}) {
        SCOPED_TRACE(c.Text);
        const TSpectrumPeak* p = Near(peaks, c.Lambda, 0.6);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->KnownText, c.Text);
        EXPECT_EQ(p->Blended, c.Blended);
        if (!c.Blended) {
            EXPECT_NEAR(p->Lambda, c.Lambda, 0.03);
            // The tolerance is wider for the Hg pair near 578 nm, whose neighbouring tails widen
            // each other's measured FWHM.
            EXPECT_NEAR(p->FwhmNm, 1.5, c.Lambda > 570 && c.Lambda < 580 ? 0.3 : 0.08);
            // KnownLambda is set exactly when the peak is named.
            EXPECT_EQ(p->KnownLambda != 0.0, c.Text[0] != 0);
        } else {
            EXPECT_EQ(p->KnownLambda, 0.0) << "a blend is not one line";
        }
    }
    // The value of the top pixel: up to half a pixel off the line's centre.
    EXPECT_NEAR(Near(peaks, 546.074, 0.1)->Value, 79.5, 1.1);
}

TEST(SpectrumPeaks, NoiseAloneOrNothingGivesNoPeaks)
{
    const auto noise = Spectrum({}, 5.0, 0.2, 3);
    EXPECT_TRUE(FindSpectrumPeaks(noise, Scale(), {}).empty());
    std::vector<double> flat(PixelCount, 0.0);
    EXPECT_TRUE(FindSpectrumPeaks(flat, Scale(), {}).empty());
    // All-NaN values and a curve shorter than PixelCount both give no peaks.
    std::vector<double> nan(PixelCount, std::nan(""));
    EXPECT_TRUE(FindSpectrumPeaks(nan, Scale(), {}).empty());
    std::vector<double> shortCurve(100, 1.0);
    EXPECT_TRUE(FindSpectrumPeaks(shortCurve, Scale(), {}).empty());
    // Under the prominence threshold (3 % of the tallest) a real line is left out.
    const auto weak = Spectrum({{500, 1.5, 100}, {700, 1.5, 2}}, 0.0, 0.01);
    EXPECT_EQ(FindSpectrumPeaks(weak, Scale(), {}).size(), 1u);
    TPeakSettings low;
    low.Prominence = 0.01;
    EXPECT_EQ(FindSpectrumPeaks(weak, Scale(), low).size(), 2u);
}

TEST(SpectrumPeaks, ClippedTopsAreSaturatedWithTheirCentreKept)
{
    // Clipped in the values (a flat top), or in the counts only (a corrected
    // view multiplies the clipped counts by a factor per pixel).
    auto v = Spectrum({{546.074, 1.5, 300}, {763.511, 1.5, 60}}, 0.5, 0.0);
    for (double& x : v)
        x = std::min(x, 100.0);
    auto peaks = FindSpectrumPeaks(v, Scale(), {}, {}, Known);
    ASSERT_EQ(peaks.size(), 2u);
    EXPECT_TRUE(peaks[0].Saturated);
    EXPECT_NEAR(peaks[0].Lambda, 546.074, 0.05);
    EXPECT_EQ(peaks[0].KnownText, "Hg 546.07");
    EXPECT_FALSE(peaks[1].Saturated);

    // Here the values are not clipped, but the raw counts are value × 60 capped at SaturatedCount.
    // The test expects the 546 nm line (about 90.5 × 60) to reach the cap and the 763 nm line
    // (about 60.5 × 60) not to, so saturation is told from the raw counts.
    const auto corrected = Spectrum({{546.074, 1.5, 90}, {763.511, 1.5, 60}}, 0.5, 0.0);
    std::array<float, PixelCount> raw{};
    for (int p = 0; p < PixelCount; ++p)
        raw[size_t(p)] = static_cast<float>(std::min(SaturatedCount, corrected[size_t(p)] * 60.0));
    peaks = FindSpectrumPeaks(corrected, Scale(), {}, raw, Known);
    ASSERT_EQ(peaks.size(), 2u);
    EXPECT_TRUE(peaks[0].Saturated);
    EXPECT_FALSE(peaks[1].Saturated);
}

// A band with a shoulder: its maximum, not its middle; a transmission dip at
// the same place; a noisy end of the spectrum gives no band.
TEST(SpectrumPeaks, BandsAndDipsAtTheirMaximum)
{
    // An absorbance band 0.6 high at 530 nm and 47 nm wide, with a 0.18 shoulder at 495 nm, so
    // their sum peaks below 530 nm.
    auto a = Spectrum({{530.0, 47.0, 0.6}, {495.0, 42.0, 0.18}}, 0.0, 0.002, 5);
    std::mt19937 gen(9);
    std::normal_distribution<double> n(0.0, 0.05);
    // The first 60 pixels get noise 25 times stronger than the rest (0.05 against 0.002).
    for (int p = 0; p < 60; ++p)
        a[size_t(p)] += n(gen);  // where the lamp hardly shines
    // A scan in 0.001 nm steps over 480–560 nm finds the summed curve's true maximum, truth, and
    // its height, best.
    double truth = 0.0, best = 0.0;
    for (double l = 480.0; l < 560.0; l += 0.001) {
        const double d1 = (l - 530.0) / (47.0 / 2.354820045), d2 = (l - 495.0) / (42.0 / 2.354820045);
        const double y = 0.6 * std::exp(-0.5 * d1 * d1) + 0.18 * std::exp(-0.5 * d2 * d2);
        if (y > best) {
            best = y;
            truth = l;
        }
    }
    // Two equal absorbances at the top are chance, not a clipped top.
    const auto top = std::max_element(a.begin() + 400, a.end());
    *(top + 1) = *top;
    TPeakSettings s;
    s.View = TPeakView::Absorbance;
    const auto peaks = FindSpectrumPeaks(a, Scale(), s);
    ASSERT_EQ(peaks.size(), 1u);
    EXPECT_FALSE(peaks[0].Saturated);
    EXPECT_NEAR(peaks[0].Lambda, truth, 0.3);
    // The shoulder makes the band wider than the 47 nm of its main part.
    EXPECT_GT(peaks[0].FwhmNm, 47.0);
    // Bands this wide are labelled in whole nm, matching the FWHM rule in the label cases below.
    EXPECT_EQ(PeakLabel(peaks[0]), std::to_string(int(std::lround(peaks[0].Lambda))));

    std::vector<double> t(PixelCount);
    for (int p = 0; p < PixelCount; ++p)
        t[size_t(p)] = 100.0 * std::pow(10.0, -a[size_t(p)]);
    s.View = TPeakView::Transmission;
    const auto dips = FindSpectrumPeaks(t, Scale(), s);
    ASSERT_EQ(dips.size(), 1u);
    EXPECT_NEAR(dips[0].Lambda, truth, 0.3);
    EXPECT_NEAR(dips[0].Value, 100.0 * std::pow(10.0, -best), 1.0);
    // The dip falls from near 100 % to about 25 %, and Height is expected to exceed 50.
    EXPECT_GT(dips[0].Height, 50.0);
}

TEST(SpectrumPeaks, LabelsTableAndList)
{
    struct TCase {
        double Lambda, Fwhm;
        const char* Label;
    };
    // Labels have one decimal up to an FWHM of 10 nm and whole nm above it: 629.5 gives "629.5" at
    // 10.0 and "630" at 10.01.
    for (const TCase& c : {TCase{546.074, 1.5, "546.1"}, TCase{404.65, 0.0, "404.6"}, TCase{527.65, 56.9, "528"},
                           TCase{629.5, 10.0, "629.5"}, TCase{629.5, 10.01, "630"}}) {
        TSpectrumPeak p;
        p.Lambda = c.Lambda;
        p.FwhmNm = c.Fwhm;
        EXPECT_EQ(PeakLabel(p), c.Label) << c.Lambda;
    }

    TSpectrumPeak line;
    line.Lambda = 546.0284;
    line.Value = 81.23456;
    line.FwhmNm = 1.526;
    line.KnownText = "Hg 546.07";
    TSpectrumPeak blend;
    blend.Lambda = 750.73;
    blend.Value = 12.5;
    blend.FwhmNm = 2.14;
    blend.KnownText = "Ar 750.39 + Ar 751.47";
    blend.Blended = true;
    blend.Saturated = true;
    TSpectrumPeak bare;
    bare.Lambda = 640.0;
    bare.Value = -0.001;
    const std::vector<TSpectrumPeak> peaks = {line, blend, bare};
    // The tab table prints the wavelength with 2 decimals, the value with 4 and the FWHM with 2. A
    // zero FWHM and an empty name give empty cells, Note lists "saturated" before "blended", and
    // rows end in CRLF. In the comma form, the note that holds a comma is quoted.
    EXPECT_EQ(PeakTableText(peaks, "%", true),
              "Wavelength (nm)\tValue (%)\tFWHM (nm)\tKnown line\tNote\r\n"
              "546.03\t81.2346\t1.53\tHg 546.07\t\r\n"
              "750.73\t12.5000\t2.14\tAr 750.39 + Ar 751.47\tsaturated, blended\r\n"
              "640.00\t-0.0010\t\t\t\r\n");
    EXPECT_EQ(PeakTableText(peaks, "A", false),
              "Wavelength (nm),Value (A),FWHM (nm),Known line,Note\r\n"
              "546.03,81.2346,1.53,Hg 546.07,\r\n"
              "750.73,12.5000,2.14,Ar 750.39 + Ar 751.47,\"saturated, blended\"\r\n"
              "640.00,-0.0010,,,\r\n");
    // The list form ends lines with \n, prints a zero FWHM as 0.00, and drops the known-line field
    // when it is empty.
    EXPECT_EQ(PeakListText(peaks), "546.03\t81.2346\t1.53\tHg 546.07\n"
                                   "750.73\t12.5000\t2.14\tAr 750.39 + Ar 751.47\n"
                                   "640.00\t-0.0010\t0.00\n");
}

TEST(PeakLabelPlaces, AboveInsideAndNeverOverlapping)
{
    // The plot spans left 50, top 20, right 650, bottom 420. A request is {X, Y, width, height,
    // priority}, and the label is centred above its point at Y - h - gap. For example, 300, 200
    // gives left 280, top 183.
    const TPlotArea plot{50, 20, 650, 420};
    const double w = 40, h = 14, gap = 3;
    struct TCase {
        const char* What;
        std::vector<TLabelRequest> Requests;
        std::vector<bool> Shown;
        std::vector<std::array<double, 2>> At;  // left, top of the shown ones (NaN: not checked)
    };
    const double any = std::nan("");
    // Worked places for the cases below: at the right edge, 620 would cross 650, so the label
    // moves to 610. Near the top, 25 - 17 is above 20, so the label sits beside the point at 303
    // (or on its left at 640 - 3 - 40 = 597) with top 20. A 700-wide label cannot fit the 600-wide
    // plot.
    const std::vector<TCase> cases = {
        {"alone, centred above", {{300, 200, w, h, 1}}, {true}, {{280, 183}}},
        {"close pair: the smaller loses", {{300, 200, w, h, 1}, {320, 210, w, h, 5}}, {false, true}, {{any, any}, {300, 193}}},
        {"apart: both", {{300, 200, w, h, 1}, {360, 210, w, h, 5}}, {true, true}, {{280, 183}, {340, 193}}},
        {"at the right edge: moved inside", {{640, 200, w, h, 1}}, {true}, {{610, 183}}},
        {"at the top: beside it", {{300, 25, w, h, 1}}, {true}, {{303, 20}}},
        {"at the top right corner: on its left", {{640, 25, w, h, 1}}, {true}, {{597, 20}}},
        {"cut off by the top: labelled at the top", {{300, -100, w, h, 1}}, {true}, {{303, 20}}},
        {"outside the plot: none", {{20, 200, w, h, 9}, {700, 200, w, h, 9}, {300, 500, w, h, 9}}, {false, false, false}, {}},
        {"label wider than the plot: none", {{300, 200, 700, h, 1}}, {false}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const auto places = PlaceLabels(c.Requests, plot, gap);
        ASSERT_EQ(places.size(), c.Requests.size());
        for (size_t k = 0; k < places.size(); ++k) {
            EXPECT_EQ(places[k].Shown, c.Shown[k]) << k;
            if (places[k].Shown && k < c.At.size() && !std::isnan(c.At[k][0])) {
                EXPECT_DOUBLE_EQ(places[k].Left, c.At[k][0]) << k;
                EXPECT_DOUBLE_EQ(places[k].Top, c.At[k][1]) << k;
            }
        }
    }

    // Many peaks at random: the shown labels lie inside and apart, and a
    // label is only left out for a larger peak's label or the plot's edge.
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> x(0, 700), y(0, 450), size(0, 100);
    std::vector<TLabelRequest> many;
    // The 300 random requests include points outside the plot, whose labels must not be shown.
    for (int k = 0; k < 300; ++k)
        many.push_back({x(gen), y(gen), w, h, size(gen)});
    const auto places = PlaceLabels(many, plot, gap);
    for (size_t a = 0; a < places.size(); ++a) {
        if (!places[a].Shown)
            continue;
        EXPECT_GE(places[a].Left, plot.Left);
        EXPECT_LE(places[a].Left + w, plot.Right);
        EXPECT_GE(places[a].Top, plot.Top);
        EXPECT_LE(places[a].Top + h, plot.Bottom);
        for (size_t b = a + 1; b < places.size(); ++b)
            if (places[b].Shown) {
                const bool apart = places[a].Left + w <= places[b].Left || places[b].Left + w <= places[a].Left ||
                                   places[a].Top + h <= places[b].Top || places[b].Top + h <= places[a].Top;
                EXPECT_TRUE(apart) << a << " " << b;
            }
    }
    // The largest peak inside the plot always keeps its label.
    size_t largest = 0;
    // The largest peak is chosen only among points at least one label width in from each side and
    // more than two label heights below the top, where a label is sure to fit.
    for (size_t k = 0; k < many.size(); ++k)
        if (many[k].X >= plot.Left + w && many[k].X <= plot.Right - w && many[k].Y > plot.Top + 2 * h &&
            many[k].Y <= plot.Bottom && many[k].Priority > many[largest].Priority)
            largest = k;
    EXPECT_TRUE(places[largest].Shown);
}
