// vesk-cli dark and acquire on the simulated instrument: what they measure,
// what they write, and their refusals (a message, a non-zero status, no file).
#include <cmath>
#include <filesystem>
#include <string>

#include "cli_measure_fixture.h"
#include "files/FileImage.h"
#include "global/Global.h"
#include "instrument/Dark.h"

namespace {

namespace fs = std::filesystem;

double MeanOfColumn(const std::vector<std::vector<double>>& rows, size_t column)
{
    // at() throws std::out_of_range when a row is shorter than column.
    double s = 0.0;
    for (const auto& r : rows)
        s += r.at(column);
    return s / double(rows.size());
}

TEST_F(CliMeasureTest, DarkThenAcquireWritesDarkCorrectedSpectraAndSeries)
{
    WriteScene("source = dark\n");
    // The private runtime copy gives this test its own stored dark, so it starts from none of
    // another test's.
    const TRun dark = Cli("dark --average 4");
    ASSERT_EQ(dark.Status, 0) << dark.Output;
    EXPECT_NE(dark.Output.find("Dark of instrument 12694 stored in"), std::string::npos) << dark.Output;
    EXPECT_NE(dark.Output.find("64 frames at 10.0 and 100.0 ms"), std::string::npos) << dark.Output;
    std::vector<uint8_t> stored;
    // The dark is stored under bin/system of the private copy, named after the instrument's
    // serial, 12694.
    ASSERT_TRUE(ReadFileImage((Dir / "bin" / "system" / "12694.drk").string(), stored).IsDone());
    // Light on the detector: refused, and the stored dark stays.
    WriteScene("source = led\nintensity = 0.01\n");
    const TRun lit = Cli("dark");
    EXPECT_EQ(lit.Status, 1) << lit.Output;
    EXPECT_NE(lit.Output.find("The previous dark stays."), std::string::npos) << lit.Output;
    std::vector<uint8_t> after;
    ASSERT_TRUE(ReadFileImage((Dir / "bin" / "system" / "12694.drk").string(), after).IsDone());
    // A refused dark must leave the stored file byte for byte as it was.
    EXPECT_EQ(after, stored);
    // The scene goes back to darkness for the acquisitions that follow.
    WriteScene("source = dark\n");

    // The dark scene reads zero once corrected, 8 counts (0.2 %) without.
    const struct {
        const char* options;
        double percent;
    } runs[] = {{"--time 200 --average 10", 0.0}, {"--time 3 --average 10 --no-dark", 8.0 / 40.96}};
    for (const auto& r : runs) {
        // Both runs write d.csv, the second replacing the first.
        const TRun a = Cli(std::string("acquire ") + r.options + " " + Q(Path("d.csv")));
        ASSERT_EQ(a.Status, 0) << a.Output;
        std::string header;
        const auto rows = ReadCsv(Path("d.csv"), &header);
        EXPECT_EQ(header, "Wavelength (nm),Intensity (%)");
        ASSERT_GT(rows.size(), 1500u);
        EXPECT_NEAR(MeanOfColumn(rows, 1), r.percent, 0.003) << r.options;
    }

    // A spectrum file as the program saves it, its header naming the dark.
    WriteScene("source = halogen\n");
    const TRun spd = Cli("acquire --average 3 " + Q(Path("h.spd")));
    ASSERT_EQ(spd.Status, 0) << spd.Output;
    EXPECT_NE(spd.Output.find("3 frame(s) averaged at"), std::string::npos) << spd.Output;
    std::vector<uint8_t> image;
    ASSERT_TRUE(ReadFileImage(Path("h.spd"), image).IsDone());
    // The size is checked exactly, so any change to the saved layout of a spectrum file changes
    // this number.
    ASSERT_EQ(image.size(), 116945u);
    THeaderBlock header;
    // The header is the first HeaderBlockSize bytes of the file; ReadDarkNote parses its dark text
    // into the instrument serial and an id.
    std::copy_n(image.begin(), HeaderBlockSize, header.begin());
    int32_t serial = 0;
    uint64_t id = 0;
    EXPECT_TRUE(ReadDarkNote(HeaderText(header, DarkHeaderText), serial, id)) << HeaderText(header, DarkHeaderText);
    EXPECT_EQ(serial, 12694);
    const TRun info = Cli("info " + Q(Path("h.spd")));
    EXPECT_EQ(info.Status, 0) << info.Output;
    EXPECT_NE(info.Output.find("Averaging: 3"), std::string::npos) << info.Output;

    // A series: a time file, or one CSV column per spectrum.
    const TRun spt = Cli("acquire --time 20 --series 3 --step 0,01 " + Q(Path("s.spt")));
    ASSERT_EQ(spt.Status, 0) << spt.Output;
    const TRun sptInfo = Cli("info " + Q(Path("s.spt")));
    EXPECT_NE(sptInfo.Output.find("Spectra: 3, one every 0.010 s"), std::string::npos) << sptInfo.Output;
    const TRun csv = Cli("acquire --series 4 --step 0.01 " + Q(Path("s.csv")));
    ASSERT_EQ(csv.Status, 0) << csv.Output;
    std::string seriesHeader;
    const auto rows = ReadCsv(Path("s.csv"), &seriesHeader);
    // Four spectra 0.01 s apart give one time column each, so every row has the wavelength plus 4
    // values.
    EXPECT_EQ(seriesHeader, "Wavelength (nm),t = 0.000 s (%),t = 0.010 s (%),t = 0.020 s (%),t = 0.030 s (%)");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].size(), 5u);
}

