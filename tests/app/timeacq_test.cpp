// The Time Acquisition page on the simulated instrument (real time off, the
// waits between spectra real): the settings dialog and its limits, the
// preparation, the timed series with STOP, the sections, the enlarged views
// and a series saved and opened again.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QTimer>

#include "app/Main.h"
#include "app/MainFiles.h"
#include "app/MainTimeAcq.h"
#include "app/MessageBox.h"
#include "app/TimeAcq.h"
#include "app/uExTimer.h"
#include "chart2d/Chart2D.h"
#include "chart3d/Chart3D.h"
#include "global/BoutonMenu.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "instrument/TimeSeries.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"

namespace {

// Sends only a Return key press, with no release, and sends it synchronously with sendEvent. The
// dialog's key handler has therefore run before the next assertion is checked.
void PressEnter(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

// Each test calls Start itself, so every test gets new windows on a new simulator scene. TearDown
// closes and destroys those windows and clears both handlers, so no test sees another test's
// windows or callbacks.
class TimeAcqTest : public ::testing::Test {
protected:
    // Every message-box request the application raises, in order. Tests check that it stays empty
    // or holds exactly one entry.
    std::vector<TMsgRequest> Messages;

    void WriteScene(const std::string& extra)
    {
        // The counter is static and keeps counting across tests, so each call writes a file name
        // not used before: scene_1.ini, scene_2.ini, and so on.
        static std::atomic<int> counter{0};
        const std::string path = TempDir.filePath(QString("scene_%1.ini").arg(++counter)).toStdString();
        // The fixed settings come first and the test's own lines are appended after them. The
        // default extra, "sample = blank\n", ends with its own newline.
        std::ofstream(path) << "serial = 12694\nconnected = 1\nsource = halogen\nnoise = 1\nrealtime = 0\n" << extra;
        // A new file is a new scene for the simulator (its kinetics start now).
        setenv("TORVANE_SIM_SCENE", path.c_str(), 1);
    }

    // The scene file is written and its variable set before any initialisation call runs. The
    // order is global state, acquisition, calibration, wavelength table, signal processing and
    // mode tables, then the windows are created.
    void Start(const std::string& scene = "sample = blank\n")
    {
        WriteScene(scene);
        // If VESK_RUNTIME_DIR is unset, the current directory is used.
        const char* dir = std::getenv("VESK_RUNTIME_DIR");
        InitGlobalState(dir ? dir : ".");
        InitAcquisition();
        InitCalibration();
        ComputeWaveLengthTable();
        InitSignalProcessing();
        InitModeTables();
        // Each request is recorded rather than shown. The handler answers Ignore when the request
        // offers that button and Ok otherwise, so no message box waits for a user.
        SetMessageHandler([this](const TMsgRequest& r) {
            Messages.push_back(r);
            return (r.Buttons & mbIgnore) ? mbIgnore : mbOk;
        });
        CreateAppWindows();
        RegisterFileActions(*IHM);
        IHM->resize(1280, 800);
        // The layout is computed for the same 1280 x 800 size that the window was just given.
        IHM->LayoutFor(1280, 800);
        IHM->StartUp();
        // The page holding TTimeAcqPage is made current, and then the page is looked up by type
        // among the main window's children.
        IHM->pnlPageControl->setCurrentWidget(IHM->CinSheet);
        Page = IHM->findChild<TTimeAcqPage*>();
        ASSERT_NE(Page, nullptr);
    }

    void TearDown() override
    {
        // IHM is checked because a test may end before Start has created the windows.
        if (IHM)
            IHM->close();
        DestroyAppWindows();
        // The message handler captures this fixture. Emptying it here keeps a later test from
        // calling into a destroyed fixture.
        SetMessageHandler({});
        SetFileDialogHandler({});
        CloseBoard();
    }

    // A series as the dialog leaves it: total and step set, then Start.
    void RunSeries(double total, double step)
    {
        // Sets the same values the settings dialog leaves behind: TimeAcqReady is set true, as
        // showing the dialog does. Preparation runs before Start so that the charts are sized for
        // the series.
        GlobalState.TotalTime = total;
        GlobalState.TimeStep = step;
        GlobalState.TimeAcqReady = true;
        IHM->Execute("PrepareTimeAcquisition");
        IHM->Execute("StartTimeAcquisition");
    }

    // Copies row r of the waterfall's HdZData, so that whole rows can be compared with == and
    // printed on failure.
    std::vector<float> Row(TChart3D* c, int r) const
    {
        const auto& v = c->HdZData[size_t(r)];
        return {v.begin(), v.end()};
    }

    QTemporaryDir TempDir;
    TTimeAcqPage* Page = nullptr;
};

// ---- planning ----------------------------------------------------------------------

TEST(TimeSeriesPlan, SpectraAndTotalEndOnAStep)
{
    // The cases follow N = round(Total / Step) + 1 and Final = (N - 1) * Step. For example, 10 / 3
    // = 3.33 rounds to 3, giving 4 spectra and a total of 9. 600 / 1.65 = 363.6 rounds to 364,
    // giving 365. Spectra are capped at 400: 1000 / 0.5 would give 2001, so the total becomes 399
    // * 0.5. A zero, negative, NaN or infinite step, or a negative total, gives 1 spectrum at
    // total 0.
    struct TCase {
        double Total, Step;
        int N;
        double Final;
    };
    const double inf = INFINITY;
    for (const TCase& c : {TCase{10, 1, 11, 10}, TCase{10, 3, 4, 9}, TCase{10, 4, 3, 8},  // round(2.5) = 2
                           TCase{600, 1.65, 365, 364 * 1.65}, TCase{0, 1, 1, 0}, TCase{-5, 1, 1, 0},
                           TCase{1000, 0.5, 400, 399 * 0.5}, TCase{1e300, 1e-300, 400, 399e-300},
                           TCase{10, 0, 1, 0}, TCase{10, -1, 1, 0}, TCase{10, NAN, 1, 0}, TCase{10, inf, 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.Total) + " / " + std::to_string(c.Step));
        const TSeriesPlan p = PlanSeries(c.Total, c.Step);
        EXPECT_EQ(p.NbSpectra, c.N);
        EXPECT_DOUBLE_EQ(p.TotalTime, c.Final);
    }
}

TEST(TimeSeriesPlan, StepLimitsFollowTheAcquisitionParameters)
{
    // For a total of 10 the minimum step is 0.176 and the maximum is 10 / 3. For a total of 600
    // the minimum is 1.65, and the dialog below shows the maximum as 200 = 600 / 3.
    EXPECT_NEAR(AcqMinTime(10, 10, 1), 0.176, 1e-12);
    EXPECT_NEAR(AcqMaxTime(0.176, 10), 10.0 / 3.0, 1e-12);
    EXPECT_NEAR(AcqMinTime(600, 10, 1), 1.65, 1e-12);
    // When the minimum is larger than the maximum would be, the maximum is raised to equal the
    // minimum.
    EXPECT_NEAR(AcqMaxTime(AcqMinTime(1, 500, 4), 1), AcqMinTime(1, 500, 4), 1e-12);  // never below the minimum
    // At the minimum step a total gives at most round(400 / 1.1) + 1 spectra.
    for (double total : {10.0, 100.0, 600.0, 3600.0})
        EXPECT_LE(PlanSeries(total, AcqMinTime(total, 10, 1)).NbSpectra, 365);
}

// ---- the settings dialog -------------------------------------------------------------

TEST_F(TimeAcqTest, DialogShowsLimitsAndHoldsTheStepWithinThem)
{
    Start();
    TfrmSetAcq* d = frmSetAcq;
    // Cleared first, so the assertion below shows that showing the dialog sets it.
    GlobalState.TimeAcqReady = false;
    d->show();
    EXPECT_EQ(d->ebxTotalTime->text(), "10.00");
    EXPECT_EQ(d->ebxTimeStep->text(), "1.00");
    EXPECT_EQ(d->lblPasMin->text(), "Min : 0.18 s");
    EXPECT_EQ(d->lblPasMax->text(), "Max : 3.33 s");
    EXPECT_TRUE(GlobalState.TimeAcqReady);
    // A test run without an active window cannot give the field focus, so only the selected text
    // is checked in that case.
    EXPECT_TRUE(d->ebxTotalTime->hasFocus() || !d->isActiveWindow());
    EXPECT_EQ(d->ebxTotalTime->selectedText(), "10.00");

    // Enter in the total recomputes the labels and moves on; Enter in the step
    // goes to "&Start" without closing.
    d->ebxTotalTime->setText("600");
    PressEnter(d->ebxTotalTime);
    EXPECT_EQ(d->lblPasMin->text(), "Min : 1.65 s");
    EXPECT_EQ(d->lblPasMax->text(), "Max : 200.00 s");
    PressEnter(d->ebxTimeStep);
    EXPECT_TRUE(d->isVisible());

    struct TCase {
        const char* Total;
        const char* Step;
        double Expected;
    };
    // A step of 0.1 is below the 0.176 minimum and is raised to it. A step of 5 is above the 10 /
    // 3 maximum and is lowered to it. The unreadable "x" becomes the minimum. Decimal commas are
    // read, so "20,5" gives 20.5 and "0,5" gives 0.5.
    for (const TCase& c : {TCase{"10", "0.5", 0.5}, TCase{"10", "0.1", 0.176}, TCase{"10", "5", 10.0 / 3.0},
                           TCase{"10", "x", 0.176}, TCase{"20,5", "0,5", 0.5}}) {
        SCOPED_TRACE(std::string(c.Total) + " " + c.Step);
        d->show();
        d->ebxTotalTime->setText(c.Total);
        d->ebxTimeStep->setText(c.Step);
        d->btnValider->click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_NEAR(GlobalState.TimeStep, c.Expected, 1e-12);
    }
    // The total is left from the last case.
    EXPECT_DOUBLE_EQ(GlobalState.TotalTime, 20.5);
}

// ---- preparation and the series --------------------------------------------------------

TEST_F(TimeAcqTest, PreparationSizesBothWaterfallsAndTheSections)
{
    // 10 / 4 = 2.5 rounds to 2 steps, so there are 3 spectra and the total is cut to 8. Both
    // waterfalls get 3 rows with a Y step of 4 and a Y axis ending at 8. The time section gets 3
    // points, the last at 8.
    Start();
    GlobalState.TotalTime = 10;
    GlobalState.TimeStep = 4;
    IHM->Execute("PrepareTimeAcquisition");
    EXPECT_EQ(GlobalState.NbSpectra, 3);
    EXPECT_DOUBLE_EQ(GlobalState.TotalTime, 8);
    EXPECT_EQ(IHM->uVisual->PointsY(), 3);
    EXPECT_EQ(IHM->uCinetique->PointsY(), 3);
    EXPECT_DOUBLE_EQ(IHM->uVisual->Signal().YStep(), 4);
    EXPECT_DOUBLE_EQ(IHM->uVisual->Mark().YAxis().LimitMax(), 8);
    EXPECT_DOUBLE_EQ(IHM->uVisual->Mark().YAxis().ValueMax(), 8);
    EXPECT_EQ(IHM->uTimeSection->Signal().NbPts(), 3);
    EXPECT_DOUBLE_EQ(IHM->uTimeSection->Signal().XData[0][2], 8);
    EXPECT_EQ(IHM->uSpectrumSection->Signal().NbCrv(), 1);
    // With AllTimeSpectra set, the spectrum section gets one curve per spectrum instead of a
    // single curve.
    GlobalState.AllTimeSpectra = true;
    IHM->Execute("PrepareTimeAcquisition");
    EXPECT_EQ(IHM->uSpectrumSection->Signal().NbCrv(), 3);

    // A step no series can use (a damaged file) keeps the spectra, one second apart.
    GlobalState.NbSpectra = 7;
    GlobalState.TimeStep = 0;
    IHM->Execute("PrepareTimeAcquisition");
    // The unusable step raises exactly one message. The spectrum count 7 is kept, the step becomes
    // 1, and the total becomes (7 - 1) * 1 = 6.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(GlobalState.NbSpectra, 7);
    EXPECT_DOUBLE_EQ(GlobalState.TimeStep, 1);
    EXPECT_DOUBLE_EQ(GlobalState.TotalTime, 6);
}

TEST_F(TimeAcqTest, SeriesFillsEveryRowAndGrowsTheTimeSection)
{
    Start();
    std::vector<int> sectionPoints;
    std::vector<bool> locked;
    // Runs after each spectrum is shown. It records how many steps wide the time section is, and
    // whether Open, Acquisition and the page tabs are disabled while the title reads "spectrum k+1
    // of 11".
    Page->OnSpectrumShown = [&](int k) {
        // The time section shows the spectra taken so far.
        sectionPoints.push_back(int(std::lround(IHM->uTimeSection->Signal().Width() / GlobalState.TimeStep)));
        locked.push_back(!IHM->tbtnOpen->isEnabled() && !IHM->tbtnAcquisition->isEnabled() &&
                         !IHM->Acquisition1->isEnabled() && !IHM->pnlPageControl->tabBar()->isEnabled() &&
                         IHM->windowTitle().contains(QString("spectrum %1 of 11").arg(k + 1)));
    };
    // 0.5 / 0.05 = 10 steps, so 11 spectra.
    RunSeries(0.5, 0.05);
    EXPECT_TRUE(Messages.empty());
    ASSERT_EQ(GlobalState.NbSpectra, 11);
    EXPECT_FALSE(GlobalState.TimeAcqRunning);
    EXPECT_EQ(Page->LastSeries().Starts.size(), 11u);
    // The first reading, 10, is the prepared width 0.5 divided by 0.05. After that, the width
    // grows by one step per spectrum.
    EXPECT_EQ(sectionPoints, (std::vector<int>{10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));  // width 0 keeps the old one
    EXPECT_EQ(locked, std::vector<bool>(11, true));
    // Once the series ends, the controls are enabled again and the title returns to the plain
    // name.
    EXPECT_TRUE(IHM->tbtnOpen->isEnabled());
    EXPECT_TRUE(IHM->tbtnAcquisition->isEnabled());
    EXPECT_TRUE(IHM->pnlPageControl->tabBar()->isEnabled());
    EXPECT_EQ(IHM->windowTitle(), "Vesk H.R.");

    // Each row is its own frame, converted.
    std::array<float, PixelCount> expected;
    for (int k = 0; k < 11; ++k) {
        SCOPED_TRACE(k);
        // The value stored just past the pixels rises by one from frame to frame, which shows that
        // each row was taken from a new frame.
        if (k > 0) {
            EXPECT_EQ(TimeFrames[size_t(k)][PixelCount], TimeFrames[size_t(k - 1)][PixelCount] + 1);
        }
        // Converts each stored frame against RefFrame in the same way the page does. Both
        // waterfalls must then hold that exact row.
        ProcessFrameToFloat(TimeFrames[size_t(k)], RefFrame, expected.data());
        EXPECT_EQ(Row(IHM->uCinetique, k), std::vector<float>(expected.begin(), expected.end()));
        EXPECT_EQ(Row(IHM->uVisual, k), Row(IHM->uCinetique, k));
    }
    // The time section at the X cursor's pixel, one point per spectrum.
    const int m = IHM->uCinetique->Cursors().CursorX().MainIndice;
    for (int k = 0; k < 11; ++k) {
        EXPECT_DOUBLE_EQ(IHM->uTimeSection->Signal().YData[0][size_t(k)], IHM->uCinetique->HdZData[size_t(k)][size_t(m)]);
        EXPECT_DOUBLE_EQ(IHM->uTimeSection->Signal().XData[0][size_t(k)], k * 0.05);
    }
}

TEST_F(TimeAcqTest, StopCutsTheSeriesToTheSpectraTaken)
{
    Start();
    // The earlier series of 11 rows shows that stopping really shrinks the charts from a larger
    // size.
    RunSeries(0.5, 0.05);  // an earlier series of 11 rows
    Page->OnSpectrumShown = [&](int k) {
        // STOP is clicked after spectrum 5, so spectra 0 to 5 remain: 6 spectra and a total of (6
        // - 1) * 0.05 = 0.25.
        if (k == 5)
            IHM->btnStopCinetic->click();
    };
    RunSeries(0.5, 0.05);
    EXPECT_EQ(Page->LastSeries().Starts.size(), 6u);
    EXPECT_EQ(GlobalState.NbSpectra, 6);
    EXPECT_DOUBLE_EQ(GlobalState.TotalTime, 0.25);
    EXPECT_EQ(IHM->uVisual->PointsY(), 6);
    EXPECT_EQ(IHM->uCinetique->PointsY(), 6);
    EXPECT_EQ(IHM->uTimeSection->Signal().NbPts(), 6);
    EXPECT_DOUBLE_EQ(IHM->uVisual->Mark().YAxis().LimitMax(), 0.25);
}

TEST_F(TimeAcqTest, WaitBetweenSpectraKeepsTheWindowWorking)
{
    Start();
    int64_t pressed = 0;
    // During the 2 s wait after the first spectrum a queued timer presses STOP.
    QTimer::singleShot(300, IHM, [&] {
        pressed = ClockCounter();
        IHM->btnStopCinetic->click();
    });
    RunSeries(4, 2);
    const int64_t ended = ClockCounter();
    ASSERT_NE(pressed, 0);
    // The series must end within 50 ms of the click, well before the 2 s wait would have run out.
    // Only the first spectrum is kept.
    EXPECT_LT(CounterToMs(ended - pressed), 50.0);
    EXPECT_EQ(GlobalState.NbSpectra, 1);
    EXPECT_EQ(Page->LastSeries().Starts.size(), 1u);
}

TEST_F(TimeAcqTest, ClosingTheWindowEndsTheSeries)
{
    Start();
    // The window is closed 200 ms into the wait after the first spectrum. The series must then
    // stop running and keep only that one spectrum.
    QTimer::singleShot(200, IHM, [&] { IHM->close(); });
    RunSeries(4, 2);
    EXPECT_FALSE(GlobalState.TimeAcqRunning);
    EXPECT_EQ(GlobalState.NbSpectra, 1);
}

}  // namespace
