// vesk-cli peaks and kinetics on files saved from the simulated instrument:
// the lines of a lamp, a dye's band, the rate of a fading dye, and what a
// wrong command line or an unusable series is told.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis_sim_fixture.h"
#include "shell_run.h"
#include "files/OpenSave.h"
#include "global/BoutonMenu.h"
#include "instrument/TimeSeries.h"

namespace {

struct TRun {
    // Status stays -1 unless Cli sets it from the shell run; Out is the command's stdout and Err
    // its stderr, read back from a file.
    int Status = -1;
    std::string Out, Err;
};

TRun Cli(const std::string& args, const std::string& errFile)
{
    const char* runtime = std::getenv("VESK_RUNTIME_DIR");
    // The arguments are pasted into the shell line as they are, so callers wrap each file name in
    // single quotes themselves; stderr goes to errFile so that Out holds stdout alone.
    const std::string cmd = std::string(runtime ? runtime : ".") + "/vesk-cli " + args + " 2>'" + errFile + "'";
    const TShellRun run = RunShell(cmd);
    TRun r;
    r.Status = run.Status;
    r.Out = run.Output;
    // If the stderr file cannot be opened, Err is left empty rather than failing the run.
    std::ifstream e(errFile);
    r.Err.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
    return r;
}

// Splits text into lines, then each line at every tab: "a\tb\t" gives {"a", "b", ""}, and a line
// without a tab is a single cell. getline drops the '\n' but keeps any '\r'.
std::vector<std::vector<std::string>> Rows(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        size_t pos = 0;
        for (size_t tab; (tab = line.find('\t', pos)) != std::string::npos; pos = tab + 1)
            cells.push_back(line.substr(pos, tab - pos));
        cells.push_back(line.substr(pos));
        rows.push_back(cells);
    }
    return rows;
}

// Only two-cell rows become key and value, so the three- or four-cell rows of peaks are skipped; a
// repeated key keeps its last value.
std::map<std::string, std::string> Fields(const std::string& text)
{
    std::map<std::string, std::string> f;
    for (const auto& row : Rows(text))
        if (row.size() == 2)
            f[row[0]] = row[1];
    return f;
}

class CliAnalysis : public AnalysisSimTest {
protected:
    void SetUp() override
    {
        AnalysisSimTest::SetUp();
    }
    std::string File(const std::string& name) const { return (Dir / name).string(); }
    // Every run writes stderr to the same file in Dir, so each run replaces the stderr of the one
    // before.
    TRun Run(const std::string& args) { return Cli(args, File("stderr.txt")); }

    // Curves 1 and 2 of a spectrum file: what the program shows of two frames.
    std::string SaveSpectrum(const std::string& name, const Frame& one, const Frame& two, bool absorbance)
    {
        auto view = std::make_unique<TSpectrumFileView>();
        const Frame* frames[] = {&one, &two};
        for (int q = 1; q <= 2; ++q) {
            // Each frame also goes to the slot of its curve number, 1 then 2. Absorbance curves
            // take what Shown gives; otherwise ReferenceMode is cleared before ProcessFrame writes
            // the curve's Y from the frame and RefFrame.
            CurveSlots[size_t(q)] = *frames[q - 1];
            if (absorbance)
                view->Curves[size_t(q)].Y = Shown(*frames[q - 1], true);
            else {
                GlobalState.ReferenceMode = false;
                ProcessFrame(*frames[q - 1], RefFrame, view->Curves[size_t(q)].Y.data());
            }
        }
        // Curve 1 is the current curve: peaks without --curve reads it, which is why the first
        // frame is the one examined by default.
        GlobalState.ActiveCurve = 1;
        TFileHost host;
        EXPECT_TRUE(ReadWriteSpd(File(name), *view, true, host).IsDone());
        return File(name);
    }

