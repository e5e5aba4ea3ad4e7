// Colorimetry in the main window on the simulated instrument (real time off):
// a 2856 K black body in front of the fibre, lamp off, spectral correction on,
// automatic integration time, one acquisition into the main curve, "Colors"
// then "T°K".
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "global/Global.h"
#include "app/spectrum/SpectrumPage.h"
#include "app/shell/Main.h"
#include "gui/MessageBox.h"
#include "chart2d/Chart2D.h"
#include "colorimetry/Colorimetrie.h"
#include "colorimetry/qt/ColorimetryPanel.h"
#include "instrument/Acquisition.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"
#include "app_units.h"
#include "window_fixture.h"

namespace {

// Each test calls Start with its own scene lines, and TearDown undoes it. The loop tests also call
// TearDown themselves between cases and then call Start again, so both must tolerate being run
// more than once in a test.
class ColorimetryMainTest : public ::testing::Test {
protected:
    // Every message box request the installed handler receives, in arrival order. Tests expect it
    // empty or check the count and the first entry.
    std::vector<TMsgRequest> Messages;
    // The scene file written by Start. It stays empty until Start runs, and TearDown uses that to
    // skip the removal.
    std::string ScenePath;
    // Taken from the standard sheet in Start; it is null before that.
    TColorimetryPanel* Panel = nullptr;

    // The scene variable is set before the units and the window start, so the window sees this
    // scene. The message handler is installed before the window opens, so any box shown during
    // start-up is recorded too.
    void Start(const std::string& sceneLines)
    {
        // The counter is shared by every test in the process. Together with the pid it gives each
        // call a new file name: pid 4321 on its third call writes
        // colorimetry_test_scene_4321_3.ini.
        static std::atomic<int> counter{0};
        // If the variable is unset, the file goes in the current directory.
        const char* dir = std::getenv("VESK_RUNTIME_DIR");
        ScenePath = std::string(dir ? dir : ".") + "/colorimetry_test_scene_" + std::to_string(getpid()) + "_" +
                    std::to_string(++counter) + ".ini";
        {
            // The inner block closes the stream, so the file is complete on disk before its path
            // is handed over.
            std::ofstream f(ScenePath);
            // The fixed lines come first and the test's own lines after them. Each line ends in a
            // newline, so sceneLines must end in one too.
            f << "realtime = 0\nseed = 5\nsample = empty\n" << sceneLines;
        }
        setenv("TORVANE_SIM_SCENE", ScenePath.c_str(), 1);
        InitAppUnits();
        // The handler answers Ignore when that button is offered and OK otherwise, so no box waits
        // for a user.
        SetMessageHandler([this](const TMsgRequest& r) {
            Messages.push_back(r);
            return (r.Buttons & mbIgnore) ? mbIgnore : mbOk;
        });
        window_fixture::StartWindow();  // switches the instrument's lamp off

        // An ASSERT inside a helper returns only from Start. The failure is still recorded for the
        // test.
        Panel = IHM->StdSheet->pnlColorimetryPanel;
        ASSERT_NE(Panel, nullptr);
    }

    // A loop test also calls this between cases, and gtest calls it once more after the body.
    void TearDown() override
    {
        window_fixture::StopWindow();
        unsetenv("TORVANE_SIM_SCENE");
        if (!ScenePath.empty())
            std::remove(ScenePath.c_str());
    }

    // trigger flips a checkable action, so it is called only when the state differs. The assertion
    // catches a refused switch, such as the one in the missing-table test.
    void SetColors(bool pressed)
    {
        if (IHM->tbnColorimetrie->isChecked() != pressed)
            IHM->tbnColorimetrie->trigger();
        ASSERT_EQ(IHM->tbnColorimetrie->isChecked(), pressed);
    }

    // The kelvin of "Color temperature : 2856K", none for any other text.
    std::optional<double> ShownTemperature() const
    {
        // Any other text, including an empty label, gives no value.
        const QString text = Panel->lblColorTemp->text();
        if (!text.startsWith("Color temperature : ") || !text.endsWith("K"))
            return std::nullopt;
        bool ok = false;
        // The prefix is 20 characters long and the last one is the K. For "Color temperature :
        // 2856K" (25 characters), mid(20, 4) yields "2856".
        const double k = text.mid(20, text.size() - 21).toDouble(&ok);
        // If the middle part is not a number, no value is returned.
        return ok ? std::optional<double>(k) : std::nullopt;
    }

