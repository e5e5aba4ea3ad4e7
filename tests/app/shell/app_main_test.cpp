// The main window on the simulated instrument (real time off): start-up,
// mode tables, live loop and single acquisitions, reference, layout and the
// display settings.
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QRegularExpression>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>

#include "app/spectrum/SpectrumPage.h"
#include "app/shell/AcqParams.h"
#include "app/shell/AffParams.h"
#include "global/BoutonMenu.h"
#include "global/Global.h"
#include "app/shell/Main.h"
#include "app/time/TimePage.h"
#include "app/beerlambert/BeerLambertPage.h"
#include "gui/MessageBox.h"
#include "chart2d/Chart2D.h"
#include "chart3d/Chart3D.h"
#include "instrument/Acquisition.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"
#include "app_units.h"
#include "window_fixture.h"

namespace {

// Defaults describe a connected instrument with serial 12694, a halogen source, and lamp and noise
// at 1. Each test changes only the fields it needs before Start writes the scene out.
struct TScene {
    int Serial = 12694;
    bool Connected = true;
    std::string Source = "halogen";
    double Lamp = 1;
    double Noise = 1;
};

// Messages records every message box request in the order the window raised it, and Answers
// scripts the replies. Every scene file a test writes is kept in ScenePaths and deleted in
// TearDown.
class MainWindowTest : public ::testing::Test {
protected:
    std::vector<TMsgRequest> Messages;
    std::vector<TMsgButton> Answers;  // answers in order; Ok / Ignore afterwards

    // Writes the scene as key = value lines, always with sample = blank and realtime = 0. It then
    // points the simulator's environment variable at the new file, replacing whatever path was
    // there before.
    void WriteScene(const TScene& s)
    {
        // A folder of this test's own: test cases run in parallel processes,
        // and a shared scene file would let one case see another's instrument.
        static std::atomic<int> counter{0};
        // The shared counter gives each call a new file name; for example, the second call in a
        // process writes scene_2.ini. A scene rewritten in the middle of a test therefore lands in
        // a new file instead of overwriting the one already named.
        ScenePath = TempDir.filePath(QString("scene_%1.ini").arg(++counter)).toStdString();
        // Every path is kept, not only the latest ScenePath, so TearDown can delete all the files
        // one test wrote.
        ScenePaths.push_back(ScenePath);
        std::ofstream f(ScenePath);
        f << "serial = " << s.Serial << "\nconnected = " << (s.Connected ? 1 : 0) << "\nsource = " << s.Source
          << "\nlamp = " << s.Lamp << "\nnoise = " << s.Noise << "\nsample = blank\nrealtime = 0\n";
        // The file is closed, which flushes it, before the variable points at it and before Start
        // goes on to start the window.
        f.close();
        // The third argument, 1, lets setenv overwrite an existing value, so the most recent
        // WriteScene call decides which scene the simulator is given.
        setenv("TORVANE_SIM_SCENE", ScenePath.c_str(), 1);
    }

    // The order matters. The scene is written first, so the instrument it describes exists at
    // start-up. The handler is installed before StartWindow, so boxes raised during start-up are
    // recorded and answered.
    void Start(const TScene& scene = {})
    {
        WriteScene(scene);
        InitAppUnits();
        // The nth box gets Answers[n-1]. Once the script runs out, a box offering Ignore gets
        // Ignore and any other box gets Ok. For example, with {Retry, Retry, Ignore} the third box
        // is ignored and start-up goes on without the instrument.
        SetMessageHandler([this](const TMsgRequest& r) {
            Messages.push_back(r);
            // The new request has already been pushed, so Messages.size() is the 1-based number of
            // this box, and the matching answer sits one index lower.
            if (Messages.size() <= Answers.size())
                return Answers[Messages.size() - 1];
            return (r.Buttons & mbIgnore) ? mbIgnore : mbOk;
        });
        window_fixture::StartWindow();
    }

    // Tests that loop over cases call this themselves between cases. Clearing ScenePaths means the
    // framework's own call at the end has nothing left to delete.
    void TearDown() override
    {
        window_fixture::StopWindow();
        for (const std::string& p : ScenePaths)
            std::remove(p.c_str());
        ScenePaths.clear();
    }

    // Counter the simulator writes into the trailing word of each frame.
    static int NextFrameNumber()
    {
        // Reading a frame through AcquireFrame uses up one frame number. Tests that call this
        // helper before and after an action therefore subtract 1 from the difference for the
        // helper's own second read.
        Frame f{};
        AcquireFrame(f);
        // The counter sits at index PixelCount, one word past the pixel data.
        return static_cast<int>(f[PixelCount]);
    }

