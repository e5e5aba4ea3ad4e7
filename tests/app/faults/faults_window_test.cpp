// The instrument's faults and bad entries told in the window, on the
// simulator's fault keys: a refused lamp takes no blank, every refused
// integration time typed during live is told, time settings that do not
// parse block Start, the "not answering" notice closes when frames come back,
// and a negative standard is refused with its row named.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/spectrum/SpectrumPage.h"
#include "app/beerlambert/BeerLambertPage.h"
#include "app/shell/Main.h"
#include "app/time/TimeAcq.h"
#include "app/shell/MainFiles.h"
#include "gui/FileDialog.h"
#include "gui/MessageBox.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "app_units.h"
#include "window_fixture.h"

namespace {

// The fixture runs the window on a simulator scene file in its own temporary folder; the handler
// from Answer records every box in Messages, and tests that start the window more than once call
// TearDown themselves between turns.
class FaultsWindowTest : public ::testing::Test {
protected:
    void WriteScene(const std::string& lines)
    {
        {
            std::ofstream f(ScenePath, std::ios::trunc);
            // The base keys come first and the test's lines last, so a fault key lands on the same
            // bench each time, and writing "" drops every fault.
            f << "serial = 12694\nsource = halogen\nsample = blank\nrealtime = 0\nseed = 5\n" << lines;
        }
        // A new modification time: the instrument reads the scene again.
        static auto stamp = std::filesystem::file_time_type::clock::now();
        // The static stamp is shared by every call in the run and only moves forward, two seconds
        // at a time, so a rewrite made right after another still gets a later time.
        stamp += std::chrono::seconds(2);
        std::filesystem::last_write_time(ScenePath, stamp);
    }

    void Start(const std::string& lines = "")
    {
        ScenePath = TempDir.filePath("scene.ini").toStdString();
        WriteScene(lines);
        // The variable is set before the window starts, so the simulator reads this scene from the
        // first open.
        setenv("TORVANE_SIM_SCENE", ScenePath.c_str(), 1);
        InitAppUnits();
        // The recorder is installed before the window starts, so boxes raised at start-up are kept
        // rather than waiting for a user.
        Answer();
        window_fixture::StartWindow();
    }

    // Boxes answered and kept for the checks.
    void Answer()
    {
        SetMessageHandler([this](const TMsgRequest& r) {
            Messages.push_back(r);
            // A box that offers Ignore is answered Ignore and any other gets Ok, so no box blocks
            // the test.
            return (r.Buttons & mbIgnore) ? mbIgnore : mbOk;
        });
    }

    void TearDown() override
    {
        window_fixture::StopWindow();
    }

    int Count(const QString& part) const
    {
        int n = 0;
        // contains gives a bool, so each message counts once however often the part appears in it;
        // Count("refused") counts boxes, not words.
        for (const TMsgRequest& r : Messages)
            n += r.Text.contains(part);
        return n;
    }

    // Live display, run() at each pass; stopped after passes passes.
    void Live(int passes, const std::function<void(int)>& run)
    {
        int pass = 0;
        // The callback captures pass by reference, which is why it is cleared right after the
        // trigger, before pass goes out of scope.
        IHM->Session->OnLoopPass = [&] {
            ++pass;
            // Checking RealTimeRunning keeps a late pass from pressing the button again after the
            // loop has already stopped, which would start live anew.
            if (pass >= passes && IHM->Run.RealTimeRunning)
                IHM->tbtnRealTime->trigger();
            else
                run(pass);
        };
        IHM->tbtnRealTime->trigger();
        IHM->Session->OnLoopPass = nullptr;
    }

