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

#include "core/files_support.h"
#include "app/shell/Main.h"
#include "app/shell/MainFiles.h"
#include "gui/FileDialog.h"
#include "app/graphs/MainGraphs.h"
#include "app/time/TimePage.h"
#include "gui/MessageBox.h"
#include "app/time/TimeAcq.h"
#include "app/time/uExTimer.h"
#include "chart2d/Chart2D.h"
#include "chart3d/Chart3D.h"
#include "global/BoutonMenu.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "instrument/TimeSeries.h"
#include "processing/Calibration.h"
#include "processing/FloatFormat.h"
#include "processing/Readouts.h"
#include "processing/SignalProcessing.h"
#include "app_units.h"
#include "window_fixture.h"

namespace {

// Sends only a key press, with no release, and delivers it synchronously through sendEvent.
void PressEnter(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

// Scene files go into TempDir, which belongs to each fixture object. The tests drive the time page
// through IHM->CinSheet and read series results from Page.
class TimeAcqTest : public ::testing::Test {
protected:
    // Every message box request, in arrival order. The saved-series test relies on exactly one.
    std::vector<TMsgRequest> Messages;

    // Can be called during a series from a hook to change what the simulator delivers for the
    // following spectra.
    void WriteScene(const std::string& extra)
    {
        static std::atomic<int> counter{0};
        // Each call gets a new name (scene_1.ini, scene_2.ini, …), because a new file is what
        // starts a new scene.
        const std::string path = TempDir.filePath(QString("scene_%1.ini").arg(++counter)).toStdString();
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before setenv.
        std::ofstream(path) << "serial = 12694\nconnected = 1\nsource = halogen\nnoise = 1\nrealtime = 0\n" << extra;
        // A new file is a new scene for the simulator (its kinetics start now).
        setenv("TORVANE_SIM_SCENE", path.c_str(), 1);
    }

    // The time page is made current before the page object is looked up, since the tests drive it
    // directly.
    void Start(const std::string& scene = "sample = blank\n")
    {
        WriteScene(scene);
        InitAppUnits();
        SetMessageHandler([this](const TMsgRequest& r) {
            Messages.push_back(r);
            // Ignore takes precedence over Discard, and Discard over OK. Discard answers the offer
            // to save an unsaved series when another file is opened.
            return (r.Buttons & mbIgnore) ? mbIgnore : (r.Buttons & mbDiscard) ? mbDiscard : mbOk;
        });
        window_fixture::StartWindow();
        IHM->pnlPageControl->setCurrentWidget(IHM->CinSheet);
        Page = IHM->findChild<TTimePage*>();
        ASSERT_NE(Page, nullptr);
    }

    // TempDir removes its scene and series files when the fixture object is destroyed.
    void TearDown() override
    {
        window_fixture::StopWindow();
    }

    // A series as the dialog leaves it: total and step set, then Start.
    void RunSeries(double total, double step)
    {
        GlobalState.TotalTime = total;
        GlobalState.TimeStep = step;
        IHM->Run.TimeAcqReady = true;
        IHM->CinSheet->PrepareTimeAcquisition();
        IHM->CinSheet->StartTimeAcquisition();
    }

    // Both waterfalls and sections sized for a series of total / step.
    void Prepare(double total, double step)
    {
        GlobalState.TotalTime = total;
        GlobalState.TimeStep = step;
        IHM->CinSheet->PrepareTimeAcquisition();
    }

    // Copies row r into a vector of floats, so a whole row can be compared with EXPECT_EQ.
    std::vector<float> Row(TChart3D* c, int r) const
    {
        const auto& v = c->HdZData[size_t(r)];
        return {v.begin(), v.end()};
    }

    QTemporaryDir TempDir;
    TTimePage* Page = nullptr;
};

// ---- planning ----------------------------------------------------------------------

TEST(TimeSeriesPlan, SpectraAndTotalEndOnAStep)
{
    struct TCase {
        double Total, Step;
        int N;
        double Final;
    };
    const double inf = INFINITY;
    // Worked cases: 10/1 gives 10 steps and 11 spectra. 10/3 gives round(3.33) = 3 steps, so 4
    // spectra ending at 9. 600/1.65 gives 364 steps and 365 spectra. 1000/0.5 is held to 400
    // spectra ending at 199.5. A total of zero or less, and a step that is zero, negative, NaN or
    // infinite, all give 1 spectrum and a total of 0.
    for (const TCase& c : {TCase{10, 1, 11, 10}, TCase{10, 3, 4, 9}, TCase{10, 4, 3, 8},  // round(2.5) = 2
                           TCase{600, 1.65, 365, 364 * 1.65}, TCase{0, 1, 1, 0}, TCase{-5, 1, 1, 0},
                           TCase{1000, 0.5, 400, 399 * 0.5}, TCase{1e300, 1e-300, 400, 399e-300},
                           TCase{10, 0, 1, 0}, TCase{10, -1, 1, 0}, TCase{10, NAN, 1, 0}, TCase{10, inf, 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.Total) + " / " + std::to_string(c.Step));
        const TSeriesPlan p = PlanSeries(c.Total, c.Step);
        EXPECT_EQ(p.NbSpectra, c.N);
        // DOUBLE_EQ compares within 4 ULPs, so 364 * 1.65 must match however the plan multiplies.
        EXPECT_DOUBLE_EQ(p.TotalTime, c.Final);
    }
}

TEST(TimeSeriesPlan, StepLimitsFollowTheAcquisitionParameters)
{
    // Expected values: the minimum step for a total of 10 is 0.176, and the maximum step for that
    // case is 10 / 3.
    EXPECT_NEAR(AcqMinTime(10, 10, 1), 0.176, 1e-12);
    EXPECT_NEAR(AcqMaxTime(0.176, 10), 10.0 / 3.0, 1e-12);
    EXPECT_NEAR(AcqMinTime(600, 10, 1), 1.65, 1e-12);
    // When the maximum would fall below the minimum, the minimum is returned.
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
    // The flag is cleared so the test can check that showing the dialog sets it again.
    IHM->Run.TimeAcqReady = false;
    d->show();
    EXPECT_EQ(d->ebxTotalTime->text(), "10.00");
    EXPECT_EQ(d->ebxTimeStep->text(), "1.00");
    EXPECT_EQ(d->lblPasMin->text(), "Min : 0.18 s");
    EXPECT_EQ(d->lblPasMax->text(), "Max : 3.33 s");
    // 11 spectra at a step of 1. At the minimum step, 10 / 0.176 = 56.8, which rounds to 57 steps,
    // so at most 58 spectra.
    EXPECT_EQ(d->lblStepNote->text(), "Spectra: 11 (at most 58 in 10.00 s).");
    EXPECT_TRUE(IHM->Run.TimeAcqReady);
    // Focus can only be checked when the dialog is the active window, so otherwise this passes.
    EXPECT_TRUE(d->ebxTotalTime->hasFocus() || !d->isActiveWindow());
    EXPECT_EQ(d->ebxTotalTime->selectedText(), "10.00");

    // Enter in the total recomputes the labels and moves on; Enter in the step
    // goes to "&Start" without closing.
    d->ebxTotalTime->setText("600");
    // For a total of 600, the minimum is 1.65 and the maximum is 600 / 3 = 200.
    PressEnter(d->ebxTotalTime);
    EXPECT_EQ(d->lblPasMin->text(), "Min : 1.65 s");
    EXPECT_EQ(d->lblPasMax->text(), "Max : 200.00 s");
    // Enter in the step box does not accept the dialog.
    PressEnter(d->ebxTimeStep);
    EXPECT_TRUE(d->isVisible());

    // The labels follow the typing at once, and a step Start would change is
    // said beside the boxes with why.
    struct TNote {
        const char* Total;
        const char* Step;
        const char* Note;
    };
    // setText does not emit textEdited, so each case emits it by hand to run the live update.
    for (const TNote& c :
         {TNote{"10", "0.1", "Spectra: 58 (at most 58 in 10.00 s). The step will be raised to 0.18 s: one spectrum "
                             "takes 0.16 s (averaging 1)."},
          TNote{"100", "0.1", "Spectra: 365 (at most 365 in 100.00 s). The step will be raised to 0.28 s: a series "
                              "holds at most 365 spectra."},
          TNote{"10", "50", "Spectra: 4 (at most 58 in 10.00 s). The step will be lowered to 3.33 s: the series then "
                            "holds 4 spectra."},
          TNote{"10", "x", ""}}) {
        SCOPED_TRACE(std::string(c.Total) + " " + c.Step);
        d->ebxTotalTime->setText(c.Total);
        emit d->ebxTotalTime->textEdited(c.Total);
        d->ebxTimeStep->setText(c.Step);
        emit d->ebxTimeStep->textEdited(c.Step);
        EXPECT_EQ(d->lblStepNote->text().toStdString(), c.Note);
    }
    d->ebxTotalTime->setText("100");
    emit d->ebxTotalTime->textEdited("100");
    // With a total of 100, the minimum is 0.28.
    EXPECT_EQ(d->lblPasMin->text(), "Min : 0.28 s");

    // Shown again with a stored step below the minimum: the minimum is offered.
    GlobalState.TotalTime = 100.0;
    GlobalState.TimeStep = 0.2;
    d->hide();
    // Hiding and showing again reloads the boxes from GlobalState, where the stored 0.2 is below
    // 0.28.
    d->show();
    EXPECT_EQ(d->ebxTimeStep->text(), "0.28");

    struct TCase {
        const char* Total;
        const char* Step;
        double Expected;
    };
    // A step within range is kept, a step below the minimum becomes 0.176, and a step above the
    // maximum becomes 10/3. A comma is accepted as the decimal separator.
    for (const TCase& c : {TCase{"10", "0.5", 0.5}, TCase{"10", "0.1", 0.176}, TCase{"10", "5", 10.0 / 3.0},
                           TCase{"20,5", "0,5", 0.5}}) {
        SCOPED_TRACE(std::string(c.Total) + " " + c.Step);
        d->show();
        d->ebxTotalTime->setText(c.Total);
        d->ebxTimeStep->setText(c.Step);
        // Accepting the dialog stores the adjusted step in GlobalState.TimeStep.
        d->btnValider->click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_NEAR(GlobalState.TimeStep, c.Expected, 1e-12);
    }
    // The total stored is the one from the last case, "20,5".
    EXPECT_DOUBLE_EQ(GlobalState.TotalTime, 20.5);
}

// ---- preparation and the series --------------------------------------------------------

TEST_F(TimeAcqTest, StoredSpectraFillOneRowOfBothWaterfallsEach)
{
    Start();
    // 399 steps of 1 give 400 rows.
    Prepare(399, 1);  // rows for 400 spectra
    // Every value of frame k is k + 1, so each row shows which frame filled it.
    for (int k = 0; k < MaxTimeFrames; ++k)
        TimeFrames[size_t(k)].fill(static_cast<float>(k + 1));
    struct TCase {
        int32_t NbSpectra;
        int Rows;
    };
    // A count above 400 still fills only 400 rows, and a count of zero or less fills none.
    for (const TCase& c : {TCase{10, 10}, TCase{1, 1}, TCase{400, 400}, TCase{1000, 400}, TCase{0, 0}, TCase{-5, 0}}) {
        SCOPED_TRACE(c.NbSpectra);
        // Every row is set to -1 first, so a row the call did not write still reads -1.
        for (TChart3D* w : {IHM->CinSheet->uVisual, IHM->CinSheet->uCinetique})
            for (size_t r = 0; r < w->HdZData.size(); ++r)
                std::fill(w->HdZData[r].begin(), w->HdZData[r].end(), -1.0f);
        GlobalState.NbSpectra = c.NbSpectra;
        Page->ShowTimeFrames();
        for (TChart3D* w : {IHM->CinSheet->uVisual, IHM->CinSheet->uCinetique})
            for (int k = 0; k < MaxTimeFrames; ++k)
                ASSERT_FLOAT_EQ(Row(w, k)[0], k < c.Rows ? (k + 1) * 100.0f / 4096.0f : -1.0f) << k;
    }
    // NbSpectra is put back to a value that matches the rows prepared.
    GlobalState.NbSpectra = 400;
}


TEST_F(TimeAcqTest, PreparationSizesBothWaterfallsAndTheSections)
{
    Start();
    GlobalState.TotalTime = 10;
    GlobalState.TimeStep = 4;
    // 10 / 4 gives round(2.5) = 2 steps, so 3 spectra, and the total is cut to 2 · 4 = 8.
    IHM->CinSheet->PrepareTimeAcquisition();
    EXPECT_EQ(GlobalState.NbSpectra, 3);
    EXPECT_DOUBLE_EQ(GlobalState.TotalTime, 8);
    EXPECT_EQ(IHM->CinSheet->uVisual->PointsY(), 3);
    EXPECT_EQ(IHM->CinSheet->uCinetique->PointsY(), 3);
    EXPECT_DOUBLE_EQ(IHM->CinSheet->uVisual->Signal().YStep(), 4);
    EXPECT_DOUBLE_EQ(IHM->CinSheet->uVisual->Mark().YAxis().LimitMax(), 8);
    EXPECT_DOUBLE_EQ(IHM->CinSheet->uVisual->Mark().YAxis().ValueMax(), 8);
    EXPECT_EQ(IHM->CinSheet->uTimeSection->Signal().NbPts(), 3);
    EXPECT_DOUBLE_EQ(IHM->CinSheet->uTimeSection->Signal().XData[0][2], 8);
    // The spectrum section has one curve unless AllTimeSpectra is set, and then one curve per
    // spectrum.
    EXPECT_EQ(IHM->CinSheet->uSpectrumSection->Signal().NbCrv(), 1);
    GlobalState.AllTimeSpectra = true;
    IHM->CinSheet->PrepareTimeAcquisition();
    EXPECT_EQ(IHM->CinSheet->uSpectrumSection->Signal().NbCrv(), 3);

    // A step no series can use (a damaged file) keeps the spectra, one second apart.
    GlobalState.NbSpectra = 7;
    // A step of 0 is refused with one message. The 7 spectra are kept, a step of 1 is used, and
    // the total becomes (7 − 1) · 1 = 6.
    GlobalState.TimeStep = 0;
    IHM->CinSheet->PrepareTimeAcquisition();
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
    // The hook runs after spectrum k is shown, while the series is still running.
    Page->OnSpectrumShown = [&](int k) {
        // The time section shows the spectra taken so far.
        sectionPoints.push_back(int(std::lround(IHM->CinSheet->uTimeSection->Signal().Width() / GlobalState.TimeStep)));
        // Records whether the controls were locked and whether the title showed the progress.
        locked.push_back(!IHM->tbtnOpen->isEnabled() && !IHM->tbtnAcquisition->isEnabled() &&
                         !IHM->Acquisition1->isEnabled() && !IHM->pnlPageControl->tabBar()->isEnabled() &&
                         IHM->windowTitle().contains(QString("spectrum %1 of 11").arg(k + 1)));
    };
    // 0.5 / 0.05 gives 10 steps, so 11 spectra.
    RunSeries(0.5, 0.05);
    EXPECT_TRUE(Messages.empty());
    ASSERT_EQ(GlobalState.NbSpectra, 11);
    EXPECT_FALSE(IHM->Run.TimeAcqRunning);
    EXPECT_EQ(Page->LastSeries().Starts.size(), 11u);
    EXPECT_EQ(sectionPoints, (std::vector<int>{10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));  // width 0 keeps the old one
    EXPECT_EQ(locked, std::vector<bool>(11, true));
    EXPECT_TRUE(IHM->tbtnOpen->isEnabled());
    EXPECT_TRUE(IHM->tbtnAcquisition->isEnabled());
    EXPECT_TRUE(IHM->pnlPageControl->tabBar()->isEnabled());
    // Once the series ends, the controls unlock and the title is restored.
    EXPECT_EQ(IHM->windowTitle(), "Vesk H.R.");

    // Each row is its own frame, converted.
    std::array<float, PixelCount> expected;
    for (int k = 0; k < 11; ++k) {
        SCOPED_TRACE(k);
        if (k > 0) {
            // The value just after the pixels grows by one from each spectrum to the next, so no
            // frame repeats.
            EXPECT_EQ(TimeFrames[size_t(k)][PixelCount], TimeFrames[size_t(k - 1)][PixelCount] + 1);
        }
        // The expected row is converted with the same reference frame the page uses.
        ProcessFrameToFloat(TimeFrames[size_t(k)], RefFrame, expected.data());
        EXPECT_EQ(Row(IHM->CinSheet->uCinetique, k), std::vector<float>(expected.begin(), expected.end()));
        EXPECT_EQ(Row(IHM->CinSheet->uVisual, k), Row(IHM->CinSheet->uCinetique, k));
    }
    // The time section at the X cursor's pixel, one point per spectrum.
    const int m = IHM->CinSheet->uCinetique->Cursors().CursorX().MainIndice;
    for (int k = 0; k < 11; ++k) {
        EXPECT_DOUBLE_EQ(IHM->CinSheet->uTimeSection->Signal().YData[0][size_t(k)], IHM->CinSheet->uCinetique->HdZData[size_t(k)][size_t(m)]);
        // The X values are nominal times, k · 0.05, not the measured start times.
        EXPECT_DOUBLE_EQ(IHM->CinSheet->uTimeSection->Signal().XData[0][size_t(k)], k * 0.05);
    }
}

TEST_F(TimeAcqTest, StopCutsTheSeriesToTheSpectraTaken)
{
    Start();
    // The earlier series leaves 11 rows, so the stopped series must shrink the charts to 6.
    RunSeries(0.5, 0.05);  // an earlier series of 11 rows
    Page->OnSpectrumShown = [&](int k) {
        // STOP is pressed during the sixth spectrum (k = 5). 6 spectra are kept, ending at 5 ·
        // 0.05 = 0.25.
        if (k == 5)
            IHM->CinSheet->btnStopCinetic->click();
    };
    RunSeries(0.5, 0.05);
    EXPECT_EQ(Page->LastSeries().Starts.size(), 6u);
    EXPECT_EQ(GlobalState.NbSpectra, 6);
    EXPECT_DOUBLE_EQ(GlobalState.TotalTime, 0.25);
    EXPECT_EQ(IHM->CinSheet->uVisual->PointsY(), 6);
    EXPECT_EQ(IHM->CinSheet->uCinetique->PointsY(), 6);
    EXPECT_EQ(IHM->CinSheet->uTimeSection->Signal().NbPts(), 6);
    EXPECT_DOUBLE_EQ(IHM->CinSheet->uVisual->Mark().YAxis().LimitMax(), 0.25);
}

TEST_F(TimeAcqTest, WaitBetweenSpectraKeepsTheWindowWorking)
{
    Start();
    int64_t pressed = 0;
    // During the 2 s wait after the first spectrum a queued timer presses STOP.
    QTimer::singleShot(300, IHM, [&] {
        pressed = ClockCounter();
        IHM->CinSheet->btnStopCinetic->click();
    });
    // 4 / 2 plans 3 spectra. Only the first one is taken.
    RunSeries(4, 2);
    const int64_t ended = ClockCounter();
    // A zero here would mean the timer never ran during the series.
    ASSERT_NE(pressed, 0);
    // Stopped at once, not at the end of the wait (1.7 s after the press);
    // the bound leaves room for a slow, loaded or sanitized build.
    EXPECT_LT(CounterToMs(ended - pressed), 1000.0);
    EXPECT_EQ(GlobalState.NbSpectra, 1);
    EXPECT_EQ(Page->LastSeries().Starts.size(), 1u);
}

TEST_F(TimeAcqTest, ClosingTheWindowEndsTheSeries)
{
    Start();
    // The window closes 200 ms into the first wait, and the series must end with its first
    // spectrum.
    QTimer::singleShot(200, IHM, [&] { IHM->close(); });
    RunSeries(4, 2);
    EXPECT_FALSE(IHM->Run.TimeAcqRunning);
    EXPECT_EQ(GlobalState.NbSpectra, 1);
}

TEST_F(TimeAcqTest, SpectraTheInstrumentDidNotDeliverShowAsMissing)
{
    Start();
    // Spectra 3 and 4 come while every frame arrives damaged.
    Page->OnSpectrumShown = [&](int k) {
        if (k == 2)
            WriteScene("fault_garbage = 1\n");
        if (k == 4)
            WriteScene("");
    };
    // 0.35 / 0.05 gives 7 steps, so 8 spectra.
    RunSeries(0.35, 0.05);
    ASSERT_EQ(GlobalState.NbSpectra, 8);
    EXPECT_EQ(Page->LastSeries().Missing, 2);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(IsMissingSpectrum(TimeFrames[size_t(k)]), k == 3 || k == 4) << k;
    // Never the previous spectrum again: the rows lie flat, the time section
    // passes the points by, the spectrum section does not show them.
    EXPECT_EQ(Row(IHM->CinSheet->uCinetique, 3), std::vector<float>(PixelCount, 0.0f));
    EXPECT_EQ(Row(IHM->CinSheet->uVisual, 4), std::vector<float>(PixelCount, 0.0f));
    const auto& ty = IHM->CinSheet->uTimeSection->Signal().YData[0];
    const auto& tx = IHM->CinSheet->uTimeSection->Signal().XData[0];
    EXPECT_NE(ty[2], 0.0);
    // Points 3 and 4 repeat point 2 in both x and y, so the line passes straight on to point 5.
    for (size_t k : {3u, 4u}) {
        EXPECT_EQ(ty[k], ty[2]);
        EXPECT_EQ(tx[k], tx[2]);
    }
    EXPECT_DOUBLE_EQ(tx[5], 5 * 0.05);
    // 0.15 / 0.05 selects row 3, which is missing, so the single curve is hidden. 0.25 selects row
    // 5, which is present.
    IHM->CinSheet->ebxCinY->setText("0.15");
    PressEnter(IHM->CinSheet->ebxCinY);
    EXPECT_FALSE(IHM->CinSheet->uSpectrumSection->Signal().GetCurveState(0));
    IHM->CinSheet->ebxCinY->setText("0.25");
    PressEnter(IHM->CinSheet->ebxCinY);
    EXPECT_TRUE(IHM->CinSheet->uSpectrumSection->Signal().GetCurveState(0));
}

TEST_F(TimeAcqTest, SectionsFollowTheirBoxesAndCursors)
{
    Start();
    GlobalState.AllTimeSpectra = true;
    RunSeries(0.5, 0.05);
    TCursors& cur = IHM->CinSheet->uCinetique->Cursors();
    // The comma is accepted, the box is rewritten as "0.15", and the cursor moves to row 3.
    IHM->CinSheet->ebxCinY->setText("0,15");
    PressEnter(IHM->CinSheet->ebxCinY);
    EXPECT_EQ(cur.CursorY().Indice, 3);
    EXPECT_EQ(IHM->CinSheet->ebxCinY->text(), "0.15");
    TChart2D* ss = IHM->CinSheet->uSpectrumSection;
    // With AllTimeSpectra set, the row of the Y cursor is drawn in red and every other row in
    // grey.
    ASSERT_EQ(ss->Signal().NbCrv(), 11);
    for (int c = 0; c < 11; ++c) {
        EXPECT_EQ(ss->Signal().Color[size_t(c)], c == 3 ? 0xFF0000u : 0x808080u) << c;
        EXPECT_FLOAT_EQ(float(ss->Signal().YData[size_t(c)][700]), IHM->CinSheet->uCinetique->HdZData[size_t(c)][700]);
    }

    // The cursor lands on the nearest pixel's wavelength, within 0.3 nm. The box shows that
    // position with one decimal.
    IHM->CinSheet->ebxCinX->setText("530");
    PressEnter(IHM->CinSheet->ebxCinX);
    const int m = cur.CursorX().MainIndice;
    EXPECT_NEAR(WaveLengthTable[size_t(m)], 530.0, 0.3);
    EXPECT_EQ(IHM->CinSheet->ebxCinX->text().toStdString(), FloatToStrF(cur.CursorX().Position(), TFloatFormat::Fixed, 10, 1));
    for (int k = 0; k < 11; ++k)
        EXPECT_DOUBLE_EQ(IHM->CinSheet->uTimeSection->Signal().YData[0][size_t(k)], IHM->CinSheet->uCinetique->HdZData[size_t(k)][size_t(m)]);

    // One curve: it follows the row of the Y cursor.
    GlobalState.AllTimeSpectra = false;
    RunSeries(0.5, 0.05);
    // 0.4 / 0.05 selects row 8.
    IHM->CinSheet->ebxCinY->setText("0.4");
    PressEnter(IHM->CinSheet->ebxCinY);
    ASSERT_EQ(ss->Signal().NbCrv(), 1);
    EXPECT_FLOAT_EQ(float(ss->Signal().YData[0][700]), IHM->CinSheet->uCinetique->HdZData[8][700]);
    EXPECT_EQ(ss->Signal().Color[0], 0xFF0000u);

    // Read-outs of both sections.
    for (int i = 0; i < 4; ++i) {
        mg::SetCursorActive(IHM->CinSheet->uTimeSection, i, true);
        mg::SetCursorActive(IHM->CinSheet->uSpectrumSection, i, true);
    }
    mg::SetCursor(IHM->CinSheet->uTimeSection, 0, true, 0.1);
    mg::SetCursor(IHM->CinSheet->uSpectrumSection, 1, true, 512.25);
    IHM->CinSheet->uTimeSection->Paint2D();
    IHM->CinSheet->uSpectrumSection->Paint2D();
    EXPECT_TRUE(IHM->CinSheet->CursTS[0]->text().startsWith("x1= ")) << IHM->CinSheet->CursTS[0]->text().toStdString();
    EXPECT_TRUE(IHM->CinSheet->CursTS[0]->text().endsWith(" s"));
    EXPECT_TRUE(IHM->CinSheet->CursSS[1]->text().startsWith("x2= 512.")) << IHM->CinSheet->CursSS[1]->text().toStdString();
    EXPECT_TRUE(IHM->CinSheet->CursSS[1]->text().endsWith(" nm"));
    EXPECT_TRUE(IHM->CinSheet->CursSS[3]->text().startsWith("y1= "));
    EXPECT_TRUE(IHM->CinSheet->CursSS[3]->text().endsWith(" %"));
}

TEST_F(TimeAcqTest, FadingDyeFollowsFirstOrderKinetics)
{
    Start("sample = blank\n");
    // The blank through the instrument's lamp becomes the reference.
    SetLED(true);
    Frame f{};
    RefFrame.fill(0.0f);
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(AcquireFrame(f), TorvaneOk);
        for (int p = 0; p < FrameSize; ++p)
            RefFrame[size_t(p)] += f[size_t(p)] / 8;
    }
    GlobalState.ReferenceMode = true;
    GlobalState.AbsorbanceDisplay = true;
    IHM->ChangeAbsorbance();
    const double rate = 1.0;  // 1/s
    // The dye scene is written only after the reference is taken, so its fading starts with this
    // file.
    WriteScene("sample = dye\ndye = red\nconcentration = 1e-5\nrate = 1\n");
    IHM->CinSheet->ebxCinX->setText("530");
    PressEnter(IHM->CinSheet->ebxCinX);
    // 1.0 / 0.1 gives 11 spectra. The time section holds the absorbance at 530 nm.
    RunSeries(1.0, 0.1);
    ASSERT_EQ(GlobalState.NbSpectra, 11);
    const auto& y = IHM->CinSheet->uTimeSection->Signal().YData[0];
    const auto& starts = Page->LastSeries().Starts;
    ASSERT_GT(y[0], 0.25);  // the band's maximum, about 0.3 at the start
    // ln A against the start times: a straight line of slope -rate.
    double st = 0, sy = 0, stt = 0, sty = 0;
    // Least squares fit of ln A against the measured start time: slope = (n·Σtl − Σt·Σl) / (n·Σt²
    // − (Σt)²), with n = 11.
    for (int k = 0; k < 11; ++k) {
        const double t = CounterToMs(starts[size_t(k)] - starts[0]) / 1000.0, l = std::log(y[size_t(k)]);
        st += t, sy += l, stt += t * t, sty += t * l;
    }
    const double slope = (11 * sty - st * sy) / (11 * stt - st * st);
    // Frames are taken on the instrument's worker thread, a few milliseconds
    // after the loop's start on a busy machine: that is the noise allowed.
    EXPECT_NEAR(-slope, rate, 0.1 * rate);
    // Each value against the decay over the time its spectrum really started
    // (a slow machine starts spectra late, and the dye fades meanwhile).
    for (int k = 1; k < 11; ++k) {
        const double t = CounterToMs(starts[size_t(k)] - starts[0]) / 1000.0;
        // The comparison uses each spectrum's real start, with an absolute tolerance of 0.025
        // absorbance.
        EXPECT_NEAR(y[size_t(k)], y[0] * std::exp(-rate * t), 0.025) << k;
    }
}

TEST_F(TimeAcqTest, EnlargedViewsAndClose)
{
    Start();
    RunSeries(0.5, 0.05);
    // Sizes taken before any enlargement, so each close can be checked against them.
    const QRect cinetique = IHM->CinSheet->uCinetique->geometry(), spectrum = IHM->CinSheet->uSpectrumSection->geometry();
    const QSize page = IHM->CinSheet->size();
    // Counts how many of the four charts, other than the one given, are visible on the page.
    auto others = [&](QWidget* shown) {
        int visible = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{IHM->CinSheet->uCinetique, IHM->CinSheet->uVisual, IHM->CinSheet->uTimeSection,
                                                          IHM->CinSheet->uSpectrumSection})
            visible += w != shown && w->isVisibleTo(IHM->CinSheet);
        return visible;
    };
    // Closing must restore every chart, the read-out groups, the first tab and the
    // time-acquisition toolbar.
    auto close = [&] {
        ASSERT_TRUE(IHM->CinSheet->btnUnGraphZoom->isVisibleTo(IHM->CinSheet));
        IHM->CinSheet->btnUnGraphZoom->click();
        EXPECT_FALSE(IHM->CinSheet->btnUnGraphZoom->isVisibleTo(IHM->CinSheet));
        EXPECT_EQ(others(nullptr), 4);
        EXPECT_EQ(IHM->CinSheet->uCinetique->geometry(), cinetique);
        EXPECT_EQ(IHM->CinSheet->uSpectrumSection->geometry(), spectrum);
        EXPECT_EQ(IHM->CinSheet->gbxSpectrumSection->size(), QSize(113, 121));
        EXPECT_EQ(IHM->CinSheet->gbxCursYDown->pos(), QPoint(8, 60));
        EXPECT_TRUE(IHM->pnlPageControl->isTabVisible(0));
        EXPECT_EQ(CurrentToolbarTable, &ToolbarTableOf(TScreenMode::TimeAcquisition));
    };

    // The enlarged waterfall fills the page, and tabs 0 and 2 are hidden while it is shown.
    emit IHM->CinSheet->uCinetique->OnDblClick();
    EXPECT_EQ(IHM->CinSheet->uCinetique->geometry(), QRect(QPoint(0, 0), page));
    EXPECT_EQ(others(IHM->CinSheet->uCinetique), 0);
    EXPECT_TRUE(IHM->CinSheet->pnlCrossSection->isVisibleTo(IHM->CinSheet));
    EXPECT_FALSE(IHM->pnlPageControl->isTabVisible(0));
    EXPECT_FALSE(IHM->pnlPageControl->isTabVisible(2));
    EXPECT_EQ(CurrentToolbarTable, &ToolbarTableOf(TScreenMode::WaterfallEnlarged));
    close();

    IHM->CinSheet->uTimeSection->OnDblClick(IHM->CinSheet->uTimeSection);
    // The enlarged section leaves 80 px at the bottom, where the read-out group sits 70 px from
    // the bottom.
    EXPECT_EQ(IHM->CinSheet->uTimeSection->size(), QSize(page.width(), page.height() - 80));
    EXPECT_EQ(IHM->CinSheet->gbxTimeSection->y(), page.height() - 70);
    EXPECT_EQ(others(IHM->CinSheet->uTimeSection), 0);
    EXPECT_EQ(CurrentToolbarTable, &ToolbarTableOf(TScreenMode::TimeSectionEnlarged));
    // Its cursors switched on: read-outs of the drawn cursors, in seconds at
    // the precision of a time; none of cursors that are not drawn.
    EXPECT_FALSE(IHM->CinSheet->gbxCursXLeft->isVisibleTo(IHM->CinSheet));
    // Cursors are switched on here, and their read-outs must use ReadoutText in seconds.
    IHM->tbtnCurorsX->trigger();
    ASSERT_TRUE(IHM->tbtnCurorsX->isChecked());
    TChart2D* ts = IHM->CinSheet->uTimeSection;
    EXPECT_TRUE(IHM->CinSheet->gbxCursXLeft->isVisibleTo(IHM->CinSheet));
    EXPECT_EQ(IHM->CinSheet->CursTS[0]->text().toStdString(),
              "x1= " + ReadoutText(ts->Cursor(0).Value(), "s") + " s");
    EXPECT_EQ(IHM->CinSheet->CursTS[2]->text().toStdString(),
              "x2-x1= " + ReadoutText(ts->Cursor(1).Value() - ts->Cursor(0).Value(), "s") + " s");
    IHM->tbtnCurorsX->trigger();
    close();
    // Cursors were switched off before closing, so the section's read-out group stays hidden.
    EXPECT_FALSE(IHM->CinSheet->gbxTimeSection->isVisibleTo(IHM->CinSheet)) << "no cursor drawn, no read-out";

    IHM->CinSheet->uSpectrumSection->OnDblClick(IHM->CinSheet->uSpectrumSection);
    EXPECT_EQ(IHM->CinSheet->uSpectrumSection->geometry(), QRect(0, 0, page.width(), page.height() - 80));
    EXPECT_EQ(IHM->CinSheet->gbxSpectrumSection->geometry(), QRect(14, page.height() - 70, 235, 54));
    EXPECT_EQ(IHM->CinSheet->gbxCursYDown->pos(), QPoint(120, 20));
    EXPECT_EQ(others(IHM->CinSheet->uSpectrumSection), 0);
    EXPECT_EQ(CurrentToolbarTable, &ToolbarTableOf(TScreenMode::SpectrumSectionEnlarged));
    close();

    // The map is zoomed from the toolbar: the next drag on it.
    IHM->tbtnMouseZoom->trigger();
    EXPECT_TRUE(IHM->CinSheet->uVisual->Signal().Zoom);
}

TEST_F(TimeAcqTest, SavedSeriesOpensAgainAsMeasured)
{
    Start();
    std::vector<QString> choices;
    const QString file = TempDir.filePath("series.spt");
    // The dialog handler returns the same file for both saving and opening.
    SetFileDialogHandler([&](const TFileDialogRequest&) { return file; });
    Page->OnSpectrumShown = [&](int k) {
        // STOP is pressed during k = 6, leaving 7 spectra ending at 0.3.
        if (k == 6)
            IHM->CinSheet->btnStopCinetic->click();
    };
    RunSeries(1.0, 0.05);
    Page->OnSpectrumShown = {};
    ASSERT_EQ(GlobalState.NbSpectra, 7);
    // The cursors are placed so the sections hold known values to compare after reopening.
    IHM->CinSheet->ebxCinX->setText("600");
    PressEnter(IHM->CinSheet->ebxCinX);
    IHM->CinSheet->ebxCinY->setText("0.1");
    PressEnter(IHM->CinSheet->ebxCinY);
    std::vector<std::vector<float>> rows;
    for (int k = 0; k < 7; ++k)
        rows.push_back(Row(IHM->CinSheet->uCinetique, k));
    // Only the first 7 points are copied, because the section may hold more.
    const std::vector<double> timeY(IHM->CinSheet->uTimeSection->Signal().YData[0].begin(),
                                    IHM->CinSheet->uTimeSection->Signal().YData[0].begin() + 7);
    const std::vector<double> specY = IHM->CinSheet->uSpectrumSection->Signal().YData[0];
    IHM->tbtnSave->trigger();

    RunSeries(0.5, 0.05);  // another series in between, discarded when asked
    // The X cursor is moved away, so matching sections after opening must come from what was
    // saved, not from the current cursor.
    IHM->CinSheet->ebxCinX->setText("450");
    PressEnter(IHM->CinSheet->ebxCinX);
    IHM->tbtnOpen->trigger();
    // The unsaved series in between brings exactly one box, which offers Discard. The handler
    // chooses Discard.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Buttons & mbDiscard) << "the series in between is offered for saving";
    ASSERT_EQ(GlobalState.NbSpectra, 7);
    EXPECT_DOUBLE_EQ(GlobalState.TotalTime, 0.3);
    EXPECT_EQ(IHM->CinSheet->uCinetique->PointsY(), 7);
    EXPECT_EQ(IHM->CinSheet->uVisual->PointsY(), 7);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(Row(IHM->CinSheet->uCinetique, k), rows[size_t(k)]) << k;
    EXPECT_EQ(IHM->CinSheet->uTimeSection->Signal().NbPts(), 7);
    EXPECT_EQ(std::vector<double>(IHM->CinSheet->uTimeSection->Signal().YData[0].begin(),
                                  IHM->CinSheet->uTimeSection->Signal().YData[0].begin() + 7),
              timeY);
    EXPECT_EQ(IHM->CinSheet->uSpectrumSection->Signal().YData[0], specY);
    // The Y box is restored, printed with two decimals.
    EXPECT_EQ(IHM->CinSheet->ebxCinY->text(), "0.10");
}

TEST_F(TimeAcqTest, OlderTimeFileIsRedisplayed)
{
    Start();
    // An older-format file is built in memory with the test helpers and written to the temp
    // directory.
    files_test::TBytes b;
    b.Header("1.6", "1.2");
    b.Fill(4 * 66 + 136, 0);
    for (int i = 0; i < 2048; ++i)
        b.F32(3000.0f);
    b.Fill(404, 0);
    for (int s = 0; s < 50; ++s) {
        for (int i = 0; i < 2049; ++i)
            b.F32(float(100 + s * 50 + (i % 7)));
        b.Fill(396, 0);
    }
    b.Fill(2474070, 0);
    b.I32(0).Fill(699 + 103, 0);
    b.I32(0).Fill(258, 0);
    b.I32(0x0000FF).I32(2).Fill(850 + 103, 0);
    b.I32(0).Fill(258, 0);
    b.I32(0x00FF00).I32(3).Fill(850 + 2, 0);
    b.F64(12.5).I32(3).I32(30).F64(0.5).F64(60.0).F64(1.0).U8(0).Fill(4, 0).U8(0);
    const QString file = TempDir.filePath("old.spt");
    files_test::WriteBytes(file.toStdString(), b.B);
    SetFileDialogHandler([&](const TFileDialogRequest&) { return file; });
    IHM->tbtnOpen->trigger();
    EXPECT_TRUE(Messages.empty());
    // 30 spectra ending at 14.5 s are 0.5 s apart. The last time section point sits at 14.5.
    ASSERT_EQ(GlobalState.NbSpectra, 30);
    EXPECT_DOUBLE_EQ(GlobalState.TotalTime, 14.5);
    EXPECT_EQ(IHM->CinSheet->uCinetique->PointsY(), 30);
    EXPECT_EQ(IHM->CinSheet->uTimeSection->Signal().NbPts(), 30);
    EXPECT_DOUBLE_EQ(IHM->CinSheet->uTimeSection->Signal().XData[0][29], 14.5);
    std::array<float, PixelCount> expected;
    // The first, a middle and the last row are each converted again with the current reference.
    for (int k : {0, 17, 29}) {
        ProcessFrameToFloat(TimeFrames[size_t(k)], RefFrame, expected.data());
        EXPECT_EQ(Row(IHM->CinSheet->uCinetique, k), std::vector<float>(expected.begin(), expected.end())) << k;
    }
    const int m = IHM->CinSheet->uCinetique->Cursors().CursorX().MainIndice;
    // The time section still follows the X cursor's column after opening.
    EXPECT_DOUBLE_EQ(IHM->CinSheet->uTimeSection->Signal().YData[0][17], IHM->CinSheet->uCinetique->HdZData[17][size_t(m)]);
}

}  // namespace
