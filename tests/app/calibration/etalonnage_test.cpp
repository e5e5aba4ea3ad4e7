// Wavelength calibration as a user does it: the add-point dialog (F5 on a
// cursor), the calibration editor and its grid, .eta files loaded and
// refused, "Find lines", and a mercury-argon lamp calibrated end to end on the
// simulated instrument whose own calibration file is off by a few nm.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "app/spectrum/SpectrumPage.h"
#include "app/calibration/AddCalibrationPoint.h"
#include "app/calibration/CalibrationEditor.h"
#include "app/shell/Main.h"
#include "app/shell/MainFiles.h"
#include "gui/FileDialog.h"
#include "app/graphs/MainGraphs.h"
#include "gui/MessageBox.h"
#include "chart2d/Chart2D.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "model/SimOptics.h"
#include "model/SimSources.h"
#include "processing/Calibration.h"
#include "processing/LineFinder.h"
#include "processing/SignalProcessing.h"
#include "startup/CoreStart.h"
#include "window_fixture.h"

namespace fs = std::filesystem;

namespace {

// A serial number no other test uses: its calibration file is this test's.
constexpr int32_t Serial = 24680;

// Fixture for the wavelength-calibration tests. Every message box and file dialog is answered by
// handlers that record each request, and each test runs in a runtime folder of its own, so the
// calibration file of the test's serial starts absent unless the test writes one.
class CalibrationEditorTest : public ::testing::Test {
protected:
    // Every message box request in the order raised; the handler in Start indexes Answers by this
    // vector's size, so clearing it makes the next message take Answers[0] again.
    std::vector<TMsgRequest> Messages;
    std::vector<TMsgButton> Answers;  // in order; afterwards Ok / No

    // A runtime folder of the test's own: the program's system files, plus
    // whatever calibration file the test writes for its instrument.
    void SetUp() override
    {
        // The program's system files are copied from this folder; if the variable is unset, the
        // ASSERT stops the test before anything starts.
        const char* runtime = std::getenv("VESK_RUNTIME_DIR");
        ASSERT_TRUE(runtime);
        Root = fs::path(TempDir.path().toStdString());
        fs::create_directories(Root / "system");
        // Only regular files at the top of "system" are copied; subfolders are not.
        for (const auto& e : fs::directory_iterator(fs::path(runtime) / "system"))
            if (e.is_regular_file())
                fs::copy_file(e.path(), Root / "system" / e.path().filename());
        // Removes any copy of this serial's calibration so the start-up sees none unless the test
        // writes one afterwards; fs::remove just returns false when the file is absent.
        fs::remove(Root / "system" / (std::to_string(Serial) + ".eta"));
        // Each file dialog is recorded and answered with whatever NextFile holds at the moment the
        // program asks, so a test sets NextFile before the click that opens the dialog.
        SetFileDialogHandler([this](const TFileDialogRequest& r) {
            Dialogs.push_back(r);
            return NextFile;
        });
    }

    // Must run after SetUp and after any calibration file the test wants read at start-up, since
    // the core and window start here.
    void Start(const std::string& source = "hgar")
    {
        const std::string scene = (Root / "scene.ini").string();
        {
            // The inner block closes the stream, so the scene file is complete on disk before the
            // variable points the simulator at it.
            std::ofstream f(scene);
            f << "serial = " << Serial << "\nsource = " << source << "\nsample = blank\nrealtime = 0\n";
        }
        setenv("TORVANE_SIM_SCENE", scene.c_str(), 1);
        StartCore(Root.string());
        InstallEntryMessageHook();
        SetMessageHandler([this](const TMsgRequest& r) {
            Messages.push_back(r);
            // After the push, the first message makes size 1 and gets Answers[0]; with Answers =
            // {mbYes}, only the first message is answered Yes and later ones fall through to the
            // defaults below.
            if (Messages.size() <= Answers.size())
                return Answers[Messages.size() - 1];
            // Fallback order is Ignore if offered, else Ok if offered, else No, so a Yes/No
            // question such as "save?" gets No.
            if (r.Buttons & mbIgnore)
                return mbIgnore;
            return (r.Buttons & mbOk) ? mbOk : mbNo;
        });
        window_fixture::StartWindow();
    }

    // The editor is hidden before the window stops, and the scene variable is cleared so a later
    // test does not inherit this scene file.
    void TearDown() override
    {
        if (EditEtalonage)
            EditEtalonage->hide();
        window_fixture::StopWindow();
        unsetenv("TORVANE_SIM_SCENE");
    }

    // Paths inside the test's own copy of "system", not the shared runtime folder.
    std::string SystemFile(const std::string& name) const { return (Root / "system" / name).string(); }
    std::string OwnEta() const { return SystemFile(std::to_string(Serial) + ".eta"); }

