// vesk-cli on good and bad files: what it says, what it writes, its exit
// status.
#include <algorithm>
#include <cstdio>
#include <string>

#include "files/CfaFile.h"
#include "files/XlsxExport.h"
#include "files_support.h"
#include "test_platform.h"

namespace files_test {
namespace {

using TRun = test_platform::TCommandRun;  // stdout and stderr in Output

// Cli runs vesk-cli from the folder named by VESK_RUNTIME_DIR, or from the working folder when
// that variable is unset. The "2>&1" merges stderr into stdout, so Output holds error messages and
// usage lines as well as normal output.
TRun Cli(const std::string& args)
{
    const char* runtime = std::getenv("VESK_RUNTIME_DIR");
    return test_platform::RunCommand(std::string(runtime ? runtime : ".") + "/vesk-cli " + args + " 2>&1");
}

#ifdef _WIN32
// Q quotes a path for the shell: double quotes on Windows, single quotes elsewhere. A path holding
// spaces then reaches vesk-cli as one argument.
std::string Q(const std::string& s) { return "\"" + s + "\""; }
#else
std::string Q(const std::string& s) { return "'" + s + "'"; }
#endif

class VeskCli : public FilesTest {
protected:
    // A spectrum file whose current curve is 2, with curve 3 shown too.
    std::string MakeSpd()
    {
        // Curve q gets q*10 plus 0.001 per pixel. At pixel 0, curve 2 reads 20, curve 1 (listed as
        // "Main curve") reads 10 and curve 3 reads 30, which is the row the CSV check looks for.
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
    // The current curve is listed first among the shown curves, then the main curve, then curve 3.
    // The CSV columns below follow the same order.
    EXPECT_NE(info.Output.find(": Spectrum\n"), std::string::npos) << info.Output;
    EXPECT_NE(info.Output.find("Current curve: Curve 2\n"), std::string::npos) << info.Output;
    EXPECT_NE(info.Output.find("Curves shown: Curve 2, Main curve, Curve 3\n"), std::string::npos) << info.Output;

    const TRun csv = Cli("export " + Q(spd) + " " + Q(Path("s.csv")));
    EXPECT_EQ(csv.Status, 0) << csv.Output;
    const auto bytes = ReadBytes(Path("s.csv"));
    const std::string text(bytes.begin(), bytes.end());
    // Only the header line is compared here, up to and including its first newline; rows end in
    // CRLF.
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "Wavelength (nm),Curve 2 (%),Main curve (%),Curve 3 (%)\r\n");
    // One header line plus one row per pixel gives PixelCount + 1 newlines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), PixelCount + 1);
    // At pixel 0 the i*0.001 term is zero, so the values come out as plain 20, 10 and 30.
    EXPECT_NE(text.find(",20,10,30\r\n"), std::string::npos);

    const TRun rw3 = Cli("export " + Q(spd) + " " + Q(Path("s.RW3")));
    EXPECT_EQ(rw3.Status, 0) << rw3.Output;
    // The RW3 export is only checked for being written with more than 30 bytes; its content is not
    // read.
    EXPECT_EQ(ReadBytes(Path("s.RW3")).size() > 30, true);
    const TRun syn = Cli("export --synchronie " + Q(spd) + " " + Q(Path("syn.txt")));
    EXPECT_EQ(syn.Status, 0) << syn.Output;
    const auto s = ReadBytes(Path("syn.txt"));
    // The Synchronie file starts with a single-byte é (0xE9). That makes its first 16 bytes "Donn"
    // (4) + é (1) + "es VESK" (7) + CRLF (2) + "Wa" (2).
    EXPECT_EQ(std::string(s.begin(), s.begin() + 16), "Donn\xE9" "es VESK\r\nWa");