    // One acquisition into the main curve, spectral correction on, automatic time.
    void AcquireCorrected()
    {
        // The correction is switched through its toolbar action, and only when it is off, because
        // trigger toggles it.
        if (!GlobalState.CorrectionOn)
            IHM->tbnRepPlate->trigger();
        ASSERT_TRUE(GlobalState.CorrectionOn);
        // Automatic integration time, main curve (slot 1) and no averaging are set directly before
        // the single shot.
        GlobalState.AutoGain = true;
        GlobalState.ActiveCurve = 1;
        GlobalState.NbMoyAcq = 1;
        // The tests read the result right after this call. They rely on the acquisition being
        // finished when trigger returns.
        IHM->tbtnAcquisition->trigger();
    }
};

}  // namespace

// Black body at 2856 K: the shown temperature, the chromaticity and its pixel mark, the read-out
// text, and no note or message box.
TEST_F(ColorimetryMainTest, BlackBody2856KReadsItsTemperatureAndMark)
{
    Start("source = halogen\ntemperature = 2856\n");
    AcquireCorrected();
    SetColors(true);
    // The calculate button appears only once the colour view is on.
    EXPECT_TRUE(Panel->btnCalcColor->isVisibleTo(IHM));
    // With the colour panel shown, the main chart starts at x = 300. The missing-table test checks
    // that it returns to where it was.
    EXPECT_EQ(IHM->StdSheet->uSimple->x(), 300);
    Panel->btnCalcColor->click();

    const std::optional<double> kelvin = ShownTemperature();
    ASSERT_TRUE(kelvin.has_value());
    std::printf("[ measured ] main window, 2856 K black body: \"%s\"\n",
                Panel->lblColorTemp->text().toUtf8().constData());
    // The tolerance of 6 K accepts 2850 to 2862 K.
    EXPECT_NEAR(*kelvin, 2856.0, 6.0);

    // The mark is computed from the global Tristimulus that the button's calculation filled in.
    const TChromaMark m = ChromaticityMark(Tristimulus);
    ASSERT_TRUE(m.Available);
    std::printf("[ measured ] chromaticity (%.4f, %.4f), mark (%d, %d)\n", m.x, m.y, m.Centre.X, m.Centre.Y);
    EXPECT_NEAR(m.x, 0.4476, 0.002);
    EXPECT_NEAR(m.y, 0.4074, 0.002);
    // (0.4476, 0.4074) lies at pixel (184, 148) of the picture.
    EXPECT_NEAR(m.Centre.X, 184, 1);
    EXPECT_NEAR(m.Centre.Y, 148, 1);
    const QImage& img = Panel->Picture();
    // Every pixel of the mark must be black. The mask 0xFFFFFF drops the alpha byte before the
    // comparison.
    for (const TPixelPos& p : MarkPixels(m.Centre))
        EXPECT_EQ(img.pixel(p.X, p.Y) & 0xFFFFFF, 0u) << p.X << "," << p.Y;

    // The read-out shows the same x and y, close to the locus, and no warning.
    const QString numbers = Panel->lblChromaticity->text();
    // The expected prefix is built from the same m.x and m.y, so the label must print them with
    // four decimals, three spaces, and then Duv on a second line.
    EXPECT_TRUE(numbers.startsWith(QString::asprintf("x = %.4f   y = %.4f\nDuv = ", m.x, m.y)))
        << numbers.toStdString();
    // section("Duv = ", 1) keeps the text after the separator, and its absolute value must stay
    // below 0.002.
    EXPECT_LT(std::fabs(numbers.section("Duv = ", 1).toDouble()), 0.002) << numbers.toStdString();
    EXPECT_TRUE(Panel->lblColorNote->text().isEmpty()) << Panel->lblColorNote->text().toStdString();
    EXPECT_TRUE(Messages.empty());
}