    // The instrument's calibration as a file, off by `offset` nm and `stretch`.
    void WriteOffCalibration(const std::string& path, double offset, double stretch)
    {
        // The points go into the globals, so this also replaces the calibration held in memory
        // before it is saved.
        CalRefPoints.clear();
        // Pixels 0, 128, … 1920 give 16 points, and 2047 is appended below for 17. Each wavelength
        // is offset + 600 + stretch × (true − 600). With offset 3.5 and stretch 1.003, a true 400
        // nm becomes 603.5 − 200.6 = 402.9 nm, 2.9 nm off, while a true 600 nm is off by exactly
        // the offset.
        for (int p = 0; p < PixelCount; p += 128)
            CalRefPoints.push_back({p, float(offset + 600 + stretch * (TorvaneSim::TrueWaveLength(Serial, p) - 600))});
        CalRefPoints.push_back(
            {2047, float(offset + 600 + stretch * (TorvaneSim::TrueWaveLength(Serial, 2047) - 600))});
        CalInterType = CalInterLinear;
        ASSERT_TRUE(SaveEtaFile(path).IsDone());
        InitCalibration();
    }

    // Writes a calibration file byte by byte, bypassing the program's saver, so damaged files can
    // be built: a value-initialised header block, an interpolation code, the pair count, then the
    // floats as pixel/wavelength pairs.
    void WriteEta(const std::string& path, const std::vector<float>& pixelLambda)
    {
        THeaderBlock header{};
        // The interpolation code is written as 0; the load test expects such a file to come in as
        // linear. The count is the number of floats halved.
        const int32_t inter = 0, count = static_cast<int32_t>(pixelLambda.size() / 2);
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(header.data()), header.size());
        f.write(reinterpret_cast<const char*>(&inter), 4);
        f.write(reinterpret_cast<const char*>(&count), 4);
        f.write(reinterpret_cast<const char*>(pixelLambda.data()), static_cast<std::streamsize>(pixelLambda.size() * 4));
    }

    // Toggles the mode through the window; the first assert makes a second call in the same test
    // fail instead of toggling calibration mode off.
    void EnterCalibrationMode()
    {
        ASSERT_FALSE(IHM->CalibrationMode());
        IHM->ChangeEtalonnage();
        ASSERT_TRUE(IHM->CalibrationMode());
    }

    // One spectrum of the lamp in the main graph's curve 1.
    void TakeSpectrum()
    {
        // Automatic gain is turned off and the integration time fixed so the lamp spectrum does
        // not depend on the gain search; parameters are pushed to the instrument before
        // triggering.
        GlobalState.AutoGain = false;
        GlobalState.IntegrationTime = 60.0;
        IHM->RefreshAcquisitionParameters();
        IHM->tbtnAcquisition->trigger();
    }

    void OpenEditor()
    {
        // processEvents lets the show and its grid and graph fill complete before the test reads
        // them.
        EditEtalonage->show();
        QApplication::processEvents();
    }

    // gridRow counts the title row as 1, so point n is gridRow n + 1 and table row n; a cell
    // without an item reads as an empty QString.
    QString Cell(int gridRow, int col) const
    {
        const QTableWidgetItem* item = EditEtalonage->StringGrid1->item(gridRow - 1, col);
        return item ? item->text() : QString();
    }
    // Dereferences the item directly, so the cell must already exist in the grid.
    void SetCell(int gridRow, int col, const QString& text)
    {
        EditEtalonage->StringGrid1->item(gridRow - 1, col)->setText(text);
    }
    void Key(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(EditEtalonage->StringGrid1, &press);
    }
    // With five points the table has 5 rows and this returns 6.
    int GridRows() const { return EditEtalonage->StringGrid1->rowCount() + 1; }  // with the title row

    // Five points increasing in both pixel and wavelength, so every check on order passes.
    std::vector<TCalRefPoint> Five() const
    {
        return {{100, 380.0f}, {500, 490.0f}, {900, 600.0f}, {1400, 740.0f}, {1900, 870.0f}};
    }

