// The File commands of the main window on the simulated instrument: dialogs,
// extension rules, saving and loading through the main graph, the reference
// command's messages and the start configuration.
#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QTabWidget>

#include "global/BoutonMenu.h"
#include "global/Folders.h"
#include "global/Global.h"
#include "app/spectrum/SpectrumPage.h"
#include "app/shell/Main.h"
#include "app/time/TimePage.h"
#include "app/shell/MainFiles.h"
#include "gui/FileDialog.h"
#include "gui/MessageBox.h"
#include "chart2d/Chart2D.h"
#include "chart3d/Chart3D.h"
#include "chart3d/Cursors.h"
#include "files/OpenSave.h"
#include "instrument/Acquisition.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"
#include "startup/CoreStart.h"
#include "window_fixture.h"

namespace {

namespace fs = std::filesystem;

// Unlike the export fixture, the window starts only when a test calls Start. A test can therefore
// choose the start arguments and prepare files first.
class FilesCommandsTest : public ::testing::Test {
protected:
    std::vector<TMsgRequest> Messages;
    std::vector<TFileDialogRequest> Dialogs;
    std::vector<QString> Choices;  // names the dialogs return, in order
    // The reply to message boxes that offer no Ignore button. Boxes offering Ignore always get
    // Ignore.
    TMsgButton Answer = mbOk;

    // Each call makes a new scene and directory, then starts the core and the window with the
    // given arguments.
    void Start(const QStringList& args = {"VeskHR"})
    {
        static std::atomic<int> counter{0};
        const char* runtime = std::getenv("VESK_RUNTIME_DIR");
        Runtime = runtime ? runtime : ".";
        // Unique per process: the test programs may run side by side.
        const std::string tag = std::to_string(::getpid()) + "_" + std::to_string(++counter);
        Scene = Runtime + "/files_test_scene_" + tag + ".ini";
        std::ofstream(Scene) << "serial = 12694\nconnected = 1\nsource = halogen\nlamp = 1\nnoise = 1\n"
                                "sample = blank\nrealtime = 0\n";
        setenv("TORVANE_SIM_SCENE", Scene.c_str(), 1);
        Dir = fs::path(Runtime) / ("files_test_" + tag);
        fs::create_directories(Dir);

        StartCore(Runtime);
        SetMessageHandler([this](const TMsgRequest& r) {
            Messages.push_back(r);
            return (r.Buttons & mbIgnore) ? mbIgnore : Answer;
        });
        SetFileDialogHandler([this](const TFileDialogRequest& r) {
            Dialogs.push_back(r);
            return Dialogs.size() <= Choices.size() ? Choices[Dialogs.size() - 1] : QString();
        });
        SetStartArguments(args);
        window_fixture::StartWindow();
    }

    // Extra holds files outside the test directory, such as a configuration in the system folder,
    // and those are removed one by one.
    void TearDown() override
    {
        window_fixture::StopWindow();
        SetStartArguments({});
        std::error_code ec;
        fs::remove(Scene, ec);
        fs::remove_all(Dir, ec);
        for (const auto& p : Extra)
            fs::remove(p, ec);
    }

    QString Q(const std::string& name) const { return QString::fromStdString((Dir / name).string()); }

