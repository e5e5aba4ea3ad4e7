// The main window with a failing instrument (simulator fault keys): unplugged
// while live, a refused integration time, a start without instrument and a
// later plug-in, saturation, and acquisitions that block (long integration,
// a trigger that does not come) while the window keeps working.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "app/spectrum/SpectrumPage.h"
#include "app/engine/InstrumentRunner.h"
#include "app/shell/Main.h"
#include "gui/MessageBox.h"
#include "chart2d/Chart2D.h"
#include "global/BoutonMenu.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"
#include "app_units.h"
#include "window_fixture.h"

namespace {

class InstrumentWindowTest : public ::testing::Test {
protected:
    std::vector<TMsgRequest> Messages;

    // Real time off unless the scene says otherwise; the test's lines last.
    void WriteScene(const std::string& lines)
    {
        {
            std::ofstream f(ScenePath, std::ios::trunc);
            f << "serial = 12694\nsource = halogen\nsample = blank\nrealtime = 0\nseed = 3\n" << lines;
        }
        // A new modification time: the instrument reads the scene again.
        static auto stamp = std::filesystem::file_time_type::clock::now();
        stamp += std::chrono::seconds(2);
        std::filesystem::last_write_time(ScenePath, stamp);
    }

    void Start(const std::string& lines = "", bool realTimeOff = true)
    {
        ScenePath = TempDir.filePath("scene.ini").toStdString();
        WriteScene(lines);
        setenv("TORVANE_SIM_SCENE", ScenePath.c_str(), 1);
        if (!realTimeOff)
            unsetenv("TORVANE_SIM_REALTIME");
        InitAppUnits();
        SetMessageHandler([this](const TMsgRequest& r) {
            Messages.push_back(r);
            return (r.Buttons & mbIgnore) ? mbIgnore : mbOk;
        });
        window_fixture::StartWindow();
    }

    void TearDown() override
    {
        window_fixture::StopWindow();
        setenv("TORVANE_SIM_REALTIME", "0", 1);
    }

    int CountMessages(const QString& part) const
    {
        int n = 0;
        for (const TMsgRequest& r : Messages)
            n += r.Text.contains(part);
        return n;
    }

    static bool LiveShown() { return IHM->StdSheet->uSimple->Signal().GetCurveState(0); }