    // Worst error of the wavelength scale over every lamp line that a user
    // sees as a line of its own (no other line within 2.5 nm), read at the
    // centre of its peak in the main graph's curve 1.
    double WorstLineError(int& counted, std::string& report)
    {
        // FindPeaks takes a float array of PixelCount values, so curve 1 of the main graph is
        // copied and narrowed.
        std::array<float, PixelCount> y{};
        const double* data = IHM->StdSheet->uSimple->Signal().YData[1].data();
        for (int p = 0; p < PixelCount; ++p)
            y[p] = static_cast<float>(data[p]);
        const std::vector<TPeak> peaks = FindPeaks(y);
        const auto lines = TorvaneSim::HgArLines();
        double worst = 0.0;
        counted = 0;
        for (const TPeak& pk : peaks) {
            // Blended and saturated peaks have no reliable centre, so they are left out of the
            // error.
            if (pk.Blended || pk.Saturated)
                continue;
            const double truth = TorvaneSim::TrueWaveLength(Serial, pk.Centre);
            const TorvaneSim::TSpectralLine* line = nullptr;
            // The peak's true wavelength picks the lamp line within 0.5 nm; if several match, the
            // last one wins.
            for (const auto& l : lines)
                if (std::fabs(l.Lambda - truth) < 0.5)
                    line = &l;
            if (!line)
                continue;
            bool alone = true;
            // A line with a neighbour closer than 2.5 nm is skipped even when its peak was not
            // flagged blended.
            for (const auto& l : lines)
                if (&l != line && std::fabs(l.Lambda - line->Lambda) < 2.5)
                    alone = false;
            if (!alone)
                continue;
            // i is clamped to PixelCount − 2 so i + 1 stays inside the table for a centre at the
            // last pixel.
            const int i = std::min(static_cast<int>(pk.Centre), PixelCount - 2);
            // Linear reading between table entries: a centre at 1000.4 gives table[1000] + 0.4 ×
            // (table[1001] − table[1000]).
            const double read = WaveLengthTable[i] + (pk.Centre - i) * (WaveLengthTable[i + 1] - WaveLengthTable[i]);
            const double err = read - line->Lambda;
            char buf[64];
            // One entry per counted line, e.g. " 546.074:+0.012", the line's wavelength and the
            // signed error in nm.
            std::snprintf(buf, sizeof buf, " %.3f:%+.3f", line->Lambda, err);
            report += buf;
            worst = std::max(worst, std::fabs(err));
            ++counted;
        }
        return worst;
    }

    // Removed with its contents when the fixture is destroyed, taking the copied system files and
    // any written calibration with it.
    QTemporaryDir TempDir;
    fs::path Root;
    std::vector<TFileDialogRequest> Dialogs;
    QString NextFile;
};

// ---- the editor's grid ------------------------------------------------------------

TEST_F(CalibrationEditorTest, EditorShowsThePointsUnderItsTitles)
{
    Start();
    EXPECT_EQ(IHM->Etalonnage1->text(), "WaveLength Calibration ...");
    EXPECT_EQ(EditEtalonage->windowTitle(), "Spectrometer WaveLength Calibration");
    // The globals are set and the table recomputed before the editor opens, because the editor
    // fills its grid and graph from them on showing.
    CalRefPoints = Five();
    CalInterType = CalInterSpline;
    ComputeWaveLengthTable();
    OpenEditor();
    QTableWidget* g = EditEtalonage->StringGrid1;
    EXPECT_EQ(g->horizontalHeaderItem(0)->text(), "n°");
    EXPECT_EQ(g->horizontalHeaderItem(1)->text(), "Pixel n°");
    EXPECT_EQ(g->horizontalHeaderItem(2)->text(), "Wavelength");
    EXPECT_EQ(g->columnWidth(0), 30);
    EXPECT_EQ(g->columnWidth(1), 78);
    EXPECT_EQ(g->columnWidth(2), 80);
    // Five points plus the title row.
    EXPECT_EQ(GridRows(), 6);
    EXPECT_EQ(Cell(2, 0), "2");
    EXPECT_EQ(Cell(2, 1), "500");
    // Wavelengths are shown with two decimals.
    EXPECT_EQ(Cell(2, 2), "490.00");
    EXPECT_TRUE(EditEtalonage->rbSpline->isChecked());
    // The graph: the table as the curve, one marker per point, titles of the start-up.
    TChart2D* gr = EditEtalonage->uEtalGraph;
    EXPECT_EQ(gr->Rules().VUnitText(), "Wavelength (nm)");
    EXPECT_EQ(gr->Rules().HUnitText(), "Pixel CCD");
    EXPECT_EQ(gr->MarkedPoints.size(), 5u);
    EXPECT_DOUBLE_EQ(gr->Signal().YData[0][900], WaveLengthTable[900]);
    // The graph's vertical offset is 20 nm below the lowest wavelength of the table.
    EXPECT_DOUBLE_EQ(gr->Signal().OffsetY(), MinWaveLength() - 20.0);
}

