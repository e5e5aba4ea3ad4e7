// The analyses in the window on the simulated instrument: peak labels and the
// peak table of a mercury-argon lamp, the rate law of a fading dye's time
// section and its degenerate sections, the species of the series, the
// Beer-Lambert statistics beside the calibration, and the display commands
// (keys, Fit Y, cursors that snap).
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/spectrum/SpectrumPage.h"
#include "app/beerlambert/BeerLambertPage.h"
#include "app/shell/Main.h"
#include "app/time/TimePage.h"
#include "app/analysis/AnalysisTools.h"
#include "gui/UserSettings.h"
#include "app/beerlambert/BeerLambertStatsPanel.h"
#include "gui/FileDialog.h"
#include "gui/MessageBox.h"
#include "app/display/DisplayCommands.h"
#include "app/display/StartHint.h"
#include "app/shell/MainExports.h"
#include "app/kinetics/FitDialog.h"
#include "app/kinetics/KineticsTool.h"
#include "app/peaks/PeakTablePanel.h"
#include "app/peaks/PeaksTool.h"
#include "chart2d/Chart2D.h"
#include "chart2d/Cursor.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "instrument/Instrument.h"
#include "model/SimInstrument.h"
#include "model/SimOptics.h"
#include "processing/BeerLambertStats.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"
#include "app_units.h"
#include "window_fixture.h"

namespace {

// Each test calls Start with a scene, which starts the core and the window on a simulated
// instrument. TearDown stops the window again. Scene files and the user's settings live in
// TempDir, which is removed with the fixture.
class AnalysisToolsTest : public ::testing::Test {
protected:
    // Every message-box request the window made during the test, in order. Tests check it for
    // unexpected messages and read the last one for results.
    std::vector<TMsgRequest> Messages;
    QTemporaryDir TempDir;
    // Filled by Start from the running window. Peaks and Kinetics are asserted non-null before any
    // test uses them.
    TAnalysisTools Tools;

    void SetUp() override
    {
        // The user's settings of these runs stay in the test's own folder.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, TempDir.path());
    }

    // Writes name.ini in the test folder: realtime off and seed 5 first, then the caller's lines.
    // It returns the full path for the simulator or the environment variable.
    std::string Scene(const std::string& name, const std::string& lines)
    {
        const std::string path = TempDir.filePath(QString::fromStdString(name + ".ini")).toStdString();
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path) << "realtime = 0\nseed = 5\n" << lines;
        return path;
    }

    void Start(const std::string& scene)
    {
        // The scene goes into the environment before the core and the window start, so the
        // simulated instrument behind the window runs this scene.
        setenv("TORVANE_SIM_SCENE", Scene("window", scene).c_str(), 1);
        InitAppUnits();
        // No dialog is shown. Each request is recorded and answered Ignore when that button is
        // offered, otherwise Ok.
        SetMessageHandler([this](const TMsgRequest& r) {
            Messages.push_back(r);
            return (r.Buttons & mbIgnore) ? mbIgnore : mbOk;
        });
        window_fixture::StartWindow();
        Tools = AnalysisToolsOf(*IHM);
        ASSERT_NE(Tools.Peaks, nullptr);
        ASSERT_NE(Tools.Kinetics, nullptr);
    }

    void TearDown() override
    {
        // The variable is cleared after the window stops, so the next test's Start sets its own
        // scene.
        window_fixture::StopWindow();
        unsetenv("TORVANE_SIM_SCENE");
    }

