// Colour-matching table, tristimulus sums, chromaticity mark and Robertson's
// correlated colour temperature.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "cie_d65.h"
#include "colorimetry/Colorimetrie.h"
#include "processing/Calibration.h"

namespace {

namespace fs = std::filesystem;

std::string RuntimeDir()
{
    const char* dir = std::getenv("VESK_RUNTIME_DIR");
    return dir ? std::string(dir) : std::string(".");
}

std::string GeneratedTablePath() { return RuntimeDir() + "/system/1nm.txt"; }

// The table shipped in system/, loaded once for the whole file.
const TColourMatchTable& Cmf()
{
    static TColourMatchTable table = [] {
        TColourMatchTable t{};
        const TFileResult r = ReadColourMatchFile(GeneratedTablePath(), t);
        EXPECT_TRUE(r.IsDone()) << r.Message;
        return t;
    }();
    return table;
}

// 1 nm grid 360 ... 830 nm, the grid of the colour-matching table.
std::vector<double> Grid()
{
    std::vector<double> g;
    for (int nm = 360; nm <= 830; ++nm)
        g.push_back(nm);
    return g;
}

// Planck's law on the grid, scaled to 100 at its highest point.
std::vector<double> BlackBody(double kelvin, const std::vector<double>& grid)
{
    std::vector<double> v;
    double peak = 0.0;
    for (double nm : grid) {
        const double l = nm * 1e-9;
        const double b = 1.0 / (std::pow(l, 5) * (std::exp(1.438776877e-2 / (l * kelvin)) - 1.0));
        v.push_back(b);
        peak = std::max(peak, b);
    }
    for (double& b : v)
        b = b / peak * 100.0;
    return v;
}

TTristimulus OfBlackBody(double kelvin)
{
    const std::vector<double> g = Grid();
    const std::vector<double> s = BlackBody(kelvin, g);
    return ComputeTristimulus(Cmf(), g.data(), s.data(), int(g.size()));
}

// The wavelength of each pixel of the simulated instrument, from its own
// calibration file: about 0.31 nm per pixel in the blue, 0.26 in the red.
const std::vector<double>& InstrumentGrid()
{
    static const std::vector<double> grid = [] {
        const TFileResult r = LoadEtaFile(RuntimeDir() + "/system/12694.eta");
        EXPECT_TRUE(r.IsDone()) << r.Message;
        std::vector<double> g(WaveLengthTable.begin(), WaveLengthTable.end());
        InitCalibration();
        return g;
    }();
    return grid;
}

// Planck's law per nm (not scaled) on any grid.
std::vector<double> PlanckPerNm(double kelvin, const std::vector<double>& grid)
{
    std::vector<double> v;
    for (double nm : grid) {
        const double l = nm * 1e-9;
        v.push_back(1e-14 / (std::pow(l, 5) * std::expm1(1.438776877e-2 / (l * kelvin))));
    }
    return v;
}

TTristimulus On(const std::vector<double>& grid, const std::vector<double>& values)
{
    return ComputeTristimulus(Cmf(), grid.data(), values.data(), int(grid.size()));
}

// D65 linearly interpolated from its 5 nm table.
double D65At(double nm)
{
    const double x = (nm - CieD65FirstNm) / CieD65StepNm;
    if (x <= 0.0)
        return CieD65.front();
    const size_t i = size_t(x);
    if (i + 1 >= CieD65.size())
        return CieD65.back();
    return CieD65[i] + (CieD65[i + 1] - CieD65[i]) * (x - double(i));
}

// Tristimulus values of a point at (u, v) in the CIE 1960 diagram.
TTristimulus FromUV(double u, double v)
{
    const double d = 2.0 * u - 8.0 * v + 4.0;
    const double x = 3.0 * u / d, y = 2.0 * v / d;
    return {x / y, 1.0, (1.0 - x - y) / y};
}

// A point at a signed distance from the black body's point, at right angles
// to the locus (positive towards larger v).
TTristimulus OffLocus(double kelvin, double step)
{
    const TChromaUV foot = PlanckianUV(Cmf(), kelvin);
    const TChromaUV a = PlanckianUV(Cmf(), kelvin * 0.99), b = PlanckianUV(Cmf(), kelvin * 1.01);
    const double du = b.U - a.U, dv = b.V - a.V, len = std::hypot(du, dv);
    // u falls as the temperature rises, so (dv, -du) points to larger v.
    EXPECT_LT(du, 0.0);
    return FromUV(foot.U + step * dv / len, foot.V - step * du / len);
}

class ColourFileTest : public ::testing::Test {
protected:
    fs::path Dir;
    void SetUp() override
    {
        Dir = fs::temp_directory_path() /
              ("vesk_colour_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }

    // A table of `lines` rows from 360 nm; `edit` may change one row's text.
    std::string Write(int lines, int editLine = -1, const std::string& editText = "",
                      const std::string& eol = "\r\n")
    {
        const fs::path p = Dir / "1nm.txt";
        std::ofstream f(p, std::ios::binary);
        for (int k = 0; k < lines; ++k) {
            if (k == editLine)
                f << editText << eol;
            else
                f << 360 + k << ' ' << 0.001 * k << ' ' << 0.002 * k << ' ' << 0.003 * k << eol;
        }
        return p.string();
    }
};

}  // namespace

TEST(ColourMatchData, GeneratedTableHoldsTheCie1931Observer)
{
    const TColourMatchTable& t = Cmf();
    EXPECT_DOUBLE_EQ(t[0].X, 0.0001299);
    EXPECT_DOUBLE_EQ(t[1].Y, 0.00000439358);  // written without exponent, all digits kept
    EXPECT_DOUBLE_EQ(t[470].Z, 0.0);
    double sx = 0, sy = 0, sz = 0;
    for (int k = 0; k < ColourMatchLines; ++k) {
        sx += t[size_t(k)].X;
        sy += t[size_t(k)].Y;
        sz += t[size_t(k)].Z;
    }
    EXPECT_NEAR(sx, 106.86, 0.05);
    EXPECT_NEAR(sy, 106.86, 0.05);
    EXPECT_NEAR(sz, 106.86, 0.05);

    // No number of the file carries an exponent.
    std::ifstream f(GeneratedTablePath());
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos);
}

TEST_F(ColourFileTest, ReadsFileOrderAndIgnoresLinesBeyondTheTable)
{
    TColourMatchTable t{};
    ASSERT_TRUE(ReadColourMatchFile(Write(500), t).IsDone());
    EXPECT_DOUBLE_EQ(t[0].X, 0.0);
    EXPECT_DOUBLE_EQ(t[140].Y, 0.002 * 140);
    EXPECT_DOUBLE_EQ(t[471].Z, 0.003 * 471);  // 472 entries are kept, the rest ignored

    TColourMatchTable lf{};
    ASSERT_TRUE(ReadColourMatchFile(Write(471, -1, "", "\n"), lf).IsDone());
    EXPECT_DOUBLE_EQ(lf[470].X, 0.001 * 470);
}

TEST_F(ColourFileTest, BadFilesAreReportedAndLeaveTheTableAlone)
{
    struct Case {
        const char* name;
        int lines;
        int editLine;
        std::string editText;
    };
    const Case cases[] = {
        {"short", 470, -1, ""},
        {"bad number", 471, 10, "370 0.1 abc 0.3"},
        {"three numbers", 471, 10, "370 0.1 0.2"},
        {"five numbers", 471, 10, "370 0.1 0.2 0.3 0.4"},
        {"decimal comma", 471, 10, "370 0,1 0.2 0.3"},
        {"wavelength off the 1 nm grid", 471, 10, "371 0.1 0.2 0.3"},
    };
    for (const Case& c : cases) {
        TColourMatchTable t{};
        t[0].X = 42.0;
        t[470].Z = 7.0;
        const TFileResult r = ReadColourMatchFile(Write(c.lines, c.editLine, c.editText), t);
        EXPECT_TRUE(r.IsFailed()) << c.name;
        EXPECT_FALSE(r.Message.empty()) << c.name;
        EXPECT_EQ(t[0].X, 42.0) << c.name;
        EXPECT_EQ(t[470].Z, 7.0) << c.name;
    }
    TColourMatchTable t{};
    t[5].Y = 3.0;
    const TFileResult missing = ReadColourMatchFile((Dir / "absent.txt").string(), t);
    EXPECT_TRUE(missing.IsFailed());
    EXPECT_NE(missing.Message.find("absent.txt"), std::string::npos);
    EXPECT_EQ(t[5].Y, 3.0);
}

TEST(ColourMatchIndex, RoundsHalvesToEvenAndLimitsTo360To830)
{
    const struct {
        double lambda;
        int index;
    } cases[] = {
        {360.0, 0},   {359.4, 0},   {200.0, 0},   {360.5, 0},   {361.5, 2},  {500.49, 140},
        {500.5, 140}, {501.5, 142}, {830.4, 470}, {830.5, 470}, {950.0, 470},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColourMatchIndex(c.lambda), c.index) << c.lambda;
}

TEST(Tristimulus, WeighsEachPointByTheWavelengthIntervalItSpans)
{
    const TColourMatchTable& t = Cmf();
    // Uneven spacing: 1, 3 and 6 nm. Inner points take half the distance
    // between their neighbours, end points the whole distance to their one
    // neighbour.
    const double lambdas[] = {500.0, 501.0, 504.0, 510.0};
    const double values[] = {100.0, 50.0, 200.0, 10.0};
    const double spans[] = {1.0, 2.0, 4.5, 6.0};
    const int index[] = {140, 141, 144, 150};
    TTristimulus e;
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(PointSpan(lambdas, 4, i), spans[i]) << i;
        const TColourMatch& m = t[size_t(index[i])];
        e.X += m.X * values[i] / 100.0 * spans[i];
        e.Y += m.Y * values[i] / 100.0 * spans[i];
        e.Z += m.Z * values[i] / 100.0 * spans[i];
    }
    const TTristimulus r = ComputeTristimulus(t, lambdas, values, 4);
    EXPECT_DOUBLE_EQ(r.X, e.X);
    EXPECT_DOUBLE_EQ(r.Y, e.Y);
    EXPECT_DOUBLE_EQ(r.Z, e.Z);