    // Each fixture instance gets its own temporary folder for its scene files.
    QTemporaryDir TempDir;
    std::string ScenePath;
    std::vector<std::string> ScenePaths;
};

// ---- start-up ------------------------------------------------------------------

TEST_F(MainWindowTest, StartUpWithInstrumentShowsSerialAndSpectrumMode)
{
    // The default scene has a connected instrument, so start-up raises no box at all.
    Start();
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(GlobalState.SerialNumber, 12694);
    EXPECT_EQ(IHM->NSerie->text(), "Serial 12694");
    EXPECT_EQ(IHM->windowTitle(), "Vesk H.R.");
    EXPECT_EQ(IHM->pnlPageControl->currentWidget(), IHM->StdSheet);
    EXPECT_FALSE(IHM->CalibrationMode());
    EXPECT_EQ(CurrentToolbarTable, &ToolbarTableOf(TScreenMode::Spectrum));
    EXPECT_EQ(CurrentMenuTable, &MenuTableOf(TScreenMode::Spectrum));
    // Curve 1 shown, the live curve hidden.
    EXPECT_TRUE(IHM->StdSheet->uSimple->Signal().GetCurveState(1));
    EXPECT_FALSE(IHM->StdSheet->uSimple->Signal().GetCurveState(0));
    EXPECT_EQ(IHM->StdSheet->ebxSensitivity->text(), "10.0");
    EXPECT_EQ(IHM->StdSheet->lblMoyenne->text(), "Averaging : 1 acq.");
    EXPECT_EQ(IHM->StdSheet->lblFiltre->text(), "No filter");
    // The cursors start near 400 and 50 on their axes. Half a unit is allowed because positions
    // snap to the nearest pixel.
    EXPECT_NEAR(IHM->StdSheet->uSimple->Cursor(0).Value(), 400, 0.5);  // snapped to a pixel
    EXPECT_NEAR(IHM->StdSheet->uSimple->Cursor(3).Value(), 50, 0.5);
    // Nothing runs: the run flags of a new window are all down.
    const TRunState& r = IHM->Run;
    for (bool flag : {r.RealTimeRunning, r.SingleShotPending, r.AbsorbancePending, r.TimeAcqRunning, r.TimeAcqReady,
                      r.ManualRunning, r.ManualSingleShot, r.ConcentrationMode})
        EXPECT_FALSE(flag);
    EXPECT_EQ(r.TimeAcqIndex, 0);
}

// Each case starts a window with the instrument disconnected. Retry, Retry, Ignore gives three
// identical boxes and the window stays open. Abort gives a single box and a close request.
TEST_F(MainWindowTest, StartUpWithoutInstrumentRetryIgnoreAbort)
{
    struct TCase {
        std::vector<TMsgButton> Answers;
        size_t Boxes;
        bool Close;
    };
    for (const TCase& c : {TCase{{mbRetry, mbRetry, mbIgnore}, 3, false}, TCase{{mbAbort}, 1, true}}) {
        // The box count differs between the two cases, so it labels the failures of each.
        SCOPED_TRACE(c.Boxes);
        // The fixture object lives across both iterations, so the recorded boxes and the script
        // are reset for each case.
        Messages.clear();
        Answers = c.Answers;
        TScene s;
        s.Connected = false;
        Start(s);
        ASSERT_EQ(Messages.size(), c.Boxes);
        EXPECT_EQ(Messages[0].Text, "Instrument not connected.");
        EXPECT_EQ(Messages[0].Icon, TMsgIcon::Information);
        EXPECT_EQ(Messages[0].Buttons, unsigned(mbAbort | mbRetry | mbIgnore));
        EXPECT_EQ(IHM->CloseRequested(), c.Close);
        // The rest of the start-up still ran.
        EXPECT_EQ(CurrentToolbarTable, &ToolbarTableOf(TScreenMode::Spectrum));
        // With no instrument answering, the serial number stays at 100 instead of taking the
        // scene's 12694.
        EXPECT_EQ(GlobalState.SerialNumber, 100);  // nothing written by an absent instrument
        // Stops this case's window and deletes its scene before the next Start.
        TearDown();
    }
}

// The first Start has no scripted answers, so the fallback answers Ignore and the window runs
// without an instrument. The test then stops it and rebuilds it step by step.
TEST_F(MainWindowTest, RetryOpensOnceTheInstrumentIsPlugged)
{
    TScene s;
    s.Connected = false;
    Start(s);  // Ignore: runs without instrument
    TearDown();
    Messages.clear();
    // A disconnected scene again, so the rebuilt window's first open attempt finds no instrument.
    WriteScene(s);
    // Start is not reused here: the window is built by hand so that a handler which changes the
    // scene can be installed before StartUp runs.
    InitModeTables();
    // The box is answered after plugging the instrument in.
    SetMessageHandler([&](const TMsgRequest& r) {
        Messages.push_back(r);
        TScene on;
        WriteScene(on);
        return mbRetry;
    });
    CreateAppWindows();
    IHM->StartUp();
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_EQ(GlobalState.SerialNumber, 12694);
    EXPECT_EQ(IHM->NSerie->text(), "Serial 12694");
    EXPECT_FALSE(IHM->CloseRequested());
}

// The serial number alone decides whether the lux meter label shows and which x range the main
// graph spans.
TEST_F(MainWindowTest, InstrumentFamilyWindowAndLuxMeter)
{
    struct TCase {
        int Serial;
        bool Lux;
        // For example, serial 1500 takes the range from MinWaveLength to MaxWaveLength.
        double Lo, Hi;  // NaN-free; Lo < 0 means the calibration's own range
    };
    for (const TCase& c : {TCase{62013, true, 200, 950}, TCase{65535, false, 350, 900}, TCase{12423, true, 350, 900},
                           TCase{1500, false, -1, -1}}) {
        SCOPED_TRACE(c.Serial);
        TScene s;
        s.Serial = c.Serial;
        Start(s);
        EXPECT_EQ(GlobalState.SerialNumber, c.Serial);
        EXPECT_EQ(!IHM->StdSheet->lblLuxmetre->isHidden(), c.Lux);
        const double lo = c.Lo < 0 ? MinWaveLength() : c.Lo;
        const double hi = c.Hi < 0 ? MaxWaveLength() : c.Hi;
        EXPECT_NEAR(IHM->StdSheet->uSimple->Signal().OffsetX(), lo, 1e-3);
        // The right edge is OffsetX + Width; for serial 62013, that is 200 + 750 = 950.
        EXPECT_NEAR(IHM->StdSheet->uSimple->Signal().OffsetX() + IHM->StdSheet->uSimple->Signal().Width(), hi, 1e-3);
        TearDown();
    }
}

// ---- mode tables and pages -------------------------------------------------------

TEST_F(MainWindowTest, PagesApplyTheirTables)
{
    Start();
    // Compares every toolbar entry and every menu item of the window with the given mode's tables:
    // visibility, enabled state where visible, and checked state against the pressed flag for
    // checkable actions.
    auto check = [](TScreenMode mode) {
        const ToolbarModeTable& t = ToolbarTableOf(mode);
        for (const TToolbarEntryInfo& info : ToolbarEntries) {
            QAction* a = IHM->ToolbarButton(info.Entry);
            SCOPED_TRACE(info.Name);
            EXPECT_EQ(a->isVisible(), TbVisible(t, info.Entry));
            // Qt reports a hidden action as disabled.
            if (TbVisible(t, info.Entry)) {
                EXPECT_EQ(a->isEnabled(), TbEnabled(t, info.Entry));
            }
            // Only checkable actions carry a checked state, so the pressed flag is compared for
            // those alone.
            if (a->isCheckable()) {
                EXPECT_EQ(a->isChecked(), TbPressed(t, info.Entry));
            }
        }
        const MenuModeTable& m = MenuTableOf(mode);
        for (const TMenuItemInfo& info : MenuItems) {
            SCOPED_TRACE(info.Name);
            EXPECT_EQ(IHM->MenuItem(info.Item)->isVisible(), MenuVisible(m, info.Item));
            if (MenuVisible(m, info.Item)) {
                EXPECT_EQ(IHM->MenuItem(info.Item)->isEnabled(), MenuEnabled(m, info.Item));
            }
        }
    };
    check(TScreenMode::Spectrum);
    EXPECT_TRUE(IHM->tbnColorimetrie->isVisible());
    EXPECT_FALSE(IHM->tbnTrigger->isVisible());
    EXPECT_TRUE(IHM->tbtnModeNormal->isChecked());

    // The page change alone applies the TimeAcquisition tables; nothing else is called.
    IHM->pnlPageControl->setCurrentWidget(IHM->CinSheet);
    check(TScreenMode::TimeAcquisition);
    EXPECT_FALSE(IHM->tbnColorimetrie->isVisible());
    EXPECT_TRUE(IHM->tbtnModeSpectral->isChecked());
    EXPECT_FALSE(IHM->tbtnModeNormal->isChecked());
    EXPECT_TRUE(IHM->menCurseursCoupes->isVisible());
    EXPECT_TRUE(IHM->Paramtre1->menuAction()->isVisible());

    // Applying twice leaves the controls as after the first time.
    IHM->ApplyModeTables(TScreenMode::TimeAcquisition);
    check(TScreenMode::TimeAcquisition);

    // ApplyModeTables is called directly, without any page change, for a mode that has no page of
    // its own here.
    IHM->ApplyModeTables(TScreenMode::TimeSectionEnlarged);
    check(TScreenMode::TimeSectionEnlarged);
    // Neither "Acquisition ..." nor the calibration item: the menu goes.
    EXPECT_FALSE(IHM->Paramtre1->menuAction()->isVisible());
}

// Switching to the Beer-Lambert page is refused with an information box, and the previous page
// restored, until a reference has been taken and absorbance display chosen.
TEST_F(MainWindowTest, BeerLambertPageNeedsReferenceAndAbsorbance)
{
    Start();
    // Starting from the time page shows that a refusal returns to the page it came from, not to
    // the first page.
    IHM->pnlPageControl->setCurrentWidget(IHM->CinSheet);
    IHM->pnlPageControl->setCurrentWidget(IHM->shtCFA);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "To use this mode, make a reference calibration (blank) and choose absorbance display.");
    EXPECT_EQ(Messages[0].Caption, "Information");
    EXPECT_EQ(IHM->pnlPageControl->currentWidget(), IHM->CinSheet);
    EXPECT_EQ(CurrentToolbarTable, &ToolbarTableOf(TScreenMode::TimeAcquisition));