    std::vector<TMsgRequest> Messages;
    QTemporaryDir TempDir;
    std::string ScenePath;
};

TEST_F(FaultsWindowTest, ARefusedLampTakesNoBlankAndIsTold)
{
    for (const bool live : {false, true}) {
        SCOPED_TRACE(live ? "live" : "idle");
        // This fault key makes the instrument refuse the lamp, and start-up already marks it in
        // the instrument label.
        Start("fault_setting = led\n");
        EXPECT_TRUE(IHM->lblInstrument->text().contains("lamp refused")) << IHM->lblInstrument->text().toStdString();
        Messages.clear();
        // A copy of the blank, so any blank taken under the room light would show as a change.
        const Frame before = RefFrame;
        if (live)
            Live(30, [](int pass) {
                // In live, the blank is asked for on pass 3, while frames are flowing.
                if (pass == 3)
                    IHM->tbnAbsorp->trigger();
            });
        else
            IHM->tbnAbsorp->trigger();
        EXPECT_FALSE(GlobalState.ReferenceMode);
        EXPECT_FALSE(IHM->tbnAbsorp->isChecked()) << "the button shows the reference mode is not entered";
        EXPECT_EQ(RefFrame, before) << "no blank under the room light";
        // Exactly one box: the refusal, not one per try or per frame.
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_TRUE(Messages[0].Text.contains("refused to switch its lamp on")) << Messages[0].Text.toStdString();
        EXPECT_TRUE(IHM->lblInstrument->text().contains("lamp refused"));

        // The lamp answers again: the blank is taken.
        WriteScene("");
        IHM->tbnAbsorp->trigger();
        EXPECT_TRUE(GlobalState.ReferenceMode);
        EXPECT_NE(RefFrame, before);
        EXPECT_FALSE(IHM->lblInstrument->text().contains("refused"));
        // The window is closed and the messages are cleared, so the next turn's Start begins
        // fresh.
        TearDown();
        Messages.clear();
    }
}

TEST_F(FaultsWindowTest, EveryTimeTypedDuringLiveAndRefusedIsToldAndTheTimeInForceKept)
{
    Start();
    IHM->StdSheet->chkAutoGain->click();  // off: the box becomes editable
    // A time of 40 ms is set first, so each refused time has a known time in force to fall back
    // to.
    IHM->StdSheet->ebxSensitivity->setText("40");
    emit IHM->StdSheet->ebxSensitivity->returnPressed();
    ASSERT_EQ(GlobalState.IntegrationTime, 40.0);
    Messages.clear();
    auto type = [](const char* ms) {
        IHM->StdSheet->ebxSensitivity->setText(ms);
        emit IHM->StdSheet->ebxSensitivity->returnPressed();
    };
    // Pass 2 turns the fault on, passes 4 and 8 type 15, pass 12 types 20, and the loop stops at
    // pass 20.
    Live(20, [&](int pass) {
        if (pass == 2)
            WriteScene("fault_setting = integration\n");
        else if (pass == 4 || pass == 8)
            type("15");  // the same time twice in a row
        else if (pass == 12)
            type("20");
    });
    EXPECT_EQ(Count("refused the integration time of 15.0 ms"), 2) << "a refusal repeated in a row is told too";
    EXPECT_EQ(Count("refused the integration time of 20.0 ms"), 1);
    // Three boxes in all: both 15 ms and the 20 ms, and nothing else says refused.
    EXPECT_EQ(Count("refused"), 3);
    EXPECT_EQ(IHM->StdSheet->ebxSensitivity->text(), "40.0") << "the box shows the time in force";
    EXPECT_EQ(GlobalState.IntegrationTime, 40.0);

    // A save records the time in force, not a refused one.
    const QString spd = TempDir.filePath("after.spd");
    SetFileDialogHandler([&](const TFileDialogRequest&) { return spd; });
    IHM->tbtnSave->trigger();
    // The handler is reset, so later dialogs are not answered with this path.
    SetFileDialogHandler({});
    std::ifstream saved(spd.toStdString(), std::ios::binary);
    saved.seekg(108568);  // the integration time of a spectrum file
    double ms = 0.0;
    // The read fails when the file is missing or too short, which the message reports as nothing
    // saved.
    ASSERT_TRUE(saved.read(reinterpret_cast<char*>(&ms), sizeof ms)) << "nothing saved";
    EXPECT_EQ(ms, 40.0);
}

TEST_F(FaultsWindowTest, TimeSettingsThatDoNotParseBlockStartOneBoxPerBadEntry)
{
    Start();
    TfrmSetAcq* d = frmSetAcq;
    d->show();
    Messages.clear();

    // Typing is not checked key by key; leaving the box tells once.
    d->ebxTotalTime->clear();
    for (const QChar c : QString("abc")) {
        // Each event carries only the character's text, with no key code, as typing would deliver
        // it.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(d->ebxTotalTime, &press);
    }
    ASSERT_EQ(d->ebxTotalTime->text(), "abc");
    EXPECT_TRUE(Messages.empty()) << "no box per keystroke";
    emit d->ebxTotalTime->editingFinished();
    // A second editingFinished must not raise a second box.
    emit d->ebxTotalTime->editingFinished();  // left again after the box closed
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.startsWith("Acquisition time")) << Messages[0].Text.toStdString();

