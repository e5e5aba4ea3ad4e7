// Finding the lines of a line source and matching them to the known-line
// table: sub-pixel centres, thresholds, blends, the first guess being off, and
// the table file itself. The mercury-argon cases run on the simulated
// instrument's frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "model/SimOptics.h"
#include "processing/Calibration.h"
#include "processing/LineFinder.h"
#include "simulator_fixture.h"

using namespace TorvaneSim;

namespace {

std::array<float, PixelCount> Gaussians(const std::vector<std::pair<double, double>>& centreHeight, double fwhm,
                                        double base)
{
    std::array<float, PixelCount> v{};
    const double sigma = fwhm / 2.354820045;
    for (int p = 0; p < PixelCount; ++p) {
        double s = base;
        for (auto [c, h] : centreHeight)
            s += h * std::exp(-0.5 * ((p - c) / sigma) * ((p - c) / sigma));
        v[p] = static_cast<float>(s);
    }
    return v;
}

std::array<float, PixelCount> TrueTable(int32_t serial, double offset = 0.0, double stretch = 1.0)
{
    std::array<float, PixelCount> t{};
    for (int p = 0; p < PixelCount; ++p)
        t[p] = static_cast<float>(offset + 600.0 + stretch * (TrueWaveLength(serial, p) - 600.0));
    return t;
}

std::vector<TKnownLine> TableLines()
{
    const char* src = std::getenv("VESK_SOURCE_DIR");
    std::vector<TKnownLine> lines;
    const TFileResult r = LoadKnownLines(std::string(src ? src : ".") + "/data/" + KnownLinesFileName, lines);
    EXPECT_TRUE(r.IsDone()) << r.Message;
    return lines;
}

// Wavelength of a fractional pixel on a table.
double At(const std::array<float, PixelCount>& t, double pixel)
{
    const int i = std::clamp(static_cast<int>(pixel), 0, PixelCount - 2);
    return t[i] + (pixel - i) * (t[i + 1] - t[i]);
}

}  // namespace

TEST(LineFinder, PeaksOfGaussianLines)
{
    // Isolated lines at fractional pixels, a blended pair (1.2 widths apart),
    // a weak line under the threshold, on a sloping background.
    std::vector<std::pair<double, double>> lines = {
        {200.3, 1000}, {600.75, 400}, {1000.5, 2000}, {1400.1, 60}, {1800.0, 900}, {1804.0, 700}};
    auto v = Gaussians(lines, 5.3, 0.0);
    for (int p = 0; p < PixelCount; ++p)
        v[p] += static_cast<float>(20.0 + 0.01 * p);
    v[1700] += 3.0f;  // a spike far under the threshold (0.4 % of the tallest)
    const std::vector<TPeak> peaks = FindPeaks(v);
    ASSERT_EQ(peaks.size(), 5u);
    const double expected[] = {200.3, 600.75, 1000.5, 1400.1};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(peaks[k].Centre, expected[k], 0.02) << k;
        EXPECT_FALSE(peaks[k].Blended) << k;
        EXPECT_NEAR(peaks[k].WidthPixels, 5.3, 0.15) << k;
    }
    // The height is the top pixel's, half a pixel off the line's centre.
    EXPECT_NEAR(peaks[2].Height, 2000 * std::exp(-0.5 * std::pow(0.5 * 2.354820045 / 5.3, 2)), 1);
    // The pair is one peak, and it says so.
    EXPECT_NEAR(peaks[4].Centre, 1801.7, 1.0);
    EXPECT_TRUE(peaks[4].Blended || peaks[4].WidthPixels > 1.4 * 5.3) << peaks[4].WidthPixels;
}

TEST(LineFinder, FlatOrEmptySpectraGiveNoPeaks)
{
    std::array<float, PixelCount> flat{};
    flat.fill(12.0f);
    EXPECT_TRUE(FindPeaks(flat).empty());
    std::array<float, PixelCount> zero{};
    EXPECT_TRUE(FindPeaks(zero).empty());
}

TEST(LineFinder, ClippedTopIsSaturated)
{
    auto v = Gaussians({{500.4, 6000}, {900.0, 800}}, 5.3, 10.0);
    for (float& x : v)
        x = std::min(x, 4095.0f);
    const std::vector<TPeak> peaks = FindPeaks(v);
    ASSERT_EQ(peaks.size(), 2u);
    EXPECT_TRUE(peaks[0].Saturated);
    EXPECT_FALSE(peaks[1].Saturated);
}

TEST(LineFinder, KnownLinesTable)
{
    std::vector<TKnownLine> lines;
    ASSERT_TRUE(ParseKnownLines("# comment\r\n\r\n 546.074 Hg green\r\n404.656\t; violet\n632.816 He-Ne laser", "t",
                                lines)
                    .IsDone());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Lambda, 404.656);  // sorted
    EXPECT_EQ(lines[0].Name, "");
    EXPECT_EQ(lines[1].Name, "Hg green");
    EXPECT_EQ(lines[2].Name, "He-Ne laser");

    lines = {{1.0, "kept"}};
    for (const char* bad : {"546.074\nHg 404.656\n", "546,074\n", "-3\n", "inf\n", "# nothing\n", "1e9\n"}) {
        const TFileResult r = ParseKnownLines(bad, "lines.txt", lines);
        EXPECT_TRUE(r.IsFailed()) << bad;
        EXPECT_NE(r.Message.find("lines.txt"), std::string::npos) << r.Message;
        EXPECT_EQ(lines.size(), 1u);
    }
    EXPECT_NE(ParseKnownLines("546.074\nHg 404.656\n", "x", lines).Message.find("line 2"), std::string::npos);
    EXPECT_TRUE(LoadKnownLines("/nonexistent/lines.txt", lines).IsFailed());

    // The installed table holds at least the lines a student's lamp shows.
    const std::vector<TKnownLine> table = TableLines();
    for (double l : {404.656, 435.833, 546.074, 576.960, 579.066, 696.543, 706.722, 738.398, 750.387, 763.511, 772.376,
                     794.818, 800.616, 811.531, 826.452, 842.465, 852.144, 866.794, 912.297})
        EXPECT_TRUE(std::any_of(table.begin(), table.end(), [l](const TKnownLine& k) { return k.Lambda == l; })) << l;
}