// Each case runs a full window cycle. Messages is cleared after TearDown because the fixture
// object is reused across cases.
TEST_F(ColorimetryMainTest, LampsAndDaylightReadTheirTemperature)
{
    // A scene for each source, with the temperature it should read.
    const struct {
        const char* scene;
        double kelvin;
    } cases[] = {
        {"source = halogen\ntemperature = 4500\n", 4500.0},
        {"source = daylight\n", 6504.0},
    };
    for (const auto& c : cases) {
        Start(c.scene);
        AcquireCorrected();
        SetColors(true);
        Panel->btnCalcColor->click();
        const std::optional<double> kelvin = ShownTemperature();
        ASSERT_TRUE(kelvin.has_value()) << c.scene;
        const TChromaMark m = ChromaticityMark(Tristimulus);
        std::printf("[ measured ] main window, %.0f K source: \"%s\" (%.4f, %.4f) %s\n", c.kelvin,
                    Panel->lblColorTemp->text().toUtf8().constData(), m.x, m.y,
                    Panel->lblChromaticity->text().section('\n', 1).toUtf8().constData());
        // The relative tolerance of 0.2 % allows 4500 ± 9 K and 6504 ± 13 K.
        EXPECT_NEAR(*kelvin / c.kelvin, 1.0, 0.002) << c.scene;
        EXPECT_TRUE(Panel->lblColorNote->text().isEmpty()) << c.scene;
        // Stopping here lets the next Start open a fresh window on the next scene file.
        TearDown();
        Messages.clear();
    }
}

// Both sources must still show a temperature. The note must appear exactly when |Duv| exceeds
// 0.05. With the correction off, the note must say so instead.
TEST_F(ColorimetryMainTest, LineSourceAndUncorrectedLightAreFlagged)
{
    // A green laser is far from any black body: its temperature is shown
    // with the warning beside it. The mercury-argon lamp lies closer; the
    // warning follows its distance.
    const struct {
        const char* name;
        const char* scene;
        // Only far cases assert the size of Duv. The other case accepts either note, as long as it
        // matches its own Duv.
        bool far;  // known to lie beyond 0.05
    } cases[] = {
        {"532 nm laser", "source = laser\nlaser = 532\n", true},
        {"mercury-argon lamp", "source = hgar\n", false},
    };
    for (const auto& c : cases) {
        Start(c.scene);
        AcquireCorrected();
        SetColors(true);
        Panel->btnCalcColor->click();
        const QString numbers = Panel->lblChromaticity->text();
        std::printf("[ measured ] main window, %s: \"%s\" %s\n", c.name,
                    Panel->lblColorTemp->text().toUtf8().constData(),
                    QString(numbers).replace('\n', "  ").toUtf8().constData());
        // A temperature is shown even for light far from the locus.
        ASSERT_TRUE(ShownTemperature().has_value()) << Panel->lblColorTemp->text().toStdString();
        const double duv = numbers.section("Duv = ", 1).toDouble();
        if (c.far) {
            EXPECT_GT(std::fabs(duv), 0.05) << c.name;
        }
        // For example, a Duv of 0.07 must give NotMeaningfulText, and a Duv of 0.01 must give an
        // empty note.
        EXPECT_EQ(Panel->lblColorNote->text(),
                  std::fabs(duv) > 0.05 ? QString::fromLatin1(NotMeaningfulText) : QString())
            << c.name;
        TearDown();
    }

    // The 2856 K lamp with the correction turned off reads the instrument's
    // own response, and says so.
    TearDown();
    // The same 2856 K lamp as the first test, so only the correction differs.
    Start("source = halogen\ntemperature = 2856\n");
    AcquireCorrected();
    // The acquisition ran with the correction on. Triggering once more turns it off, and that
    // later state is what the note must report.
    IHM->tbnRepPlate->trigger();
    ASSERT_FALSE(GlobalState.CorrectionOn);
    SetColors(true);
    Panel->btnCalcColor->click();
    std::printf("[ measured ] main window, 2856 K with the correction off: \"%s\"\n",
                Panel->lblColorTemp->text().toUtf8().constData());
    EXPECT_TRUE(ShownTemperature().has_value());
    EXPECT_EQ(Panel->lblColorNote->text(), QString::fromLatin1(CorrectionOffText));
    EXPECT_TRUE(Messages.empty());
}
// While the colour view is on, a live loop refreshes only the main curve and keeps slots 2 to 4
// marked 0. Turning colours off marks them 1 again and hides them.
TEST_F(ColorimetryMainTest, LiveAcquisitionLeavesTheColourCurvesAlone)
{
    Start("source = halogen\ntemperature = 2856\n");
    SetColors(true);
    TSignal& s = IHM->StdSheet->uSimple->Signal();
    // These copies are taken after colours are on, so they hold the curves the colour view placed
    // in slots 2 to 4.
    const std::vector<double> xbar = s.YData[2], ybar = s.YData[3], zbar = s.YData[4];
    const std::vector<double> main = s.YData[1];
    // A fixed integration time for the live loop.
    GlobalState.AutoGain = false;
    GlobalState.ActiveCurve = 1;
    int passes = 0;
    // The hook runs on each loop pass. On the third pass a single shot ends the loop. The
    // assertion fails the test if the loop reaches 50 passes.
    IHM->Session->OnLoopPass = [&] {
        if (++passes == 3)
            IHM->tbtnAcquisition->trigger();  // one single shot into the main curve ends the loop
        ASSERT_LT(passes, 50);
    };
    // This returns once the loop has ended.
    IHM->tbtnRealTime->trigger();
    // The hook is cleared because it captures locals that go out of scope when the test ends.
    IHM->Session->OnLoopPass = nullptr;
    EXPECT_GE(passes, 3);
    EXPECT_NE(s.YData[1], main);  // refreshed
    EXPECT_EQ(s.YData[2], xbar);
    EXPECT_EQ(s.YData[3], ybar);
    EXPECT_EQ(s.YData[4], zbar);
    for (int c = 2; c <= 4; ++c)
        EXPECT_EQ(SlotValid[size_t(c)], 0) << c;

    // Switching colours off returns slots 2 to 4 to the main chart, valid but not drawn.
    SetColors(false);
    for (int c = 2; c <= 4; ++c) {
        EXPECT_EQ(SlotValid[size_t(c)], 1) << c;
        EXPECT_FALSE(s.GetCurveState(c)) << c;
    }
}

