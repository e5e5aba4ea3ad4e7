/*
 * Tests how ProcessFrame turns a frame of counts into the displayed signal according to
 * GlobalState. Without a reference, it gives percent of a full scale of 4096 with optional
 * per-pixel correction factors. With a reference, it gives transmittance or absorbance, then
 * smooths at the filter level. SmoothSignal, CopyRawFrame and loading correction factors from .ufs
 * files are tested as well. The tests write the shared GlobalState, CorrectionTable and SlotValid
 * directly, so the fixture saves them first and restores them afterwards. CorrectionFileTest adds
 * a temporary application directory for each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "global/Global.h"
#include "processing/SignalProcessing.h"

namespace fs = std::filesystem;

namespace {

class SignalProcessingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // They are saved before InitSignalProcessing, which overwrites the table and the slots.
        SavedState = GlobalState;
        SavedCorrection = CorrectionTable;
        SavedValid = SlotValid;
        InitSignalProcessing();
        GlobalState.ReferenceMode = false;
        GlobalState.AbsorbanceDisplay = false;
        GlobalState.CorrectionOn = false;
        GlobalState.FilterLevel = 0;
        Raw.fill(0.0f);
        Ref.fill(0.0f);
    }
    void TearDown() override
    {
        GlobalState = SavedState;
        CorrectionTable = SavedCorrection;
        SlotValid = SavedValid;
    }

    std::vector<double> Process()
    {
        // The vector is filled with −1 so that any pixel ProcessFrame left unwritten would show.
        std::vector<double> v(PixelCount, -1.0);
        ProcessFrame(Raw, Ref, v.data());
        return v;
    }

    TGlobalState SavedState;
    std::array<float, PixelCount> SavedCorrection{};
    std::array<int32_t, CurveSlotCount> SavedValid{};
    Frame Raw{};
    Frame Ref{};
};

TEST_F(SignalProcessingTest, StartValues)
{
    CorrectionTable.fill(3.0f);
    SlotValid.fill(0);
    InitSignalProcessing();
    for (float f : CorrectionTable)
        ASSERT_EQ(f, 1.0f);
    for (int32_t v : SlotValid)
        EXPECT_EQ(v, 1);
}

TEST_F(SignalProcessingTest, PercentOfFullScaleWithCorrection)
{
    struct TCase {
        float Raw;
        float Factor;
        bool Correction;
        double Expected;
    };
    // Percent = raw × 100 / 4096, so 1024 gives 25. The result is capped at 100 before correction
    // (5000 × 0.5 gives 50, not 61) and again after it (4000 × 1.2 gives 100, not 117). Negative
    // counts are not capped: −409.6 gives −10.
    const TCase cases[] = {
        {0.0f, 1.0f, false, 0.0},         {1024.0f, 1.0f, false, 25.0},   {4096.0f, 1.0f, false, 100.0},
        {5000.0f, 1.0f, false, 100.0},    {2048.0f, 1.5f, true, 75.0},    {2048.0f, 1.5f, false, 50.0},
        {4000.0f, 1.2f, true, 100.0},     {5000.0f, 0.5f, true, 50.0},    {-409.6f, 1.0f, false, -409.6f * 100.0f / 4096.0f},
        {1.0f, 1.0f, false, 100.0 / 4096.0},
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        Raw[k] = cases[k].Raw;
        CorrectionTable[k] = cases[k].Factor;
    }
    for (bool on : {false, true}) {
        GlobalState.CorrectionOn = on;
        const auto v = Process();
        for (size_t k = 0; k < std::size(cases); ++k) {
            // Cases with a factor of 1 must hold in both passes; the others hold only in the pass
            // matching their Correction flag.
            if (cases[k].Correction == on || cases[k].Factor == 1.0f) {
                EXPECT_NEAR(v[k], cases[k].Expected, 1e-6) << "case " << k << " correction " << on;
            }
        }
    }
}

TEST_F(SignalProcessingTest, TransmittanceAndAbsorbance)
{
    struct TCase {
        float R, B;
        double Transmittance, Absorbance;
    };
    // Transmittance = 100 × R/B, capped at 100. A blank of 0 gives 100 and absorbance 0.
    // Absorbance is capped at 3: 0.5/1000 would give about 3.3.
    const TCase cases[] = {
        {1000.0f, 1000.0f, 100.0, 0.0},
        {100.0f, 1000.0f, 10.0, 1.0},
        {0.0f, 1000.0f, 0.0, 3.0},
        {500.0f, 0.0f, 100.0, 0.0},       // no reference light
        {2000.0f, 1000.0f, 100.0, 0.0},   // brighter than the blank
        {0.5f, 1000.0f, 0.05, 3.0},       // below 1/1000
        {10.0f, 1000.0f, 1.0, 2.0},
        {-50.0f, 1000.0f, -5.0, 3.0},     // negative counts are not clipped in transmittance
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        Raw[k] = cases[k].R;
        Ref[k] = cases[k].B;
    }
    GlobalState.ReferenceMode = true;
    GlobalState.CorrectionOn = true;  // never applied against a reference
    // A factor of 2 would double every value if it were applied, so any use of it would show.
    CorrectionTable.fill(2.0f);
    GlobalState.AbsorbanceDisplay = false;
    auto v = Process();
    for (size_t k = 0; k < std::size(cases); ++k)
        EXPECT_NEAR(v[k], cases[k].Transmittance, 1e-5) << "case " << k;
    GlobalState.AbsorbanceDisplay = true;
    v = Process();
    for (size_t k = 0; k < std::size(cases); ++k)
        EXPECT_NEAR(v[k], cases[k].Absorbance, 1e-6) << "case " << k;
}

TEST_F(SignalProcessingTest, IntermediateValuesAreSinglePrecision)
{
    // Averaged counts are not whole numbers: the percentage, the
    // transmittance and the ratio under the logarithm are each rounded to a
    // 32-bit float before they are used, which shows in the last bits.
    const std::pair<float, float> counts[] = {
        {1.0f / 3.0f, 300.1f}, {1234.567f, 2999.9f}, {2048.3f, 4000.7f}, {77.77f, 1000.3f}, {3000.3f, 4001.2f}};
    for (size_t k = 0; k < std::size(counts); ++k) {
        Raw[k] = counts[k].first;
        Ref[k] = counts[k].second;
    }
    CorrectionTable.fill(1.1f);
    struct TMode {
        bool Reference, Absorbance, Correction;
        double (*Expected)(float r, float b);
    };
    // Each lambda reproduces the float rounding exactly, so EXPECT_EQ compares bit for bit. In
    // absorbance mode, the ratio is formed in double, rounded to float, and then passed to log10
    // in double.
    const TMode modes[] = {
        {false, false, false, [](float r, float) { return double(float(100.0 / 4096.0 * r)); }},
        {false, false, true, [](float r, float) { return double(float(100.0 / 4096.0 * r)) * 1.1f; }},
        {true, false, false, [](float r, float b) { return double(float(100.0 / b * r)); }},
        {true, true, false, [](float r, float b) { return -std::log10(double(float(double(r) / b))); }},
    };
    for (const TMode& m : modes) {
        GlobalState.ReferenceMode = m.Reference;
        GlobalState.AbsorbanceDisplay = m.Absorbance;
        GlobalState.CorrectionOn = m.Correction;
        const auto v = Process();
        for (size_t k = 0; k < std::size(counts); ++k)
            EXPECT_EQ(v[k], m.Expected(counts[k].first, counts[k].second))
                << "reference " << m.Reference << " absorbance " << m.Absorbance << " correction " << m.Correction
                << " case " << k;
    }
}

TEST_F(SignalProcessingTest, SmoothingKeepsAStraightLineToTheEdges)
{
    // A moving average leaves a straight line unchanged, and the edge extrapolation must keep it
    // along the line too.
    for (int level : {1, 2, 3, 7}) {
        std::vector<double> v(PixelCount);
        for (int i = 0; i < PixelCount; ++i)
            v[i] = 3.0 + 0.25 * i;
        SmoothSignal(v.data(), PixelCount, level);
        for (int i = 0; i < PixelCount; ++i)
            ASSERT_NEAR(v[i], 3.0 + 0.25 * i, 1e-9) << "level " << level << " pixel " << i;
    }
}

TEST_F(SignalProcessingTest, SpikeIsSpreadOverTheWindow)
{
    struct TCase {
        int Level;
        double Height;
        int HalfWidth;
    };
    // Height = 2h + 1, so a spike spread evenly over the window becomes 1.0 at each point. Levels
    // 1, 2 and 3 give half-widths of 2, 8 and 16; levels out of range, here 9 and −1, fall back to
    // 1.
    for (const TCase c : {TCase{1, 5.0, 2}, TCase{2, 17.0, 8}, TCase{3, 33.0, 16}, TCase{9, 3.0, 1}, TCase{-1, 3.0, 1}}) {
        std::vector<double> v(PixelCount, 0.0);
        v[1000] = c.Height;
        SmoothSignal(v.data(), PixelCount, c.Level);
        for (int i = 0; i < PixelCount; ++i) {
            const double expected = std::abs(i - 1000) <= c.HalfWidth ? 1.0 : 0.0;
            ASSERT_NEAR(v[i], expected, 1e-12) << "level " << c.Level << " pixel " << i;
        }
    }
}

TEST_F(SignalProcessingTest, EdgesContinueTheLocalSlope)
{
    // A parabola: the edge points mirror the averaged ones through the
    // first and last averaged points.
    std::vector<double> v(PixelCount);
    for (int i = 0; i < PixelCount; ++i)
        v[i] = 0.001 * i * i;
    std::vector<double> mean(PixelCount);
    const int h = 2;
    // This five-point mean is the window of level 1, with half-width 2.
    for (int i = h; i < PixelCount - h; ++i)
        mean[i] = (v[i - 2] + v[i - 1] + v[i] + v[i + 1] + v[i + 2]) / 5;
    SmoothSignal(v.data(), PixelCount, 1);
    EXPECT_NEAR(v[1000], mean[1000], 1e-9);
    // v[0] is the mirror of mean[4] through mean[2]: 2·mean[2] − mean[4].
    EXPECT_NEAR(v[0], 2 * mean[2] - mean[4], 1e-9);
    EXPECT_NEAR(v[1], 2 * mean[2] - mean[3], 1e-9);
    EXPECT_NEAR(v[2047], 2 * mean[2045] - mean[2043], 1e-9);
    EXPECT_NEAR(v[2046], 2 * mean[2045] - mean[2044], 1e-9);
}

TEST_F(SignalProcessingTest, ShortSignalsAreSmoothedOnlyAsFarAsTheyAllow)
{
    std::vector<double> four{1.0, 5.0, 2.0, 8.0};
    // Four points are too few for any window, so the values stay as they are.
    SmoothSignal(four.data(), 4, 3);
    EXPECT_EQ(four, (std::vector<double>{1.0, 5.0, 2.0, 8.0}));
    // Nine points at the high level use the half-width 2.
    std::vector<double> nine(9, 0.0);
    nine[4] = 5.0;
    // Nine points allow at most half-width 2, so the spike of 5 spreads to 1 over five points.
    SmoothSignal(nine.data(), 9, 3);
    EXPECT_NEAR(nine[4], 1.0, 1e-12);
    EXPECT_NEAR(nine[2], 1.0, 1e-12);
    // A null pointer with a zero or negative length must return without touching memory.
    SmoothSignal(nullptr, 0, 3);
    SmoothSignal(nullptr, -3, 2);
    // Longer than a frame works too.
    std::vector<double> longer(5000, 2.0);
    // 5000 values, more than PixelCount, are smoothed without a limit from the frame size.
    SmoothSignal(longer.data(), 5000, 3);
    EXPECT_NEAR(longer[4999], 2.0, 1e-12);
}

TEST_F(SignalProcessingTest, ProcessFrameSmoothsWithTheFilterLevel)
{
    // With level 3 (half-width 16), the 33 % spike spreads to 1 % over pixels 984..1016, and pixel
    // 983 stays at 0.
    Raw[1000] = 33.0f * 4096.0f / 100.0f;  // 33 %
    GlobalState.FilterLevel = 3;
    const auto v = Process();
    EXPECT_NEAR(v[984], 1.0, 1e-6);
    EXPECT_NEAR(v[1016], 1.0, 1e-6);
    EXPECT_NEAR(v[983], 0.0, 1e-9);

    std::vector<float> f(PixelCount);
    // The float version must equal the double result rounded to float, pixel by pixel.
    ProcessFrameToFloat(Raw, Ref, f.data());
    for (int i = 0; i < PixelCount; ++i)
        ASSERT_EQ(f[i], static_cast<float>(v[i]));
}

TEST_F(SignalProcessingTest, CopyRawFrameCopiesTheTrailingValue)
{
    // Each element is set to its own index, so a copy that skipped any element, including the
    // trailing one, would differ.
    for (int i = 0; i < FrameSize; ++i)
        Raw[i] = static_cast<float>(i);
    Frame copy{};
    CopyRawFrame(Raw, copy);
    EXPECT_EQ(copy, Raw);
}

class CorrectionFileTest : public SignalProcessingTest {
protected:
    void SetUp() override
    {
        SignalProcessingTest::SetUp();
        // The directory is named after the test so tests do not share files, and it is removed
        // first to clear any left over from an earlier run.
        Dir = fs::temp_directory_path() /
              ("vesk_ufs_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(Dir);
        fs::create_directories(Dir / "system");
        // The trailing slash is appended because the loader is given the directory as text. The
        // serial number 5151 selects system/5151.ufs.
        GlobalState.AppDir = Dir.string() + "/";
        GlobalState.SerialNumber = 5151;
    }
    void TearDown() override
    {
        fs::remove_all(Dir);
        SignalProcessingTest::TearDown();
    }
    std::string Path(const std::string& name) const { return (Dir / name).string(); }
    // Lines end in CRLF unless eol says otherwise.
    void Write(const std::string& name, const std::vector<std::string>& lines, const char* eol = "\r\n")
    {
        std::ofstream f(Path(name), std::ios::binary);
        for (const std::string& l : lines)
            f << l << eol;
    }
    static std::vector<std::string> Lines(const std::string& value, int count = PixelCount)
    {
        return std::vector<std::string>(static_cast<size_t>(count), value);
    }
    fs::path Dir;
};

TEST_F(CorrectionFileTest, ReadsOneFactorPerLine)
{
    auto lines = Lines("1,25");
    lines[0] = "0.5";
    lines[1] = "";                                          // empty: factor 0
    lines[2] = "1.5" + std::string(252, '0') + "garbage";   // only 255 characters are read
    lines[3] = "-2";
    lines.push_back("not read");                            // beyond pixel 2047
    Write("c.ufs", lines);
    // Lines of "1,25" load as 1.25, so a comma works as the decimal separator.
    ASSERT_TRUE(LoadUfsFile(Path("c.ufs")).IsDone());
    EXPECT_EQ(CorrectionTable[0], 0.5f);
    EXPECT_EQ(CorrectionTable[1], 0.0f);
    EXPECT_EQ(CorrectionTable[2], 1.5f);
    EXPECT_EQ(CorrectionTable[3], -2.0f);
    EXPECT_EQ(CorrectionTable[2047], 1.25f);

    // Bare LF line ends, no end after the last line.
    std::ofstream(Path("lf.ufs"), std::ios::binary) << [] {
        std::string s;
        // Lines end in LF only, with none after the last, and the values cycle 0, 1, 2.
        for (int i = 0; i < PixelCount; ++i) {
            if (i > 0)
                s += '\n';
            s += std::to_string(i % 3);
        }
        return s;
    }();
    ASSERT_TRUE(LoadUfsFile(Path("lf.ufs")).IsDone());
    EXPECT_EQ(CorrectionTable[2047], 2047 % 3);
}

TEST_F(CorrectionFileTest, DamagedFilesAreRefusedAndTheFactorsStay)
{
    // 2047 lines is one fewer than the pixel count.
    Write("short.ufs", Lines("2", 2047));
    auto bad = Lines("2");
    // Index 700 is the 701st line, so the message is expected to number lines from 1.
    bad[700] = "1.2.3";
    Write("bad.ufs", bad);
    auto letters = Lines("2");
    letters[5] = "x";
    Write("letters.ufs", letters);
    std::ofstream(Path("empty.ufs"), std::ios::binary);

    // The factors are set to 1 beforehand so that any partial load from a refused file would show.
    CorrectionTable.fill(1.0f);
    for (const char* name : {"short.ufs", "bad.ufs", "letters.ufs", "empty.ufs"}) {
        const TFileResult r = LoadUfsFile(Path(name));
        EXPECT_TRUE(r.IsFailed()) << name;
        EXPECT_NE(r.Message.find(name), std::string::npos) << r.Message;
        for (float f : CorrectionTable)
            ASSERT_EQ(f, 1.0f) << name;
    }
    EXPECT_NE(LoadUfsFile(Path("bad.ufs")).Message.find("701"), std::string::npos);
    EXPECT_TRUE(LoadUfsFile(Path("absent.ufs")).IsMissing());
}

TEST_F(CorrectionFileTest, RandomlyDamagedImagesAreEitherLoadedWholeOrRefused)
{
    // Each good line holds the first eight characters of 1 + i·0.001.
    std::string good;
    for (int i = 0; i < PixelCount; ++i)
        good += std::to_string(1.0 + i * 0.001).substr(0, 8) + "\r\n";
    std::mt19937 rng(777);
    // The alphabet includes a non-ASCII byte; sizeof − 1 leaves out the terminating NUL.
    const char alphabet[] = "0123456789.,-+\r\nx \xE9";
    for (int round = 0; round < 500; ++round) {
        std::string image = good;
        // Each round makes one to six random single-byte edits, then truncates the image in one
        // round out of four on average.
        for (int e = 0, edits = 1 + static_cast<int>(rng() % 6); e < edits; ++e)
            image[rng() % image.size()] = alphabet[rng() % (sizeof alphabet - 1)];
        if (rng() % 4 == 0)
            image.resize(rng() % (image.size() + 1));
        // A value of 7 marks the table as untouched: a refusal must leave it as it was, and a
        // success must fill it with finite values only.
        CorrectionTable.fill(7.0f);
        const TFileResult r = LoadUfsImage(image, "x.ufs");
        if (r.IsFailed()) {
            for (float f : CorrectionTable)
                ASSERT_EQ(f, 7.0f);
        } else {
            ASSERT_TRUE(r.IsDone());
            for (float f : CorrectionTable)
                ASSERT_TRUE(std::isfinite(f));
        }
    }
}

TEST_F(CorrectionFileTest, StartupPrefersTheInstrumentsOwnFile)
{
    // With no file at all, the result is IsMissing and the factors stay at the 1 set by
    // InitSignalProcessing.
    EXPECT_TRUE(LoadCorrectionFile().IsMissing());
    EXPECT_EQ(CorrectionTable[10], 1.0f);

    Write("system/default.ufs", Lines("0.5"));
    ASSERT_TRUE(LoadCorrectionFile().IsDone());
    EXPECT_EQ(CorrectionTable[10], 0.5f);

    // The file named after the serial number takes precedence over default.ufs.
    Write("system/5151.ufs", Lines("0.75"));
    ASSERT_TRUE(LoadCorrectionFile().IsDone());
    EXPECT_EQ(CorrectionTable[10], 0.75f);

    // A 10-line serial file is refused. The default file is loaded in its place, but the result
    // still reports failure.
    Write("system/5151.ufs", Lines("0.75", 10));
    CorrectionTable.fill(1.0f);
    const TFileResult r = LoadCorrectionFile();
    EXPECT_TRUE(r.IsFailed());
    EXPECT_EQ(CorrectionTable[10], 0.5f);  // the default file instead
}

}  // namespace