    // A minute of a red dye fading at 0.05 /s, one absorbance spectrum a second.
    std::string SaveFading(const std::string& name, int missing = -1)
    {
        auto sim = DyeOnBlank("sample = dye\ndye = red\nconcentration = 2e-5\nrate = 0.05\n");
        // 61 frames one second apart cover t = 0 to 60 s, matching NbSpectra 61, TimeStep 1.0 and
        // TotalTime 60 below.
        const std::vector<Frame> frames = Series(*sim, 61, 1.0);
        for (size_t k = 0; k < frames.size(); ++k)
            TimeFrames[k] = frames[k];
        // A non-negative index marks that one spectrum as never taken; kinetics must then skip it
        // and say so on stderr.
        if (missing >= 0)
            MarkMissingSpectrum(TimeFrames[size_t(missing)]);
        GlobalState.NbSpectra = 61;
        GlobalState.TimeStep = 1.0;
        GlobalState.TotalTime = 60.0;
        GlobalState.ReferenceMode = GlobalState.AbsorbanceDisplay = true;
        TTimeFileView view;
        TFileHost host;
        EXPECT_TRUE(ReadWriteSpt(File(name), view, true, host).IsDone());
        return File(name);
    }
};

}  // namespace

TEST_F(CliAnalysis, PeaksOfALampADyeAndAChosenCurve)
{
    Frame lamp{}, laser{};
    Emission("source = hgar\n", 60.0, lamp);
    Emission("source = laser\nlaser = 532\n", 4.0, laser);
    const std::string spd = SaveSpectrum("lamp.spd", lamp, laser, false);

    const TRun r = Run("peaks '" + spd + "'");
    ASSERT_EQ(r.Status, 0) << r.Err;
    const auto rows = Rows(r.Out);
    ASSERT_GE(rows.size(), 12u) << r.Out;
    double last = 0.0;
    int named = 0;
    // Peaks must come out in rising wavelength with a positive third column.
    for (const auto& row : rows) {
        ASSERT_GE(row.size(), 3u) << r.Out;
        const double nm = std::stod(row[0]);
        EXPECT_GT(nm, last);
        last = nm;
        EXPECT_GT(std::stod(row[2]), 0.0);
        // A fourth cell naming one line, such as "Hg 546.07", is parsed after its first space and
        // must lie within 0.3 nm of the peak; cells holding '+' are not compared.
        if (row.size() == 4 && row[3].find('+') == std::string::npos) {
            const double known = std::stod(row[3].substr(row[3].find(' ') + 1));
            EXPECT_NEAR(nm, known, 0.3) << row[3];
            ++named;
        }
    }
    EXPECT_GE(named, 10);
    EXPECT_NE(r.Out.find("\tHg 546.07\n"), std::string::npos) << r.Out;

    const TRun two = Run("peaks '" + spd + "' --curve 2");
    ASSERT_EQ(two.Status, 0) << two.Err;
    const auto laserRows = Rows(two.Out);
    // The 532 nm laser on curve 2 must give exactly one peak.
    ASSERT_EQ(laserRows.size(), 1u) << two.Out;
    EXPECT_NEAR(std::stod(laserRows[0][0]), 532.0, 0.3);

    auto sim = DyeOnBlank("sample = dye\ndye = blue\nconcentration = 1e-5\n");
    const Frame dye = Take(*sim);
    const TRun band = Run("peaks '" + SaveSpectrum("dye.spd", dye, dye, true) + "'");
    ASSERT_EQ(band.Status, 0) << band.Err;
    const auto bandRows = Rows(band.Out);
    ASSERT_FALSE(bandRows.empty());
    // The dye's band is the last row, near 629.2 nm, and has only three cells because no emission
    // line is named for it.
    EXPECT_NEAR(std::stod(bandRows.back()[0]), 629.2, 1.0) << band.Out;
    EXPECT_EQ(bandRows.back().size(), 3u) << "no emission line names a band";
}