    // A grid from red to blue weighs the same; so does the 32-bit table.
    const double reversed[] = {510.0, 504.0, 501.0, 500.0};
    const double reversedValues[] = {10.0, 200.0, 50.0, 100.0};
    EXPECT_DOUBLE_EQ(ComputeTristimulus(t, reversed, reversedValues, 4).Y, r.Y);
    const float flambdas[] = {500.0f, 501.0f, 504.0f, 510.0f};
    EXPECT_DOUBLE_EQ(ComputeTristimulus(t, flambdas, values, 4).Z, r.Z);

    // A lone point counts 1 nm; no point, nothing.
    const double one = 555.0, hundred = 100.0;
    EXPECT_DOUBLE_EQ(ComputeTristimulus(t, &one, &hundred, 1).Y, t[195].Y);
    EXPECT_EQ(ComputeTristimulus(t, &one, &hundred, 0).Y, 0.0);

    // On an even grid every weight is the step: the 1 nm grid of the table
    // gives exactly the plain sums.
    const std::vector<double> g = Grid();
    const std::vector<double> flat(g.size(), 100.0);
    const TTristimulus f = ComputeTristimulus(t, g.data(), flat.data(), int(g.size()));
    double sx = 0;
    for (int k = 0; k < ColourMatchLines; ++k)
        sx += t[size_t(k)].X;
    EXPECT_NEAR(f.X, sx, 1e-9);
}