    // Reference on but transmission display: still refused.
    IHM->pnlPageControl->setCurrentWidget(IHM->StdSheet);
    // tbnAbsorp takes the reference, but AbsorbanceDisplay is still off, so the second attempt is
    // refused as well.
    IHM->tbnAbsorp->trigger();
    IHM->pnlPageControl->setCurrentWidget(IHM->shtCFA);
    EXPECT_EQ(Messages.size(), 2u);
    EXPECT_EQ(IHM->pnlPageControl->currentWidget(), IHM->StdSheet);

    // Set directly, to meet the second condition without going through the dialog.
    GlobalState.AbsorbanceDisplay = true;
    // Accepted: the page's live loop starts; stopped after its first pass.
    int passes = 0;
    // The hook runs once per live-loop pass. Releasing real time inside it ends the loop, and the
    // page change returns only after that, so passes reads 1 right after setCurrentWidget.
    IHM->Session->OnLoopPass = [&] {
        ++passes;
        IHM->tbtnRealTime->trigger();
    };
    IHM->pnlPageControl->setCurrentWidget(IHM->shtCFA);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(Messages.size(), 2u);
    EXPECT_EQ(IHM->pnlPageControl->currentWidget(), IHM->shtCFA);
    EXPECT_EQ(CurrentToolbarTable, &ToolbarTableOf(TScreenMode::BeerLambert));
}

// ---- live loop and single acquisitions -----------------------------------------------

TEST_F(MainWindowTest, SingleAcquisitionFromIdleTakesNbMoyAcqFrames)
{
    Start();
    // Tests that count frames switch auto gain off first.
    GlobalState.AutoGain = false;
    for (int n : {1, 5}) {
        SCOPED_TRACE(n);
        GlobalState.NbMoyAcq = n;
        const int before = NextFrameNumber();
        IHM->tbtnAcquisition->trigger();
        const int after = NextFrameNumber();
        // Worked example: if the first read returns k, the single takes frames k+1 to k+n and the
        // second read takes k+n+1, so after - before - 1 = n.
        EXPECT_EQ(after - before - 1, n);
        // The slot holds the mean of those frames: the mean of their numbers.
        EXPECT_FLOAT_EQ(CurveSlots[1][PixelCount], before + (n + 1) / 2.0f);
        EXPECT_FALSE(IHM->Run.RealTimeRunning);
        EXPECT_FALSE(IHM->tbtnRealTime->isChecked());
    }
}