    QTemporaryDir TempDir;
    std::string ScenePath;
};

TEST_F(InstrumentWindowTest, UnpluggedWhileLiveShowsNoStaleSpectrumAndRecovers)
{
    Start();
    GlobalState.AutoGain = false;
    EXPECT_EQ(IHM->lblInstrument->text(), "Instrument 12694");
    int passes = 0, unpluggedAt = 0;
    Frame lastGood{};
    bool shownWhileUnplugged = false;
    std::string stateWhileUnplugged;
    IHM->Session->OnLoopPass = [&] {
        ++passes;
        ASSERT_LT(passes, 60);
        if (passes == 3) {
            lastGood = CurveSlots[0];
            WriteScene("connected = 0\n");
            unpluggedAt = passes;
        } else if (unpluggedAt && passes > unpluggedAt && passes < unpluggedAt + 4) {
            shownWhileUnplugged = shownWhileUnplugged || LiveShown();
            stateWhileUnplugged = IHM->lblInstrument->text().toStdString();
            EXPECT_EQ(CurveSlots[0], lastGood) << "a failed frame never reaches the live curve";
        } else if (passes == unpluggedAt + 4) {
            WriteScene("connected = 1\n");
        } else if (passes == unpluggedAt + 6) {
            IHM->tbtnRealTime->trigger();
        }
    };
    IHM->tbtnRealTime->trigger();
    EXPECT_FALSE(shownWhileUnplugged) << "the last spectrum must not be shown as live";
    EXPECT_EQ(stateWhileUnplugged, "Instrument not answering");
    EXPECT_EQ(CountMessages("not answering"), 1) << "one message, not one per frame";
    EXPECT_EQ(IHM->lblInstrument->text(), "Instrument 12694") << "recovered by itself";
    EXPECT_NE(CurveSlots[0], lastGood) << "new frames after the plug-in";

    // A single acquisition while unplugged: curve 1 keeps its old values and
    // the loop ends by itself.
    IHM->Session->OnLoopPass = nullptr;
    IHM->tbtnAcquisition->trigger();
    const Frame before = CurveSlots[1];
    WriteScene("connected = 0\n");
    IHM->tbtnAcquisition->trigger();
    EXPECT_FALSE(IHM->Run.RealTimeRunning);
    EXPECT_EQ(CurveSlots[1], before);
    EXPECT_EQ(CountMessages("not answering"), 2) << "a new episode, a new message";
}

TEST_F(InstrumentWindowTest, RefusedIntegrationTimeIsSaidAndTheTimeInForceShown)
{
    Start();
    IHM->StdSheet->chkAutoGain->click();  // off: the box becomes editable
    IHM->StdSheet->ebxSensitivity->setText("40");
    emit IHM->StdSheet->ebxSensitivity->returnPressed();
    ASSERT_EQ(IHM->StdSheet->ebxSensitivity->text(), "40.0");
    ASSERT_TRUE(Messages.empty());

    WriteScene("fault_setting = integration\n");
    IHM->StdSheet->ebxSensitivity->setText("20");
    emit IHM->StdSheet->ebxSensitivity->returnPressed();
    EXPECT_EQ(IHM->StdSheet->ebxSensitivity->text(), "40.0") << "the time in force, not the one refused";
    EXPECT_EQ(GlobalState.IntegrationTime, 40.0);
    ASSERT_EQ(CountMessages("refused"), 1);
    EXPECT_TRUE(Messages.back().Text.contains("20.0 ms"));
    EXPECT_TRUE(Messages.back().Text.contains("40.0 ms"));
    EXPECT_TRUE(IHM->lblInstrument->text().contains("refused"));
    IHM->StdSheet->ebxSensitivity->setText("30");
    emit IHM->StdSheet->ebxSensitivity->returnPressed();
    EXPECT_EQ(CountMessages("refused"), 2) << "each refused change is said";

    // Accepted again: the mark goes.
    WriteScene("");
    IHM->StdSheet->ebxSensitivity->setText("30");
    emit IHM->StdSheet->ebxSensitivity->returnPressed();
    EXPECT_EQ(IHM->StdSheet->ebxSensitivity->text(), "30.0");
    EXPECT_FALSE(IHM->lblInstrument->text().contains("refused"));
}

TEST_F(InstrumentWindowTest, TimeRefusedFromTheStartIsNotShownAsApplied)
{
    // With automatic time the program would halve the time for ever.
    Start("fault_setting = integration\nintensity = 30\n");
    EXPECT_EQ(IHM->StdSheet->ebxSensitivity->text(), "?") << "the instrument's own time is not known";
    EXPECT_EQ(CountMessages("refused"), 1);
    int passes = 0, toldAfterFirst = 0;
    IHM->Session->OnLoopPass = [&] {
        if (++passes == 1)
            toldAfterFirst = CountMessages("refused");
        if (passes == 6)
            IHM->tbtnRealTime->trigger();
    };
    IHM->tbtnRealTime->trigger();
    EXPECT_EQ(passes, 6);
    EXPECT_EQ(CountMessages("refused"), toldAfterFirst) << "not one per frame";
    EXPECT_LE(toldAfterFirst, 2);
    EXPECT_EQ(GlobalState.IntegrationTime, 10.0);
    EXPECT_EQ(IHM->StdSheet->ebxSensitivity->text(), "?");
}

TEST_F(InstrumentWindowTest, StartWithoutInstrumentThenRealTimeOpensItWithItsFiles)
{
    Start("connected = 0\nserial = 12423\n");
    EXPECT_EQ(CountMessages("Instrument not connected."), 1);  // the start-up's box, answered Ignore
    EXPECT_EQ(IHM->lblInstrument->text(), "No instrument");
    EXPECT_EQ(GlobalState.LuxFactor, 0.0);

    // Real Time with nothing on the cable: said, and no loop on a flat line.
    IHM->Session->OnLoopPass = [] { ADD_FAILURE() << "no loop without instrument"; };
    IHM->tbtnRealTime->trigger();
    EXPECT_FALSE(IHM->tbtnRealTime->isChecked());
    EXPECT_EQ(CountMessages("Instrument not connected."), 2);

    // Plugged in (the first open still fails once): the next press opens it.
    WriteScene("serial = 12423\nfault_open = 1\n");
    IHM->tbtnRealTime->trigger();
    EXPECT_EQ(CountMessages("Instrument not connected."), 3);
    int passes = 0;
    IHM->Session->OnLoopPass = [&] {
        if (++passes == 2)
            IHM->tbtnRealTime->trigger();
    };
    IHM->tbtnRealTime->trigger();
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(GlobalState.SerialNumber, 12423);
    EXPECT_EQ(IHM->NSerie->text(), "Serial 12423");
    EXPECT_EQ(IHM->lblInstrument->text(), "Instrument 12423");
    EXPECT_GT(GlobalState.LuxFactor, 0.0) << "the instrument's lux file is loaded";
    EXPECT_FALSE(IHM->StdSheet->lblLuxmetre->isHidden());
}

TEST_F(InstrumentWindowTest, SaturationIsMarkedWithoutChangingTheValues)
{
    Start("intensity = 20\n");
    IHM->StdSheet->chkAutoGain->click();  // off: the box becomes editable
    IHM->StdSheet->ebxSensitivity->setText("200");
    emit IHM->StdSheet->ebxSensitivity->returnPressed();
    EXPECT_TRUE(IHM->lblSaturation->text().isEmpty());

    QString during;
    int passes = 0;
    IHM->Session->OnLoopPass = [&] {
        during = IHM->lblSaturation->text();
        if (++passes == 2)
            IHM->tbtnRealTime->trigger();
    };
    IHM->tbtnRealTime->trigger();
    EXPECT_EQ(during, "Saturated: live");
    EXPECT_TRUE(IHM->lblSaturation->text().isEmpty()) << "the live curve is gone";

    IHM->Session->OnLoopPass = nullptr;
    IHM->tbtnAcquisition->trigger();
    EXPECT_EQ(IHM->lblSaturation->text(), "Saturated: Main curve");
    float peak = 0;
    for (int i = 0; i < PixelCount; ++i)
        peak = std::max(peak, CurveSlots[1][i]);
    EXPECT_EQ(peak, 4095.0f) << "stored counts unchanged";

    IHM->menL[1]->trigger();  // curve 1 hidden: nothing saturated in view
    EXPECT_TRUE(IHM->lblSaturation->text().isEmpty());
    IHM->menL[1]->trigger();
    IHM->StdSheet->ebxSensitivity->setText("2");
    emit IHM->StdSheet->ebxSensitivity->returnPressed();
    IHM->tbtnAcquisition->trigger();
    EXPECT_TRUE(IHM->lblSaturation->text().isEmpty());
}

TEST_F(InstrumentWindowTest, LongFrameKeepsTheWindowWorking)
{
    // Real time on: one frame takes a whole second of integration.
    Start("realtime = 1\n", false);
    IHM->StdSheet->chkAutoGain->click();  // off: the box becomes editable
    IHM->StdSheet->ebxSensitivity->setText("1000");
    emit IHM->StdSheet->ebxSensitivity->returnPressed();

    QElapsedTimer clock;
    qint64 timerFired = -1, released = -1;
    int passes = 0;
    IHM->Session->OnLoopPass = [&] { ++passes; };
    // Queued events run while the frame is awaited: a repaint timer, then the
    // user releasing Real Time, which gives up the frame at once.
    QTimer::singleShot(100, [&] { timerFired = clock.elapsed(); });
    QTimer::singleShot(300, [&] {
        released = clock.elapsed();
        IHM->tbtnRealTime->trigger();
    });
    clock.start();
    IHM->tbtnRealTime->trigger();
    const qint64 ended = clock.elapsed();
    EXPECT_GE(timerFired, 0);
    EXPECT_LT(timerFired, 900) << "the timer ran during the frame";
    ASSERT_GE(released, 0);
    EXPECT_LT(ended - released, 500) << "released Real Time ends the loop without waiting for the frame";
    EXPECT_LE(passes, 1);
    EXPECT_FALSE(IHM->Run.RealTimeRunning);
}

// A typed integration time outside what the instrument takes is changed,
// and the state says into what; a time taken as typed clears the note.
TEST_F(InstrumentWindowTest, IntegrationTimeChangedFromWhatWasTypedIsTold)
{
    Start();
    GlobalState.AutoGain = false;
    IHM->StdSheet->ShowAutoGain(false);
    struct TCase {
        const char* Typed;
        const char* Shown;
        QString Note;  // empty: no note
    };
    for (const TCase& c :
         {TCase{"0", "1.5", "raised to 1.5 ms: 0 ms"}, TCase{"-5", "1.5", "raised to 1.5 ms: -5 ms"},
          TCase{"70000", "5000.0", "lowered to 5000 ms: 70000 ms"}, TCase{"100", "100.0", {}}}) {
        SCOPED_TRACE(c.Typed);
        IHM->StdSheet->ebxSensitivity->setText(c.Typed);
        emit IHM->StdSheet->ebxSensitivity->returnPressed();
        EXPECT_EQ(IHM->StdSheet->ebxSensitivity->text(), c.Shown);
        EXPECT_EQ(IHM->lblTypedNote->isVisibleTo(IHM), !c.Note.isEmpty());
        if (!c.Note.isEmpty()) {
            EXPECT_TRUE(IHM->lblTypedNote->text().contains(c.Note)) << IHM->lblTypedNote->text().toStdString();
        }
    }
}

// While a frame is awaited in trigger mode the state says so, and stops
// saying it once the wait is given up.
TEST_F(InstrumentWindowTest, TriggerWaitIsToldInTheState)
{
    Start("trigger_period = 3\n");
    GlobalState.AutoGain = false;
    SetTrigger(true);
    int passes = 0;
    IHM->Session->OnLoopPass = [&] {
        if (++passes == 1)
            IHM->tbtnRealTime->trigger();
    };
    IHM->tbtnRealTime->trigger();  // past the first edge: the next is far
    ASSERT_EQ(passes, 1);

    QString during;
    IHM->Session->OnLoopPass = {};
    QTimer::singleShot(2 * TInstrumentRunner::LongWaitMs + 100, [&] {
        during = IHM->lblInstrument->text();
        IHM->tbtnRealTime->trigger();
    });
    IHM->tbtnRealTime->trigger();
    EXPECT_EQ(during, "Instrument 12694: Waiting for trigger");
    EXPECT_EQ(IHM->lblInstrument->text(), "Instrument 12694");
}

TEST_F(InstrumentWindowTest, TriggerThatNeverComesCanBeAbandonedAndTheInstrumentStaysSane)
{
    // Trigger edges 3 s apart (real time off: the edges are outside events).
    Start("trigger_period = 3\n");
    GlobalState.AutoGain = false;
    SetTrigger(true);

    // Past the first edge, so that the next is far.
    int passes = 0;
    IHM->Session->OnLoopPass = [&] {
        if (++passes == 1)
            IHM->tbtnRealTime->trigger();
    };
    IHM->tbtnRealTime->trigger();
    ASSERT_EQ(passes, 1);

    QElapsedTimer clock;
    passes = 0;
    IHM->Session->OnLoopPass = [&] { ++passes; };
    QTimer::singleShot(200, [] { IHM->tbtnRealTime->trigger(); });
    const Frame before = CurveSlots[0];
    clock.start();
    IHM->tbtnRealTime->trigger();
    EXPECT_LT(clock.elapsed(), 1500) << "the wait for the edge was given up";
    EXPECT_EQ(passes, 1) << "the pass ends without a frame";
    EXPECT_EQ(CurveSlots[0], before) << "nothing stored";
    EXPECT_TRUE(InstrumentCallPending()) << "the library call itself still waits";
    EXPECT_EQ(IHM->lblInstrument->text(), "Instrument 12694") << "giving up is no fault of the instrument";

    // Trigger released meanwhile (the parameters dialog's box): sent once the
    // call returns; live then runs without edges.
    SetTbPressed(ToolbarTableOf(TScreenMode::Spectrum), TToolbarEntry::tbnTrigger, false);
    IHM->ChangeTrigger();
    IHM->Session->OnLoopPass = [&] {
        if (++passes == 5)
            IHM->tbtnRealTime->trigger();
    };
    clock.restart();
    IHM->tbtnRealTime->trigger();
    EXPECT_EQ(passes, 5);
    EXPECT_LT(clock.elapsed(), 6000) << "five frames after the one awaited, no edge each";
    EXPECT_FALSE(InstrumentCallPending());

    // Closing while a frame is awaited ends the loop and closes the instrument.
    SetTrigger(true);
    passes = 0;
    IHM->Session->OnLoopPass = [&] { ++passes; };
    QTimer::singleShot(200, [] { IHM->close(); });
    clock.restart();
    IHM->tbtnRealTime->trigger();
    EXPECT_LT(clock.elapsed(), 1500);
    EXPECT_FALSE(IHM->Run.RealTimeRunning);
    EXPECT_EQ(InstrumentInfo().State, TInstrumentState::NotConnected);
}

}  // namespace