TEST(ColourMatchCurves, ShowsEachFunctionOver2Point0273)
{
    const TColourMatchTable& t = Cmf();
    const double lambdas[] = {250.0, 555.2, 599.5};
    double x[3], y[3], z[3];
    ColourMatchCurves(t, lambdas, 3, x, y, z);
    EXPECT_DOUBLE_EQ(x[0], t[0].X / 2.0273 * 100.0);
    EXPECT_DOUBLE_EQ(y[1], t[195].Y / 2.0273 * 100.0);
    EXPECT_NEAR(y[1], 100.0 / 2.0273, 1e-3);  // ȳ(555) = 1
    EXPECT_DOUBLE_EQ(z[2], t[240].Z / 2.0273 * 100.0);
    EXPECT_DOUBLE_EQ(x[2], t[240].X / 2.0273 * 100.0);
}

TEST(Chromaticity, EqualEnergyWhiteMarksPixel150_170And5454K)
{
    const TTristimulus equal{1.0, 1.0, 1.0};
    const TChromaMark m = ChromaticityMark(equal);
    ASSERT_TRUE(m.Available);
    EXPECT_EQ(m.Centre.X, 150);
    EXPECT_EQ(m.Centre.Y, 170);
    EXPECT_EQ(ColorTemperatureText(equal), "Color temperature : 5454K");

    // A flat spectrum over the table: the three sums differ in their fourth
    // digit, which moves the temperature by less than a kelvin.
    const std::vector<double> g = Grid();
    const std::vector<double> flat(g.size(), 100.0);
    const TTristimulus e = ComputeTristimulus(Cmf(), g.data(), flat.data(), int(g.size()));
    const TChromaMark mf = ChromaticityMark(e);
    EXPECT_EQ(mf.Centre.X, 150);
    EXPECT_EQ(mf.Centre.Y, 170);
    EXPECT_NEAR(*RobertsonTemperature(e), 5454.0, 1.0);
}

