// Work held only in memory (a time series, the Beer-Lambert standards, an
// edited wavelength calibration) is offered for saving before closing the
// window, opening a file over it or starting a new series; Cancel, and a save
// that fails or is cancelled, leave everything as it was.
#include <atomic>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "app/shell/Main.h"
#include "app/shell/MainFiles.h"
#include "app/shell/AppWindows.h"
#include "app/beerlambert/BeerLambertPage.h"
#include "gui/FileDialog.h"
#include "gui/MessageBox.h"
#include "app/time/TimeAcq.h"
#include "app/time/TimePage.h"
#include "global/Global.h"
#include "processing/Calibration.h"
#include "app_units.h"
#include "window_fixture.h"

namespace {

class UnsavedWorkTest : public ::testing::Test {
protected:
    std::vector<TMsgRequest> Messages;
    std::deque<TMsgButton> Answers;   // answers to the save questions, in order
    std::deque<QString> Names;        // names the file dialogs return ("" = Cancel)
    int Dialogs = 0;

    void SetUp() override
    {
        static std::atomic<int> counter{0};
        const std::string scene = Temp.filePath(QString("scene_%1.ini").arg(++counter)).toStdString();
        std::ofstream(scene) << "serial = 12694\nconnected = 1\nsource = halogen\nnoise = 1\nrealtime = 0\n"
                                "sample = blank\n";
        setenv("TORVANE_SIM_SCENE", scene.c_str(), 1);
        InitAppUnits();
        SetMessageHandler([this](const TMsgRequest& r) {
            Messages.push_back(r);
            if ((r.Buttons & mbSave) && !Answers.empty()) {
                const TMsgButton a = Answers.front();
                Answers.pop_front();
                return a;
            }
            return (r.Buttons & mbIgnore) ? mbIgnore : mbOk;
        });
        SetFileDialogHandler([this](const TFileDialogRequest&) {
            ++Dialogs;
            if (Names.empty())
                return QString();
            const QString n = Names.front();
            Names.pop_front();
            return n;
        });
        window_fixture::StartWindow();
        Messages.clear();
    }

    void TearDown() override
    {
        // Whatever is left is discarded so that the window really closes.
        Answers.assign(8, mbDiscard);
        window_fixture::StopWindow();
        CalRefPoints = SavedPoints;
        CalInterType = SavedInter;
    }

    void RunSeries()
    {
        IHM->pnlPageControl->setCurrentWidget(IHM->CinSheet);
        GlobalState.TotalTime = 0.2;
        GlobalState.TimeStep = 0.05;
        IHM->Run.TimeAcqReady = true;
        IHM->CinSheet->PrepareTimeAcquisition();
        IHM->CinSheet->StartTimeAcquisition();
        ASSERT_TRUE(IHM->CinSheet->SeriesUnsaved());
    }

    int SaveQuestions() const
    {
        int n = 0;
        for (const TMsgRequest& r : Messages)
            n += (r.Buttons == (mbSave | mbDiscard | mbCancel)) ? 1 : 0;
        return n;
    }

    QTemporaryDir Temp;
    std::vector<TCalRefPoint> SavedPoints = CalRefPoints;
    int32_t SavedInter = CalInterType;
};

// Closing: Cancel, a cancelled save dialog and a failed save keep the window
// open with the work; a save that works or Discard let it close.
TEST_F(UnsavedWorkTest, ClosingOverATimeSeriesAsksAndKeepsItUnlessSavedOrDiscarded)
{
    RunSeries();
    const QString good = Temp.filePath("kept.spt");
    const QString bad = Temp.filePath("no_such_folder/kept.spt");
    struct TCase {
        TMsgButton Answer;
        QString Name;  // the save dialog's answer
        bool Closes;
    };
    for (const TCase& c : {TCase{mbCancel, {}, false}, TCase{mbSave, {}, false}, TCase{mbSave, bad, false},
                           TCase{mbSave, good, true}}) {
        SCOPED_TRACE(c.Name.toStdString() + " answer " + std::to_string(c.Answer));
        Messages.clear();
        Answers = {c.Answer};
        Names = {c.Name};
        EXPECT_EQ(IHM->close(), c.Closes);
        EXPECT_EQ(SaveQuestions(), 1);
        EXPECT_EQ(IHM->CinSheet->SeriesUnsaved(), !c.Closes);
        if (!c.Name.isEmpty() && !c.Closes) {
            EXPECT_EQ(Messages.back().Icon, TMsgIcon::Error) << "a failed save is told";
        }
    }
    EXPECT_TRUE(QFileInfo(good).size() > 0);
}

// Opening a series over an unsaved one asks first; Cancel opens nothing, and
// a new series is not started either.
TEST_F(UnsavedWorkTest, OpeningOrStartingASeriesOverAnUnsavedOneAsksFirst)
{
    RunSeries();
    const QString file = Temp.filePath("other.spt");
    Names = {file};
    ASSERT_TRUE(SaveTimeSeries(*IHM));  // a saved copy to open
    ASSERT_TRUE(QFileInfo::exists(file));
    RunSeries();

    Messages.clear();
    Dialogs = 0;
    Answers = {mbCancel};
    Names = {file};
    LoadSpectrumExecute(*IHM);
    EXPECT_EQ(SaveQuestions(), 1);
    EXPECT_TRUE(IHM->CinSheet->SeriesUnsaved()) << "nothing was opened";

    // A new series: Cancel leaves before the settings dialog opens.
    bool settingsShown = false;
    QTimer::singleShot(0, [&] {
        if (frmSetAcq && frmSetAcq->isVisible()) {
            settingsShown = true;
            frmSetAcq->reject();
        }
    });
    Messages.clear();
    Answers = {mbCancel};
    IHM->tbtnAcquisition->trigger();
    EXPECT_EQ(SaveQuestions(), 1);
    EXPECT_FALSE(settingsShown);

    Messages.clear();
    Answers = {mbDiscard};
    Names = {file};
    LoadSpectrumExecute(*IHM);
    EXPECT_EQ(SaveQuestions(), 1);
    EXPECT_FALSE(IHM->CinSheet->SeriesUnsaved()) << "the series in view is the file's";

    // Nothing unsaved: no question.
    Messages.clear();
    Names = {file};
    LoadSpectrumExecute(*IHM);
    EXPECT_EQ(SaveQuestions(), 0);
}

// The Beer-Lambert standards and an edited wavelength calibration are asked
// about at close, each in turn; the standards saved are no longer unsaved.
TEST_F(UnsavedWorkTest, StandardsAndCalibrationAreAskedAboutAtClose)
{
    IHM->shtCFA->Calibration().ManualRefPoints = {{0.1f, 1e-5f}, {0.5f, 5e-5f}};
    AddCalRefPoint(1000, 600.0f);
    ComputeWaveLengthTable();
    ASSERT_TRUE(IHM->shtCFA->CalibrationUnsaved());
    ASSERT_TRUE(CalibrationDiffersFromStartup());

    const QString cfa = Temp.filePath("standards.cfa");
    Answers = {mbSave, mbCancel};
    Names = {cfa};
    EXPECT_FALSE(IHM->close());
    EXPECT_EQ(SaveQuestions(), 2);
    EXPECT_TRUE(QFileInfo::exists(cfa));
    EXPECT_FALSE(IHM->shtCFA->CalibrationUnsaved());

    Messages.clear();
    Answers = {mbDiscard};
    EXPECT_TRUE(IHM->close());
    EXPECT_EQ(SaveQuestions(), 1) << "only the calibration is left to ask about";
}

}  // namespace