TEST_F(MainWindowTest, LiveLoopThenSingleTakesOneMoreFrame)
{
    Start();
    GlobalState.AutoGain = false;
    GlobalState.NbMoyAcq = 5;
    // The single writes into the slot given by ActiveCurve, so slot 2 is the one checked below.
    GlobalState.ActiveCurve = 2;
    int passes = 0;
    IHM->Session->OnLoopPass = [&] {
        ++passes;
        // A single requested during live takes one more frame, after which both end. That gives 9
        // passes and 9 frames.
        if (passes == 8)
            IHM->tbtnAcquisition->trigger();
        // Fails the test once the loop goes past 49 passes.
        ASSERT_LT(passes, 50);
    };
    const int before = NextFrameNumber();
    IHM->tbtnRealTime->trigger();
    const int after = NextFrameNumber();
    EXPECT_EQ(passes, 9);
    EXPECT_EQ(after - before - 1, 9);  // 8 live frames, one more for the single
    // Slot 2: the mean of the last five frames (numbers before+5 ... before+9).
    EXPECT_FLOAT_EQ(CurveSlots[2][PixelCount], before + 7.0f);
    EXPECT_FALSE(IHM->tbtnRealTime->isChecked());
    // Ending the loop also clears the pressed flag in the Spectrum table, not only the button's
    // checked state.
    EXPECT_FALSE(TbPressed(ToolbarTableOf(TScreenMode::Spectrum), TToolbarEntry::tbtnRealTime));
    EXPECT_FALSE(IHM->StdSheet->uSimple->Signal().GetCurveState(0));
}

TEST_F(MainWindowTest, ReleasingRealTimeEndsTheLoop)
{
    Start();
    GlobalState.AutoGain = false;
    int passes = 0;
    IHM->Session->OnLoopPass = [&] {
        if (++passes == 4) {
            EXPECT_TRUE(IHM->StdSheet->uSimple->Signal().GetCurveState(0));
            // While live runs, curve 0 is shown with colour 0x808080 and the Spectrum table has
            // real time pressed.
            EXPECT_EQ(IHM->StdSheet->uSimple->Signal().Color[0], 0x808080u);
            EXPECT_TRUE(TbPressed(ToolbarTableOf(TScreenMode::Spectrum), TToolbarEntry::tbtnRealTime));
            IHM->tbtnRealTime->trigger();
        }
        ASSERT_LT(passes, 50);
    };
    IHM->tbtnRealTime->trigger();
    EXPECT_EQ(passes, 4);
    EXPECT_FALSE(IHM->Run.RealTimeRunning);
    EXPECT_FALSE(IHM->StdSheet->uSimple->Signal().GetCurveState(0));
    // After the loop, curve 0 is hidden again and curve 1 keeps colour 0.
    EXPECT_EQ(IHM->StdSheet->uSimple->Signal().Color[1], 0u);
    // The live curve holds percentages of the simulated light.
    double peak = 0;
    for (int i = 0; i < PixelCount; ++i)
        peak = std::max(peak, IHM->StdSheet->uSimple->Signal().YData[0][i]);
    EXPECT_GT(peak, 1.0);
    EXPECT_LE(peak, 100.0);
}

// Closing the window from inside a pass must end the loop, leaving the run flag down and the
// trigger button unchecked.
TEST_F(MainWindowTest, ClosingWhileLiveEndsTheLoopCleanly)
{
    Start();
    int passes = 0;
    IHM->Session->OnLoopPass = [&] {
        if (++passes == 3)
            IHM->close();
        ASSERT_LT(passes, 50);
    };
    IHM->tbtnRealTime->trigger();
    EXPECT_EQ(passes, 3);
    EXPECT_FALSE(IHM->Run.RealTimeRunning);
    EXPECT_FALSE(IHM->tbnTrigger->isChecked());
}

// ---- typed parameters --------------------------------------------------------------

TEST_F(MainWindowTest, TypedIntegrationTimeIsTakenClampedOrRefused)
{
    Start();
    // Clicking turns auto gain off; only then does the sensitivity box accept typing.
    IHM->StdSheet->chkAutoGain->click();  // off: the box becomes editable
    ASSERT_FALSE(GlobalState.AutoGain);
    ASSERT_FALSE(IHM->StdSheet->ebxSensitivity->isReadOnly());
    struct TCase {
        QString Text;
        double Ms;
        const char* Shown;
        const char* Message;  // nullptr: taken without a word
    };
    // A comma counts as the decimal point and spaces are trimmed. 9000 and 2147483648 (one past
    // the largest 32-bit int) are cut to 5000, and 0 is raised to 1.5. Each refused text keeps the
    // value in force, which is 5000 from the case before it, so the order of the cases matters.
    const TCase cases[] = {
        {"2,5", 2.5, "2.5", nullptr},
        {" 10 ", 10.0, "10.0", nullptr},
        {"9000", 5000, "5000.0", nullptr},
        {"0", 1.5, "1.5", nullptr},
        {"2147483648", 5000, "5000.0", nullptr},
        // The parser's messages in the window's language (English here).
        {"abc", 5000, "5000.0", "Invalid character."},
        {"NaN", 5000, "5000.0", "Invalid character."},
        {"", 5000, "5000.0", "No number typed."},
        {QString(300, '1'), 5000, "5000.0", "Text too long."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text.left(20).toStdString());
        Messages.clear();
        IHM->StdSheet->ebxSensitivity->setText(c.Text);
        // Emitting returnPressed stands in for the Enter key; the window reads the box on that
        // signal.
        emit IHM->StdSheet->ebxSensitivity->returnPressed();
        EXPECT_DOUBLE_EQ(GlobalState.IntegrationTime, c.Ms);
        // The box is rewritten with one decimal whether the text was taken, cut or refused.
        EXPECT_EQ(IHM->StdSheet->ebxSensitivity->text(), c.Shown);
        if (c.Message) {
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_EQ(Messages[0].Text, QString::fromUtf8(c.Message));
            EXPECT_EQ(Messages[0].Caption, "Entry error");
            EXPECT_EQ(Messages[0].Icon, TMsgIcon::Error);
        } else {
            EXPECT_TRUE(Messages.empty());
        }
    }
}