TEST(Chromaticity, MarkCentreFollowsThePictureGeometry)
{
    const struct {
        TTristimulus t;
        int cx, cy;
    } cases[] = {
        {{2.0, 1.0, 1.0}, 200, 195},    // x 0.5, y 0.25
        {{1.0, 3.0, 0.0001}, 125, 45},  // x ~0.25, y ~0.75
        {{0.2, 0.1, 0.7}, 110, 240},    // x 0.2, y 0.1
    };
    for (const auto& c : cases) {
        const TChromaMark m = ChromaticityMark(c.t);
        EXPECT_TRUE(m.Available);
        EXPECT_EQ(m.Centre.X, c.cx) << c.t.X << " " << c.t.Y << " " << c.t.Z;
        EXPECT_EQ(m.Centre.Y, c.cy) << c.t.X << " " << c.t.Y << " " << c.t.Z;
        // The picture maps (x, y) to (50 + 300 x, 270 - 300 y).
        EXPECT_NEAR(m.Centre.X, 50 + 300 * m.x, 0.5);
        EXPECT_NEAR(m.Centre.Y, 270 - 300 * m.y, 0.5);
    }
}

TEST(Chromaticity, NothingBelow1eMinus20)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const TTristimulus cases[] = {
        {0, 0, 0}, {1, 1, 0}, {1, 1, 1e-21}, {-1, 1, 1}, {1, -5, 1}, {nan, 1, 1},
    };
    for (const TTristimulus& t : cases) {
        EXPECT_FALSE(ChromaticityMark(t).Available) << t.X << " " << t.Y << " " << t.Z;
        EXPECT_FALSE(RobertsonTemperature(t).has_value());
        EXPECT_EQ(ColorTemperatureText(t), "Not available");
    }
    EXPECT_TRUE(ChromaticityMark({1e-20, 1e-20, 1e-20}).Available);

    // A displayed curve of zeros, or of negative absorbances.
    const std::vector<double> g = Grid();
    for (double level : {0.0, -3.0}) {
        const std::vector<double> s(g.size(), level);
        const TTristimulus t = ComputeTristimulus(Cmf(), g.data(), s.data(), int(g.size()));
        EXPECT_EQ(ColorTemperatureText(t), "Not available") << level;
        EXPECT_FALSE(ChromaticityMark(t).Available) << level;
    }
}

TEST(Robertson, BlackBody2856KWithinOnePercentAtItsChromaticity)
{
    const TTristimulus t = OfBlackBody(2856.0);
    const TChromaMark m = ChromaticityMark(t);
    ASSERT_TRUE(m.Available);
    EXPECT_NEAR(m.x, 0.4476, 0.0005);
    EXPECT_NEAR(m.y, 0.4074, 0.0005);
    const std::optional<double> k = RobertsonTemperature(t);
    ASSERT_TRUE(k.has_value());
    EXPECT_NEAR(*k, 2856.0, 28.56);
    // With the corrected row at 325 per megakelvin Robertson's method is far
    // better than 1 % here; the misprinted row puts it tens of kelvin off.
    EXPECT_NEAR(*k, 2856.0, 5.0);
}

TEST(Robertson, BlackBodiesAcrossTheTable)
{
    for (double kelvin : {1700.0, 2000.0, 3000.0, 4000.0, 5000.0, 6500.0, 10000.0, 20000.0}) {
        const std::optional<double> k = RobertsonTemperature(OfBlackBody(kelvin));
        ASSERT_TRUE(k.has_value()) << kelvin;
        EXPECT_NEAR(*k / kelvin, 1.0, 0.01) << kelvin;
    }
}