// A missing colour table must raise one error, leave the curves, colours, slot flags and chart
// position unchanged, and leave the button unchecked.
TEST_F(ColorimetryMainTest, MissingTableIsReportedAndTheButtonComesBack)
{
    Start("source = halogen\ntemperature = 2856\n");
    namespace fs = std::filesystem;
    // The name includes the pid, and remove_all clears anything left by an earlier run with the
    // same pid.
    const fs::path dir = fs::temp_directory_path() / ("vesk_colour_missing_table_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "system");
    // Only the spectrum locus file is copied, so the table whose name contains "1nm.txt" is
    // missing.
    fs::copy_file(SpectrumLocusPath(), dir / "system" / SpectrumLocusFileName);
    const std::string appDir = GlobalState.AppDir;
    // The trailing slash is kept because AppDir is used as a prefix.
    GlobalState.AppDir = dir.string() + "/";

    TSignal& s = IHM->StdSheet->uSimple->Signal();
    // Snapshots taken to prove that the failed switch changed nothing.
    const auto before = s.YData;
    const auto colours = s.Color;
    const int left = IHM->StdSheet->uSimple->x();
    // AppDir is restored and the directory removed before any assertion. A failing ASSERT below
    // would return early and skip that clean-up.
    IHM->tbnColorimetrie->trigger();
    GlobalState.AppDir = appDir;
    fs::remove_all(dir);

    // Exactly one box, an error naming the missing table.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Icon, TMsgIcon::Error);
    EXPECT_TRUE(Messages[0].Text.contains("1nm.txt")) << Messages[0].Text.toStdString();
    EXPECT_FALSE(IHM->tbnColorimetrie->isChecked());
    EXPECT_EQ(s.YData, before);
    EXPECT_EQ(s.Color, colours);
    for (int c = 0; c < CurveSlotCount; ++c)
        EXPECT_EQ(SlotValid[size_t(c)], 1) << c;
    EXPECT_EQ(IHM->StdSheet->uSimple->x(), left);
    EXPECT_FALSE(Panel->btnCalcColor->isVisibleTo(Panel));
}
