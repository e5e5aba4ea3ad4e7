// Export writers: exact bytes of each text format, the choice of writer by
// name and kind, the wavelength window, the whole-file write, and the .xlsx
// as an independent reader sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "files/ExportWriter.h"
#include "files/Exports.h"
#include "files/JcampExport.h"
#include "files/Windows1252.h"
#include "files/XlsxExport.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ExportFiles : ::testing::Test {
    fs::path Dir;
    void SetUp() override
    {
        Dir = fs::temp_directory_path() / ("vesk_exports_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Dir);
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }
};

// Four points of a spectrum with the first and last outside 350 ... 900 nm.
TExportSeries Spectrum()
{
    return GraphSeries("Wavelength", "nm", "%", {340.0, 412.34, 899.996, 905.0},
                       {1.5, 45.1234567, 2.0, 3.0});
}

}  // namespace

TEST(Windows1252, EncodesTheWesternCodePage)
{
    struct {
        const char* Utf8;
        std::string Bytes;
    } cases[] = {
        {"£2 NOM VAR", "\xA3" "2 NOM VAR"},
        {"Données", "Donn\xE9" "es"},
        {"n°", "n\xB0"},
        {"€ – ™ Ÿ", "\x80 \x96 \x99 \x9F"},
        {"Δλ 中", "?? ?"},              // not in the code page
        {"a\xFF" "b\xC3", "a?b?"},       // not UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToWindows1252(c.Utf8), c.Bytes) << c.Utf8;
}

TEST(ExportWindow, DependsOnUnitAndSerialNumberOnly)
{
    struct {
        const char* Unit;
        int32_t Serial;
        bool Applies;
    } cases[] = {{"nm", 999, false}, {"nm", 3000, false},  {"nm", 4999, false}, {"nm", 5000, true},
                 {"nm", 62000, true}, {"n°", 9000, false}, {"pix", 9000, false}, {"Nm", 9000, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ExportWindowApplies(c.Unit, c.Serial), c.Applies) << c.Unit << " " << c.Serial;

    TExportSeries s = Spectrum();
    ApplyExportWindow(s, 5000);
    EXPECT_EQ(s.Written, (std::vector<size_t>{1, 2}));
    TExportSeries all = Spectrum();
    ApplyExportWindow(all, 4999);
    EXPECT_EQ(all.Written.size(), 4u);
}

TEST(ExportBytes, TextRegressiSynchronieWithTheWindow)
{
    TExportSeries s = Spectrum();
    ApplyExportWindow(s, 5000);
    // Lines numbered from 1 whatever the window left out; comma decimals.
    EXPECT_EQ(TextFileBytes(s), "1; 412,34; 45,1234567\r\n2; 900,00; 2,0000000\r\n");
    TExportSeries late = Spectrum();
    late.Written = {2, 3};
    EXPECT_EQ(TextFileBytes(late), "1; 900,00; 2,0000000\r\n2; 905,00; 3,0000000\r\n");
    // The count line announces every point of the curve.
    EXPECT_EQ(RegressiBytes(s), "EVARISTE REGRESSI WINDOWS 1.0\r\n\xA3" "2 NOM VAR\r\nWavelength\r\n%\r\n"
                                "\xA3" "2 UNITE VAR\r\nnm\r\n%\r\n\xA3" "0 GRAPHE VAR\r\n&1 X\r\nWavelength\r\n"
                                "&1 Y\r\n%\r\n\xA3" "1 PAGE COMMENT\r\nDonn\xE9" "es VESK-HR\r\n&4 VALEUR VAR\r\n"
                                "412.34 45.1234567\r\n900.00 2.0000000\r\n");
    EXPECT_EQ(SynchronieBytes(s), "Donn\xE9" "es VESK\r\nWavelength;%\r\nnm;%\r\n412.34;45.1234567\r\n"
                                  "900.00;2.0000000\r\n");
}

TEST(ExportBytes, GraphTextsAreCutTo255Characters)
{
    std::string longName;
    for (int i = 0; i < 300; ++i)
        longName += "é";
    const TExportSeries s = GraphSeries(longName, "nm", "%", {400.0}, {1.0});
    EXPECT_EQ(s.XName.size(), 2u * 255);
    EXPECT_EQ(SynchronieBytes(s).substr(14, 256), std::string(255, '\xE9') + ";");
}

TEST(ExportBytes, BeerLambertPoints)
{
    const TExportSeries s = BeerLambertSeries({{0.2f, 1.0e-3f}, {0.4f, 2.0e-3f}});
    EXPECT_EQ(TextFileBytes(s), "1; 0,20; 0,0010000\r\n2; 0,40; 0,0020000\r\n");
    EXPECT_EQ(SynchronieBytes(s), "Donn\xE9" "es VESK\r\nAbsorbance;Concentration\r\nA;mol/L\r\n"
                                  "0.20;0.0010000\r\n0.40;0.0020000\r\n");
    EXPECT_EQ(CsvBytes(s), "Absorbance (A),Concentration (mol/L)\r\n0.2,0.001\r\n0.4,0.002\r\n");
    // No points: an empty text file, a Regressi file with the count 0.
    const TExportSeries none = BeerLambertSeries({});
    EXPECT_EQ(TextFileBytes(none), "");
    EXPECT_NE(RegressiBytes(none).find("\r\n&0 VALEUR VAR\r\n"), std::string::npos);
    EXPECT_EQ(RegressiBytes(none).substr(RegressiBytes(none).size() - 15), "&0 VALEUR VAR\r\n");
}

TEST(ExportBytes, IrcResamplesToWholeNanometres)
{
    // Runs 400 (two points), 401 (one), 402 (dropped: the last run), and the
    // last point is never examined.
    const TExportSeries s = GraphSeries("Wavelength", "nm", "%", {400.2, 400.7, 401.5, 402.1, 403.0},
                                        {10.0, 20.0, 0.5, 99.0, 99.0});
    std::string bytes, why;
    ASSERT_TRUE(IrcBytes(s, bytes, why)) << why;
    // mean 15 -> 165 + 1; mean 0.5 -> 5.5 rounds to 6 (halves to even) + 1.
    EXPECT_EQ(bytes, "Title \"VESK-HR\"\r\nFrom 400\r\nTo 401\r\nStep 1\r\nData\r\n400\t166\r\n401\t7\r\nEnddata\r\n");

    // A 2048-point spectrum from 380 to 820 nm at 50 %: one line per
    // nanometre from 380 to 818 (the run of 819 is the last examined), 551.
    std::vector<double> x(2048), y(2048, 50.0);
    for (int i = 0; i < 2048; ++i)
        x[size_t(i)] = 380.0 + 440.0 * i / 2047.0;
    ASSERT_TRUE(IrcBytes(GraphSeries("Wavelength", "nm", "%", x, y), bytes, why));
    EXPECT_EQ(bytes.substr(0, 45), "Title \"VESK-HR\"\r\nFrom 380\r\nTo 818\r\nStep 1\r\nDa");
    EXPECT_NE(bytes.find("\r\n380\t551\r\n381\t551\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n818\t551\r\nEnddata\r\n"), std::string::npos);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\t'), 818 - 380 + 1);
}

TEST(ExportBytes, IrcRefusesACurveWithoutTwoWholeWavelengths)
{
    std::string bytes, why;
    for (const auto& x : std::vector<std::vector<double>>{{}, {400.0}, {400.0, 400.5, 400.9}, {400.1, 400.2, 401.0}}) {
        why.clear();
        EXPECT_FALSE(IrcBytes(GraphSeries("Wavelength", "nm", "%", x, std::vector<double>(x.size(), 1.0)), bytes, why));
        EXPECT_NE(why.find("IRC"), std::string::npos);
    }
}

TEST(ExportBytes, CsvColumnsOfEveryCurveOnTheSameX)
{
    TExportSeries s = GraphSeries("Wavelength", "nm", "A", {400.5, 401.25}, {0.125, -1e-9});
    s.MoreColumns.push_back({"Curve 2", {1.0, 2.0}});
    s.MoreColumns.push_back({"Say \"hi\", all", {3.0, 4.0}});
    EXPECT_EQ(CsvBytes(s), "Wavelength (nm),A,Curve 2 (A),\"Say \"\"hi\"\", all (A)\"\r\n"
                           "400.5,0.125,1,3\r\n401.25,-1e-09,2,4\r\n");
}

// A fitted rate law rides after the data, one empty line apart, so that a
// reader of the columns stops before it; texts with commas are quoted.
TEST(ExportBytes, CsvResultBlockAfterTheData)
{
    TExportSeries s = GraphSeries("Time", "s", "A", {0.0, 10.0}, {0.8, 0.5});
    s.Results = {{"order", "1"}, {"k", "0.0470"}, {"unit", "1/s"}, {"choice", "best, by R2, order 1"}};
    EXPECT_EQ(CsvBytes(s), "Time (s),A\r\n0,0.8\r\n10,0.5\r\n\r\nname,value\r\norder,1\r\nk,0.0470\r\n"
                           "unit,1/s\r\nchoice,\"best, by R2, order 1\"\r\n");
    s.Results.clear();
    EXPECT_EQ(CsvBytes(s), "Time (s),A\r\n0,0.8\r\n10,0.5\r\n") << "no result, no block";
}

// Unevenly spaced wavelengths go on a grid of round steps no coarser than
// the closest pixels (0.4 nm here: 0.25 nm), values interpolated between the
// pixels and scaled to integers, the pixels themselves kept after them;
// equally spaced points are the grid themselves.
TEST(ExportBytes, JcampGridOrEquallySpacedData)
{
    TExportSeries s = GraphSeries("Wavelength", "nm", "A", {400.0, 400.4, 401.1}, {0.5, 0.25, 1.0});
    s.When = 86400 * 365;  // 1971-01-01 00:00:00 UTC
    EXPECT_EQ(JcampBytes(s), "##TITLE=VESK-HR\r\n##JCAMP-DX=5.01\r\n##DATA TYPE=UV/VIS SPECTRUM\r\n"
                             "##DATA CLASS=XYDATA\r\n##ORIGIN=VESK HR\r\n##OWNER=\r\n##LONGDATE=1971/01/01 00:00:00\r\n"
                             "##XUNITS=NANOMETERS\r\n##YUNITS=ABSORBANCE\r\n##XFACTOR=1\r\n##YFACTOR=0.000000001\r\n"
                             "##FIRSTX=400\r\n##LASTX=401\r\n##DELTAX=0.25\r\n##MINX=400\r\n##MAXX=401\r\n"
                             "##MINY=0.34375\r\n##MAXY=0.892857143\r\n##FIRSTY=0.5\r\n##NPOINTS=5\r\n"
                             "##XYDATA=(X++(Y..Y))\r\n400 500000000 343750000 357142857 625000000 892857143\r\n"
                             "##$MEASURED POINTS=(XY..XY)\r\n400, 0.5\r\n400.4, 0.25\r\n401.1, 1\r\n##END=\r\n");
    TExportSeries even = GraphSeries("Time", "s", "%", {0.0, 0.5, 1.0}, {1.0, 2.0, 3.0});
    even.When = 1;
    const std::string b = JcampBytes(even);
    EXPECT_NE(b.find("##XUNITS=SECONDS\r\n##YUNITS=%\r\n"), std::string::npos);
    EXPECT_NE(b.find("##YFACTOR=0.00000001\r\n##FIRSTX=0\r\n##LASTX=1\r\n##DELTAX=0.5\r\n"), std::string::npos) << b;
    EXPECT_NE(b.find("##XYDATA=(X++(Y..Y))\r\n0 100000000 200000000 300000000\r\n##END=\r\n"), std::string::npos)
        << b;
}

// A spectrum of a series that was never measured is an empty cell in CSV,
// left out of the one-point-per-line formats, never a number; the note says
// which.
TEST(ExportBytes, MissingValuesAreEmptyCellsOrLeftOut)
{
    TExportSeries s = GraphSeries("Time", "s", "%", {0.0, 1.0, 2.0}, {10.0, 0.0, 30.0});
    s.MoreColumns.push_back({"Curve 2", {1.0, 2.0, 3.0}});
    MarkMissingPoints(s, {false, true, false});
    s.MoreColumns[0].Y[2] = MissingValue;
    EXPECT_EQ(MissingValueCount(s), 2u);
    EXPECT_EQ(CsvBytes(s), "Time (s),%,Curve 2 (%)\r\n0,10,1\r\n1,,2\r\n2,30,\r\n");
    EXPECT_EQ(TextFileBytes(s), "1; 0,00; 10,0000000\r\n2; 2,00; 30,0000000\r\n");
    EXPECT_EQ(SynchronieBytes(s).substr(SynchronieBytes(s).find("0.00;")), "0.00;10.0000000\r\n2.00;30.0000000\r\n");
    EXPECT_EQ(RegressiBytes(s).find("1.00 "), std::string::npos);
    EXPECT_EQ(JcampBytes(s).find("nan"), std::string::npos);
    EXPECT_NE(MissingValuesNote(s, TExportWriter::Csv).find("2 values of spectra that were never measured"),
              std::string::npos);
    EXPECT_NE(MissingValuesNote(s, TExportWriter::Excel).find("empty cells"), std::string::npos);
    EXPECT_NE(MissingValuesNote(s, TExportWriter::Text).find("left out of this file"), std::string::npos);
    EXPECT_EQ(MissingValuesNote(Spectrum(), TExportWriter::Text), "");
}

TEST(ExportChoice, ExtensionAndKindPickTheWriter)
{
    using K = TExportKind;
    using W = TExportWriter;
    struct {
        K Kind;
        const char* Name;
        bool Points;
        W Writer;
        const char* Written;
    } cases[] = {
        {K::Text, "/d/a.txt", false, W::Text, "/d/a.txt"},
        {K::Text, "/d/A.TXT", false, W::Text, "/d/A.TXT"},  // case-insensitive where nothing else claims it
        {K::Synchronie, "/d/a.txt", false, W::Synchronie, "/d/a.txt"},
        {K::Irc, "/d/a.emi", false, W::Irc, "/d/a.emi"},
        {K::Bitmap, "/d/a.bmp", false, W::Bitmap, "/d/a.bmp"},
        {K::Bitmap, "/d/a.png", false, W::Png, "/d/a.png"},
        {K::Regressi, "/d/a.rw3", false, W::Regressi, "/d/a.rw3"},
        {K::Excel, "/d/a.xls", false, W::Excel, "/d/a.xlsx"},
        {K::Excel, "/d/a.xlsx", false, W::Excel, "/d/a.xlsx"},
        {K::Text, "/d/a.xls", false, W::Excel, "/d/a.xlsx"},  // any graph kind
        {K::Irc, "/d/a.XLS", false, W::Excel, "/d/a.xlsx"},
        {K::Text, "/d/a.xlsx", false, W::None, ""},
        {K::Text, "/d/a.rw3", false, W::None, ""},
        {K::Regressi, "/d/a.txt", false, W::None, ""},
        {K::Text, "/d.x/a", false, W::None, ""},
        {K::Csv, "/d/a.csv", false, W::Csv, "/d/a.csv"},
        {K::Jcamp, "/d/a.jdx", false, W::Jcamp, "/d/a.jdx"},
        {K::Jcamp, "/d/a.dx", false, W::Jcamp, "/d/a.dx"},
        // Beer-Lambert points
        {K::Text, "/d/a.txt", true, W::Text, "/d/a.txt"},
        {K::Text, "/d/a.xls", true, W::None, ""},
        {K::Excel, "/d/a.xls", true, W::Excel, "/d/a.xlsx"},
        {K::Regressi, "/d/a.RW3", true, W::Regressi, "/d/a.RW3"},
    };
    for (const auto& c : cases) {
        const TExportChoice ch = ChooseExportWriter(c.Kind, c.Name, c.Points);
        EXPECT_EQ(ch.Writer, c.Writer) << c.Name << " kind " << int(c.Kind);
        EXPECT_EQ(ch.FileName, c.Written) << c.Name;
        EXPECT_EQ(ch.Refusal.empty(), c.Writer != W::None) << c.Name;
    }
    EXPECT_EQ(ChooseExportWriter(K::Regressi, "/d/a.txt", false).Refusal,
              "Nothing was written: the Regressi export writes files ending in \".rw3\", and \"/d/a.txt\" does not.");
}

TEST(ExportChoice, DialogOfEachKind)
{
    const TFileDialogSetup irc = PrepareExportDialog(TExportKind::Irc);
    EXPECT_EQ(irc.Filter, "Calcul IRC (*.emi)|*.emi");
    EXPECT_EQ(irc.DefaultExt, "emi");
    EXPECT_EQ(irc.FileName, "*.emi");
    EXPECT_EQ(irc.FilterIndex, 1);
    EXPECT_EQ(PrepareExportDialog(TExportKind::Synchronie).Filter, "Synchronie (*.txt)|*.txt");
    EXPECT_EQ(PrepareExportDialog(TExportKind::Excel).DefaultExt, "xls");
}

TEST_F(ExportFiles, WritesWholeFilesAndKeepsTheOldOneOnFailure)
{
    const fs::path target = Dir / "out.txt";
    ASSERT_TRUE(WriteExport(TExportWriter::Text, Spectrum(), target.string()).IsDone());
    EXPECT_EQ(Slurp(target), TextFileBytes(Spectrum()));

    // An IRC refusal leaves an existing file alone.
    const fs::path emi = Dir / "old.emi";
    std::ofstream(emi) << "old";
    const TFileResult r = WriteExport(TExportWriter::Irc, GraphSeries("W", "nm", "%", {1.0}, {1.0}), emi.string());
    EXPECT_TRUE(r.IsFailed());
    EXPECT_EQ(Slurp(emi), "old");

    // A folder that does not exist: a message naming the file, nothing left.
    const fs::path bad = Dir / "missing" / "x.rw3";
    const TFileResult w = WriteExport(TExportWriter::Regressi, Spectrum(), bad.string());
    ASSERT_TRUE(w.IsFailed());
    EXPECT_NE(w.Message.find(bad.string()), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 2);
}

namespace {

// The workbook as openpyxl reads it. Debian's python3 comes first (its
// python3-openpyxl is what the test command installs), then any python3 on
// the path; skipped only when none of them has openpyxl.
std::string DumpXlsx(const fs::path& file, bool& skipped)
{
    const std::string script = std::string(VESK_TEST_SOURCE_DIR) + "/common/dump_xlsx.py";
    const fs::path out = file.string() + ".dump";
    for (const char* python : {"/usr/bin/python3", "python3"}) {
        const std::string cmd =
            std::string(python) + " '" + script + "' '" + file.string() + "' > '" + out.string() + "' 2>&1";
        const int rc = std::system(cmd.c_str());
        skipped = rc != -1 && WIFEXITED(rc) && (WEXITSTATUS(rc) == 77 || WEXITSTATUS(rc) == 127);
        if (!skipped) {
            EXPECT_EQ(rc, 0) << Slurp(out);
            return Slurp(out);
        }
    }
    return {};
}

}  // namespace

// A build without libxlsxwriter (the Windows cross build) refuses workbooks
// with a message of its own, tested where it is made.
#ifdef VESK_NO_XLSX
#define SKIP_WITHOUT_WORKBOOKS() GTEST_SKIP() << "this build writes no workbooks"
#else
#define SKIP_WITHOUT_WORKBOOKS() (void)0
#endif

TEST_F(ExportFiles, WorkbookOfACurve)
{
    SKIP_WITHOUT_WORKBOOKS();
    TExportSeries s = Spectrum();
    ApplyExportWindow(s, 5000);
    const fs::path f = Dir / "curve.xlsx";
    ASSERT_TRUE(WriteXlsx(s, f.string()).IsDone());
    bool skipped = false;
    const std::string dump = DumpXlsx(f, skipped);
    if (skipped)
        GTEST_SKIP() << "python3 with openpyxl is not installed";
    // No empty rows for the points left out; the curve's chart spans the
    // points written.
    EXPECT_EQ(dump, "sheets: VESK-HR data\nrow: 'Wavelength'|'%'\nrow: 412.34|45.1234567\nrow: 899.996|2\n"
                    "bold: True True\nwidths: 20 20\n"
                    "chart: ScatterChart anchor col 2 row 0\nseries: 1\nx: Wavelength 412.34 899.996\n"
                    "y: % None None\n");
}

TEST_F(ExportFiles, WorkbookLeavesMissingValuesEmpty)
{
    SKIP_WITHOUT_WORKBOOKS();
    TExportSeries s = GraphSeries("Time", "s", "%", {0.0, 1.0, 2.0}, {10.0, 20.0, 30.0});
    MarkMissingPoints(s, {false, true, false});
    const fs::path f = Dir / "gap.xlsx";
    ASSERT_TRUE(WriteXlsx(s, f.string()).IsDone());
    bool skipped = false;
    const std::string dump = DumpXlsx(f, skipped);
    if (skipped)
        GTEST_SKIP() << "python3 with openpyxl is not installed";
    EXPECT_NE(dump.find("row: 0|10\nrow: 1|None\nrow: 2|30\n"), std::string::npos) << dump;
}

TEST_F(ExportFiles, WorkbookCarriesTheFitOnASheetOfItsOwn)
{
    SKIP_WITHOUT_WORKBOOKS();
    TExportSeries s = GraphSeries("Time", "s", "A", {0.0, 10.0}, {0.8, 0.5});
    s.Results = {{"order", "1"}, {"k", "0.0470"}, {"unit", "1/s"}, {"half_life_s", "none"}};
    const fs::path f = Dir / "fit.xlsx";
    ASSERT_TRUE(WriteXlsx(s, f.string()).IsDone());
    bool skipped = false;
    const std::string dump = DumpXlsx(f, skipped);
    if (skipped)
        GTEST_SKIP() << "python3 with openpyxl is not installed";
    // Numbers a spreadsheet can compute with, the rest as text.
    EXPECT_NE(dump.find("sheets: VESK-HR data|Fit\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("sheet: Fit\nrow: 'name'|'value'\nrow: 'order'|1\nrow: 'k'|0.047\nrow: 'unit'|'1/s'\n"
                        "row: 'half_life_s'|'none'\n"),
              std::string::npos)
        << dump;
}

// A series: one column per spectrum (a spectrum never measured stays empty), and
// the time section of the written point that changes most on its own sheet with
// its chart; points outside the window count for nothing.
TEST_F(ExportFiles, WorkbookOfASeries)
{
    SKIP_WITHOUT_WORKBOOKS();
    const double nan = MissingValue;
    TExportSeries s = GraphSeries("Wavelength", "nm", "%", {340.0, 412.34, 899.996, 905.0}, {1.5, 40.0, 2.0, 3.0});
    s.YColumnName = "t = 0.000 s";
    s.MoreColumns = {{"t = 0.500 s", {nan, nan, nan, nan}}, {"t = 1.000 s", {1.5, 41.0, 12.0, 300.0}}};
    s.Times = {0.0, 0.5, 1.0};
    ApplyExportWindow(s, 5000);
    const fs::path f = Dir / "series.xlsx";
    ASSERT_TRUE(WriteXlsx(s, f.string()).IsDone());
    bool skipped = false;
    const std::string dump = DumpXlsx(f, skipped);
    if (skipped)
        GTEST_SKIP() << "python3 with openpyxl is not installed";
    EXPECT_EQ(dump, "sheets: VESK-HR data|Time section\n"
                    "row: 'Wavelength'|'t = 0.000 s'|'t = 0.500 s'|'t = 1.000 s'\n"
                    "row: 412.34|40|None|41\nrow: 899.996|2|None|12\nbold: True True\nwidths: 20 20\n"
                    "sheet: Time section\nrow: 'Time'|'% at 900.0 nm'\nrow: 0|2\nrow: 0.5|None\nrow: 1|12\n"
                    "bold: True True\nwidths: 20 20\n"
                    "chart: ScatterChart anchor col 2 row 0\nseries: 1\n"
                    "data: 'Time section'!$A$2:$A$4 'Time section'!$B$2:$B$4\nx: Time (s) 0.0 1.0\ny: % None None\n");

    // The point asked for, in French.
    s.SectionPoint = 1;
    s.Language = TExportLanguage::French;
    ASSERT_TRUE(WriteXlsx(s, f.string()).IsDone());
    const std::string fr = DumpXlsx(f, skipped);
    EXPECT_NE(fr.find("sheets: Données VESK-HR|Section temporelle\n"), std::string::npos) << fr;
    EXPECT_NE(fr.find("row: 'Temps'|'% à 412.3 nm'\nrow: 0|40\nrow: 0.5|None\nrow: 1|41\n"), std::string::npos) << fr;
}

TEST_F(ExportFiles, WorkbookOfTheBeerLambertPointsHasItsChart)
{
    SKIP_WITHOUT_WORKBOOKS();
    const fs::path f = Dir / "points.xlsx";
    std::ofstream(f) << "previous";
    const TExportSeries points =
        BeerLambertSeries({{0.2f, 1.0e-3f}, {0.4f, 2.0e-3f}, {0.9f, 4.5e-3f}}, TExportLanguage::French);
    ASSERT_TRUE(WriteXlsx(points, f.string()).IsDone());
    bool skipped = false;
    const std::string dump = DumpXlsx(f, skipped);
    if (skipped)
        GTEST_SKIP() << "python3 with openpyxl is not installed";
    // The sheet named in French; chart from column E on (250 points right of
    // A1), axes titled from the headers, X from the first to the last
    // absorbance, Y scaled from the data.
    EXPECT_EQ(dump, "sheets: Données VESK-HR\nrow: 'Absorbance'|'Concentration'\nrow: 0.2|0.001\nrow: 0.4|0.002\n"
                    "row: 0.9|0.0045\nbold: True True\nwidths: 20 20\n"
                    "chart: ScatterChart anchor col 2 row 0\nseries: 1\nx: Absorbance 0.2 0.9\n"
                    "y: Concentration None None\n");
}