// Averaging typed in the dialog is rounded, with halves going to the even integer: 7.5 becomes 8
// and 6.5 becomes 6. The value is limited to the range 1 to 20.
TEST_F(MainWindowTest, AcquisitionParametersDialogStoresRoundedAveraging)
{
    Start();
    struct TCase {
        const char* Text;
        int N;
        bool Refused;  // told, and the averaging in force kept
    };
    // The refused texts ("1e9", "" and "abc") each raise one box and keep 3, the value stored by
    // the case just before them.
    for (const TCase& c : {TCase{"7.5", 8, false}, TCase{"6.5", 6, false}, TCase{" 25 ", 20, false},
                           TCase{"0", 1, false}, TCase{"3", 3, false}, TCase{"1e9", 3, true}, TCase{"", 3, true},
                           TCase{"abc", 3, true}}) {
        SCOPED_TRACE(c.Text);
        Messages.clear();
        // Each case reloads the dialog from the state, so only the averaging field differs from
        // what is in force.
        frmSetAcqPara->LoadFromState();
        frmSetAcqPara->ebxNbMoyAcq->setText(c.Text);
        frmSetAcqPara->StoreToState();
        EXPECT_EQ(GlobalState.NbMoyAcq, c.N);
        EXPECT_EQ(Messages.size(), c.Refused ? 1u : 0u);
        EXPECT_EQ(IHM->StdSheet->lblMoyenne->text(), QString("Averaging : %1 acq.").arg(c.N));
    }
    frmSetAcqPara->LoadFromState();
    // Slider position 3 stores filter level 2, which the main page labels "Medium filter".
    frmSetAcqPara->tbrFilterCoef->setValue(3);
    frmSetAcqPara->StoreToState();
    EXPECT_EQ(GlobalState.FilterLevel, 2);
    EXPECT_EQ(IHM->StdSheet->lblFiltre->text(), "Medium filter");
}

// ---- reference and correction ------------------------------------------------------

TEST_F(MainWindowTest, ReferenceTakenWhileLiveRestartsLiveAgainstIt)
{
    // The lamp goes on with the reference mode; without lamp and external
    // light the instrument sees the same dark counts before and after.
    TScene s;
    // A dark scene with lamp and noise at 0 makes the live frames and the reference see the same
    // counts, so the live curve reads 100 % against the reference.
    s.Source = "dark";
    s.Lamp = 0;
    s.Noise = 0;
    Start(s);
    GlobalState.AutoGain = false;
    GlobalState.NbMoyAcq = 3;
    GlobalState.AbsorbanceDisplay = false;
    int passes = 0, passesAfter = 0;
    float lastLiveMean = 0;
    bool referenceTaken = false;
    IHM->Session->OnLoopPass = [&] {
        ++passes;
        ASSERT_LT(passes, 100);
        // At pass 5 the live mean is recorded, and the reference is asked for while live runs.
        // This only marks a single shot and an absorbance as pending.
        if (passes == 5) {
            lastLiveMean = CurveSlots[0][PixelCount];
            IHM->tbnAbsorp->trigger();
            EXPECT_TRUE(IHM->Run.SingleShotPending);
            EXPECT_TRUE(IHM->Run.AbsorbancePending);
        } else if (GlobalState.ReferenceMode) {
            if (!referenceTaken) {
                referenceTaken = true;
                // The lamp went on with the click and the average restarted:
                // the reference is the mean of the three frames taken after
                // it (frame numbers n + 1 ... n + 3, the live mean was n - 1).
                EXPECT_FLOAT_EQ(RefFrame[PixelCount], lastLiveMean + 3.0f);
                EXPECT_FLOAT_EQ(CurveSlots[1][PixelCount], lastLiveMean + 3.0f);
            }
            if (++passesAfter == 3)
                IHM->tbtnRealTime->trigger();
        }
    };
    IHM->tbtnRealTime->trigger();
    ASSERT_TRUE(referenceTaken);
    EXPECT_TRUE(IHM->tbnAbsorp->isChecked());
    EXPECT_TRUE(GlobalState.ReferenceMode);
    EXPECT_FALSE(IHM->Run.AbsorbancePending);
    // Absorbance display was switched off above, so even with the reference in force the unit
    // stays %.
    EXPECT_EQ(GlobalState.YUnitText, "%");
    const auto& live = IHM->StdSheet->uSimple->Signal().YData[0];
    // Samples every 97th pixel from 100 to 1997, each of which must read 100 % within half a
    // percent.
    for (int i = 100; i < 2000; i += 97)
        EXPECT_NEAR(live[i], 100.0, 0.5) << i;
}

TEST_F(MainWindowTest, CorrectionReleasesReferenceAndRestoresPercent)
{
    // In absorbance the graph is 3.0 high; correction (tbnRepPlate) releases the reference and
    // returns it to 100 in %.
    Start();
    GlobalState.AbsorbanceDisplay = true;
    IHM->tbnAbsorp->trigger();
    EXPECT_TRUE(GlobalState.ReferenceMode);
    EXPECT_EQ(GlobalState.YUnitText, "A");
    EXPECT_DOUBLE_EQ(IHM->StdSheet->uSimple->Signal().Height(), 3.0);

    IHM->tbnRepPlate->trigger();
    EXPECT_FALSE(IHM->tbnAbsorp->isChecked());
    EXPECT_FALSE(GlobalState.ReferenceMode);
    EXPECT_TRUE(GlobalState.CorrectionOn);
    EXPECT_EQ(GlobalState.YUnitText, "%");
    EXPECT_DOUBLE_EQ(IHM->StdSheet->uSimple->Signal().Height(), 100.0);
    // The pressed flags change in these three tables, while the Beer-Lambert table never gets the
    // correction pressed.
    for (TScreenMode m : {TScreenMode::Spectrum, TScreenMode::TimeAcquisition, TScreenMode::SpectrumSectionEnlarged}) {
        EXPECT_FALSE(TbPressed(ToolbarTableOf(m), TToolbarEntry::tbnAbsorp));
        EXPECT_TRUE(TbPressed(ToolbarTableOf(m), TToolbarEntry::tbnRepPlate));
    }
    EXPECT_FALSE(TbPressed(ToolbarTableOf(TScreenMode::BeerLambert), TToolbarEntry::tbnRepPlate));
}

// ---- layout ------------------------------------------------------------------------