    // The frames of a sample through the instrument's lamp against a blank
    // (which becomes the reference), one every second of the sample's age.
    void FillSeries(const std::string& sample, int count)
    {
        // Each simulated instrument gets its own scene file, an initialised board, its LED on and
        // an integration time of 20.0. A failing step is reported without stopping the series.
        auto open = [this](const std::string& name, const std::string& scene) {
            auto sim = std::make_unique<TorvaneSim::TSimInstrument>();
            sim->SetScenePath(Scene(name, scene));
            EXPECT_EQ(sim->InitBoard(), TorvaneSim::SimOk);
            EXPECT_EQ(sim->SetLEDState(true), TorvaneSim::SimOk);
            EXPECT_EQ(sim->SetIntegrationTime(20.0), TorvaneSim::SimOk);
            return sim;
        };
        // One raw frame from the simulator, reordered and repaired as a frame of the default
        // serial into f.
        auto take = [](TorvaneSim::TSimInstrument& sim, Frame& f) {
            std::array<uint16_t, TorvaneSim::SimFrameWords> raw{};
            ASSERT_EQ(sim.MakeAcquisition(raw.data()), TorvaneSim::SimOk);
            ReorderAndRepair(raw.data(), TorvaneSim::DefaultSerial, f);
        };
        auto blank = open("blank", "sample = blank\nseed = 7\n");
        // The blank, with its own seed, is taken first into RefFrame; the series below is read in
        // absorbance against it.
        take(*blank, RefFrame);
        auto sim = open("sample", sample);
        for (int k = 0; k < count; ++k) {
            // Frame k is the sample aged k seconds and lands in TimeFrames[k]; count must not
            // exceed the size of TimeFrames.
            sim->SetSampleAge(k);
            take(*sim, TimeFrames[size_t(k)]);
        }
        // The time page is told that there are count spectra 1 s apart, in absorbance against the
        // reference. For example, 61 frames span a total time of 60 s.
        GlobalState.ReferenceMode = true;
        GlobalState.AbsorbanceDisplay = true;
        GlobalState.NbSpectra = count;
        GlobalState.TimeStep = 1.0;
        GlobalState.TotalTime = count - 1.0;
        IHM->pnlPageControl->setCurrentWidget(IHM->CinSheet);
        IHM->CinSheet->PrepareTimeAcquisition();
        IHM->CinSheet->ShowTimeFrames();
        IHM->CinSheet->ebxCinX->setText("530");
        // A Return on the X box enters 530 nm as the section's wavelength, the same way a user
        // would confirm it.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(IHM->CinSheet->ebxCinX, &enter);
    }

    // The kinetics tool's fit dialog; only valid after Start has checked that Kinetics exists.
    TFitDialog& Dialog() { return *Tools.Kinetics->Dialog; }

    // The dye's band shown in absorbance in the main curve.
    void ShowDye(TorvaneSim::TDye dye)
    {
        // A single frame of the dye at 2e-5 is taken. It is then copied into curve slot 1, marked
        // valid and made active, so ShowCurves draws it on the main graph.
        FillSeries("sample = dye\ndye = " + std::string(TorvaneSim::DyeName(dye)) + "\nconcentration = 2e-5\n", 1);
        IHM->pnlPageControl->setCurrentWidget(IHM->StdSheet);
        CurveSlots[1] = TimeFrames[0];
        SlotValid[1] = 1;
        GlobalState.ActiveCurve = 1;
        IHM->ShowCurves();
    }
};

}  // namespace

// ---- peaks -------------------------------------------------------------------------

