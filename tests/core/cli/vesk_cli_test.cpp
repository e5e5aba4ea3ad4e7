// vesk-cli on good and bad files: what it says, what it writes, its exit
// status.
#include <algorithm>
#include <cstdio>
#include <string>

#include <sys/wait.h>

#include "shell_run.h"
#include "files/CfaFile.h"
#include "files/Exports.h"
#include "files_support.h"

namespace files_test {
namespace {

using TRun = TShellRun;  // stdout and stderr

std::string RuntimeCli()
{
    const char* runtime = std::getenv("VESK_RUNTIME_DIR");
    return std::string(runtime ? runtime : ".") + "/vesk-cli";
}

// program: a copy of vesk-cli elsewhere finds its per-instrument files there.
TRun Cli(const std::string& args, const std::string& program = RuntimeCli())
{
    const std::string cmd = "'" + program + "' " + args + " 2>&1";
    return RunShell(cmd);
}

std::string Q(const std::string& s) { return "'" + s + "'"; }

class VeskCli : public FilesTest {
protected:
    // A spectrum file whose current curve is 2, with curve 3 shown too.
    std::string MakeSpd()
    {
        GlobalState.ActiveCurve = 2;
        for (int q = 1; q <= 4; ++q)
            for (int i = 0; i < PixelCount; ++i)
                View->Curves[size_t(q)].Y[size_t(i)] = q * 10.0 + i * 0.001;
        View->Curves[3].Shown = true;
        const std::string file = Path("s.spd");
        EXPECT_TRUE(ReadWriteSpd(file, *View, true, Host).IsDone());
        return file;
    }
};

TEST_F(VeskCli, TellsWhatAFileHoldsAndExportsIt)
{
    const std::string spd = MakeSpd();
    const TRun info = Cli("info " + Q(spd));
    EXPECT_EQ(info.Status, 0) << info.Output;
    EXPECT_NE(info.Output.find(": Spectrum\n"), std::string::npos) << info.Output;
    EXPECT_NE(info.Output.find("Current curve: Curve 2\n"), std::string::npos) << info.Output;
    EXPECT_NE(info.Output.find("Curves shown: Curve 2, Main curve, Curve 3\n"), std::string::npos) << info.Output;

    const TRun csv = Cli("export " + Q(spd) + " " + Q(Path("s.csv")));
    EXPECT_EQ(csv.Status, 0) << csv.Output;
    const auto bytes = ReadBytes(Path("s.csv"));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "Wavelength (nm),Curve 2 (%),Main curve (%),Curve 3 (%)\r\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), PixelCount + 1);
    EXPECT_NE(text.find(",20,10,30\r\n"), std::string::npos);

    const TRun rw3 = Cli("export " + Q(spd) + " " + Q(Path("s.RW3")));
    EXPECT_EQ(rw3.Status, 0) << rw3.Output;
    EXPECT_EQ(ReadBytes(Path("s.RW3")).size() > 30, true);
    const TRun syn = Cli("export --synchronie " + Q(spd) + " " + Q(Path("syn.txt")));
    EXPECT_EQ(syn.Status, 0) << syn.Output;
    const auto s = ReadBytes(Path("syn.txt"));
    EXPECT_EQ(std::string(s.begin(), s.begin() + 16), "Donn\xE9" "es VESK\r\nWa");

    // Beer-Lambert points to a workbook; ".xls" is written as ".xlsx".
    TCfaCalibration cal;
    cal.Points = {{0.2f, 1.0e-3f}, {0.4f, 2.0e-3f}};
    ASSERT_TRUE(SaveCfaFile(Path("c.cfa"), cal).IsDone());
    const TRun cfaInfo = Cli("info " + Q(Path("c.cfa")));
    EXPECT_EQ(cfaInfo.Status, 0);
    EXPECT_NE(cfaInfo.Output.find("Points: 2\n"), std::string::npos) << cfaInfo.Output;
    const TRun xls = Cli("export " + Q(Path("c.cfa")) + " " + Q(Path("c.xls")));
    EXPECT_EQ(xls.Status, 0) << xls.Output;
    EXPECT_TRUE(fs::exists(Path("c.xlsx")));
    EXPECT_FALSE(fs::exists(Path("c.xls")));
}

TEST_F(VeskCli, BadFilesAndNamesGiveAMessageAndANonZeroStatus)
{
    const std::string spd = MakeSpd();
    auto broken = ReadBytes(spd);
    broken.resize(5000);
    WriteBytes(Path("broken.spd"), broken);
    WriteBytes(Path("s.txt"), {'1', '2'});
    TCfaCalibration cal;
    ASSERT_TRUE(SaveCfaFile(Path("c.cfa"), cal).IsDone());
    const struct {
        std::string Args;
        int Status;
        std::string Says;
    } cases[] = {
        {"info " + Q(Path("none.spd")), 1, "does not exist"},
        {"info " + Q(Path("broken.spd")), 1, "broken.spd"},
        {"info " + Q(Path("s.txt")), 1, "must end in .spd"},
        {"export " + Q(spd) + " " + Q(Path("out.doc")), 1, "names no export format"},
        {"export " + Q(spd) + " " + Q(Path("out.bmp")), 1, "VeskHR"},
        {"export " + Q(Path("c.cfa")) + " " + Q(Path("out.emi")), 1, "IRC"},
        {"export " + Q(spd) + " " + Q(Path("missing/out.txt")), 1, "cannot be written"},
        {"export " + Q(spd), 2, "usage"},
        {"frobnicate", 2, "usage"},
    };
    for (const auto& c : cases) {
        const TRun r = Cli(c.Args);
        EXPECT_EQ(r.Status, c.Status) << c.Args << "\n" << r.Output;
        EXPECT_NE(r.Output.find(c.Says), std::string::npos) << c.Args << "\n" << r.Output;
    }
    EXPECT_FALSE(fs::exists(Path("out.doc")));
    EXPECT_FALSE(fs::exists(Path("out.emi")));
}

// The column of X values of a CSV export.
std::vector<double> CsvX(const std::string& file)
{
    const auto bytes = ReadBytes(file);
    const std::string text(bytes.begin(), bytes.end());
    std::vector<double> x;
    for (size_t at = text.find('\n') + 1; at < text.size(); at = text.find('\n', at) + 1)
        x.push_back(std::strtod(text.c_str() + at, nullptr));
    return x;
}

// The wavelengths the command line gives are those the file was measured
// with: a spectrum file's own table or points, and for a time file the
// calibration of the instrument it names, found as the program finds it at
// start; when that calibration is not here, the user is told.
TEST_F(VeskCli, WavelengthsAreThoseTheFileWasMeasuredWith)
{
    // A copy of the command line with its own per-instrument folder (the
    // fixture's), so that the instrument's calibration can come and go.
    const std::string cli = Path("vesk-cli");
    fs::copy_file(RuntimeCli(), cli);

    // Instrument 12694, calibrated 340 ... 920 nm with a bend.
    GlobalState.SerialNumber = 12694;
    CalInterType = CalInterSpline;
    CalRefPoints = {{0, 340.0f}, {900, 610.5f}, {2047, 920.0f}};
    ASSERT_TRUE(ComputeWaveLengthTable());
    const auto measured = WaveLengthTable;
    ASSERT_TRUE(SaveEtaFile(InstrumentCalibrationFile(12694)).IsDone());
    FillSpectrumState(1.0f);
    GlobalState.NbSpectra = 3;
    for (int k = 0; k < 3; ++k)
        TimeFrames[size_t(k)].fill(1000.0f + k);
    TTimeFileView tv;
    ASSERT_TRUE(ReadWriteSpd(Path("s.spd"), *View, true, Host).IsDone());
    ASSERT_TRUE(ReadWriteSpdu(Path("s.spdu"), *View, true, Host).IsDone());
    ASSERT_TRUE(ReadWriteSpt(Path("s.spt"), tv, true, Host).IsDone());

    // This computer's calibration is another one: the files must not take it.
    CalInterType = CalInterLinear;
    CalRefPoints = {{0, 200.0f}, {2047, 1100.0f}};
    ASSERT_TRUE(ComputeWaveLengthTable());

    for (const char* file : {"s.spd", "s.spdu", "s.spt"}) {
        SCOPED_TRACE(file);
        const std::string csv = Path(std::string(file) + ".csv");
        const TRun r = Cli("export " + Q(Path(file)) + " " + Q(csv), cli);
        ASSERT_EQ(r.Status, 0) << r.Output;
        const std::vector<double> x = CsvX(csv);
        ASSERT_EQ(x.size(), size_t(PixelCount));
        for (int i = 0; i < PixelCount; ++i)
            ASSERT_EQ(x[size_t(i)], double(measured[size_t(i)])) << "pixel " << i;
        EXPECT_EQ(r.Output.find("note"), std::string::npos) << r.Output;
        const TRun info = Cli("info " + Q(Path(file)), cli);
        EXPECT_NE(info.Output.find("Wavelengths: 340.00 ... 920.00 nm"), std::string::npos) << info.Output;
    }

    // Without the instrument's calibration the time file's wavelengths are
    // not known here: the export still runs, and says so.
    fs::remove(InstrumentCalibrationFile(12694));
    const TRun r = Cli("export " + Q(Path("s.spt")) + " " + Q(Path("t.csv")), cli);
    EXPECT_EQ(r.Status, 0) << r.Output;
    EXPECT_NE(r.Output.find("calibration of instrument 12694"), std::string::npos) << r.Output;
    EXPECT_NE(r.Output.find("not on this computer"), std::string::npos) << r.Output;
    const TRun info = Cli("info " + Q(Path("s.spt")), cli);
    EXPECT_NE(info.Output.find("Note: The calibration of instrument 12694"), std::string::npos) << info.Output;
    EXPECT_NE(info.Output.find("Wavelengths: 200.00 ... 1100.00 nm"), std::string::npos) << info.Output;
}

// A spectrum the instrument never delivered is an empty column, told by a
// note, never a column of zeros.
TEST_F(VeskCli, MissingSpectraOfASeriesAreEmptyCells)
{
    GlobalState.NbSpectra = 3;
    for (int k = 0; k < 3; ++k)
        TimeFrames[size_t(k)].fill(2048.0f);
    TimeFrames[1].fill(0.0f);  // what the series keeps of a spectrum not delivered
    TTimeFileView tv;
    ASSERT_TRUE(ReadWriteSpt(Path("gap.spt"), tv, true, Host).IsDone());
    const TRun r = Cli("export " + Q(Path("gap.spt")) + " " + Q(Path("gap.csv")));
    ASSERT_EQ(r.Status, 0) << r.Output;
    EXPECT_NE(r.Output.find("2048 values of spectra that were never measured"), std::string::npos) << r.Output;
    EXPECT_NE(r.Output.find("left as empty cells"), std::string::npos) << r.Output;
    const auto bytes = ReadBytes(Path("gap.csv"));
    const std::string text(bytes.begin(), bytes.end());
    const size_t row = text.find('\n') + 1;
    const std::string first = text.substr(row, text.find('\r', row) - row);
    EXPECT_EQ(first.substr(first.find(',')), ",50,,50") << first;
    const TRun info = Cli("info " + Q(Path("gap.spt")));
    EXPECT_NE(info.Output.find("Spectra: 3, one every"), std::string::npos) << info.Output;
    EXPECT_NE(info.Output.find("1 of them never measured"), std::string::npos) << info.Output;
}

// A series goes to CSV or a workbook, one column per spectrum; a format of one
// curve per file is refused, saying which formats take it, and nothing is written.
TEST_F(VeskCli, ASeriesExportsToCsvOrAWorkbook)
{
    GlobalState.NbSpectra = 3;
    for (int k = 0; k < 3; ++k)
        TimeFrames[size_t(k)].fill(1000.0f + 500.0f * k);
    TTimeFileView tv;
    ASSERT_TRUE(ReadWriteSpt(Path("k.spt"), tv, true, Host).IsDone());
    const struct {
        const char* Out;
        int Status;
        const char* Said;
    } cases[] = {{"k.xlsx", 0, ""}, {"k.xls", 0, "Written as"}, {"k.csv", 0, ""},
                 {"k.txt", 1, "a time acquisition exports to CSV or to a workbook (.xlsx)"},
                 {"k.rw3", 1, "a time acquisition exports to CSV or to a workbook (.xlsx)"}};
    for (const auto& c : cases) {
        const TRun r = Cli("export " + Q(Path("k.spt")) + " " + Q(Path(c.Out)));
        EXPECT_EQ(r.Status, c.Status) << c.Out << ": " << r.Output;
        EXPECT_NE(r.Output.find(c.Said), std::string::npos) << c.Out << ": " << r.Output;
        EXPECT_EQ(fs::exists(Path(c.Out)), c.Status == 0 && std::string(c.Out) != "k.xls") << c.Out;
    }
    EXPECT_TRUE(fs::exists(Path("k.xlsx")));
}

}  // namespace
}  // namespace files_test