    std::string Runtime, Scene;
    fs::path Dir;
    std::vector<fs::path> Extra;
};

TEST_F(FilesCommandsTest, SaveOffersTheSpectrumFormatsAndTakesExtensionsOfEitherCase)
{
    Start();
    // Uppercase ".SPD" is accepted like ".spd". Each name ending picks its own format, as the two
    // file sizes show.
    Choices = {Q("a.spd"), Q("b.SPD"), Q("c.spdu")};
    for (int i = 0; i < 3; ++i)
        IHM->tbtnSave->trigger();
    ASSERT_EQ(Dialogs.size(), 3u);
    EXPECT_TRUE(Dialogs[0].Save);
    EXPECT_EQ(Dialogs[0].Filter, "Spectrum (*.spd)|*.spd|Spectrum (*.spdu)|*.spdu");
    EXPECT_EQ(Dialogs[0].DefaultExt, "spd");
    EXPECT_EQ(Dialogs[0].FileName, "*.spd");
    EXPECT_EQ(Dialogs[0].FilterIndex, 1);
    // The first dialog opens in the user files folder. Once a name is chosen, the next dialog
    // starts in that name's folder.
    EXPECT_EQ(Dialogs[0].Directory, QString::fromStdString(UserFilesDir()));
    // The next dialog starts where the last name was chosen.
    EXPECT_EQ(Dialogs[1].Directory, QString::fromStdString(Dir.string()));
    EXPECT_EQ(fs::file_size(Dir / "a.spd"), SpdFileSize);
    EXPECT_EQ(fs::file_size(Dir / "b.SPD"), SpdFileSize);
    EXPECT_EQ(fs::file_size(Dir / "c.spdu"), SpduFileSize);
    EXPECT_TRUE(Messages.empty());

    // Another ending: nothing is written, and the user is told so.
    Choices.push_back(Q("d.txt"));
    IHM->tbtnSave->trigger();
    EXPECT_FALSE(fs::exists(Dir / "d.txt"));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.startsWith("Nothing was saved"));
    EXPECT_TRUE(Messages[0].Text.contains("d.txt"));
    EXPECT_EQ(Messages[0].Icon, TMsgIcon::Error);
}

TEST_F(FilesCommandsTest, OpenRestoresTheMainGraphAndTheSettings)
{
    Start();
    TChart2D* g = IHM->StdSheet->uSimple;
    g->Signal().Color[3] = 0x123456;
    g->Signal().Thickness[3] = 3;
    g->Signal().SetCurveState(3, true);
    for (int i = 0; i < PixelCount; ++i)
        g->Signal().YData[2][i] = 0.25 * i;
    GlobalState.NbMoyAcq = 6;
    // The first choice answers the save dialog, and the second answers the open dialog.
    Choices = {Q("a.spd"), Q("a.spd")};
    SaveSpectrumExecute(*IHM);

    g->Signal().Color[3] = 0;
    g->Signal().Thickness[3] = 1;
    g->Signal().SetCurveState(3, false);
    g->Signal().YData[2].assign(g->Signal().YData[2].size(), 0.0);
    GlobalState.NbMoyAcq = 1;
    // Read on another instrument, so that the redisplay keeps the file's values.
    GlobalState.SerialNumber += 1;
    IHM->tbtnOpen->trigger();
    ASSERT_EQ(Dialogs.size(), 2u);
    EXPECT_FALSE(Dialogs[1].Save);
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(g->Signal().Color[3], 0x123456u);
    EXPECT_EQ(g->Signal().Thickness[3], 3);
    EXPECT_TRUE(g->Signal().GetCurveState(3));
    EXPECT_EQ(SlotValid[2], 0);
    // Curve 2 was saved with 0.25 × i, so point 100 reads back 25.0 after being zeroed.
    EXPECT_EQ(g->Signal().YData[2][100], 25.0);
    EXPECT_EQ(GlobalState.NbMoyAcq, 6);
    EXPECT_EQ(CurrentToolbarTable, &ToolbarTableOf(TScreenMode::Spectrum));
}

TEST_F(FilesCommandsTest, TimePageSavesAndOpensTimeAcquisitions)
{
    Start();
    IHM->pnlPageControl->setCurrentIndex(1);
    ASSERT_EQ(IHM->PageIndex(), 1);
    GlobalState.NbSpectra = 4;
    TCursors& cursors = IHM->CinSheet->uCinetique->Cursors();
    cursors.CursorX().SetColor(0x00AA00);
    cursors.CursorY().SetWidth(3);
    Choices = {Q("t.spt"), Q("t.spt")};
    IHM->tbtnSave->trigger();
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs[0].Filter, "Time Acquisition (*.spt)|*.spt");
    // The file holds a fixed part plus one raw frame for each of the 4 spectra.
    EXPECT_EQ(fs::file_size(Dir / "t.spt"), SptFixedBytes + 4 * RawFrameBytes);

    cursors.CursorX().SetColor(0);
    cursors.CursorY().SetWidth(1);
    // NbSpectra is changed to 9 so that reading 4 back shows the value came from the file.
    GlobalState.NbSpectra = 9;
    IHM->tbtnOpen->trigger();
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(GlobalState.NbSpectra, 4);
    EXPECT_EQ(cursors.CursorX().Color(), 0x00AA00u);
    EXPECT_EQ(cursors.CursorY().Width(), 3);
    EXPECT_EQ(CurrentToolbarTable, &ToolbarTableOf(TScreenMode::TimeAcquisition));
}