TEST_F(AnalysisToolsTest, LampSpectrumLabelsItsMercuryLinesAndListsThem)
{
    // A mercury-argon lamp with auto gain, acquired into curve 1. The peaks action must be
    // visible, as a user would need, before it is triggered.
    Start("source = hgar\n");
    GlobalState.AutoGain = true;
    GlobalState.ActiveCurve = 1;
    IHM->tbtnAcquisition->trigger();
    ASSERT_TRUE(Tools.Peaks->PeaksAction->isVisible());
    Tools.Peaks->PeaksAction->trigger();
    ASSERT_TRUE(Tools.Peaks->On());
    const auto& labels = IHM->StdSheet->uSimple->Labels;
    ASSERT_FALSE(labels.empty());

    // The strong mercury lines carry a label within 0.3 nm of their wavelength.
    for (double line : {404.656, 435.833, 546.074}) {
        // The label is found by its X position, and its text must give the same wavelength within
        // the same 0.3 nm.
        const auto it = std::find_if(labels.begin(), labels.end(),
                                     [&](const TChart2D::TLabel& l) { return std::fabs(l.X - line) < 0.3; });
        ASSERT_NE(it, labels.end()) << line;
        EXPECT_NEAR(it->Text.toDouble(), line, 0.3) << it->Text.toStdString();
    }
    int named = 0;
    for (const TSpectrumPeak& p : Tools.Peaks->Peaks()) {
        // Peaks that match no known line, are saturated or lie outside 400 to 850 nm are skipped.
        // Each remaining peak must sit within 0.3 nm of its known line, and there must be at least
        // 8 of them.
        if (p.KnownLambda == 0.0 || p.Saturated || p.Lambda < 400.0 || p.Lambda > 850.0)
            continue;
        ++named;
        EXPECT_NEAR(p.Lambda, p.KnownLambda, 0.3) << p.KnownText;
        if (p.KnownText == "Hg 546.07")
            std::printf("[ measured ] window, Hg 546.07 line at %.3f nm, FWHM %.2f nm\n", p.Lambda, p.FwhmNm);
    }
    std::printf("[ measured ] window, %d known lines named from 400 to 850 nm, %zu labels\n", named, labels.size());
    EXPECT_GE(named, 8);

    // The table: tab-separated on the clipboard, CSV in a file.
    Tools.Peaks->ShowTable(true);
    const QString text = Tools.Peaks->Table->CopyText();
    // The copied text has one CRLF line for each peak plus a header. Empty parts are dropped, so a
    // trailing CRLF adds no line.
    const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), int(Tools.Peaks->Peaks().size()) + 1);
    EXPECT_TRUE(lines[0].startsWith("Wavelength (nm)\t")) << lines[0].toStdString();
    const auto hg = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.contains("Hg 546.07"); });
    ASSERT_NE(hg, lines.end());
    // The first tab-separated field of the Hg 546.07 row is its measured wavelength.
    EXPECT_NEAR(hg->section('\t', 0, 0).toDouble(), 546.07, 0.3);
    Tools.Peaks->Table->Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), text);
    EXPECT_EQ(Tools.Peaks->Table->Table->rowCount(), int(Tools.Peaks->Peaks().size()));

    const QString csv = TempDir.filePath("peaks.csv");
    // The file dialog is answered with the csv path without being shown.
    SetFileDialogHandler([&](const TFileDialogRequest&) { return csv; });
    Tools.Peaks->Table->Save();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(saved.startsWith("Wavelength (nm),")) << saved.left(80).toStdString();
    EXPECT_TRUE(saved.contains("Hg 546.07"));
    // Copying to the clipboard and saving must raise no message.
    EXPECT_TRUE(Messages.empty());

    // The toggle is remembered; off takes the labels away.
    TPeakDisplaySettings stored;
    // Load reads the stored toggle back from the user's settings: on after the first trigger, off
    // after the second.
    stored.Load(*UserSettings());
    EXPECT_TRUE(stored.On);
    Tools.Peaks->PeaksAction->trigger();
    EXPECT_TRUE(IHM->StdSheet->uSimple->Labels.empty());
    stored.Load(*UserSettings());
    EXPECT_FALSE(stored.On);
}

// The band of each dye is labelled at its maximum, within 1 nm of the dye's.
TEST_F(AnalysisToolsTest, DyeBandIsLabelledAtItsMaximum)
{
    Start("sample = blank\n");
    // Peaks are switched on before each dye is shown, so the ShowCurves call inside ShowDye labels
    // the band.
    Tools.Peaks->SetOn(true);
    for (TorvaneSim::TDye dye : TorvaneSim::AllDyes) {
        SCOPED_TRACE(std::string(TorvaneSim::DyeName(dye)));
        double truth = 0.0, best = 0.0;
        // The true maximum is found by scanning 380 to 900 nm in 0.01 nm steps. The strict > keeps
        // the first of equal maxima.
        for (double l = 380.0; l <= 900.0; l += 0.01)
            if (TorvaneSim::DyeEpsilon(dye, l) > best) {
                best = TorvaneSim::DyeEpsilon(dye, l);
                truth = l;
            }
        ShowDye(dye);
        const auto& labels = IHM->StdSheet->uSimple->Labels;
        ASSERT_FALSE(labels.empty());
        // The label with the highest Priority is taken as the band's label.
        const auto top = std::max_element(labels.begin(), labels.end(), [](const auto& a, const auto& b) {
            return a.Priority < b.Priority;
        });
        std::printf("[ measured ] window, %s dye: band labelled \"%s\" at %.2f nm, maximum at %.2f nm\n",
                    std::string(TorvaneSim::DyeName(dye)).c_str(), top->Text.toUtf8().constData(), top->X, truth);
        EXPECT_NEAR(top->X, truth, 1.0);
        EXPECT_NEAR(top->Text.toDouble(), truth, 1.0);
    }
}