    struct TCase {
        const char* Total;
        const char* Step;
        std::vector<const char*> Named;  // the boxes told, in order
    } cases[] = {
        {"a", "1", {"Acquisition time"}},
        {"", "1", {"Acquisition time"}},
        {"-5", "1", {"Acquisition time"}},
        {"10", "x", {"Step delay"}},
        {"10", "0", {"Step delay"}},
        {"0", "abc", {"Acquisition time", "Step delay"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Total) + " / " + c.Step);
        Messages.clear();
        // Both settings are reset each turn, so a partial write of either one would show.
        GlobalState.TotalTime = 7.0;
        GlobalState.TimeStep = 0.7;
        d->show();
        // The result is reset, so an Accepted left from a previous turn cannot satisfy the check
        // below.
        d->setResult(QDialog::Rejected);
        d->ebxTotalTime->setText(c.Total);
        d->ebxTimeStep->setText(c.Step);
        d->btnValider->click();
        EXPECT_TRUE(d->isVisible()) << "Start is blocked";
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_EQ(GlobalState.TotalTime, 7.0);
        EXPECT_EQ(GlobalState.TimeStep, 0.7);
        // A case with two bad entries gets two boxes, and they come in the order listed in Named.
        ASSERT_EQ(Messages.size(), c.Named.size());
        for (size_t k = 0; k < c.Named.size(); ++k)
            EXPECT_TRUE(Messages[k].Text.startsWith(c.Named[k])) << Messages[k].Text.toStdString();
    }
    // Good settings start.
    Messages.clear();
    d->ebxTotalTime->setText("10");
    d->ebxTimeStep->setText("0.5");
    d->btnValider->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(GlobalState.TotalTime, 10.0);
    EXPECT_EQ(GlobalState.TimeStep, 0.5);
}

TEST_F(FaultsWindowTest, TheNotAnsweringNoticeClosesWhenFramesComeBack)
{
    Start();
    GlobalState.AutoGain = false;
    // The real notice, shown without waiting for an answer.
    SetMessageHandler({});
    // This looks among the top-level widgets for a visible message box whose text mentions "not
    // answering".
    auto notice = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->text().contains("not answering"))
                return true;
        return false;
    };
    bool shownDuringFault = false;
    // The instrument is unplugged at pass 3, the notice is looked for on passes 4 to 7, it is
    // plugged back at pass 8, and the loop stops at pass 16.
    Live(16, [&](int pass) {
        if (pass == 3)
            WriteScene("connected = 0\n");
        else if (pass > 3 && pass < 8)
            shownDuringFault = shownDuringFault || notice();
        else if (pass == 8)
            WriteScene("connected = 1\n");
    });
    // The recording handler is restored for the rest of the test and for TearDown.
    Answer();
    EXPECT_TRUE(shownDuringFault);
    EXPECT_EQ(IHM->lblInstrument->text(), "Instrument 12694");
    EXPECT_FALSE(notice()) << "closed once the instrument answers again";
}

TEST_F(FaultsWindowTest, ANegativeStandardIsRefusedWithItsRowNamed)
{
    Start();
    TBeerLambertPage& page = *IHM->shtCFA;
    page.Calibration() = TManualMode{{{0.2f, 1e-3f}, {0.4f, 2e-3f}}, 0, {}};
    ComputeConcentrationTable(page.Calibration());
    // The grid is filled from a calibration of two points, and then row 3 is given a negative
    // value in column 1.
    page.RefreshManualStringTab(3);
    QTableWidget* grid = page.stgEtalonnage;
    grid->item(3, 1)->setText("-3.0E-03");
    grid->item(3, 2)->setText("0.6");
    Messages.clear();
    // The store is refused as a whole, so the two earlier points are kept unchanged.
    EXPECT_FALSE(page.StoreAllPoints());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.contains("Row 3")) << Messages[0].Text.toStdString();
    EXPECT_TRUE(Messages[0].Text.contains("negative")) << Messages[0].Text.toStdString();
    EXPECT_EQ(page.Calibration().ManualRefPoints.size(), 2u) << "nothing stored";
    // The current cell is moved to the bad entry, row 3, column 1.
    EXPECT_EQ(grid->currentRow(), 3);
    EXPECT_EQ(grid->currentColumn(), 1);
}

}  // namespace