TEST_F(CliAnalysis, KineticsOfAFadingDye)
{
    // Frame 20 (t = 20 s) is marked missing, so the 61 frames give 60 points.
    const std::string spt = SaveFading("fade.spt", 20);
    const TRun r = Run("kinetics '" + spt + "' --wavelength 530");
    ASSERT_EQ(r.Status, 0) << r.Err;
    auto f = Fields(r.Out);
    EXPECT_EQ(Rows(r.Out)[0][0], "order");
    EXPECT_EQ(f["order"], "1");
    EXPECT_NEAR(std::stod(f["k"]), 0.05, 0.001);
    // The fitted k must lie within two of its own uncertainties of the rate the simulation used.
    EXPECT_LE(std::fabs(std::stod(f["k"]) - 0.05), 2.0 * std::stod(f["k_uncertainty"]));
    EXPECT_EQ(f["unit"], "1/s");
    // A first-order half-life is ln 2 / k, about 13.86 s for k = 0.05 /s.
    EXPECT_NEAR(std::stod(f["half_life_s"]), std::log(2.0) / 0.05, 0.3);
    EXPECT_GT(std::stod(f["r2"]), 0.999);
    EXPECT_EQ(f["points"], "60");
    // With no --order given, the order is chosen by the program and reported as "best".
    EXPECT_EQ(f["choice"], "best");
    EXPECT_NE(r.Err.find("1 spectra of the series were not taken"), std::string::npos) << r.Err;

    const TRun zero = Run("kinetics '" + spt + "' --wavelength 530 --order 0 --from 10 --to 40");
    ASSERT_EQ(zero.Status, 0) << zero.Err;
    f = Fields(zero.Out);
    EXPECT_EQ(f["order"], "0");
    EXPECT_EQ(f["unit"], "A/s");
    EXPECT_EQ(f["from_s"], "10");
    EXPECT_EQ(f["to_s"], "40");
    // t = 10 to 40 s holds 31 frames; the missing one at 20 s leaves 30. An asked order of 0
    // reports its rate in A/s.
    EXPECT_EQ(f["points"], "30");
    EXPECT_EQ(f["choice"], "asked");
}

TEST_F(CliAnalysis, WrongCommandsAndUnusableSeriesAreTold)
{
    // This series has no missing spectrum, so each refusal below comes from its arguments or file
    // alone.
    const std::string spt = SaveFading("fade.spt");
    Frame lamp{};
    Emission("source = hgar\n", 60.0, lamp);
    const std::string spd = SaveSpectrum("lamp.spd", lamp, lamp, false);
    {
        // A file with the .spd extension but contents that are no spectrum; the error must name
        // it.
        std::ofstream junk(File("junk.spd"), std::ios::binary);
        junk << "not a spectrum";
    }
    struct TCase {
        std::string Args;
        int Status;
        const char* Says;
    };
    const std::vector<TCase> cases = {
        {"peaks", 2, "usage"},
        {"peaks '" + spd + "' --curve 5", 2, "1 to 4"},
        {"peaks '" + spd + "' --curve x", 2, "1 to 4"},
        {"peaks '" + spd + "' --curve", 2, "1 to 4"},
        {"peaks '" + spd + "' other", 2, "not understood"},
        {"peaks '" + File("none.spd") + "'", 1, "does not exist"},
        {"peaks '" + spt + "'", 1, "must end in .spd"},
        {"peaks '" + File("junk.spd") + "'", 1, "junk.spd"},
        {"kinetics '" + spt + "'", 2, "usage"},
        {"kinetics '" + spt + "' --wavelength", 2, "needs a value"},
        {"kinetics '" + spt + "' --wavelength 5,3", 2, "point as decimal separator"},
        {"kinetics '" + spt + "' --wavelength 530 --order 3", 2, "0, 1, 2 or best"},
        {"kinetics '" + spt + "' --wavelength 530 --from 50 --to 10", 2, "comes after"},
        {"kinetics '" + spt + "' --wavelength 1200", 1, "outside the wavelengths"},
        {"kinetics '" + spt + "' --wavelength 530 --from 10 --to 11", 1, "at least 3 points"},
        {"kinetics '" + spd + "' --wavelength 530", 1, "must end in .spt"},
        {"kinetics '" + File("none.spt") + "' --wavelength 530", 1, "does not exist"},
    };
    // Wrong command lines must exit with 2 and file or data problems with 1. Either way stdout
    // stays empty and stderr carries the message with no "nan" in it. "--from 10 --to 11" holds
    // only the two frames at 10 and 11 s.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Args);
        const TRun r = Run(c.Args);
        EXPECT_EQ(r.Status, c.Status) << r.Err;
        EXPECT_NE(r.Err.find(c.Says), std::string::npos) << r.Err;
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(r.Err.find("nan"), std::string::npos) << r.Err;
    }
}