TEST_F(MainWindowTest, LayoutFollowsTheWindowSize)
{
    Start();
    struct TCase {
        int W, H;
        bool Colorimetry;
        QRect Cinetique, Simple;
    };
    // The waterfall leaves a 30-pixel strip under it to the section boxes and STOP.
    for (const TCase& c : {TCase{800, 600, false, QRect(336, 24, 444, 227), QRect(0, 0, 777, 401)},
                           TCase{801, 601, false, QRect(336, 24, 444, 227), QRect(0, 0, 778, 402)},
                           TCase{802, 602, false, QRect(337, 24, 445, 228), QRect(0, 0, 779, 403)},
                           TCase{1024, 768, true, QRect(448, 24, 556, 311), QRect(300, 0, 701, 569)},
                           TCase{1024, 768, false, QRect(448, 24, 556, 311), QRect(0, 0, 1001, 569)}}) {
        SCOPED_TRACE(c.W);
        // Colorimetry moves the main graph's left edge to 300 and narrows it; at 1024 wide the
        // graph is 701 wide instead of 1001.
        IHM->tbnColorimetrie->setChecked(c.Colorimetry);
        IHM->LayoutFor(c.W, c.H);
        EXPECT_EQ(IHM->CinSheet->uCinetique->geometry(), c.Cinetique);
        EXPECT_EQ(IHM->StdSheet->uSimple->geometry(), c.Simple);
        // The page control is always 11 pixels narrower and 79 pixels lower than the window.
        EXPECT_EQ(IHM->pnlPageControl->size(), QSize(c.W - 11, c.H - 79));
        // Half of the growth beyond 800x600, using integer division. At 801x601 both values are 0,
        // so nothing moves except the main graph. At 802x602 both are 1, and at 1024x768 they are
        // 112 and 84.
        const int hW = (c.W - 800) / 2, hH = (c.H - 600) / 2;
        const QSize sheet = IHM->SheetSizeFor(c.W, c.H);
        // The lower graphs end inside the page.
        const int lower = std::min(hH + 225, sheet.height() - (hH + 288) - 2);
        EXPECT_EQ(IHM->CinSheet->uSpectrumSection->geometry(), QRect(hW + 450, hH + 288, hW + 330, lower));
        EXPECT_EQ(IHM->CinSheet->btnStopCinetic->y(), hH + 260);
        EXPECT_EQ(IHM->CinSheet->pnlCrossSection->pos(), QPoint(c.W - 260, hH + 260));
        EXPECT_EQ(IHM->CinSheet->uVisual->geometry().top(), hH + 288);
        EXPECT_EQ(IHM->CinSheet->gbxSpectrumSection->pos(), QPoint(hW + 332, hH + 312));
        EXPECT_EQ(IHM->shtCFA->uCFAGraph->size(), QSize(c.W - 295, c.H - 319));
        EXPECT_EQ(IHM->CinSheet->btnStopCinetic->x(), c.W - 72);
        EXPECT_EQ(IHM->shtCFA->rgpInterType->pos(), QPoint(sheet.width() - 260, sheet.height() - 74));
    }
}

// ---- display settings --------------------------------------------------------------

TEST_F(MainWindowTest, DisplaySettingsApplyToTheMainGraph)
{
    Start();
    TIHMAff& d = *IHMAff;
    // LoadFrom lists the graph's curves from FirstCurve on, so combo index i edits curve
    // FirstCurve + i. Curve 2 appears as "Curve 2", and the two earlier curves are not offered.
    d.LoadFrom(IHM->StdSheet->uSimple);
    ASSERT_EQ(d.cbxCourbe->count(), 3);
    EXPECT_EQ(d.cbxCourbe->itemText(0), "Curve 2");
    EXPECT_EQ(d.FirstCurve, 2);
    EXPECT_EQ(TIHMAff::SwatchColor(d.shpSignal), 0xFF0000u);  // curve 2 starts blue

    // Edit curve 2, switch to curve 3 and edit it, back to curve 2: both edits kept.
    TIHMAff::SetSwatchColor(d.shpSignal, 0x00AA00);
    d.cbxCourbe->setCurrentIndex(1);
    emit d.cbxCourbe->activated(1);
    EXPECT_EQ(TIHMAff::SwatchColor(d.shpSignal), 0x0000FFu);
    // Width index 2 becomes thickness 3 on curve 3, the curve selected at that moment.
    d.cbxSignalWidth->setCurrentIndex(2);
    d.cbxCourbe->setCurrentIndex(0);
    emit d.cbxCourbe->activated(0);
    EXPECT_EQ(TIHMAff::SwatchColor(d.shpSignal), 0x00AA00u);

    d.cbxGridStyle->setCurrentIndex(2);
    d.cbxCursorsWidth->setCurrentIndex(1);
    d.cbxCursorsStyle->setCurrentIndex(0);
    // ApplyTo writes every edit kept per curve, together with the grid and cursor settings, to the
    // graph at once.
    d.ApplyTo(IHM->StdSheet->uSimple);
    const TSignal& sig = IHM->StdSheet->uSimple->Signal();
    EXPECT_EQ(sig.Color[2], 0x00AA00u);
    EXPECT_EQ(sig.Thickness[3], 3);
    EXPECT_EQ(sig.Color[1], 0u);  // curves 0 and 1 are not offered and keep theirs
    EXPECT_EQ(IHM->StdSheet->uSimple->Grid().PenStyle(), psDashDot);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(IHM->StdSheet->uSimple->Cursor(i).Thickness(), 2);
        EXPECT_EQ(IHM->StdSheet->uSimple->Cursor(i).Style(), psSolid);
    }

    // A one-curve graph offers "Curve 1", which edits curve 0.
    d.LoadFrom(IHM->CinSheet->uTimeSection);
    ASSERT_EQ(d.cbxCourbe->count(), 1);
    EXPECT_EQ(d.cbxCourbe->itemText(0), "Curve 1");
    EXPECT_EQ(d.FirstCurve, 0);
}

