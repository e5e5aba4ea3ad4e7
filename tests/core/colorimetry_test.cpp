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

#include "colorimetry/Colorimetrie.h"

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

TEST(Tristimulus, SumsEveryPointWithoutSpacingWeights)
{
    const TColourMatchTable& t = Cmf();
    // Two points on one nanometre count twice; points outside 360 ... 830 nm
    // take the end entries.
    const double lambdas[] = {300.0, 500.5, 499.6, 901.0};
    const double values[] = {100.0, 50.0, 50.0, 200.0};
    const TTristimulus r = ComputeTristimulus(t, lambdas, values, 4);
    EXPECT_DOUBLE_EQ(r.X, t[0].X + t[140].X * 0.5 + t[140].X * 0.5 + t[470].X * 2.0);
    EXPECT_DOUBLE_EQ(r.Y, t[0].Y + t[140].Y + t[470].Y * 2.0);
    EXPECT_DOUBLE_EQ(r.Z, t[0].Z + t[140].Z + t[470].Z * 2.0);

    // The wavelength table of the instrument is 32-bit.
    const float flambdas[] = {300.0f, 500.5f, 499.6f, 901.0f};
    const TTristimulus rf = ComputeTristimulus(t, flambdas, values, 4);
    EXPECT_DOUBLE_EQ(rf.X, r.X);
    EXPECT_DOUBLE_EQ(rf.Z, r.Z);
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