// ---- rate law and species ----------------------------------------------------------

TEST_F(AnalysisToolsTest, FadingDyeGivesItsRateConstantAndOneSpecies)
{
    Start("sample = blank\n");
    // 61 frames, one per second, of the red dye fading at a rate of 0.05 per second.
    FillSeries("sample = dye\ndye = red\nconcentration = 2e-5\nrate = 0.05\n", 61);
    Dialog().cbxOrder->setCurrentIndex(3);  // best
    Tools.Kinetics->Fit();
    const TKineticsFit& fit = Tools.Kinetics->LastFit();
    ASSERT_TRUE(fit.Ok) << Dialog().lblResult->text().toStdString();
    std::printf("[ measured ] window, dye fading at 0.05 1/s: \"%s\"\n",
                Dialog().lblResult->text().replace('\n', " | ").toUtf8().constData());
    EXPECT_EQ(fit.Model.Order, 1);
    EXPECT_TRUE(fit.ChosenAsBest);
    // K must lie within 2 % of 0.05 and within three of its own stated uncertainties.
    EXPECT_NEAR(fit.Model.K, 0.05, 0.02 * 0.05);
    EXPECT_LE(std::fabs(fit.Model.K - 0.05), 3.0 * fit.Model.KUncertainty);
    const QString shown = Dialog().lblResult->text();
    // The rate unit is written with superscript minus and one characters.
    EXPECT_TRUE(shown.contains(QString::fromUtf8("s\u207B\u00B9"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Half-life"));

    // The fitted curve lies over the section and follows it to the print.
    const TSignal& s = IHM->CinSheet->uTimeSection->Signal();
    ASSERT_GE(s.NbCrv(), 2);
    EXPECT_TRUE(s.GetCurveState(1));
    // Curve 0 of the section is the data and curve 1 the fit. They are compared at 0, 20 and 60 s
    // within 0.02 absorbance.
    for (int k : {0, 20, 60})
        EXPECT_NEAR(s.YData[1][size_t(k)], s.YData[0][size_t(k)], 0.02) << k;
    EXPECT_FALSE(Tools.Kinetics->PrintLines().isEmpty());

    // ... and to the section's export, as a block after its points.
    IHM->pnlPageControl->setCurrentIndex(1);
    // The time section is the one shown when the CSV export runs.
    IHM->CinSheet->uSpectrumSection->hide();
    IHM->CinSheet->uTimeSection->show();
    const QString csv = TempDir.filePath("section.csv");
    SetFileDialogHandler([&](const TFileDialogRequest&) { return csv; });
    IHM->menExporterMenu->findChild<QAction*>("menCsv1")->trigger();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(saved.startsWith("Time (s),")) << saved.left(80).toStdString();
    // The fit block follows the points after a blank line. It has a name,value header, order 1 and
    // k starting with 0.0.
    EXPECT_TRUE(saved.contains("\r\n\r\nname,value\r\norder,1\r\nk,0.0")) << saved.right(400).toStdString();
    EXPECT_TRUE(saved.contains("\r\nchoice,best\r\n"));

    // One dye fading: one species, no isosbestic point.
    Tools.Kinetics->AnalyseSpecies();
    const TSeriesAnalysis& a = Tools.Kinetics->LastAnalysis();
    ASSERT_TRUE(a.Ok) << a.Problem;
    std::printf("[ measured ] window, fading dye: %d species, %zu isosbestic points\n", a.Species.Species,
                a.Isosbestic.size());
    EXPECT_EQ(a.Species.Species, 1);
    EXPECT_TRUE(a.Isosbestic.empty());
    ASSERT_FALSE(Messages.empty());
    EXPECT_TRUE(Messages.back().Text.contains("Species: 1")) << Messages.back().Text.toStdString();
}

// A dye turning into another: two species, and the crossings of their bands
// marked on the spectrum section over the wavelengths it shows.
TEST_F(AnalysisToolsTest, DyeTurningIntoAnotherShowsTwoSpeciesAndItsIsosbesticPoints)
{
    Start("sample = blank\n");
    // Red turning into blue, each at 1e-5.
    FillSeries("sample = dye\ndye = red\nproduct = blue\nconcentration = 1e-5\nrate = 0.05\n", 61);
    TChart2D* section = IHM->CinSheet->uSpectrumSection;
    // The section shows 400 to 800 nm, the same range the true crossings are searched over below.
    section->Zoom().OffsetX = 400.0;
    section->Zoom().Width = 400.0;
    Tools.Kinetics->AnalyseSpecies();
    const TSeriesAnalysis& a = Tools.Kinetics->LastAnalysis();
    ASSERT_TRUE(a.Ok) << a.Problem;
    std::vector<double> truth;
    for (double l = 400.0; l < 800.0; l += 0.01) {
        const double d0 = TorvaneSim::DyeEpsilon(TorvaneSim::TDye::Red, l) - TorvaneSim::DyeEpsilon(TorvaneSim::TDye::Blue, l);
        const double d1 = TorvaneSim::DyeEpsilon(TorvaneSim::TDye::Red, l + 0.01) -
                          TorvaneSim::DyeEpsilon(TorvaneSim::TDye::Blue, l + 0.01);
        // A sign change of the difference in epsilon between l and l + 0.01 gives a crossing at
        // the midpoint. For example, positive at 500.00 and negative at 500.01 gives 500.005.
        if ((d0 > 0) != (d1 > 0))
            truth.push_back(l + 0.005);
    }
    QStringList crossings;
    for (double l : truth)
        crossings << QString::number(l, 'f', 2);
    std::printf("[ measured ] window, red turning blue: \"%s\"; the bands cross at %s nm\n",
                Messages.back().Text.replace('\n', " | ").toUtf8().constData(), crossings.join(", ").toUtf8().constData());
    EXPECT_EQ(a.Species.Species, 2);
    // Each crossing has one isosbestic point, one band and one label. Each band is centred on its
    // analysed wavelength.
    ASSERT_EQ(a.Isosbestic.size(), truth.size());
    ASSERT_EQ(section->Bands.size(), truth.size());
    ASSERT_EQ(section->Labels.size(), truth.size());
    for (size_t k = 0; k < truth.size(); ++k) {
        EXPECT_NEAR(a.Isosbestic[k].Lambda, truth[k], 1.0);
        EXPECT_NEAR((section->Bands[k].X1 + section->Bands[k].X2) / 2, a.Isosbestic[k].Lambda, 1e-9);
    }
}

TEST_F(AnalysisToolsTest, DegenerateSectionsGiveAMessageNotANumber)
{
    Start("sample = blank\n");
    // Each case fills an 11-frame series, types the window ends and picks the order, then fits.
    // The result text must name the problem, show no NaN and draw no fit curve.
    const struct {
        const char* name;
        const char* sample;  // of the series
        const char* from;
        const char* to;
        int order;           // index of the order list
        const char* says;
    } cases[] = {
        {"two points", "sample = dye\ndye = red\nconcentration = 2e-5\nrate = 0.05\n", "0", "1", 3, "at least 3 points"},
        {"constant values", "sample = blank\nnoise = 0\n", "", "", 3, "do not change"},
        {"window typed wrong", "sample = dye\ndye = red\nconcentration = 2e-5\nrate = 0.05\n", "abc", "", 3,
         "not a number"},
        {"window reversed", "sample = dye\ndye = red\nconcentration = 2e-5\nrate = 0.05\n", "30", "10", 3,
         "ends before"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FillSeries(c.sample, 11);
        Dialog().ebxFrom->setText(c.from);
        Dialog().ebxTo->setText(c.to);
        Dialog().cbxOrder->setCurrentIndex(c.order);
        Tools.Kinetics->Fit();
        const QString text = Dialog().lblResult->text();
        EXPECT_TRUE(text.contains(c.says)) << text.toStdString();
        EXPECT_FALSE(text.contains("nan", Qt::CaseInsensitive)) << text.toStdString();
        EXPECT_FALSE(Tools.Kinetics->FitShown());
        const TSignal& s = IHM->CinSheet->uTimeSection->Signal();
        // Either the section has no second curve, or that curve is switched off.
        EXPECT_TRUE(s.NbCrv() < 2 || !s.GetCurveState(1));
    }
}

// ---- Beer-Lambert ------------------------------------------------------------------

TEST_F(AnalysisToolsTest, BeerLambertPageShowsTheLineAndTheUnknownWithItsUncertainty)
{
    Start("sample = blank\n");
    TBeerLambertStatsPanel* panel = Tools.BeerLambert;
    ASSERT_NE(panel, nullptr);
    // Four standards as (absorbance, concentration) pairs, close to the line c = A / 10000.
    IHM->shtCFA->Calibration().ManualRefPoints = {
        {0.100f, 1.0e-5f}, {0.205f, 2.0e-5f}, {0.298f, 3.0e-5f}, {0.402f, 4.0e-5f}};
    double absorbance = 0.25;
    // The callback reads the local variable, so changing absorbance and calling Refresh gives a
    // new reading.
    panel->Absorbance = [&] { return absorbance; };
    panel->Refresh();
    // The line is fitted directly from the same standards, so the panel's reading can be compared
    // with ReadConcentration for one replicate.
    const TBeerLambertLine line = FitBeerLambertLine(IHM->shtCFA->Calibration().ManualRefPoints);
    ASSERT_TRUE(panel->Line().Ok);
    EXPECT_TRUE(panel->lblEquation->text().contains(QString::fromUtf8("R\u00B2 = "))) << panel->lblEquation->text().toStdString();
    // Four newlines for the residuals of the four standards.
    EXPECT_EQ(panel->lblResiduals->text().count('\n'), 4);

    const TConcentrationReading one = ReadConcentration(line, 0.25, 1);
    ASSERT_TRUE(panel->Reading().HasUncertainty);
    EXPECT_DOUBLE_EQ(panel->Reading().C, one.C);
    EXPECT_DOUBLE_EQ(panel->Reading().U, one.U);
    EXPECT_TRUE(panel->lblReading->text().contains(QString::fromUtf8("\u00B1"))) << panel->lblReading->text().toStdString();
    std::printf("[ measured ] window, unknown at A = 0.25: \"%s\"\n", panel->lblReading->text().toUtf8().constData());

    // More readings of the unknown: a smaller uncertainty.
    panel->spnReplicates->setValue(4);
    // The spin box's change alone updates the reading, with no Refresh call. More replicates give
    // a smaller U.
    EXPECT_LT(panel->Reading().U, one.U);
    EXPECT_FALSE(panel->Reading().Extrapolated);
    EXPECT_FALSE(panel->lblReading->text().contains("extrapolated"));

    // Above what the instrument trusts at the working wavelength: flagged.
    panel->MaxTrusted = [] { return 0.2; };
    panel->Refresh();
    EXPECT_TRUE(panel->Reading().AboveTrusted);
    EXPECT_TRUE(panel->lblReading->text().contains("trust")) << panel->lblReading->text().toStdString();
    panel->MaxTrusted = {};
    panel->spnReplicates->setValue(1);

    // Outside the standards: flagged.
    absorbance = 0.8;
    panel->Refresh();
    EXPECT_TRUE(panel->Reading().Extrapolated);
    EXPECT_TRUE(panel->lblReading->text().contains("extrapolated")) << panel->lblReading->text().toStdString();

    // Two standards: a line, no uncertainty; one: no line.
    IHM->shtCFA->Calibration().ManualRefPoints.resize(2);
    absorbance = 0.15;
    panel->Refresh();
    EXPECT_TRUE(panel->Reading().Ok);
    EXPECT_FALSE(panel->Reading().HasUncertainty);
    IHM->shtCFA->Calibration().ManualRefPoints.resize(1);
    panel->Refresh();
    EXPECT_FALSE(panel->Line().Ok);
    EXPECT_TRUE(panel->lblEquation->text().contains("at least 2 standards"));
    EXPECT_TRUE(panel->lblReading->text().isEmpty());
}

// ---- display commands ---------------------------------------------------------------

TEST_F(AnalysisToolsTest, UsualKeysReachTheirCommands)
{
    // Each usual command must carry its standard shortcut.
    Start("sample = blank\n");
    const struct {
        QAction* action;
        QKeySequence key;
    } cases[] = {
        {IHM->menOuvrir, QKeySequence("Ctrl+O")},   {IHM->menEnregistrer, QKeySequence("Ctrl+S")},
        {IHM->menImprimer, QKeySequence("Ctrl+P")}, {IHM->menQuitter, QKeySequence("Ctrl+Q")},
        {IHM->AideAcrobat1, QKeySequence("F1")},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.action, nullptr);
        EXPECT_EQ(c.action->shortcut(), c.key) << c.action->objectName().toStdString();
    }
}

TEST_F(AnalysisToolsTest, FitYBringsALowLampToTheGraphsHeight)
{
    // A 2856 K halogen lamp, read with the correction on, which is switched on first if it is off.
    Start("source = halogen\ntemperature = 2856\n");
    if (!GlobalState.CorrectionOn)
        IHM->tbnRepPlate->trigger();
    GlobalState.AutoGain = true;
    GlobalState.ActiveCurve = 1;
    IHM->tbtnAcquisition->trigger();
    TChart2D* g = IHM->StdSheet->uSimple;
    const TSignal& s = g->Signal();
    double top = 0.0;
    // top is the highest point of curve 1 inside the shown X range.
    for (int i = 0; i < s.NbPts(); ++i)
        if (s.XData[1][size_t(i)] >= g->Zoom().OffsetX && s.XData[1][size_t(i)] <= g->Zoom().OffsetX + g->Zoom().Width)
            top = std::max(top, s.YData[1][size_t(i)]);
    ASSERT_GT(top, 0.0);
    const double before = g->Zoom().Height;
    auto* commands = IHM->findChild<TDisplayCommands*>();
    ASSERT_NE(commands, nullptr);
    ASSERT_TRUE(commands->FitY());
    std::printf("[ measured ] corrected 2856 K lamp: top %.1f, Y range %.1f before, %.1f after Fit Y\n", top, before,
                g->Zoom().Height);
    // After Fit Y, the top of the Y range lies between 1.05 and 2.1 times that point, and the
    // bottom is at or below 0.
    EXPECT_GE(g->Zoom().OffsetY + g->Zoom().Height, 1.05 * top);
    EXPECT_LE(g->Zoom().OffsetY + g->Zoom().Height, 2.0 * 1.05 * top);
    EXPECT_LE(g->Zoom().OffsetY, 0.0);
}

TEST_F(AnalysisToolsTest, CursorsSnapToPointsAndWithPeaksOnToPeaks)
{
    Start("source = hgar\n");
    GlobalState.AutoGain = true;
    GlobalState.ActiveCurve = 1;
    IHM->tbtnAcquisition->trigger();
    TChart2D* g = IHM->StdSheet->uSimple;
    auto* commands = IHM->findChild<TDisplayCommands*>();
    ASSERT_NE(commands, nullptr);
    // Puts vertical cursor 0 at nm and repaints, which is when the snap applies. It returns where
    // the cursor came to rest.
    auto placeAt = [&](double nm) {
        g->Cursor(0).SetOrientation(VERTICAL);
        g->Cursor(0).SetValue(nm);
        g->Paint2D();
        return g->Cursor(0).Value();
    };

    // The cursor rests on a pixel column first: the point nearest that column.
    commands->SetSnap(false);
    // With snapping off, the value is the pixel column the cursor rests on. With snapping on, the
    // cursor must rest on the data point nearest that column.
    const double column = placeAt(546.5);
    commands->SetSnap(true);
    const double onPoint = placeAt(546.5);
    const auto& x = g->Signal().XData[1];
    const auto nearest = std::min_element(x.begin(), x.begin() + g->Signal().NbPts(), [column](double a, double b) {
        return std::fabs(a - column) < std::fabs(b - column);
    });
    EXPECT_DOUBLE_EQ(onPoint, *nearest);

    Tools.Peaks->SetOn(true);
    // With peaks on, a cursor put at 547.2 moves to the measured Hg 546.07 peak within 0.05 nm.
    const double onPeak = placeAt(547.2);
    const auto peak = std::find_if(Tools.Peaks->Peaks().begin(), Tools.Peaks->Peaks().end(),
                                   [](const TSpectrumPeak& p) { return p.KnownText == "Hg 546.07"; });
    ASSERT_NE(peak, Tools.Peaks->Peaks().end());
    EXPECT_NEAR(onPeak, peak->Lambda, 0.05);

    // Peaks off: back to the points; snapping off: where it is put.
    Tools.Peaks->SetOn(false);
    EXPECT_EQ(g->CursorSnap, TChart2D::TCursorSnap::DataPoint);
    commands->SetSnap(false);
    // A free cursor rests on its pixel column.
    EXPECT_NEAR(placeAt(546.5), 546.5, g->Zoom().Width / g->Appearance().WorkWidth);
    // The snap choice is stored in the user's settings.
    EXPECT_FALSE(UserSettings()->value("Display/SnapCursors").toBool());
}

// A stream of damaged frames (a bad cable) is said in the state area, and
// the state comes back once frames are good again.
TEST_F(AnalysisToolsTest, DamagedFramesInARowAreSaidInTheState)
{
    Start("sample = blank\n");
    IHM->UpdateInstrumentStatus();
    // The status text with good frames, kept for comparison once the cable is "mended".
    const QString good = IHM->lblInstrument->text();
    // The scene is swapped to garbage frames. DamagedStreamFrames acquisitions in a row must then
    // mark the stream damaged.
    setenv("TORVANE_SIM_SCENE", Scene("garbage", "fault_garbage = 1\n").c_str(), 1);
    Frame f{};
    for (int i = 0; i < DamagedStreamFrames; ++i)
        AcquireFrame(f);
    ASSERT_TRUE(DamagedStream(InstrumentInfo()));
    IHM->UpdateInstrumentStatus();
    EXPECT_EQ(IHM->lblInstrument->text(), "Damaged frames from the instrument: check the cable");
    // A good scene again: one good frame brings the status back.
    setenv("TORVANE_SIM_SCENE", Scene("mended", "sample = blank\n").c_str(), 1);
    ASSERT_EQ(AcquireFrame(f), TorvaneOk);
    IHM->UpdateInstrumentStatus();
    EXPECT_EQ(IHM->lblInstrument->text(), good);
}

// Until the first spectrum the graph says how to start; the spectrum takes
// the hint's place.
TEST_F(AnalysisToolsTest, EmptyGraphSaysHowToStart)
{
    Start("source = halogen\n");
    // Repaints the main graph, then looks for the start hint among its labels.
    auto hinted = [] {
        IHM->StdSheet->uSimple->Paint2D();
        const auto& labels = IHM->StdSheet->uSimple->Labels;
        return std::any_of(labels.begin(), labels.end(),
                           [](const TChart2D::TLabel& l) { return l.Text == TStartHint::Text(); });
    };
    EXPECT_TRUE(hinted());
    IHM->tbtnAcquisition->trigger();
    EXPECT_FALSE(hinted());
}