TEST_F(CliMeasureTest, RefusalsSayWhyExitNonZeroAndWriteNothing)
{
    // A blank of another instrument, for the last case.
    WriteScene("serial = 12423\n");
    // A blank saved from instrument 12423, later used as a reference for instrument 12694 so that
    // the acquire is refused as another instrument's.
    ASSERT_EQ(Cli("acquire --lamp on " + Q(Path("other.spd"))).Status, 0);
    // The output path is quoted once and shared by the cases that need a valid name.
    const std::string out = Q(Path("o.csv"));
    const struct {
        const char* scene;
        std::string args;
        int status;
        const char* says;
    } cases[] = {
        {"", "acquire", 2, "needs the name of the file"},
        {"", "acquire --time 0.5 " + out, 2, "from 1.5 to 5000 ms"},
        {"", "acquire --time 1e3 " + out, 2, "from 1.5 to 5000 ms"},
        {"", "acquire --average 0 " + out, 2, "from 1 to 20"},
        {"", "acquire --average 21 " + out, 2, "from 1 to 20"},
        {"", "acquire --lamp dim " + out, 2, "on or off"},
        {"", "acquire --absorbance " + out, 2, "name it with --reference"},
        {"", "acquire --absorbance --transmission --reference b.spd " + out, 2, "exclude each other"},
        {"", "acquire --reference b.spd --time auto " + out, 2, "--time auto is refused"},
        {"", "acquire --series 3 " + out, 2, "go together"},
        {"", "acquire --series 0 --step 1 " + out, 2, "from 1 to 400"},
        {"", "acquire --series 3 --step 0 " + out, 2, "above 0"},
        {"", "acquire --series 3 --step 0.1 " + Q(Path("o.spd")), 2, "written as .spt, .csv or .xlsx"},
        {"", "acquire --series 3 --step 0.1 " + Q(Path("o.txt")), 2, "written as .spt, .csv or .xlsx"},
        {"", "acquire " + Q(Path("o.spt")), 2, ".spt holds a series"},
        {"", "acquire " + Q(Path("o.doc")), 2, "names no format"},
        {"", "acquire " + Q(Path("o.png")), 2, "exported from VeskHR"},
        {"", "acquire --frobnicate " + out, 2, "not an option of acquire"},
        {"", "acquire --time", 2, "its value is missing"},
        {"", "acquire " + out + " " + Q(Path("p.csv")), 2, "were both named"},
        {"", "dark --average x", 2, "from 1 to 20"},
        {"", "dark --lamp on", 2, "not an option of this command"},
        {"connected = 0\n", "acquire " + out, 1, "no instrument"},
        {"connected = 0\n", "dark", 1, "no instrument"},
        {"fault_setting = integration\n", "acquire --time 20 " + out, 1, "refused the integration time of 20.00 ms"},
        {"fault_setting = led\n", "acquire --lamp on " + out, 1, "refused to switch its lamp on"},
        {"fault_garbage = 1\n", "acquire " + out, 1, "a frame failed"},
        {"fault_garbage = 1\n", "acquire --time 5 --series 2 --step 0.01 " + out, 1, "a frame failed"},
        {"source = halogen\n", "dark", 1, "light still reaches the detector"},
        {"source = dark\n", "dark", 0, "stored in"},  // then a stored dark that is no dark file:
        {"", "acquire --reference " + Q(Path("none.spd")) + " " + out, 1, "does not exist"},
        {"", "acquire --reference " + Q(Path("other.spd")) + " --absorbance " + out, 1, "another instrument"},
        {"", "acquire " + Q(Path("missing/o.csv")), 1, "cannot be written"},
    };
    for (const auto& c : cases) {
        // Each case writes its scene afresh, with a new seed; an empty scene keeps only the
        // fixture's real-time-off and seed lines.
        WriteScene(c.scene);
        const TRun r = Cli(c.args);
        EXPECT_EQ(r.Status, c.status) << c.args << "\n" << r.Output;
        EXPECT_NE(r.Output.find(c.says), std::string::npos) << c.args << "\n" << r.Output;
        // After every case, the successful dark included, none of the output names may exist: a
        // refusal writes no file.
        for (const char* f : {"o.csv", "o.spd", "o.spt", "o.txt", "o.doc", "o.png", "p.csv"})
            EXPECT_FALSE(fs::exists(Dir / f)) << c.args;
    }
    // A damaged stored dark is told, not silently dropped.
    fs::resize_file(Dir / "bin" / "system" / "12694.drk", 100);
    WriteScene("");
    const TRun damaged = Cli("acquire " + out);
    EXPECT_EQ(damaged.Status, 1) << damaged.Output;
    EXPECT_NE(damaged.Output.find("12694.drk"), std::string::npos) << damaged.Output;
    EXPECT_FALSE(fs::exists(Dir / "o.csv"));
}

}  // namespace
