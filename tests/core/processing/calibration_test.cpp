/*
 * Tests the wavelength calibration: building the pixel-to-wavelength table from reference points
 * with straight segments or a clamped spline, nearest-pixel lookup, and backup and restore. It
 * also covers saving and loading .eta files and refusing damaged ones, start-up file preference,
 * the lux factor file, and detecting unsaved edits. The fixture saves the shared globals before
 * each test and restores them afterwards. It starts the core on a fresh temporary folder with a
 * "system" subfolder, so each test reads and writes only its own files. Tests then set
 * CalRefPoints or CalInterType, call the function under test and check the globals it leaves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "global/Global.h"
#include "processing/Calibration.h"
#include "startup/CoreStart.h"

namespace fs = std::filesystem;

namespace {

// Fixture shared by every test below; the functions under test read and write process-wide
// globals, so each test starts from saved state and hands it back.
class CalibrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved here and put back in TearDown; otherwise an edit to the points, the interpolation
        // type or the table would leak into the next test.
        SavedState = GlobalState;
        SavedPoints = CalRefPoints;
        SavedInter = CalInterType;
        SavedTable = WaveLengthTable;
        // The random seed and the test's name make the folder unique, so tests and repeated runs
        // do not share files.
        Dir = fs::temp_directory_path() /
              ("vesk_cal_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever an earlier aborted run left under the same name before the folder is
        // made again.
        fs::remove_all(Dir);
        fs::create_directories(Dir / "system");
        // The tests then expect two default reference points in force and look for start-up files
        // under Dir/system.
        StartCore(Dir.string());
        // Zeroed so a test can tell whether a function wrote the table; the missing-files case
        // expects pixel 0 still at 0.
        WaveLengthTable.fill(0.0f);
    }
    void TearDown() override
    {
        // The folder goes first, then the globals return to their values from before the test.
        fs::remove_all(Dir);
        GlobalState = SavedState;
        CalRefPoints = SavedPoints;
        CalInterType = SavedInter;
        WaveLengthTable = SavedTable;
    }

    std::string Path(const std::string& name) const { return (Dir / name).string(); }

    // Writes a calibration file field by field (count may lie about the points).
    void WriteEta(const std::string& name, int32_t interType, int32_t count, const std::vector<float>& pixelLambda,
                  const std::string& headerMark = "marker")
    {
        // Layout as written: the header block, an int32 interpolation type, an int32 count, then
        // pixel and wavelength floats in pairs. The count is passed separately, so a file can
        // claim more or fewer points than it holds.
        THeaderBlock header{};
        SetHeaderText(header, 0, headerMark);
        std::ofstream f(Path(name), std::ios::binary);
        f.write(reinterpret_cast<const char*>(header.data()), header.size());
        f.write(reinterpret_cast<const char*>(&interType), 4);
        f.write(reinterpret_cast<const char*>(&count), 4);
        f.write(reinterpret_cast<const char*>(pixelLambda.data()), static_cast<std::streamsize>(pixelLambda.size() * 4));
    }

    void WriteText(const std::string& name, const std::string& text)
    {
        std::ofstream f(Path(name), std::ios::binary);
        f << text;
    }

    TGlobalState SavedState;
    std::vector<TCalRefPoint> SavedPoints;
    int32_t SavedInter = 0;
    std::array<float, PixelCount> SavedTable{};
    fs::path Dir;
};

// Exact float comparison: a point that was loaded or left alone must match bit for bit.
bool SamePoints(const std::vector<TCalRefPoint>& a, const std::vector<TCalRefPoint>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Pixel != b[i].Pixel || a[i].Lbda != b[i].Lbda)
            return false;
    return true;
}

// Default points are pixel 0 at 200 nm and pixel 2047 at 1100 nm; pixel 1000 gets 200 + 1000 × 900
// / 2047 ≈ 639.7 nm.
TEST_F(CalibrationTest, DefaultCalibrationMapsPixelsLinearly)
{
    ASSERT_EQ(CalRefPoints.size(), 2u);
    EXPECT_TRUE(ComputeWaveLengthTable());
    EXPECT_FLOAT_EQ(WaveLengthTable[0], 200.0f);
    EXPECT_FLOAT_EQ(WaveLengthTable[1000], static_cast<float>(200.0 + 1000.0 * 900.0 / 2047.0));
    EXPECT_NEAR(WaveLengthTable[1000], 639.7, 0.05);
    EXPECT_FLOAT_EQ(WaveLengthTable[2047], 1100.0f);
    EXPECT_FLOAT_EQ(MinWaveLength(), 200.0f);
    EXPECT_FLOAT_EQ(MaxWaveLength(), 1100.0f);
}

TEST_F(CalibrationTest, PointOrderDoesNotMatter)
{
    CalRefPoints = {{100, 400.0f}, {1000, 600.0f}, {1900, 850.0f}};
    ASSERT_TRUE(ComputeWaveLengthTable());
    const auto sorted = WaveLengthTable;

    // Same points in another order: the table must match, and CalRefPoints itself is sorted by
    // pixel as a side effect.
    CalRefPoints = {{1900, 850.0f}, {100, 400.0f}, {1000, 600.0f}};
    ASSERT_TRUE(ComputeWaveLengthTable());
    EXPECT_EQ(WaveLengthTable, sorted);
    EXPECT_EQ(CalRefPoints[0].Pixel, 100);
    EXPECT_EQ(CalRefPoints[2].Pixel, 1900);
    // Straight segments, extended beyond the first and last points.
    EXPECT_FLOAT_EQ(WaveLengthTable[550], 500.0f);
    // Before the first point, the first segment's slope (200 nm over 900 pixels) continues: 400 −
    // 100 × 0.222 ≈ 377.8 nm at pixel 0.
    EXPECT_FLOAT_EQ(WaveLengthTable[0], static_cast<float>(400.0 - 100.0 * 200.0 / 900.0));
    // After pixel 1900, the last segment's slope (250/900) continues for 147 pixels: 850 + 40.8 ≈
    // 890.8 nm.
    EXPECT_FLOAT_EQ(WaveLengthTable[2047], static_cast<float>(850.0 + 147.0 * 250.0 / 900.0));
}

TEST_F(CalibrationTest, TooFewOrDuplicatePixelsLeaveTheTable)
{
    // A sentinel value that no computed table would hold, so any write shows.
    WaveLengthTable.fill(123.0f);
    const auto before = WaveLengthTable;
    for (const std::vector<TCalRefPoint>& pts : {std::vector<TCalRefPoint>{}, std::vector<TCalRefPoint>{{10, 500.0f}}}) {
        CalRefPoints = pts;
        // The return value is not checked for zero or one point; only that the table and the
        // points stay untouched.
        ComputeWaveLengthTable();
        EXPECT_EQ(WaveLengthTable, before);
        EXPECT_EQ(CalRefPoints.size(), pts.size());
    }
    // Two points on pixel 500 make the computation return false and leave the table alone.
    CalRefPoints = {{0, 400.0f}, {500, 500.0f}, {500, 520.0f}, {2047, 900.0f}};
    EXPECT_FALSE(ComputeWaveLengthTable());
    EXPECT_EQ(WaveLengthTable, before);
}

TEST_F(CalibrationTest, NearestPixel)
{
    // 400 nm + 0.5 nm per pixel.
    for (int i = 0; i < PixelCount; ++i)
        WaveLengthTable[i] = 400.0f + 0.5f * i;
    // With 0.5 nm per pixel, 400.3 nm is 0.6 pixel from pixel 0, so pixel 1. 500.25 nm lies
    // exactly between pixels 200 and 201, and pixel 201 is expected. Any wavelength beyond either
    // end gives the end pixel.
    const std::pair<double, int> cases[] = {
        {100.0, 0}, {400.0, 0}, {400.2, 0}, {400.3, 1}, {500.0, 200}, {500.24, 200},
        {500.26, 201}, {500.25, 201},  // halfway: the first pixel reaching lambda
        {1423.5, 2047}, {5000.0, 2047},
        // Farther from the table than any neighbour distance: still an end pixel.
        {-1e12, 0}, {1e12, 2047},
    };
    for (const auto& [lambda, pixel] : cases) {
        EXPECT_EQ(NearestPixel(lambda), pixel) << lambda;
        // NearestWaveLength must give the table entry of the pixel NearestPixel picks.
        EXPECT_DOUBLE_EQ(NearestWaveLength(lambda), WaveLengthTable[pixel]) << lambda;
    }
    EXPECT_FLOAT_EQ(MinWaveLength(), 400.0f);
    EXPECT_FLOAT_EQ(MaxWaveLength(), 400.0f + 0.5f * 2047);
}

TEST_F(CalibrationTest, BackupAndRestore)
{
    // The backup holds the two default points, so restoring drops the added third one.
    BackupCalibration();
    AddCalRefPoint(1000, 555.0f);
    EXPECT_EQ(CalRefPoints.size(), 3u);
    EXPECT_EQ(CalRefPoints.back().Pixel, 1000);
    RestoreCalibration();
    EXPECT_EQ(CalRefPoints.size(), 2u);
}

TEST_F(CalibrationTest, SaveAndReloadKeepsThePoints)
{
    CalRefPoints = {{5, 380.5f}, {900, 612.25f}, {2000, 880.0f}};
    CalInterType = CalInterSpline;
    ASSERT_TRUE(SaveEtaFile(Path("c.eta")).IsDone());
    // 2048 header bytes, 8 for interpolation type and count, and 8 per point: 2080 bytes for three
    // points.
    EXPECT_EQ(fs::file_size(Path("c.eta")), 2048u + 8u + 3u * 8u);

    const auto points = CalRefPoints;
    // Resets to the default before loading, so the checks below can only pass through the file.
    InitCalibration();
    ASSERT_TRUE(LoadEtaFile(Path("c.eta")).IsDone());
    EXPECT_TRUE(SamePoints(CalRefPoints, points));
    EXPECT_EQ(CalInterType, CalInterSpline);
    // The header read from the file must equal the one that was written.
    EXPECT_EQ(GlobalState.ReadHeaderBlock, GlobalState.HeaderBlock);
    EXPECT_FLOAT_EQ(WaveLengthTable[900], 612.25f);
}

TEST_F(CalibrationTest, FailedSaveKeepsTheOldFile)
{
    // Written with the two default points, so 2048 + 8 + 16 bytes.
    ASSERT_TRUE(SaveEtaFile(Path("keep.eta")).IsDone());
    const auto size = fs::file_size(Path("keep.eta"));
    AddCalRefPoint(1000, 600.0f);
    // The folder of the target does not exist.
    EXPECT_TRUE(SaveEtaFile(Path("no_such_folder/x.eta")).IsFailed());
    // The target is a folder: it stays one.
    fs::create_directories(Path("folder.eta/inside"));
    // A save whose target is a folder fails, and the folder and its contents survive.
    EXPECT_TRUE(SaveEtaFile(Path("folder.eta")).IsFailed());
    EXPECT_TRUE(fs::is_directory(Path("folder.eta/inside")));
    // Neither failed save may touch the file saved earlier.
    EXPECT_EQ(fs::file_size(Path("keep.eta")), size);
    // What stands at the fixed temporary name of earlier versions is no obstacle.
    fs::create_directories(Path("keep.eta.tmp"));
    // Succeeds although a folder stands at keep.eta.tmp, and the file grows by 8 bytes for the
    // third point added above.
    EXPECT_TRUE(SaveEtaFile(Path("keep.eta")).IsDone());
    EXPECT_EQ(fs::file_size(Path("keep.eta")), size + 8);
}

TEST_F(CalibrationTest, LoadRoundsPixelsHalvesToEven)
{
    // Pixels are stored as floats and rounded on load: 10.6→11, 2.5→2, 3.5→4 (halves to even),
    // 2047.4→2047.
    WriteEta("r.eta", 0, 4, {10.6f, 400.0f, 2.5f, 390.0f, 3.5f, 395.0f, 2047.4f, 900.0f});
    ASSERT_TRUE(LoadEtaFile(Path("r.eta")).IsDone());
    ASSERT_EQ(CalRefPoints.size(), 4u);
    // Sorted by pixel by the table computation.
    EXPECT_EQ(CalRefPoints[0].Pixel, 2);
    EXPECT_EQ(CalRefPoints[1].Pixel, 4);
    EXPECT_EQ(CalRefPoints[2].Pixel, 11);
    EXPECT_EQ(CalRefPoints[3].Pixel, 2047);
    EXPECT_EQ(HeaderText(GlobalState.ReadHeaderBlock, 0), "marker");
}

// Files that hold no usable calibration are refused with a message naming
// the file; nothing of the calibration in force changes.
TEST_F(CalibrationTest, DegenerateCalibrationFilesAreRefused)
{
    CalRefPoints = {{0, 350.0f}, {2047, 900.0f}};
    ComputeWaveLengthTable();
    const auto points = CalRefPoints;
    const auto table = WaveLengthTable;
    // same_pixel collides because 700.4 rounds to 700. decreasing and kink have a wavelength that
    // falls as the pixel rises. pixel_high and pixel_low leave 0…2047, and zero_nm has a
    // wavelength that is not positive.
    const std::pair<const char*, std::vector<float>> cases[] = {
        {"none.eta", {}},
        {"one.eta", {100.0f, 450.0f}},
        {"same_pixel.eta", {700.0f, 450.0f, 700.0f, 600.0f, 700.4f, 800.0f}},
        {"decreasing.eta", {0.0f, 900.0f, 2047.0f, 350.0f}},
        {"kink.eta", {0.0f, 350.0f, 1000.0f, 700.0f, 1500.0f, 650.0f, 2047.0f, 900.0f}},
        {"pixel_high.eta", {0.0f, 350.0f, 2048.0f, 900.0f}},
        {"pixel_low.eta", {-1.0f, 350.0f, 2047.0f, 900.0f}},
        {"zero_nm.eta", {0.0f, 0.0f, 2047.0f, 900.0f}},
    };
    for (const auto& [name, values] : cases) {
        SCOPED_TRACE(name);
        // The count here matches the floats, so the refusal comes from the points themselves, not
        // from a short file.
        WriteEta(name, 0, static_cast<int32_t>(values.size() / 2), values);
        const TFileResult r = LoadEtaFile(Path(name));
        EXPECT_TRUE(r.IsFailed());
        EXPECT_NE(r.Message.find(name), std::string::npos) << r.Message;
        EXPECT_TRUE(SamePoints(CalRefPoints, points));
        EXPECT_EQ(WaveLengthTable, table);
    }
    // The message says what is wrong.
    EXPECT_NE(LoadEtaFile(Path("one.eta")).Message.find("at least two points"), std::string::npos);
    EXPECT_NE(LoadEtaFile(Path("same_pixel.eta")).Message.find("pixel 700"), std::string::npos);
    EXPECT_NE(LoadEtaFile(Path("decreasing.eta")).Message.find("does not increase"), std::string::npos);
}

TEST_F(CalibrationTest, CalibrationProblemNamesThePoint)
{
    struct TCase {
        std::vector<TCalRefPoint> Points;
        const char* Says;  // empty: usable
    };
    // Rows are numbered from 1 in the order given, not in sorted order: the last case names row 3
    // at pixel 500 against row 2.
    const TCase cases[] = {
        {{{0, 350.0f}, {2047, 900.0f}}, ""},
        {{{1500, 800.0f}, {10, 352.0f}, {900, 600.0f}}, ""},  // any order
        {{{0, 350.0f}}, "only one"},
        {{}, "are none"},
        {{{0, 350.0f}, {2048, 900.0f}}, "row 2: pixel 2048 is outside 0 ... 2047"},
        {{{-5, 350.0f}, {2047, 900.0f}}, "row 1: pixel -5"},
        {{{0, 350.0f}, {1000, 0.0f}, {2047, 900.0f}}, "row 2: the wavelength is not a positive"},
        {{{0, 350.0f}, {1000, 600.0f}, {1000, 610.0f}}, "row 2 and row 3 are both on pixel 1000"},
        {{{0, 350.0f}, {1000, 600.0f}, {500, 620.0f}}, "row 3 has 620.00 nm at pixel 500, row 2 600.00 nm"},
    };
    for (const TCase& c : cases) {
        const std::string why = CalibrationProblem(c.Points, CalInterLinear, "row");
        // An empty expected text means the points must pass with no message at all.
        if (*c.Says == 0)
            EXPECT_EQ(why, "");
        else
            EXPECT_NE(why.find(c.Says), std::string::npos) << why;
    }
}

// "Spline" computes the table with the clamped spline: three points on a
// grating's parabola give the whole scale; straight segments do not.
TEST_F(CalibrationTest, SplineFollowsTheDispersionFromThreePoints)
{
    // Dispersion curved like a grating's; three exact points on it let the spline follow the curve
    // within 0.1 nm, while straight segments miss by over 1 nm between points.
    auto parabola = [](double p) { return 340.0 + 0.30795 * p - 1.2e-5 * p * p; };
    CalRefPoints = {{150, float(parabola(150))}, {700, float(parabola(700))}, {1900, float(parabola(1900))}};
    double worstLinear = 0, worstSpline = 0;
    CalInterType = CalInterLinear;
    ASSERT_TRUE(ComputeWaveLengthTable());
    for (int p = 0; p < PixelCount; ++p)
        worstLinear = std::max(worstLinear, std::fabs(WaveLengthTable[p] - parabola(p)));
    CalInterType = CalInterSpline;
    ASSERT_TRUE(ComputeWaveLengthTable());
    for (int p = 0; p < PixelCount; ++p)
        worstSpline = std::max(worstSpline, std::fabs(WaveLengthTable[p] - parabola(p)));
    EXPECT_GT(worstLinear, 1.0);
    EXPECT_LT(worstSpline, 0.1);
    // Two points: the spline needs three, the segment is used.
    CalRefPoints = {{0, 200.0f}, {2047, 1100.0f}};
    // With only two points the spline setting still gives the straight segment, checked at pixel
    // 1000 as in the default case.
    ASSERT_TRUE(ComputeWaveLengthTable());
    EXPECT_FLOAT_EQ(WaveLengthTable[1000], static_cast<float>(200.0 + 1000.0 * 900.0 / 2047.0));
}

TEST_F(CalibrationTest, MissingFileIsSilentAndChangesNothing)
{
    // Table from the fixture's default points, to prove a missing file changes nothing.
    ComputeWaveLengthTable();
    const auto table = WaveLengthTable;
    const TFileResult r = LoadEtaFile(Path("nothing.eta"));
    EXPECT_TRUE(r.IsMissing());
    EXPECT_TRUE(r.Message.empty());
    EXPECT_EQ(CalRefPoints.size(), 2u);
    EXPECT_EQ(WaveLengthTable, table);
}

TEST_F(CalibrationTest, DamagedFilesAreRefusedWithoutChangingAnything)
{
    CalRefPoints = {{0, 350.0f}, {2047, 900.0f}};
    ComputeWaveLengthTable();
    const auto points = CalRefPoints;
    const auto table = WaveLengthTable;
    SetHeaderText(GlobalState.ReadHeaderBlock, 0, "previous");
    const auto header = GlobalState.ReadHeaderBlock;

    // Damage to the count, the point values and the file's length. count_large claims 3 pairs but
    // holds 2, and bad_pixel, huge_pixel, bad_lambda and far_lambda hold points with NaN,
    // out-of-range or infinite values. bad_inter has an interpolation type the loader refuses, and
    // the last two files end before or inside the count fields.
    const float nan = std::nanf("");
    WriteEta("count_large.eta", 0, 3, {10.0f, 400.0f, 20.0f, 410.0f});
    WriteEta("count_negative.eta", 0, -1, {10.0f, 400.0f});
    WriteEta("count_huge.eta", 0, 0x7FFFFFFF, {10.0f, 400.0f});
    WriteEta("bad_pixel.eta", 0, 2, {nan, 400.0f, 20.0f, 410.0f});
    WriteEta("huge_pixel.eta", 0, 2, {3e9f, 400.0f, 20.0f, 410.0f});
    WriteEta("bad_lambda.eta", 0, 2, {10.0f, INFINITY, 20.0f, 410.0f});
    WriteEta("bad_inter.eta", 7, 2, {10.0f, 400.0f, 20.0f, 410.0f});
    WriteEta("far_lambda.eta", 0, 2, {10.0f, 400.0f, 11.0f, 3e38f});
    WriteText("short_header.eta", std::string(1000, 'x'));
    WriteText("no_count.eta", std::string(2048 + 6, '\0'));

    for (const char* name : {"count_large.eta", "count_negative.eta", "count_huge.eta", "bad_pixel.eta", "huge_pixel.eta",
                             "bad_lambda.eta", "bad_inter.eta", "far_lambda.eta", "short_header.eta", "no_count.eta"}) {
        SCOPED_TRACE(name);
        const TFileResult r = LoadEtaFile(Path(name));
        EXPECT_TRUE(r.IsFailed());
        EXPECT_NE(r.Message.find(name), std::string::npos) << r.Message;
        EXPECT_TRUE(SamePoints(CalRefPoints, points));
        // The interpolation type from the fixture's start must survive every refused file.
        EXPECT_EQ(CalInterType, 0);
        EXPECT_EQ(WaveLengthTable, table);
        // A refused file must not replace the header kept from the last successful load.
        EXPECT_EQ(GlobalState.ReadHeaderBlock, header);
    }
}

// Random bytes are overwritten only past the header, so the damage hits the type, the count or the
// points. A third of the rounds also cut the image to a random length from 0 to its full size.
TEST_F(CalibrationTest, RandomlyDamagedImagesAreEitherLoadedWholeOrRefused)
{
    CalRefPoints = {{5, 380.5f}, {900, 612.25f}, {2000, 880.0f}};
    ASSERT_TRUE(SaveEtaFile(Path("good.eta")).IsDone());
    std::ifstream in(Path("good.eta"), std::ios::binary);
    const std::string good{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    std::mt19937 rng(12345);
    for (int round = 0; round < 2000; ++round) {
        std::string image = good;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e)
            image[HeaderBlockSize + rng() % (image.size() - HeaderBlockSize)] = static_cast<char>(rng());
        if (rng() % 3 == 0)
            image.resize(rng() % (image.size() + 1));

        // Reset each round so points loaded in an earlier round cannot hide a partial load.
        InitCalibration();
        CalRefPoints = {{0, 350.0f}, {2047, 900.0f}};
        ComputeWaveLengthTable();
        const auto table = WaveLengthTable;
        const TFileResult r = LoadEtaImage(image, "x.eta");
        if (r.IsFailed()) {
            ASSERT_EQ(CalRefPoints.size(), 2u);
            ASSERT_EQ(WaveLengthTable, table);
        } else {
            ASSERT_TRUE(r.IsDone());
            int32_t count;
            // The count sits 4 bytes past the header, after the interpolation type; memcpy reads
            // it without any alignment assumption.
            std::memcpy(&count, image.data() + HeaderBlockSize + 4, 4);
            ASSERT_EQ(CalRefPoints.size(), static_cast<size_t>(count));
            // A loaded image must also give a table with no NaN entry.
            for (float w : WaveLengthTable)
                ASSERT_FALSE(std::isnan(w));
        }
    }
}

TEST_F(CalibrationTest, StartupPrefersTheInstrumentsOwnFile)
{
    // The serial number names the instrument's own file, system/4242.eta.
    GlobalState.SerialNumber = 4242;
    WriteEta("system/default.eta", 0, 2, {0.0f, 300.0f, 2047.0f, 1000.0f});
    // Only default.eta exists yet, so its 300 nm at pixel 0 is used.
    ASSERT_TRUE(LoadStartupCalibration().IsDone());
    EXPECT_FLOAT_EQ(WaveLengthTable[0], 300.0f);

    // Once the own file exists it wins over default.eta.
    WriteEta("system/4242.eta", 0, 2, {0.0f, 350.0f, 2047.0f, 950.0f});
    ASSERT_TRUE(LoadStartupCalibration().IsDone());
    EXPECT_FLOAT_EQ(WaveLengthTable[0], 350.0f);

    // A damaged or degenerate own file is reported, and the default one is used.
    for (const std::vector<float>& bad : {std::vector<float>{0.0f, 350.0f}, std::vector<float>{0.0f, 900.0f, 2047.0f, 350.0f},
                                          std::vector<float>{5.0f, 350.0f, 5.0f, 900.0f}}) {
        // Zeroed so 300 nm at pixel 0 afterwards proves default.eta was loaded again. The bad own
        // files hold one point, a falling wavelength, or two points on pixel 5.
        WaveLengthTable.fill(0.0f);
        WriteEta("system/4242.eta", 0, static_cast<int32_t>(bad.size() / 2), bad);
        const TFileResult r = LoadStartupCalibration();
        EXPECT_TRUE(r.IsFailed());
        EXPECT_NE(r.Message.find("4242.eta"), std::string::npos) << r.Message;
        EXPECT_NE(r.Message.find("\"default.eta\" is used instead"), std::string::npos) << r.Message;
        EXPECT_FLOAT_EQ(WaveLengthTable[0], 300.0f);
    }
    // A count of 9 with one pair: a damaged own file, which also falls back to the default.
    WriteEta("system/4242.eta", 0, 9, {0.0f, 350.0f});
    EXPECT_TRUE(LoadStartupCalibration().IsFailed());
    EXPECT_FLOAT_EQ(WaveLengthTable[0], 300.0f);

    // Both unusable: the message says the scale is not calibrated.
    WriteEta("system/default.eta", 0, 1, {0.0f, 300.0f});
    // Gives the uncalibrated 200 to 1100 nm scale that remains when neither file can be used.
    InitCalibration();
    ComputeWaveLengthTable();
    const TFileResult both = LoadStartupCalibration();
    EXPECT_TRUE(both.IsFailed());
    EXPECT_NE(both.Message.find("default.eta"), std::string::npos) << both.Message;
    EXPECT_NE(both.Message.find("not calibrated (200.00 nm to 1100.00 nm)"), std::string::npos) << both.Message;
    EXPECT_FLOAT_EQ(WaveLengthTable[0], 200.0f);

    fs::remove(Path("system/4242.eta"));
    fs::remove(Path("system/default.eta"));
    WaveLengthTable.fill(0.0f);
    // With neither file present, the result is missing and the table is not written.
    EXPECT_TRUE(LoadStartupCalibration().IsMissing());
    EXPECT_EQ(WaveLengthTable[0], 0.0f);
}

// Another instrument's wavelengths are found as the start-up finds its own,
// without touching the calibration in force; anything but its own file is told.
TEST_F(CalibrationTest, InstrumentWavelengthsAreLookedUpLikeTheStartupAndTold)
{
    CalRefPoints = {{0, 400.0f}, {2047, 800.0f}};
    ASSERT_TRUE(ComputeWaveLengthTable());
    const auto inForce = WaveLengthTable;
    const auto pointsInForce = CalRefPoints;
    const struct {
        const char* Own;      // pixel 0 wavelength of system/4242.eta, or none
        const char* Default;  // of system/default.eta
        float First;
        bool IsOwn;
        const char* Says;
    } cases[] = {
        {"350", "300", 350.0f, true, ""},
        {nullptr, "300", 300.0f, false, "not on this computer. The wavelengths are those of the default"},
        {"bad", "300", 300.0f, false, "4242.eta\" cannot be used"},
        {nullptr, nullptr, 200.0f, false, "uncalibrated scale (200.00 nm to 1100.00 nm)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Says);
        fs::remove(Path("system/4242.eta"));
        fs::remove(Path("system/default.eta"));
        // "bad" writes a count of 1, one point, which the loader refuses.
        if (c.Own)
            WriteEta("system/4242.eta", 0, std::string(c.Own) == "bad" ? 1 : 2,
                     {0.0f, std::strtof(c.Own, nullptr), 2047.0f, 950.0f});
        if (c.Default)
            WriteEta("system/default.eta", 0, 2, {0.0f, std::strtof(c.Default, nullptr), 2047.0f, 1000.0f});
        // Looks up another instrument's table from the files, leaving the calibration in force
        // untouched, as the last two checks confirm.
        const TInstrumentWaveLengths w = InstrumentWaveLengths(4242);
        EXPECT_FLOAT_EQ(w.Table[0], c.First);
        EXPECT_EQ(w.Own, c.IsOwn);
        // The note is empty exactly when the own file supplied the table.
        EXPECT_EQ(w.Note.empty(), c.IsOwn);
        // For the own-file case the expected text is empty, which find matches at position 0.
        EXPECT_NE(w.Note.find(c.Says), std::string::npos) << w.Note;
        EXPECT_EQ(WaveLengthTable, inForce);
        EXPECT_TRUE(SamePoints(CalRefPoints, pointsInForce));
    }
}

TEST_F(CalibrationTest, LuxFactorIsTheFirstNumberOfTheFile)
{
    // The lux file is named after the serial number, system/39025.lux.
    GlobalState.SerialNumber = 39025;
    EXPECT_TRUE(LoadLuxFile().IsMissing());
    EXPECT_EQ(GlobalState.LuxFactor, 0.0);

    WriteText("system/39025.lux", "12.75 lux per count\r\nsecond line\r\n");
    ASSERT_TRUE(LoadLuxFile().IsDone());
    EXPECT_EQ(GlobalState.LuxFactor, 12.75);

    // A leading sign or spaces are accepted, and so is text after whitespace; a negative factor is
    // kept as well.
    const std::pair<const char*, double> good[] = {
        {"+2.5\r\n", 2.5}, {"7\tfrom the light meter\n", 7.0}, {" 0.125", 0.125}, {"-1.5\n", -1.5}};
    for (auto [text, factor] : good) {
        WriteText("system/39025.lux", text);
        ASSERT_TRUE(LoadLuxFile().IsDone()) << text;
        EXPECT_EQ(GlobalState.LuxFactor, factor) << text;
    }

    // A known value, so a refused file shows as this value left unchanged.
    GlobalState.LuxFactor = 12.75;
    // A number cut short by a character it cannot hold is no number.
    for (const char* text : {"", "abc\r\n", "\r\n3.5\r\n", "2,5\r\n", "3x\n", "+-2\n", "inf\n"}) {
        WriteText("system/39025.lux", text);
        const TFileResult r = LoadLuxFile();
        EXPECT_TRUE(r.IsFailed()) << text;
        EXPECT_EQ(GlobalState.LuxFactor, 12.75);
    }
}

// An edit is unsaved until the file the next start loads holds it: the
// instrument's own file, else default.eta, else the uncalibrated scale.
TEST_F(CalibrationTest, EditIsUnsavedUntilTheStartupFileHoldsIt)
{
    GlobalState.SerialNumber = 4242;
    InitCalibration();
    // Nothing saved and no files present: the initial scale is what a start would give.
    EXPECT_FALSE(CalibrationDiffersFromStartup());
    WriteEta("system/default.eta", 0, 2, {0.0f, 300.0f, 2047.0f, 1000.0f});
    // A new default.eta changes what the next start would load, so the calibration in force now
    // differs.
    EXPECT_TRUE(CalibrationDiffersFromStartup());
    ASSERT_TRUE(LoadStartupCalibration().IsDone());
    EXPECT_FALSE(CalibrationDiffersFromStartup());

    AddCalRefPoint(1000, 600.0f);
    EXPECT_TRUE(CalibrationDiffersFromStartup());
    // Saving to the own file, which the next start prefers, makes the two agree again.
    ASSERT_TRUE(SaveEtaFile(Path("system/4242.eta")).IsDone());
    EXPECT_FALSE(CalibrationDiffersFromStartup());
    // The interpolation type counts too: changing it alone differs from the saved file.
    CalInterType = CalInterSpline;
    EXPECT_TRUE(CalibrationDiffersFromStartup());
}

}  // namespace