TEST_F(MainWindowTest, CurveMenusSelectAndToggle)
{
    Start();
    // Selecting curve 3 sets ActiveCurve to 3, and the graph's VisualCurve becomes 2, one lower.
    IHM->menSelectCurveL[3]->trigger();
    EXPECT_EQ(GlobalState.ActiveCurve, 3);
    EXPECT_EQ(IHM->StdSheet->uSimple->Signal().VisualCurve(), 2);
    // Each trigger of menL[2] flips curve 2's display and the item's check mark together.
    IHM->menL[2]->trigger();
    EXPECT_TRUE(IHM->StdSheet->uSimple->Signal().GetCurveState(2));
    EXPECT_TRUE(IHM->menL[2]->isChecked());
    IHM->menL[2]->trigger();
    EXPECT_FALSE(IHM->StdSheet->uSimple->Signal().GetCurveState(2));

    // With ActiveCurve at 4, DisplayNextCurve leaves it at 4.
    GlobalState.ActiveCurve = 4;
    IHM->DisplayNextCurve();
    EXPECT_EQ(GlobalState.ActiveCurve, 4);
}

}  // namespace

namespace {

TEST_F(MainWindowTest, CalibrationModeSwitchesUnitsTablesAndPages)
{
    Start();
    // Each call flips calibration mode. On, the x unit becomes pixels and the Calibration tables
    // apply. The time page's tab hides, and curve 1's x data holds pixel numbers.
    IHM->ChangeEtalonnage();
    EXPECT_TRUE(IHM->CalibrationMode());
    EXPECT_EQ(GlobalState.XUnitText, "pix");
    EXPECT_EQ(CurrentToolbarTable, &ToolbarTableOf(TScreenMode::Calibration));
    EXPECT_TRUE(IHM->tbnTrigger->isVisible());
    EXPECT_FALSE(IHM->pnlPageControl->isTabVisible(IHM->pnlPageControl->indexOf(IHM->CinSheet)));
    EXPECT_DOUBLE_EQ(IHM->StdSheet->uSimple->Signal().XData[1][2047], 2047.0);  // pixel numbers

    IHM->ChangeEtalonnage();
    EXPECT_FALSE(IHM->CalibrationMode());
    EXPECT_EQ(GlobalState.XUnitText, "nm");
    EXPECT_EQ(CurrentToolbarTable, &ToolbarTableOf(TScreenMode::Spectrum));
    EXPECT_TRUE(IHM->pnlPageControl->isTabVisible(IHM->pnlPageControl->indexOf(IHM->shtCFA)));
    // Compared as float, because back in nm mode the x data again comes from WaveLengthTable.
    EXPECT_FLOAT_EQ(static_cast<float>(IHM->StdSheet->uSimple->Signal().XData[1][2047]), WaveLengthTable[2047]);
}

TEST_F(MainWindowTest, SpectrumPageShownAgainRestartsLiveFromItsTable)
{
    Start();
    GlobalState.AutoGain = false;
    // Starting from the time page makes the later move to StdSheet a real page change.
    IHM->pnlPageControl->setCurrentWidget(IHM->CinSheet);
    int passes = 0;
    IHM->Session->OnLoopPass = [&] {
        if (++passes == 2)
            IHM->tbtnRealTime->trigger();
        ASSERT_LT(passes, 50);
    };
    // A pressed byte alone starts nothing ...
    SetTbPressed(ToolbarTableOf(TScreenMode::Spectrum), TToolbarEntry::tbtnRealTime, true);
    // Applying a table with real time pressed checks the button but runs no pass.
    IHM->ApplyModeTables(TScreenMode::Spectrum);
    EXPECT_TRUE(IHM->tbtnRealTime->isChecked());
    EXPECT_EQ(passes, 0);
    // The tables are moved away again so that the page change below is what applies the Spectrum
    // table.
    IHM->ApplyModeTables(TScreenMode::TimeAcquisition);
    // ... the page change to the Spectrum page does.
    IHM->pnlPageControl->setCurrentWidget(IHM->StdSheet);
    // The live loop ran inside the page change; its second pass released real time, and that
    // cleared the pressed flag.
    EXPECT_EQ(passes, 2);
    EXPECT_FALSE(TbPressed(ToolbarTableOf(TScreenMode::Spectrum), TToolbarEntry::tbtnRealTime));
}

}  // namespace

namespace {

// Closing while a reference is pending must not restart the live display on
// the closed instrument.
TEST_F(MainWindowTest, ClosingWithAPendingReferenceDoesNotRestartLive)
{
    Start();
    GlobalState.AutoGain = false;
    int passes = 0;
    IHM->Session->OnLoopPass = [&] {
        ++passes;
        ASSERT_LT(passes, 50);
        // Asking for the reference and closing happen in the same pass, so the reference is still
        // pending when the window closes.
        if (passes == 3) {
            IHM->tbnAbsorp->trigger();
            IHM->close();
        }
    };
    IHM->tbtnRealTime->trigger();
    EXPECT_EQ(passes, 3);
    EXPECT_FALSE(IHM->Run.RealTimeRunning);
    // Closing also drops the pending absorbance, and the real-time button ends up unchecked.
    EXPECT_FALSE(IHM->Run.AbsorbancePending);
    EXPECT_FALSE(IHM->tbtnRealTime->isChecked());
}

}  // namespace