TEST_F(CalibrationEditorTest, InsertOnRowThreeOfFiveOpensAnEmptyRowAndRenumbers)
{
    Start();
    CalRefPoints = Five();
    ComputeWaveLengthTable();
    OpenEditor();
    // Table row 2 is grid row 3, the point at pixel 900 before the insert.
    EditEtalonage->StringGrid1->setCurrentCell(2, 1);  // row 3
    Key(Qt::Key_Insert);
    ASSERT_EQ(GridRows(), 7);
    EXPECT_EQ(Cell(3, 0), "3");
    EXPECT_EQ(Cell(3, 1), "");
    EXPECT_EQ(Cell(3, 2), "");
    EXPECT_EQ(Cell(4, 0), "4");
    EXPECT_EQ(Cell(4, 1), "900");
    EXPECT_EQ(Cell(6, 0), "6");
    EXPECT_EQ(Cell(6, 1), "1900");
    // Nothing changes until the rows are stored; Enter stores them.
    EXPECT_EQ(CalRefPoints.size(), 5u);
    SetCell(3, 1, "700");
    // The comma is typed on purpose: the expectation below shows it is read as the decimal
    // separator, giving 546.07.
    SetCell(3, 2, "546,07");
    Key(Qt::Key_Return);
    ASSERT_EQ(CalRefPoints.size(), 6u);
    EXPECT_EQ(CalRefPoints[2].Pixel, 700);
    // The new point's wavelength is met exactly at its own pixel.
    EXPECT_FLOAT_EQ(WaveLengthTable[700], 546.07f);
    EXPECT_EQ(GridRows(), 7);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(CalibrationEditorTest, DeletingPointsLeavesAtLeastTwo)
{
    Start();
    CalRefPoints = {{100, 380.0f}, {900, 600.0f}, {1900, 870.0f}};
    ComputeWaveLengthTable();
    OpenEditor();
    // Table row 1 is the middle point, at pixel 900.
    EditEtalonage->StringGrid1->setCurrentCell(1, 1);  // the middle point
    Key(Qt::Key_Delete);
    ASSERT_EQ(CalRefPoints.size(), 2u);
    EXPECT_EQ(CalRefPoints[1].Pixel, 1900);
    EXPECT_EQ(GridRows(), 3);
    // Three more deletions on a two-point calibration are each refused without a message box,
    // leaving two points and three grid rows.
    for (int k = 0; k < 3; ++k) {
        EditEtalonage->StringGrid1->setCurrentCell(0, 1);
        EditEtalonage->btnSupprimer->click();
    }
    EXPECT_EQ(CalRefPoints.size(), 2u);
    EXPECT_EQ(GridRows(), 3);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(CalibrationEditorTest, DeleteAllGivesTheTwoDefaultPointsAndLinear)
{
    Start();
    CalRefPoints = Five();
    CalInterType = CalInterSpline;
    ComputeWaveLengthTable();
    OpenEditor();
    // "Delete All" puts back two points, pixel 0 at 200 nm and 2047 at 1100 nm, and switches to
    // linear interpolation.
    EditEtalonage->BitBtn1->click();
    ASSERT_EQ(CalRefPoints.size(), 2u);
    EXPECT_EQ(GridRows(), 3);
    EXPECT_EQ(Cell(1, 1), "0");
    EXPECT_EQ(Cell(1, 2), "200.00");
    EXPECT_EQ(Cell(2, 1), "2047");
    EXPECT_EQ(Cell(2, 2), "1100.00");
    EXPECT_EQ(CalInterType, CalInterLinear);
    EXPECT_TRUE(EditEtalonage->rbLinear->isChecked());
    EXPECT_FLOAT_EQ(WaveLengthTable[2047], 1100.0f);
}

TEST_F(CalibrationEditorTest, CancelAfterLoadRestoresTheCalibrationOfTheOpening)
{
    Start();
    CalRefPoints = Five();
    CalInterType = CalInterSpline;
    ComputeWaveLengthTable();
    // Copies of the state at opening, compared after Cancel.
    const auto points = CalRefPoints;
    const auto table = WaveLengthTable;
    const std::string other = (Root / "other.eta").string();
    // A valid two-point file whose wavelengths differ from Five(), so the load is visible in the
    // grid.
    WriteEta(other, {0.0f, 350.0f, 2047.0f, 900.0f});

    OpenEditor();
    NextFile = QString::fromStdString(other);
    EditEtalonage->btnCharger->click();
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_FALSE(Dialogs[0].Save);
    EXPECT_EQ(Dialogs[0].Filter, "Calibration (*.eta)|*.eta");
    EXPECT_EQ(Dialogs[0].DefaultExt, "eta");
    EXPECT_EQ(Dialogs[0].FileName, "*.eta");
    ASSERT_EQ(CalRefPoints.size(), 2u);
    EXPECT_EQ(Cell(2, 2), "900.00");
    EXPECT_EQ(CalInterType, CalInterLinear);

    // Cancel restores the points, the interpolation type and the whole table as they were when the
    // editor opened, undoing the load.
    EditEtalonage->bAnnuler->click();
    EXPECT_FALSE(EditEtalonage->isVisible());
    ASSERT_EQ(CalRefPoints.size(), 5u);
    EXPECT_EQ(CalRefPoints[3].Pixel, points[3].Pixel);
    EXPECT_EQ(CalInterType, CalInterSpline);
    EXPECT_EQ(WaveLengthTable, table);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(CalibrationEditorTest, SaveWritesWhatTheGridShows)
{
    Start();
    CalRefPoints = Five();
    ComputeWaveLengthTable();
    OpenEditor();
    const std::string path = (Root / "mine.eta").string();
    NextFile = QString::fromStdString(path);
    // A bad cell: nothing is written, no dialog opens.
    SetCell(2, 2, "4x5");
    EditEtalonage->btnSauver->click();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Dialogs.empty());
    EXPECT_FALSE(fs::exists(path));
    // An edit not yet stored by Enter is stored, then saved.
    Messages.clear();
    // Typed without Enter; Save stores the grid first, so both the file and the points in force
    // get 495.
    SetCell(2, 2, "495");
    EditEtalonage->btnSauver->click();
    EXPECT_TRUE(Messages.empty());
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_TRUE(Dialogs[0].Save);
    EXPECT_EQ(Dialogs[0].Filter, "Calibration (*.eta)|*.eta");
    EXPECT_EQ(Dialogs[0].DefaultExt, "eta");
    TEtaContent saved;
    ASSERT_TRUE(ReadEtaFile(path, saved).IsDone());
    ASSERT_EQ(saved.Points.size(), 5u);
    EXPECT_EQ(saved.Points[1].Lbda, 495.0f);
    EXPECT_EQ(CalRefPoints[1].Lbda, 495.0f);
}

TEST_F(CalibrationEditorTest, DamagedFileInTheEditorIsRefusedAndChangesNothing)
{
    Start();
    CalRefPoints = Five();
    ComputeWaveLengthTable();
    const auto table = WaveLengthTable;
    OpenEditor();
    // Three damaged files: a single point, two points on the same pixel, and a wavelength that
    // falls from 900 to 350 nm. The same path is overwritten each time.
    for (const std::vector<float>& bad : {std::vector<float>{500.0f, 546.07f}, std::vector<float>{5.0f, 400.0f, 5.0f, 800.0f},
                                          std::vector<float>{0.0f, 900.0f, 2047.0f, 350.0f}}) {
        Messages.clear();
        const std::string path = (Root / "bad.eta").string();
        WriteEta(path, bad);
        NextFile = QString::fromStdString(path);
        EditEtalonage->btnCharger->click();
        // Each refusal is one message that names the file and says the calibration is unchanged;
        // points, table and grid stay as they were.
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_TRUE(Messages[0].Text.contains("bad.eta")) << Messages[0].Text.toStdString();
        EXPECT_TRUE(Messages[0].Text.contains("unchanged"));
        EXPECT_EQ(CalRefPoints.size(), 5u);
        EXPECT_EQ(WaveLengthTable, table);
        EXPECT_EQ(GridRows(), 6);
    }
}

// Bad cells are refused with a message naming them; the points stay as they were.
TEST_F(CalibrationEditorTest, BadCellsAreRefusedByName)
{
    Start();
    struct TCase {
        int Row, Col;
        const char* Text;
        const char* Says;
    };
    // Each case changes one cell of Five(). Pixel 500 on row 3 repeats row 2's pixel, and 450 nm
    // on row 3 is below row 2's 490 nm.
    const TCase cases[] = {
        {2, 2, "49o.5", "Row 2, column \"Wavelength\": \"49o.5\" is not a number"},
        {4, 1, "1.2.3", "Row 4, column \"Pixel n°\""},
        {5, 1, "2048", "Row 5, column \"Pixel n°\": pixel 2048 is outside 0 ... 2047"},
        {3, 1, "500", "Row 2 and row 3 are both on pixel 500"},
        {3, 2, "450", "does not increase"},
        {1, 2, "0", "Row 1: the wavelength is not a positive number"},
    };
    // Each case starts over from Five() and reopens the editor, because the Cancel at the end of
    // the previous case closes it.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        CalRefPoints = Five();
        CalInterType = CalInterLinear;
        ComputeWaveLengthTable();
        const auto table = WaveLengthTable;
        OpenEditor();
        Messages.clear();
        SetCell(c.Row, c.Col, c.Text);
        Key(Qt::Key_Return);
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_TRUE(Messages[0].Text.contains(QString::fromUtf8(c.Says))) << Messages[0].Text.toStdString();
        EXPECT_EQ(CalRefPoints.size(), 5u);
        EXPECT_EQ(WaveLengthTable, table);
        // Ok does not close over a bad cell either.
        Messages.clear();
        // Ok over the same bad cell leaves the editor open; Cancel then discards the bad cell.
        EditEtalonage->bValider->click();
        EXPECT_TRUE(EditEtalonage->isVisible());
        EditEtalonage->bAnnuler->click();
    }
}

// ---- the add-point dialog ----------------------------------------------------------

TEST_F(CalibrationEditorTest, AddPointAtTheCursorThroughF5)
{
    Start();
    EnterCalibrationMode();
    // The expectations below show the calibration in force then holds two points, pixel 0 at 200
    // nm and 2047 at 1100 nm.
    InitCalibration();
    ComputeWaveLengthTable();
    // Cursor 0 is put on pixel 1000 and made the nearest cursor, which is the one F5 takes its
    // pixel from.
    mg::SetCursor(IHM->StdSheet->uSimple, 0, true, 1000);
    IHM->StdSheet->uSimple->XNearestCursor = 0;
    QShortcut* f5 = nullptr;
    for (QShortcut* s : IHM->findChildren<QShortcut*>())
        if (s->key() == QKeySequence(Qt::Key_F5))
            f5 = s;
    ASSERT_TRUE(f5);
    QString shownPixel;
    bool pixelEnabled = true;
    // The queued call runs inside the dialog that F5 opens. The pixel is read there because the
    // dialog shows it, but disabled. The call then types the wavelength and confirms. The emit
    // below returns only after the dialog closes.
    QTimer::singleShot(0, [&] {
        shownPixel = NouveauPoint->ePixel->text();
        pixelEnabled = NouveauPoint->ePixel->isEnabled();
        NouveauPoint->ebxLambda->setText("546.07");
        NouveauPoint->bValider->click();
    });
    emit f5->activated();
    EXPECT_EQ(shownPixel, "1000");
    EXPECT_FALSE(pixelEnabled);
    EXPECT_TRUE(NouveauPoint->ePixel->isReadOnly());
    ASSERT_EQ(CalRefPoints.size(), 3u);
    EXPECT_FLOAT_EQ(WaveLengthTable[0], 200.0f);
    EXPECT_FLOAT_EQ(WaveLengthTable[1000], 546.07f);
    EXPECT_FLOAT_EQ(WaveLengthTable[2047], 1100.0f);
    // The new point splits the scale into two linear pieces: at pixel 500, 200 + 500 × 346.07 /
    // 1000 = 373.035 nm.
    EXPECT_NEAR(WaveLengthTable[500], 200.0 + 500 * 346.07 / 1000, 1e-3);
    // At pixel 1500, 546.07 + 500 × 553.93 / 1047 ≈ 810.60 nm.
    EXPECT_NEAR(WaveLengthTable[1500], 546.07 + 500 * (1100 - 546.07) / 1047, 1e-3);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(CalibrationEditorTest, AddPointRefusesWhatWouldBendTheScale)
{
    Start();
    EnterCalibrationMode();
    CalRefPoints = Five();
    ComputeWaveLengthTable();
    const auto table = WaveLengthTable;
    struct TCase {
        const char* Pixel;
        const char* Lambda;
        const char* Says;
    };
    // Pixel 900 already holds a Five() point. At pixel 1000, 590 nm falls below the 600 nm of
    // pixel 900, so the scale would not increase. 2100 is past the last pixel.
    const TCase cases[] = {
        {"1000", "54o.07", "is not a number"},
        {"1000", "", "is not a number"},
        {"900", "601", "both on pixel 900"},
        {"1000", "590", "does not increase"},
        {"2100", "900", "outside 0 ... 2047"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Lambda);
        Messages.clear();
        NouveauPoint->show();
        NouveauPoint->ePixel->setText(c.Pixel);
        NouveauPoint->ebxLambda->setText(c.Lambda);
        NouveauPoint->bValider->click();
        // back() is used because only the last message is checked; the dialog stays open on each
        // refusal and is cancelled before the next case.
        ASSERT_FALSE(Messages.empty());
        EXPECT_TRUE(Messages.back().Text.contains(c.Says)) << Messages.back().Text.toStdString();
        EXPECT_TRUE(NouveauPoint->isVisible());
        EXPECT_EQ(CalRefPoints.size(), 5u);
        EXPECT_EQ(WaveLengthTable, table);
        NouveauPoint->bAnnuler->click();
    }
    // Typing a bad character says so at once (the numeric entry's message).
    Messages.clear();
    NouveauPoint->show();
    NouveauPoint->ebxLambda->setText("5x");
    // The change handler is called directly, which raises the entry's own message for the typed
    // character.
    NouveauPoint->ebxLambdaChange();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "Invalid character.");
    NouveauPoint->bAnnuler->click();
}

// ---- start-up ----------------------------------------------------------------------

TEST_F(CalibrationEditorTest, DegenerateOwnFileFallsBackToTheDefaultAndSaysSo)
{
    // A file with a single point makes the instrument's own calibration unusable at start-up.
    WriteEta(OwnEta(), {1000.0f, 546.07f});
    Start();
    ASSERT_EQ(Messages.size(), 1u);
    const std::string text = Messages[0].Text.toStdString();
    EXPECT_NE(text.find(std::to_string(Serial) + ".eta"), std::string::npos) << text;
    EXPECT_NE(text.find("\"default.eta\" is used instead"), std::string::npos) << text;
    // The default calibration (the simulator's standard instrument) is in force.
    TEtaContent def;
    ASSERT_TRUE(ReadEtaFile(SystemFile("default.eta"), def).IsDone());
    EXPECT_FLOAT_EQ(WaveLengthTable[0], def.Points.front().Lbda);
    EXPECT_FLOAT_EQ(WaveLengthTable[2047], def.Points.back().Lbda);
}

// ---- end to end: a mercury-argon lamp -------------------------------------------------

// Three lines placed by hand (cursor on the top of the line, F5, the known
// wavelength), the instrument's off points removed, Spline, Ok, saved as the
// instrument's calibration.
TEST_F(CalibrationEditorTest, ThreeLinesByCursorCalibrateAnOffInstrument)
{
    // Written before Start so the instrument starts with this off scale: about 3.5 nm high near
    // 600 nm, more toward the ends.
    WriteOffCalibration(OwnEta(), 3.5, 1.003);
    Start();
    ASSERT_TRUE(Messages.empty());
    EnterCalibrationMode();
    TakeSpectrum();
    int n = 0;
    std::string before;
    const double worstBefore = WorstLineError(n, before);
    // The off file must be visibly wrong, more than 2 nm on some isolated line, before the
    // calibration is redone.
    EXPECT_GT(worstBefore, 2.0);

    OpenEditor();
    EditEtalonage->BitBtn1->click();  // "&Delete All": the two default points
    // The one message is the question whether to save, answered No by the fallback, so the own
    // file keeps the off calibration.
    EditEtalonage->bValider->click();  // differs from the file: not saved (No)
    ASSERT_EQ(Messages.size(), 1u);
    ASSERT_FALSE(EditEtalonage->isVisible());

    QShortcut* f5 = nullptr;
    for (QShortcut* s : IHM->findChildren<QShortcut*>())
        if (s->key() == QKeySequence(Qt::Key_F5))
            f5 = s;
    ASSERT_TRUE(f5);
    const double* y = IHM->StdSheet->uSimple->Signal().YData[1].data();
    for (double lambda : {404.656, 546.074, 912.297}) {
        // The student puts the cursor on the top of the line.
        int guess = 0;
        // First pixel whose true wavelength reaches the line's, capped at the last pixel; the
        // search below then moves to the highest value within 10 pixels, as a user would put the
        // cursor on the top.
        while (guess < PixelCount - 1 && TorvaneSim::TrueWaveLength(Serial, guess) < lambda)
            ++guess;
        int top = guess;
        for (int p = guess - 10; p <= guess + 10; ++p)
            if (p >= 0 && p < PixelCount && y[p] > y[top])
                top = p;
        mg::SetCursor(IHM->StdSheet->uSimple, 0, true, top);
        IHM->StdSheet->uSimple->XNearestCursor = 0;
        // Same pattern as the F5 test: the queued call fills the dialog that the emit opens, with
        // three decimals.
        QTimer::singleShot(0, [lambda] {
            NouveauPoint->ebxLambda->setText(QString::number(lambda, 'f', 3));
            NouveauPoint->bValider->click();
        });
        emit f5->activated();
    }
    // The two default points plus the three lines.
    ASSERT_EQ(CalRefPoints.size(), 5u);

    Messages.clear();
    OpenEditor();
    // The points are in pixel order: 0, the three lines, 2047. After the first deletion, 2047 has
    // moved to table row 3.
    EditEtalonage->StringGrid1->setCurrentCell(0, 1);
    EditEtalonage->btnSupprimer->click();  // (0, 200)
    EditEtalonage->StringGrid1->setCurrentCell(3, 1);
    EditEtalonage->btnSupprimer->click();  // (2047, 1100)
    ASSERT_EQ(CalRefPoints.size(), 3u);
    EditEtalonage->rbSpline->click();
    EXPECT_EQ(CalInterType, CalInterSpline);
    // The first message, the save question, is answered Yes, so the three-point spline becomes the
    // instrument's own file.
    Answers = {mbYes};
    EditEtalonage->bValider->click();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.contains(QString::fromStdString(OwnEta())));
    EXPECT_FALSE(EditEtalonage->isVisible());

    std::string report;
    const double worst = WorstLineError(n, report);
    std::printf("three lines by cursor, Spline: worst %.3f nm over %d lines (before: %.2f nm)\n  %s\n", worst, n,
                worstBefore, report.c_str());
    RecordProperty("worst_nm_three_cursor", std::to_string(worst));
    // At least 12 isolated lines must be checked, and the worst must be under 0.3 nm, against over
    // 2 nm before.
    EXPECT_GE(n, 12);
    EXPECT_LT(worst, 0.3) << report;

    // Saved as the instrument's own: the next start reads it.
    TEtaContent saved;
    ASSERT_TRUE(ReadEtaFile(OwnEta(), saved).IsDone());
    EXPECT_EQ(saved.Points.size(), 3u);
    EXPECT_EQ(saved.InterType, CalInterSpline);
}