TEST(Robertson, BeyondTheLastRowIsNotAvailable)
{
    // Between the last two rows (1667 ... 1739 K) is computed; below, nothing.
    for (double kelvin : {1000.0, 1500.0, 1600.0}) {
        const TTristimulus t = OfBlackBody(kelvin);
        EXPECT_FALSE(RobertsonTemperature(t).has_value()) << kelvin;
        EXPECT_EQ(ColorTemperatureText(t), "Not available") << kelvin;
        EXPECT_TRUE(ChromaticityMark(t).Available) << kelvin;  // the mark is still drawn
    }
    const std::optional<double> k = RobertsonTemperature(OfBlackBody(1690.0));
    ASSERT_TRUE(k.has_value());
    EXPECT_GT(*k, 1667.0);
    EXPECT_LT(*k, 1739.0);
}

TEST(Robertson, TextRoundsToTheNearestKelvin)
{
    const TTristimulus t = OfBlackBody(2856.0);
    const double k = *RobertsonTemperature(t);
    EXPECT_EQ(ColorTemperatureText(t),
              "Color temperature : " + std::to_string(static_cast<long>(std::nearbyint(k))) + "K");
    // A very blue point crosses between the first two rows, close to the tiny
    // first reciprocal temperature: a huge but finite figure.
    const std::optional<double> hot = RobertsonTemperatureUV(0.1802, 0.2640);
    ASSERT_TRUE(hot.has_value());
    EXPECT_GT(*hot, 100000.0);
    EXPECT_TRUE(std::isfinite(*hot));
}

TEST(Robertson, PointsOnTheTableRowsGiveTheirOwnTemperature)
{
    // A point on a row's Planckian (u, v) lies on that isotemperature line
    // (d = 0, which counts as positive), so the figure is exactly 1 / r. The
    // row at 325 per megakelvin carries u = 0.24792.
    const struct {
        double mired, u, v;
    } rows[] = {
        {10, 0.18066, 0.26589},  {100, 0.19032, 0.29326}, {300, 0.24010, 0.34308},
        {325, 0.24792, 0.34655}, {475, 0.29685, 0.35823}, {575, 0.32931, 0.36038},
    };
    for (const auto& r : rows) {
        const std::optional<double> k = RobertsonTemperatureUV(r.u, r.v);
        ASSERT_TRUE(k.has_value()) << r.mired;
        EXPECT_DOUBLE_EQ(*k, 1.0 / (r.mired * 1e-6)) << r.mired;
    }
    // On the last row d is 0 and stays positive: no change of sign is left.
    EXPECT_FALSE(RobertsonTemperatureUV(0.33724, 0.36051).has_value());
}

TEST(WeightedSums, BlackBodiesOnTheInstrumentGridReadTheirTemperature)
{
    const std::vector<double>& g = InstrumentGrid();
    ASSERT_EQ(g.size(), size_t(2048));
    // The grid is uneven enough for unweighted sums to read several percent low.
    EXPECT_GT(PointSpan(g.data(), 2048, 100) / PointSpan(g.data(), 2048, 1900), 1.15);
    for (double kelvin : {2000.0, 2856.0, 4000.0, 6500.0, 10000.0}) {
        const std::optional<double> k = RobertsonTemperature(On(g, PlanckPerNm(kelvin, g)));
        ASSERT_TRUE(k.has_value()) << kelvin;
        EXPECT_NEAR(*k / kelvin, 1.0, 0.002) << kelvin;
    }
    const TChromaMark m = ChromaticityMark(On(g, PlanckPerNm(2856.0, g)));
    EXPECT_NEAR(m.x, 0.4476, 0.0003);
    EXPECT_NEAR(m.y, 0.4074, 0.0003);
}

TEST(WeightedSums, DaylightD65From5nmTableReads6504K)
{
    // On the table's own 5 nm grid, and interpolated onto the instrument's pixels.
    std::vector<double> nm;
    for (size_t i = 0; i < CieD65.size(); ++i)
        nm.push_back(CieD65FirstNm + CieD65StepNm * double(i));
    const std::vector<double> own(CieD65.begin(), CieD65.end());
    const std::vector<double>& g = InstrumentGrid();
    std::vector<double> resampled;
    for (double l : g)
        resampled.push_back(D65At(l));
    for (const TTristimulus& t : {On(nm, own), On(g, resampled)}) {
        const std::optional<double> k = RobertsonTemperature(t);
        ASSERT_TRUE(k.has_value());
        EXPECT_NEAR(*k / 6504.0, 1.0, 0.002) << *k;
        const TChromaMark m = ChromaticityMark(t);
        EXPECT_NEAR(m.x, 0.3127, 0.0005);
        EXPECT_NEAR(m.y, 0.3290, 0.0005);
        const std::optional<double> duv = LocusDistance(Cmf(), t);
        ASSERT_TRUE(duv.has_value());
        EXPECT_NEAR(*duv, 0.0032, 0.0003);  // daylight lies a little above the black bodies
    }
}