namespace {

TEST_F(MainWindowTest, AbsorbanceCheckBoxWaitsForTheReferenceMode)
{
    Start();
    frmSetAcqPara->LoadFromState();
    // Absorbance display is stored at once, but the unit stays % until reference mode is on. The
    // trigger box sets tbnTrigger's pressed flag in the Spectrum table.
    frmSetAcqPara->chkAbsorbance->setChecked(true);
    frmSetAcqPara->chkTrigger->setChecked(true);
    frmSetAcqPara->StoreToState();
    EXPECT_TRUE(GlobalState.AbsorbanceDisplay);
    EXPECT_EQ(GlobalState.YUnitText, "%");  // no reference yet
    EXPECT_TRUE(TbPressed(ToolbarTableOf(TScreenMode::Spectrum), TToolbarEntry::tbnTrigger));

    IHM->tbnAbsorp->trigger();  // idle: the reference is the main curve as it stands
    EXPECT_EQ(GlobalState.YUnitText, "A");
    // Taken while idle, the reference is a copy of slot 1 as it stood.
    EXPECT_EQ(RefFrame, CurveSlots[1]);
    EXPECT_EQ(IHM->StdSheet->uSimple->Rules().VUnitText(), "A");
    // The time section graph switches to the absorbance height, 3.0, too.
    EXPECT_DOUBLE_EQ(IHM->CinSheet->uTimeSection->Signal().Height(), 3.0);

    // Releasing keeps the reference for later.
    const Frame kept = RefFrame;
    // Releasing leaves reference mode and goes back to %, but RefFrame keeps its frame.
    IHM->tbnAbsorp->trigger();
    EXPECT_FALSE(GlobalState.ReferenceMode);
    EXPECT_EQ(GlobalState.YUnitText, "%");
    EXPECT_EQ(RefFrame, kept);
}

}  // namespace

namespace {

// Pressing real time during a single's averaging starts live inside that loop and ends the single,
// so by pass 6 no single is pending. Releasing real time then ends both loops.
TEST_F(MainWindowTest, RealTimePressedDuringSingleRunsANestedLiveLoop)
{
    Start();
    GlobalState.AutoGain = false;
    GlobalState.NbMoyAcq = 20;  // the single acquisition would take 20 frames
    int passes = 0;
    IHM->Session->OnLoopPass = [&] {
        ++passes;
        ASSERT_LT(passes, 50);
        if (passes == 2) {
            IHM->tbtnRealTime->trigger();  // pressed: live, nested in the single's loop
        } else if (passes == 6) {
            EXPECT_FALSE(IHM->Run.SingleShotPending);
            EXPECT_TRUE(IHM->StdSheet->uSimple->Signal().GetCurveState(0));
            IHM->tbtnRealTime->trigger();  // released: both loops end
        }
    };
    IHM->tbtnAcquisition->trigger();
    EXPECT_EQ(passes, 6);
    EXPECT_FALSE(IHM->Run.RealTimeRunning);
    EXPECT_FALSE(IHM->tbtnRealTime->isChecked());
}

}  // namespace

namespace {

TEST_F(MainWindowTest, CursorReadoutsFollowCursorsAndUnits)
{
    Start();
    // Turns on the X and Y cursors; the readouts are then filled in.
    IHM->tbtnCurorsX->trigger();
    IHM->tbtnCurorsY->trigger();
    ASSERT_TRUE(IHM->StdSheet->uSimple->Cursor(0).Active());
    EXPECT_TRUE(IHM->StdSheet->CursV3->text().startsWith("x1= ")) << IHM->StdSheet->CursV3->text().toStdString();
    // section(' ', 1, 1) takes the text between the first and second spaces, which is the number
    // in "x1= 400.0 nm".
    EXPECT_NEAR(IHM->StdSheet->CursV3->text().section(' ', 1, 1).toDouble(), 400, 0.5);
    EXPECT_TRUE(IHM->StdSheet->CursV3->text().endsWith(" nm"));
    EXPECT_TRUE(IHM->StdSheet->CursV5->text().startsWith("x2-x1= ")) << IHM->StdSheet->CursV5->text().toStdString();
    // y1 starts at 10 on a % graph.
    EXPECT_TRUE(IHM->StdSheet->CursH3->text().startsWith("y1= 10")) << IHM->StdSheet->CursH3->text().toStdString();
    EXPECT_TRUE(IHM->StdSheet->CursH4->text().endsWith(" %"));

    // Redraws with nothing changed keep the texts; a moved cursor or another
    // unit rewrites them.
    const QString before = IHM->StdSheet->CursV3->text();
    IHM->StdSheet->uSimple->Paint2D();
    EXPECT_EQ(IHM->StdSheet->CursV3->text(), before);
    IHM->StdSheet->uSimple->Cursor(0).SetValue(450);
    IHM->StdSheet->uSimple->Paint2D();
    EXPECT_NEAR(IHM->StdSheet->CursV3->text().section(' ', 1, 1).toDouble(), 450, 0.5);  // snapped to a pixel
    // Changing only the unit, without moving a cursor, still rewrites the readouts at the next
    // paint.
    GlobalState.YUnitText = "A";
    IHM->StdSheet->uSimple->Paint2D();
    EXPECT_TRUE(IHM->StdSheet->CursH3->text().endsWith(" A")) << IHM->StdSheet->CursH3->text().toStdString();
    EXPECT_TRUE(IHM->StdSheet->CursH5->text().startsWith("y2-y1= 40")) << IHM->StdSheet->CursH5->text().toStdString();

    // The precision of the measurement, whatever the axis labels show: 0.1 nm,
    // 0.01 %, 0.001 A; the concentration display of the time page leaves this
    // graph in absorbance.
    const auto shows = [](QLabel* l, const char* pattern) {
        return QRegularExpression(pattern).match(l->text()).hasMatch();
    };
    EXPECT_TRUE(shows(IHM->StdSheet->CursV3, R"(^x1= \d+\.\d nm$)")) << IHM->StdSheet->CursV3->text().toStdString();
    EXPECT_TRUE(shows(IHM->StdSheet->CursH3, R"(^y1= -?\d+\.\d{3} A$)")) << IHM->StdSheet->CursH3->text().toStdString();
    // With mol/L as the unit, this graph's readouts keep showing absorbance with three decimals.
    GlobalState.YUnitText = "mol/L";
    IHM->StdSheet->uSimple->Paint2D();
    EXPECT_TRUE(shows(IHM->StdSheet->CursH4, R"(^y2= -?\d+\.\d{3} A$)")) << IHM->StdSheet->CursH4->text().toStdString();
    // Back in %, the y readouts show two decimals.
    GlobalState.YUnitText = "%";
    IHM->StdSheet->uSimple->Paint2D();
    EXPECT_TRUE(shows(IHM->StdSheet->CursH3, R"(^y1= -?\d+\.\d\d %$)")) << IHM->StdSheet->CursH3->text().toStdString();
}

}  // namespace