    // Beer-Lambert points to a workbook; ".xls" is written as ".xlsx".
    TCfaCalibration cal;
    cal.Points = {{0.2f, 1.0e-3f}, {0.4f, 2.0e-3f}};
    ASSERT_TRUE(SaveCfaFile(Path("c.cfa"), cal).IsDone());
    const TRun cfaInfo = Cli("info " + Q(Path("c.cfa")));
    EXPECT_EQ(cfaInfo.Status, 0);
    EXPECT_NE(cfaInfo.Output.find("Points: 2\n"), std::string::npos) << cfaInfo.Output;
    const TRun xls = Cli("export " + Q(Path("c.cfa")) + " " + Q(Path("c.xls")));
    // Whether the build has xlsx support decides the result: status 0 and c.xlsx written, or
    // status 1 and no workbook. In both cases no c.xls appears.
    EXPECT_EQ(xls.Status, XlsxAvailable() ? 0 : 1) << xls.Output;
    EXPECT_EQ(fs::exists(Path("c.xlsx")), XlsxAvailable());
    EXPECT_FALSE(fs::exists(Path("c.xls")));
}

// A spectrum is exported on the wavelengths its file keeps; a time file,
// which keeps none, on the calibration of the instrument that made it.
TEST_F(VeskCli, ExportsOnTheWavelengthsOfTheFile)
{
    // firstX reads the first field of the line after the header, which is the wavelength of pixel
    // 0.
    auto firstX = [](const std::vector<uint8_t>& csv) {
        const std::string text(csv.begin(), csv.end());
        const size_t row = text.find('\n') + 1;
        return std::stod(text.substr(row, text.find(',', row) - row));
    };
    // With 500 + 0.05*i nm, pixel 0 is at 500 nm. The "602.35" that info reports is 500 +
    // 0.05*2047, the last pixel when PixelCount is 2048.
    for (int i = 0; i < PixelCount; ++i)
        WaveLengthTable[size_t(i)] = 500.0f + 0.05f * float(i);
    const std::string spd = MakeSpd();
    const TRun spdCsv = Cli("export " + Q(spd) + " " + Q(Path("s.csv")));
    ASSERT_EQ(spdCsv.Status, 0) << spdCsv.Output;
    EXPECT_DOUBLE_EQ(firstX(ReadBytes(Path("s.csv"))), 500.0);
    EXPECT_NE(Cli("info " + Q(spd)).Output.find("Wavelengths: 500.00 ... 602.35 nm"), std::string::npos);

    // The command line finds 12694.eta among its data files (the simulated
    // instrument's calibration, which starts at 340 nm).
    GlobalState.SerialNumber = 12694;
    // The time file stores the serial number, so the export takes the calibration of instrument
    // 12694 rather than the table set above.
    GlobalState.NbSpectra = 2;
    TTimeFileView tv;
    ASSERT_TRUE(ReadWriteSpt(Path("t.spt"), tv, true, Host).IsDone());
    const TRun sptCsv = Cli("export " + Q(Path("t.spt")) + " " + Q(Path("t.csv")));
    ASSERT_EQ(sptCsv.Status, 0) << sptCsv.Output;
    // A tolerance of 0.01 is used because that calibration only starts near 340 nm, not exactly on
    // it.
    EXPECT_NEAR(firstX(ReadBytes(Path("t.csv"))), 340.0, 0.01);
}

TEST_F(VeskCli, VersionIsTheOneOfTheBuild)
{
    const TRun r = Cli("--version");
    EXPECT_EQ(r.Status, 0);
    // The whole output must be this one line: no extra text and no stderr noise.
    EXPECT_EQ(r.Output, std::string("vesk-cli ") + ProgramVersion() + "\n");
    // The version must also appear in the header text written into files.
    EXPECT_NE(HeaderText(MakeHeaderBlock(), 3).find(ProgramVersion()), std::string::npos) << "release text of the files";
}

TEST_F(VeskCli, BadFilesAndNamesGiveAMessageAndANonZeroStatus)
{
    const std::string spd = MakeSpd();
    auto broken = ReadBytes(spd);
    // Cutting the spectrum file to 5000 bytes makes a file that ends early; the message must name
    // that file.
    broken.resize(5000);
    WriteBytes(Path("broken.spd"), broken);
    WriteBytes(Path("s.txt"), {'1', '2'});
    TCfaCalibration cal;
    ASSERT_TRUE(SaveCfaFile(Path("c.cfa"), cal).IsDone());
    // Status 1 stands for a file or name that is refused; status 2 for a command line that does
    // not parse (a missing argument or an unknown command), which also prints the usage.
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
    // Refused exports must leave no output file behind.
    EXPECT_FALSE(fs::exists(Path("out.doc")));
    EXPECT_FALSE(fs::exists(Path("out.emi")));
}

}  // namespace
}  // namespace files_test