// "Find lines" on the lamp's spectrum: the proposed rows kept, Ok, saved.
TEST_F(CalibrationEditorTest, FindLinesCalibratesAnOffInstrument)
{
    // The opposite error: about 4 nm low, with a stretch below one.
    WriteOffCalibration(OwnEta(), -4.0, 0.997);
    Start();
    ASSERT_TRUE(Messages.empty());
    EnterCalibrationMode();
    TakeSpectrum();
    // Kept to show that Find lines only fills the grid and leaves the points in force alone.
    const auto off = CalRefPoints;

    OpenEditor();
    EditEtalonage->btnFindLines->click();
    ASSERT_TRUE(Messages.empty()) << Messages[0].Text.toStdString();
    const QString summary = EditEtalonage->lblFindLines->text();
    EXPECT_TRUE(summary.contains("blended")) << summary.toStdString();
    EXPECT_GE(GridRows() - 1, 12);
    // Proposed only: the calibration in force is still the file's.
    EXPECT_EQ(CalRefPoints.size(), off.size());
    EXPECT_EQ(CalRefPoints[3].Lbda, off[3].Lbda);

    // Yes to the save question writes every proposed row as the instrument's file.
    Answers = {mbYes};
    EditEtalonage->bValider->click();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_FALSE(EditEtalonage->isVisible());
    EXPECT_GE(CalRefPoints.size(), 12u);
    int n = 0;
    std::string report;
    double worst = WorstLineError(n, report);
    std::printf("Find lines, all proposed, Linear: worst %.3f nm over %d lines\n  %s\n", worst, n, report.c_str());
    RecordProperty("worst_nm_find_lines", std::to_string(worst));
    EXPECT_GE(n, 12);
    EXPECT_LT(worst, 0.3) << report;
    TEtaContent saved;
    ASSERT_TRUE(ReadEtaFile(OwnEta(), saved).IsDone());
    EXPECT_EQ(saved.Points.size(), CalRefPoints.size());

    // Three of the proposed lines and Spline do as well.
    WriteOffCalibration(OwnEta(), -4.0, 0.997);
    ASSERT_TRUE(LoadEtaFile(OwnEta()).IsDone());
    Messages.clear();
    OpenEditor();
    EditEtalonage->btnFindLines->click();
    std::vector<std::pair<QString, QString>> keep;
    // Keeps the proposed rows within 0.3 nm of the three lines used by hand.
    for (int r = 1; r < GridRows(); ++r) {
        const double l = Cell(r, 2).toDouble();
        if (std::fabs(l - 404.66) < 0.3 || std::fabs(l - 546.07) < 0.3 || std::fabs(l - 912.30) < 0.3)
            keep.push_back({Cell(r, 1), Cell(r, 2)});
    }
    ASSERT_EQ(keep.size(), 3u);
    // Every pixel cell is emptied, then the first three rows get the kept pairs; the test expects
    // rows left with an empty pixel cell to be dropped when Enter stores the grid.
    for (int r = 1; r < GridRows(); ++r)
        SetCell(r, 1, "");
    for (size_t k = 0; k < keep.size(); ++k) {
        SetCell(static_cast<int>(k) + 1, 1, keep[k].first);
        SetCell(static_cast<int>(k) + 1, 2, keep[k].second);
    }
    Key(Qt::Key_Return);
    ASSERT_EQ(CalRefPoints.size(), 3u);
    EditEtalonage->rbSpline->click();
    // No to the save question: the spline is used in memory, and the file keeps the full
    // proposal's save.
    Answers = {mbNo};
    EditEtalonage->bValider->click();
    EXPECT_FALSE(EditEtalonage->isVisible());
    report.clear();
    worst = WorstLineError(n, report);
    std::printf("Find lines, three kept, Spline: worst %.3f nm over %d lines\n  %s\n", worst, n, report.c_str());
    RecordProperty("worst_nm_find_three", std::to_string(worst));
    EXPECT_LT(worst, 0.3) << report;
}

TEST_F(CalibrationEditorTest, FindLinesWithoutALineSourceSaysWhy)
{
    // A halogen source gives a continuous spectrum without lamp lines.
    Start("halogen");
    EnterCalibrationMode();
    CalRefPoints = Five();
    ComputeWaveLengthTable();
    OpenEditor();
    // With curves 0 to 4 hidden, Find lines has no spectrum to search and says so.
    for (int c = 0; c < 5; ++c)
        mg::ShowCurve(IHM->StdSheet->uSimple, c, false);
    EditEtalonage->btnFindLines->click();  // no curve shown
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.contains("no spectrum")) << Messages[0].Text.toStdString();
    EditEtalonage->bAnnuler->click();

    // Curve 1 is shown again before taking the spectrum, which goes into that curve.
    mg::ShowCurve(IHM->StdSheet->uSimple, 1, true);
    TakeSpectrum();
    Messages.clear();
    OpenEditor();
    EditEtalonage->btnFindLines->click();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.contains("Fewer than three lines")) << Messages[0].Text.toStdString();
    // The refusal leaves the grid at its five rows and the points in force untouched.
    EXPECT_EQ(GridRows(), 6);
    EXPECT_EQ(CalRefPoints.size(), 5u);
}

}  // namespace