TEST(LocusDistance, PointsOffTheLocusAlongItsNormal)
{
    // Start from the black body's own point and step off at right angles to
    // the locus: the distance is the step, the temperature stays.
    for (double kelvin : {2000.0, 2856.0, 4500.0, 6500.0, 12000.0}) {
        int inside = 0;
        for (double step : {-0.07, -0.049, -0.02, 0.0, 0.01, 0.02, 0.049}) {
            const TTristimulus t = OffLocus(kelvin, step);
            if (t.Z <= 0.0)
                continue;  // beyond the spectrum locus: no colour at all
            ++inside;
            const std::optional<double> duv = LocusDistance(Cmf(), t);
            ASSERT_TRUE(duv.has_value()) << kelvin << " " << step;
            EXPECT_NEAR(*duv, step, 2e-4) << kelvin << " " << step;
            EXPECT_NEAR(*RobertsonTemperature(t) / kelvin, 1.0, 0.01) << kelvin << " " << step;
        }
        EXPECT_GE(inside, 5) << kelvin;
    }
    // No temperature, no distance.
    EXPECT_FALSE(LocusDistance(Cmf(), OfBlackBody(1500.0)).has_value());
    EXPECT_FALSE(LocusDistance(Cmf(), {0.0, 0.0, 0.0}).has_value());
}

TEST(ColourReadout, ChromaticityDistanceAndWarnings)
{
    const TTristimulus onLocus = OfBlackBody(2856.0);
    const TTristimulus green = OffLocus(6500.0, 0.06);
    const TTristimulus magenta = OffLocus(4000.0, -0.07);
    const std::string both = std::string(NotMeaningfulText) + "\n" + CorrectionOffText;
    const struct {
        const char* name;
        TTristimulus t;
        bool correctionOff;
        std::string chromaticity, distance, note;
    } cases[] = {
        {"black body", onLocus, false, "x = 0.4475   y = 0.4074", "Duv = 0.0000", ""},
        {"correction off", onLocus, true, "x = 0.4475   y = 0.4074", "Duv = 0.0000", CorrectionOffText},
        {"far above the locus", green, false, "", "", NotMeaningfulText},
        {"far and uncorrected", green, true, "", "", both},
        {"far below the locus", magenta, false, "", "", NotMeaningfulText},
        {"equal energy", {1.0, 1.0, 1.0}, false, "x = 0.3333   y = 0.3333", "", ""},
        {"below the last row", OfBlackBody(1500.0), false, "x = 0.5857   y = 0.3931", "", ""},
        {"nothing", {0.0, 0.0, 0.0}, true, "", "", ""},
    };
    for (const auto& c : cases) {
        const TColourReadout r = ColourReadout(Cmf(), c.t, c.correctionOff);
        if (!c.chromaticity.empty()) {
            EXPECT_EQ(r.Chromaticity, c.chromaticity) << c.name;
        }
        if (!c.distance.empty()) {
            EXPECT_EQ(r.Distance, c.distance) << c.name;
        }
        EXPECT_EQ(r.Note, c.note) << c.name;
    }
    // Far from the locus the numbers are still given, beside the warning.
    const TColourReadout g = ColourReadout(Cmf(), green, false);
    EXPECT_TRUE(RobertsonTemperature(green).has_value());
    EXPECT_NEAR(std::stod(g.Distance.substr(6)), 0.06, 3e-4) << g.Distance;
    EXPECT_NEAR(std::stod(ColourReadout(Cmf(), magenta, false).Distance.substr(6)), -0.07, 3e-4);
    EXPECT_FALSE(g.Chromaticity.empty());
    EXPECT_EQ(ColourReadout(Cmf(), {1.0, 1.0, 1.0}, false).Distance.substr(0, 6), "Duv = ");
    EXPECT_TRUE(ColourReadout(Cmf(), OfBlackBody(1500.0), false).Distance.empty());
    const TColourReadout none = ColourReadout(Cmf(), {0.0, 0.0, 0.0}, false);
    EXPECT_TRUE(none.Chromaticity.empty() && none.Distance.empty());
}