class LineFinderOnSimulator : public SimulatorTest {
protected:
    std::array<float, PixelCount> Spectrum(int32_t serial, const std::string& extra = "")
    {
        auto sim = OpenOn("serial = " + std::to_string(serial) + "\nsource = hgar\n" + extra);
        EXPECT_EQ(sim->SetLEDState(false), SimOk);
        EXPECT_EQ(sim->SetIntegrationTime(60.0), SimOk);
        const TSimFrame f = Acquire(*sim);
        std::array<float, PixelCount> v{};
        for (int p = 0; p < PixelCount; ++p)
            v[p] = static_cast<float>(Pixel(f, p));
        return v;
    }
};

// The present calibration off by a few nm, in offset and in slope: every line
// proposed is a real line at its true place, blends are left out, and the
// table through the proposed points reads every isolated line right.
TEST_F(LineFinderOnSimulator, MercuryArgonLinesMatchedThroughAnOffCalibration)
{
    const std::vector<TKnownLine> known = TableLines();
    struct TCase {
        int32_t Serial;
        double Offset, Stretch;
    };
    for (const TCase& c : {TCase{12694, 4.0, 1.0}, TCase{12694, -6.5, 1.004}, TCase{12423, 2.0, 0.997},
                           TCase{12694, 0.0, 1.0}}) {
        SCOPED_TRACE(::testing::Message() << c.Serial << " off by " << c.Offset << " nm, x" << c.Stretch);
        const auto spectrum = Spectrum(c.Serial);
        const TLineFinderResult r = FindCalibrationLines(spectrum, TrueTable(c.Serial, c.Offset, c.Stretch), known);
        ASSERT_TRUE(r.Problem.empty()) << r.Summary;
        EXPECT_GE(r.Proposed.size(), 12u) << r.Summary;
        for (const TCalRefPoint& p : r.Proposed)
            EXPECT_NEAR(p.Lbda, TrueWaveLength(c.Serial, p.Pixel), 0.06) << "pixel " << p.Pixel;
        // Pairs closer than the instrument resolves are never proposed.
        for (const TFoundLine& f : r.Lines)
            for (double blended : {750.387, 751.465, 800.616, 801.479, 810.369, 811.531, 840.821, 842.465})
                if (std::fabs(TrueWaveLength(c.Serial, f.Peak.Centre) - blended) < 0.8) {
                    EXPECT_NE(f.Fate, TLineFate::Proposed) << blended;
                }
        // Strong isolated lines are all there.
        for (double l : {404.656, 435.833, 546.074, 576.960, 579.066, 696.543, 763.511, 772.376, 912.297}) {
            const bool found = std::any_of(r.Lines.begin(), r.Lines.end(), [&](const TFoundLine& f) {
                return f.Fate == TLineFate::Proposed && f.KnownLambda == l;
            });
            EXPECT_TRUE(found) << l;
        }
        EXPECT_NE(r.Summary.find("blended"), std::string::npos) << r.Summary;

        CalRefPoints = r.Proposed;
        CalInterType = CalInterLinear;
        ASSERT_EQ(CalibrationProblem(CalRefPoints, CalInterType), "");
        ASSERT_TRUE(ComputeWaveLengthTable());
        for (const TFoundLine& f : r.Lines)
            if (f.Fate == TLineFate::Proposed) {
                EXPECT_NEAR(At(WaveLengthTable, f.Peak.Centre), f.KnownLambda, 0.06) << f.KnownLambda;
            }
    }
    InitCalibration();
}

TEST_F(LineFinderOnSimulator, TooFarOffOrNoLinesIsSaidNotGuessed)
{
    const std::vector<TKnownLine> known = TableLines();
    // The default 200 ... 1100 nm scale is far from the instrument's.
    std::array<float, PixelCount> wide{};
    for (int p = 0; p < PixelCount; ++p)
        wide[p] = static_cast<float>(200.0 + p * 900.0 / 2047.0);
    TLineFinderResult r = FindCalibrationLines(Spectrum(12694), wide, known);
    EXPECT_FALSE(r.Problem.empty());
    EXPECT_TRUE(r.Proposed.empty());

    r = FindCalibrationLines(Spectrum(12694, "source = dark\n"), TrueTable(12694), known);
    EXPECT_FALSE(r.Problem.empty());
    EXPECT_TRUE(r.Proposed.empty());

    std::array<float, PixelCount> none{};
    r = FindCalibrationLines(Spectrum(12694), none, known);
    EXPECT_FALSE(r.Problem.empty());
}