// A time file keeps no wavelengths: opened on a computer whose instrument is
// another one, a series shows its own instrument's calibration (and says when
// this computer does not have it), and is saved again under its own serial.
TEST_F(FilesCommandsTest, TimeSeriesOfAnotherInstrumentKeepsItsWavelengths)
{
    Start();
    IHM->pnlPageControl->setCurrentIndex(1);
    TTimePage& page = *IHM->CinSheet;
    const int32_t own = GlobalState.SerialNumber;
    const int32_t stranger = 4242;  // no calibration of it on this computer
    GlobalState.NbSpectra = 4;
    Choices = {Q("own.spt")};
    IHM->tbtnSave->trigger();
    GlobalState.SerialNumber = stranger;
    Choices.push_back(Q("stranger.spt"));
    IHM->tbtnSave->trigger();
    ASSERT_TRUE(Messages.empty());

    // Now this computer runs another instrument, calibrated 30 nm apart.
    const std::array<float, PixelCount> ownWaves = InstrumentWaveLengths(own).Table;
    GlobalState.SerialNumber = 777;
    // Shifting the current table by 30 nm makes it differ from both saved instruments'
    // calibrations.
    for (float& w : WaveLengthTable)
        w += 30.0f;
    const auto sectionX = [&](int i) { return page.uSpectrumSection->Signal().XData[0][size_t(i)]; };
    struct Case {
        const char* File;
        int32_t Serial;
        bool Told;  // the calibration is not on this computer
    };
    // For each file, the page must report the file's serial, and the section's x values must
    // follow that instrument's own wavelengths, checked at the first, a middle and the last pixel.
    // Only the stranger file, with no calibration on this computer, gives a warning naming 4242.
    for (const Case& c : {Case{"own.spt", own, false}, Case{"stranger.spt", stranger, true}}) {
        SCOPED_TRACE(c.File);
        Messages.clear();
        Choices.push_back(Q(c.File));
        IHM->tbtnOpen->trigger();
        const std::array<float, PixelCount> expected = InstrumentWaveLengths(c.Serial).Table;
        EXPECT_EQ(page.ForeignSerial(), std::optional<int32_t>(c.Serial));
        EXPECT_EQ(page.SeriesWaveLengths(), expected);
        for (int i : {0, 998, PixelCount - 1})
            EXPECT_FLOAT_EQ(float(sectionX(i)), expected[size_t(i)]) << "pixel " << i;
        ASSERT_EQ(Messages.size(), c.Told ? 1u : 0u);
        if (c.Told) {
            EXPECT_EQ(Messages[0].Icon, TMsgIcon::Warning);
            EXPECT_TRUE(Messages[0].Text.contains("4242")) << Messages[0].Text.toStdString();
        }
    }
    // Opening both files has left the stored calibration of the own instrument unchanged.
    EXPECT_EQ(InstrumentWaveLengths(own).Table, ownWaves);

    // Saved again here, the first series still names its instrument.
    Choices.push_back(Q("own.spt"));
    IHM->tbtnOpen->trigger();
    Choices.push_back(Q("again.spt"));
    IHM->tbtnSave->trigger();
    // again.spt is saved while own.spt is shown, then reopened after UseInstrumentWaveLengths. It
    // must still carry the own serial and the own wavelengths.
    page.UseInstrumentWaveLengths();
    Choices.push_back(Q("again.spt"));
    IHM->tbtnOpen->trigger();
    EXPECT_EQ(page.ForeignSerial(), std::optional<int32_t>(own));
    EXPECT_FLOAT_EQ(float(sectionX(998)), ownWaves[998]);
    // The serial is restored for the tests that follow.
    GlobalState.SerialNumber = own;
}

