// Files the readers must refuse without touching the program's state, and
// writers that must not damage the file they replace.
#include <cmath>
#include <csignal>
#include <functional>

#include "files/CfaFile.h"
#include "files/FileImage.h"
#include "global/AtomicFile.h"
#include "files_support.h"

#ifndef _WIN32
#include <sys/resource.h>
#endif

using namespace files_test;

namespace {

// Picks the reader a case runs. Ref goes through LoadRefFile, but its good file is written by the
// .spd writer because the reference loader reads that layout.
enum class TReader { Spd, Spdu, Spt, Cfa, Ref };

// The Name of each case also becomes the gtest instance name, so names must be unique identifiers;
// Spoil turns valid bytes into the bad file.
struct RejectCase {
    const char* Name;
    TReader Reader;
    // Makes the bad file from a good one of that kind.
    std::function<void(std::vector<uint8_t>&)> Spoil;
    const char* Why;  // part of the expected message
};

// Parameterised on RejectCase. Each instance builds a valid file of one kind, spoils it, and
// checks that the read fails without side effects.
class FilesReject : public FilesTest, public ::testing::WithParamInterface<RejectCase> {
protected:
    // Writes a valid file of the kind reader r expects and returns its bytes. The state is known:
    // spectra filled with 4.0 and three spectra.
    std::vector<uint8_t> GoodFile(TReader r, const std::string& file)
    {
        FillSpectrumState(4.0f);
        // Three spectra set how many frames the .spt writer stores, so offsets such as
        // SptAfterFrames3 and the SptShortTail length assume exactly three frames.
        GlobalState.NbSpectra = 3;
        TTimeFileView tv;
        // Two calibration points, so the point count of 3 that CfaCountBeyondFile writes at 2060
        // exceeds what the file holds.
        TCfaCalibration cal{0, {{0.2f, 1e-3f}, {0.4f, 2e-3f}}};
        switch (r) {
        case TReader::Spd:
        case TReader::Ref:
            // EXPECT rather than ASSERT, so a failed write only marks the test failed and the
            // bytes still read back are spoiled anyway.
            EXPECT_TRUE(ReadWriteSpd(file, *View, true, Host).IsDone());
            break;
        case TReader::Spdu:
            EXPECT_TRUE(ReadWriteSpdu(file, *View, true, Host).IsDone());
            break;
        case TReader::Spt:
            EXPECT_TRUE(ReadWriteSpt(file, tv, true, Host).IsDone());
            break;
        case TReader::Cfa:
            EXPECT_TRUE(SaveCfaFile(file, cal).IsDone());
            break;
        }
        return ReadBytes(file);
    }
};

// For each case: spoil the bytes, write them back, set a state that differs from the file's, run
// the reader, then require a failure that names the file and the reason and changes nothing.
TEST_P(FilesReject, RefusedFileLeavesTheStateAsItWas)
{
    const RejectCase& c = GetParam();
    const std::string file = Path("bad.bin");
    auto bytes = GoodFile(c.Reader, file);
    // Spoil works on the bytes in memory; WriteBytes then replaces the good file with the spoiled
    // copy under the same name.
    c.Spoil(bytes);
    WriteBytes(file, bytes);

    // A state unlike the file's, with settings that a partial read would overwrite.
    FillSpectrumState(-9.0f);
    // AppendCurve is switched on only for the Spd cases whose names contain "Append", so the
    // truncation and curve-number faults are also checked on the append path of the same reader.
    GlobalState.AppendCurve = c.Reader == TReader::Spd && std::string(c.Name).find("Append") != std::string::npos;
    GlobalState.NbSpectra = 17;
    GlobalState.WorkWavelength = 612.0;
    SlotValid[2] = 0;
    GlobalState.SerialNumber = 555;  // other instrument: a partial read would clear SlotValid
    if (c.Reader == TReader::Ref)
        GlobalState.SerialNumber = 100;
    // Taken after every setting is in place; ExpectSameState compares it with a snapshot taken
    // after the failed read.
    const auto before = TSnapshot::Take();
    // Copied by value so the X, Y and colour of every curve slot can be compared after the read.
    const TSpectrumFileView viewBefore = *View;
    // Local read targets hold values that a successful read would change: cursor X 123.0, and a
    // calibration of type 1 with one point.
    TTimeFileView tv;
    tv.CursorXPosition = 123.0;
    TCfaCalibration cal{1, {{1.0f, 2.0f}}};

    TFileResult r;
    switch (c.Reader) {
    case TReader::Spd:
        r = ReadWriteSpd(file, *View, false, Host);
        break;
    case TReader::Spdu:
        r = ReadWriteSpdu(file, *View, false, Host);
        break;
    case TReader::Spt:
        r = ReadWriteSpt(file, tv, false, Host);
        break;
    case TReader::Cfa:
        r = LoadCfaFile(file, cal);
        break;
    case TReader::Ref:
        r = LoadRefFile(file, Host).Result;
        break;
    }
    // ASSERT stops the case if the read succeeded, since the checks on an unchanged state would
    // then mean nothing.
    ASSERT_TRUE(r.IsFailed());
    // The message must contain both the file path and the case's Why text; it is streamed out on
    // failure to show what was reported instead.
    EXPECT_NE(r.Message.find(file), std::string::npos) << r.Message;
    EXPECT_NE(r.Message.find(c.Why), std::string::npos) << r.Message;
    ExpectSameState(before, TSnapshot::Take());
    for (int q = 0; q < CurveSlotCount; ++q) {
        EXPECT_EQ(View->Curves[q].Y, viewBefore.Curves[q].Y);
        EXPECT_EQ(View->Curves[q].X, viewBefore.Curves[q].X);
        EXPECT_EQ(View->Curves[q].Color, viewBefore.Curves[q].Color);
    }
    EXPECT_EQ(tv.CursorXPosition, 123.0);
    EXPECT_EQ(cal.InterType, 1);
    EXPECT_EQ(cal.Points.size(), 1u);
    // No reader reached any load notice on Host, and no curve asked for X values, so the refusal
    // comes before every callback.
    EXPECT_EQ(Host.SpectrumLoads + Host.OneCurveLoads + Host.TimeLoads, 0);
    EXPECT_TRUE(Host.XValueCurves.empty());
    // The refusal travels only in the returned result; nothing is pushed to Host.Errors.
    EXPECT_TRUE(Host.Errors.empty());
}

// Spoil that resizes the bytes to n. Cut(0) gives an empty file; a value of n below the good size
// truncates the file there.
auto Cut(size_t n)
{
    return [n](std::vector<uint8_t>& b) { b.resize(n); };
}
// Spoil that overwrites four bytes at offset `at` with v through PutI32. Dbl and Flt do the same
// for eight-byte doubles and four-byte floats.
auto Int(size_t at, int32_t v)
{
    return [at, v](std::vector<uint8_t>& b) { PutI32(b, at, v); };
}
auto Dbl(size_t at, double v)
{
    return [at, v](std::vector<uint8_t>& b) { PutF64(b, at, v); };
}
auto Flt(size_t at, float v)
{
    return [at, v](std::vector<uint8_t>& b) { PutF32(b, at, v); };
}
// Spoil that rewrites both header version texts through SetVersions. An empty or non-numeric text
// must make the reader refuse the file.
auto Versions(const char* v1, const char* v2)
{
    return [v1, v2](std::vector<uint8_t>& b) { SetVersions(b, v1, v2); };
}

// For example, 2048 + 4 + 4 + 8 + 8 = 2072.
constexpr size_t SptFrames = 2048 + 4 + 4 + 8 + 8;  // offset of the first spectrum
constexpr size_t SptAfterFrames3 = SptFrames + 3 * RawFrameBytes;
// std::nan("") gives a quiet NaN. The float cases narrow it with float(NaN), which stays NaN.
const double NaN = std::nan("");

// The last lambda turns each case's Name into its test name. SptTooManySpectra (401) is refused as
// a count, whereas SptMoreSpectraThanHeld (400) passes the count check but finds only three frames
// in the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilesReject,
    ::testing::Values(
        RejectCase{"SpdEmpty", TReader::Spd, Cut(0), "too short"},
        RejectCase{"SpdHeaderOnly", TReader::Spd, Cut(2048), "too short"},
        RejectCase{"SpdInsideFrames", TReader::Spd, Cut(20000), "raw frames"},
        RejectCase{"SpdLastByteMissing", TReader::Spd, Cut(SpdFileSize - 1), "too short"},
        RejectCase{"SpdAppendLastByteMissing", TReader::Spd, Cut(SpdFileSize - 1), "too short"},
        RejectCase{"SpdCurveZero", TReader::Spd, Int(10244, 0), "current curve number 0"},
        RejectCase{"SpdCurveFive", TReader::Spd, Int(10244, 5), "current curve number 5"},
        RejectCase{"SpdAppendCurveFive", TReader::Spd, Int(10244, 5), "current curve number 5"},
        RejectCase{"SpdNaNWavelength", TReader::Spd, Flt(2052 + 40, float(NaN)), "wavelength table"},
        RejectCase{"SpdNaNIntegrationTime", TReader::Spd, Dbl(108568, NaN), "integration time"},
        RejectCase{"SpdFilterLevel", TReader::Spd, Int(116781, 9), "filter level 9"},
        RejectCase{"SpdAveraging", TReader::Spd, Int(116777, 0), "averaging count 0"},
        RejectCase{"SpdThickness", TReader::Spd, Int(116913 + 4, -3), "curve thickness -3"},
        RejectCase{"SpdNoVersion", TReader::Spd, Versions("x", "2.5"), "version"},
        RejectCase{"SpdNoTableVersion", TReader::Spd, Versions("2.5", ""), "version"},
        RejectCase{"SpduShort", TReader::Spdu, Cut(SpduFileSize - 8), "too short"},
        RejectCase{"SpduNaNWavelength", TReader::Spdu, Dbl(10244 + 16 * 7, NaN), "wavelength of a point"},
        RejectCase{"SptNoSpectra", TReader::Spt, Int(2052, 0), "number of spectra 0"},
        RejectCase{"SptTooManySpectra", TReader::Spt, Int(2052, 401), "number of spectra 401"},
        RejectCase{"SptMoreSpectraThanHeld", TReader::Spt, Int(2052, 400), "too short to hold them"},
        RejectCase{"SptShortTail", TReader::Spt, Cut(SptFixedBytes + 3 * RawFrameBytes - 1), "too short"},
        RejectCase{"SptNaNCursor", TReader::Spt, Dbl(SptFixedBytes + 3 * RawFrameBytes - 16, NaN),
                   "cursor position"},
        RejectCase{"SptNaNSpectrum", TReader::Spt, Flt(SptFrames + 100, float(NaN)), "spectra"},
        RejectCase{"SptIntegrationTimeZero", TReader::Spt, Dbl(SptAfterFrames3, 0.0), "integration time"},
        RejectCase{"CfaShortHeader", TReader::Cfa, Cut(1000), "too short"},
        RejectCase{"CfaNegativeCount", TReader::Cfa, Int(2060, -1), "negative"},
        RejectCase{"CfaCountBeyondFile", TReader::Cfa, Int(2060, 3), "holds fewer"},
        RejectCase{"CfaHugeCount", TReader::Cfa, Int(2060, 0x7fffffff), "holds fewer"},
        RejectCase{"CfaNaNWavelength", TReader::Cfa, Dbl(2052, NaN), "working wavelength"},
        RejectCase{"RefShort", TReader::Ref, Cut(108570), "integration time"},
        RejectCase{"RefNoVersion", TReader::Ref, Versions("", "2.5"), "version"}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- writers ----------------------------------------------------------------------

class FilesWrite : public FilesTest {
protected:
    // Scans only the top level of Dir, and reports true if any entry has a name IsTempFileName
    // recognises, that is, a writer's leftover temporary file.
    bool TempFileLeft() const
    {
        for (const auto& e : fs::directory_iterator(Dir))
            if (IsTempFileName(e.path().filename().string()))
                return true;
        return false;
    }
};

TEST_F(FilesWrite, FailedWriteLeavesTheOldFileIntact)
{
    FillSpectrumState(1.0f);
    const std::string file = Path("keep.spd");
    // The first write, with state 1.0, gives the reference bytes; the state then changes to 2.0 so
    // that any later completed write would differ from old.
    ASSERT_TRUE(ReadWriteSpd(file, *View, true, Host).IsDone());
    const auto old = ReadBytes(file);
    FillSpectrumState(2.0f);

    // The disk fills up half-way through (a file size limit stands in for a
    // full disk): the old file stays and nothing is left behind. Windows has
    // no such limit to set.
#ifndef _WIN32
    {
        // The current limit and the SIGXFSZ handler are saved so both can be put back. Ignoring
        // SIGXFSZ makes an over-limit write return an error instead of ending the process.
        struct rlimit saved;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        // 50000 bytes cuts the write off part-way, since the spectrum file has fields past offset
        // 116000.
        small.rlim_cur = 50000;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const TFileResult r = ReadWriteSpd(file, *View, true, Host);
        // Limit and handler are restored before any ASSERT, so a failing assertion cannot leave
        // the rest of the run under the small limit.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        ASSERT_TRUE(r.IsFailed());
        EXPECT_NE(r.Message.find(file), std::string::npos);
        // Byte-for-byte equal to the first write: the failed write must not have replaced or
        // shortened the old file.
        EXPECT_EQ(ReadBytes(file), old);
        EXPECT_FALSE(TempFileLeft());
    }
#endif

    // The target cannot be replaced (it is a folder): nothing is left behind.
    const std::string folder = Path("folder.spd");
    // A non-empty folder under the target name, so replacing it with the written file has to fail.
    fs::create_directories(fs::path(folder) / "inside");
    EXPECT_TRUE(ReadWriteSpd(folder, *View, true, Host).IsFailed());
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(TempFileLeft());

    // A folder that does not exist.
    TTimeFileView tv;
    // The parent folder "none" does not exist, so both writers fail before anything is written.
    EXPECT_TRUE(ReadWriteSpt(Path("none/x.spt"), tv, true, Host).IsFailed());
    EXPECT_TRUE(SaveCfaFile(Path("none/x.cfa"), {}).IsFailed());
}

TEST_F(FilesWrite, WriterReplacesAnExistingFileCompletely)
{
    const std::string file = Path("x.spdu");
    // An old file of 100000 bytes of 0xAB. The new file must be exactly SpduFileSize, so no tail
    // of the longer old content survives.
    WriteBytes(file, std::vector<uint8_t>(100000, 0xAB));
    ASSERT_TRUE(ReadWriteSpdu(file, *View, true, Host).IsDone());
    EXPECT_EQ(ReadBytes(file).size(), SpduFileSize);
    EXPECT_FALSE(TempFileLeft());
}

// A file that is not there must come back as IsMissing, not IsFailed, from the four ordinary
// readers, and the program state must not change.
TEST_F(FilesWrite, MissingFilesAreReportedAsMissingAndChangeNothing)
{
    const auto before = TSnapshot::Take();
    TTimeFileView tv;
    TCfaCalibration cal;
    EXPECT_TRUE(ReadWriteSpd(Path("no.spd"), *View, false, Host).IsMissing());
    EXPECT_TRUE(ReadWriteSpdu(Path("no.spdu"), *View, false, Host).IsMissing());
    EXPECT_TRUE(ReadWriteSpt(Path("no.spt"), tv, false, Host).IsMissing());
    EXPECT_TRUE(LoadCfaFile(Path("no.cfa"), cal).IsMissing());
    // The reference loader is the exception: it reports a missing file as a plain failure.
    EXPECT_TRUE(LoadRefFile(Path("no.spd"), Host).Result.IsFailed());
    ExpectSameState(before, TSnapshot::Take());
}

}  // namespace