TEST_F(FilesCommandsTest, BrokenFileIsRefusedWithAMessageNamingIt)
{
    Start();
    // 5000 bytes of filler do not form a valid spectrum file.
    std::ofstream(Dir / "bad.spd", std::ios::binary) << std::string(5000, 'x');
    Choices = {Q("bad.spd")};
    const double time = GlobalState.IntegrationTime;
    IHM->tbtnOpen->trigger();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Icon, TMsgIcon::Error);
    EXPECT_TRUE(Messages[0].Text.contains(Q("bad.spd")));
    // An unchanged integration time shows that nothing from the broken file was applied.
    EXPECT_EQ(GlobalState.IntegrationTime, time);
}

TEST_F(FilesCommandsTest, ReferenceFromAnotherInstrumentIsRefusedWithTheProgramsMessage)
{
    Start();
    // The choices answer, in order, the save dialog and the two reference loads.
    Choices = {Q("r.spd"), Q("r.spd"), Q("r.spd")};
    SaveSpectrumExecute(*IHM);
    // The same file on another instrument.
    GlobalState.SerialNumber += 1;
    // -1 fills the reference as a marker, so a refused load is seen as the marker remaining.
    RefFrame.fill(-1.0f);
    LoadRefSpectrumExecute(*IHM);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, MsgOtherSpectrometer);
    EXPECT_EQ(Messages[0].Caption, "");
    EXPECT_EQ(Messages[0].Icon, TMsgIcon::Error);
    EXPECT_EQ(Messages[0].Parent, nullptr);
    EXPECT_EQ(RefFrame[10], -1.0f);
    // The reference dialog offers only ".spd", unlike the save dialog.
    EXPECT_EQ(Dialogs[1].Filter, "Spectrum (*.spd)|*.spd");

    // Back on its own instrument with another integration time: OK takes it.
    GlobalState.SerialNumber -= 1;
    GlobalState.IntegrationTime += 1.0;
    // The integration time now differs, giving a warning with OK and Cancel. Answer is OK, so the
    // reference is replaced.
    LoadRefSpectrumExecute(*IHM);
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[1].Text, MsgIntegrationTimeDiffers);
    EXPECT_EQ(Messages[1].Icon, TMsgIcon::Warning);
    EXPECT_EQ(Messages[1].Buttons, unsigned(mbOk | mbCancel));
    EXPECT_NE(RefFrame[10], -1.0f);
}

TEST_F(FilesCommandsTest, StartConfigurationIsReadFromTheSystemFolder)
{
    // A configuration named by argument 1, made on the same instrument.
    const fs::path config = fs::path(std::getenv("VESK_RUNTIME_DIR") ? std::getenv("VESK_RUNTIME_DIR") : ".") /
                            "system" / ("configFilesTest" + std::to_string(::getpid()) + ".spd");
    Extra.push_back(config);
    {
        StartCore(std::getenv("VESK_RUNTIME_DIR") ? std::getenv("VESK_RUNTIME_DIR") : ".");
        GlobalState.SerialNumber = 12694;
        GlobalState.IntegrationTime = 77.0;
        TSpectrumFileView view;
        TFileHost host;
        // The core is started once before the window so that ReadWriteSpd can produce the file
        // with this state.
        ASSERT_TRUE(ReadWriteSpd(config.string(), view, true, host).IsDone());
    }
    Start({"VeskHR", QString("FilesTest%1").arg(::getpid()), "abs"});
    EXPECT_EQ(GlobalState.IntegrationTime, 77.0);
    // "abs" asks for the Beer-Lambert page, which needs a reference: refused.
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages.back().Text,
              "To use this mode, make a reference calibration (blank) and choose absorbance display.");
    // After the refusal, the window stays on the spectrum page.
    EXPECT_EQ(IHM->PageIndex(), 0);
}

}  // namespace
