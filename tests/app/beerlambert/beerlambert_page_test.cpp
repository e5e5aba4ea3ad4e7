// The Beer-Lambert page: read-outs, the table of standards, the calibration
// graph, the working wavelength, .cfa files through the File commands, the
// page's loop with "New point", and a whole calibration on the simulator.
#include <cstdio>
#include <filesystem>

#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include "app/spectrum/SpectrumPage.h"
#include "app/beerlambert/BeerLambertPage.h"
#include "app/beerlambert/FNewLambda.h"
#include "app/shell/MainFiles.h"
#include "app/time/TimePage.h"
#include "gui/FileDialog.h"
#include "bench_scene_fixture.h"
#include "chart2d/Chart2D.h"
#include "files/CfaFile.h"
#include "processing/FloatFormat.h"

namespace {

using bench::BenchTest;
using bench::RedEpsilon;
using bench::TBench;

// Builds on the bench fixture. The helpers reach the Beer-Lambert page, its manual calibration and
// the grid of standards, whose row 0 is the header.
class BeerLambertPageTest : public BenchTest {
protected:
    TBeerLambertPage& Page() { return *IHM->shtCFA; }
    TManualMode& Cal() { return Page().Calibration(); }
    QTableWidget* Grid() { return IHM->shtCFA->stgEtalonnage; }
    QString Cell(int r, int c)
    {
        const QTableWidgetItem* it = Grid()->item(r, c);
        return it ? it->text() : QString("<none>");
    }
    // Sets the item's text directly, as typing would; the item must already exist.
    void Type(int r, int c, const QString& text) { Grid()->item(r, c)->setText(text); }
    void Key(int key)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(Grid(), &e);
    }
    // The expected wavelength label, with one decimal.
    static QString LambdaText(double nm)
    {
        return "Wavelength = " + QString::fromStdString(FloatToStrF(nm, TFloatFormat::Fixed, 18, 1)) + " nm";
    }
    // Every value of the page's absorbance curve.
    static void SetAbsWork(double a) { std::fill(AbsWork[0].begin(), AbsWork[0].end(), a); }

    // Blank taken (lamp on) in absorbance display, then the page shown; its
    // live loop is stopped after its first pass.
    void ReferenceThenPage()
    {
        GlobalState.AbsorbanceDisplay = true;
        IHM->tbnAbsorp->trigger();
        ASSERT_TRUE(GlobalState.ReferenceMode);
        // The hook stops the live loop on its first pass. setCurrentWidget returns with the loop
        // already stopped, and the hook is cleared before any test sets its own.
        IHM->Session->OnLoopPass = [this] { IHM->tbtnRealTime->trigger(); };
        IHM->pnlPageControl->setCurrentWidget(IHM->shtCFA);
        IHM->Session->OnLoopPass = {};
        ASSERT_EQ(IHM->pnlPageControl->currentWidget(), IHM->shtCFA);
        ASSERT_FALSE(IHM->Run.ManualRunning);
    }
};

// ---- read-outs ------------------------------------------------------------------------

TEST_F(BeerLambertPageTest, ReadOutsOfAbsorbanceAndConcentration)
{
    Start();
    // Two linear standards giving c = A / 200. For example, A = 0.30 gives 1.5e-3.
    Cal() = TManualMode{{{0.2f, 1.0e-3f}, {0.4f, 2.0e-3f}}, 0, {}};
    ComputeConcentrationTable(Cal());
    struct TCase {
        double A;
        const char* Absorbance;
        int Gauge;
        const char* Concentration;
    };
    // The gauge shows A × 1000. At 3.0 and above, both read-outs show dashes and the gauge stays
    // at 3000.
    const TCase cases[] = {
        {0.30, "A = 0.30", 300, "C = 1.500E-003 mol/L"},
        {0.2, "A = 0.20", 200, "C = 1.000E-003 mol/L"},
        {2.996, "A = 3.00", 2996, "C = 1.495E-002 mol/L"},  // entry 299 (2.99) of c = A / 200
        {3.0, "-----", 3000, "--------"},
        {3.2, "-----", 3000, "--------"},
    };
    // Apply mode enables the concentration read-out.
    IHM->shtCFA->btnAppliquer->click();
    EXPECT_TRUE(IHM->shtCFA->lblConcentration->isEnabled());
    for (const TCase& c : cases) {
        SetAbsWork(c.A);
        Page().RefreshAbsorbance();
        EXPECT_EQ(IHM->shtCFA->lblAbsorbance->text(), c.Absorbance) << c.A;
        EXPECT_EQ(IHM->shtCFA->shpAbsorbance->value(), c.Gauge) << c.A;
        EXPECT_EQ(IHM->shtCFA->lblConcentration->text(), c.Concentration) << c.A;
    }

    // Modify mode: the concentration label is left as it was, the absorbance black.
    IHM->shtCFA->btnEtalonner->click();
    const QString before = IHM->shtCFA->lblConcentration->text();
    SetAbsWork(0.2);
    Page().RefreshAbsorbance();
    EXPECT_EQ(IHM->shtCFA->lblConcentration->text(), before);
    EXPECT_TRUE(IHM->shtCFA->stgEtalonnage->isEnabled());
    EXPECT_TRUE(IHM->shtCFA->btnAjouter->isEnabled());
    EXPECT_FALSE(IHM->shtCFA->lblConcentration->isEnabled());
    EXPECT_EQ(IHM->shtCFA->lblAbsorbance->palette().color(QPalette::WindowText), QColor(Qt::black));
    IHM->shtCFA->btnAppliquer->click();
    EXPECT_FALSE(IHM->shtCFA->stgEtalonnage->isEnabled());
    EXPECT_FALSE(IHM->shtCFA->rgpInterType->isEnabled());
    EXPECT_FALSE(IHM->shtCFA->btnAjouter->isEnabled());
    EXPECT_FALSE(IHM->shtCFA->btnLambda->isEnabled());
    // Back in Apply mode, the editing controls are disabled and the absorbance is drawn in grey.
    EXPECT_EQ(IHM->shtCFA->lblAbsorbance->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
}

TEST_F(BeerLambertPageTest, AbsorbanceIsTheMeanOfFivePixelsAroundTheWorkingWavelength)
{
    Start();
    SetAbsWork(0.0);
    const int p = NearestPixel(GlobalState.WorkWavelength);
    // Pixels p − 2 to p + 2 hold 0.1 to 0.5, so their mean is 0.3. The 9.0 at p + 3 would change
    // it if it were counted.
    for (int i = p - 2; i <= p + 2; ++i)
        AbsWork[0][size_t(i)] = 0.1 * (i - p + 3);  // 0.1 ... 0.5
    AbsWork[0][size_t(p + 3)] = 9.0;                 // outside the five
    EXPECT_NEAR(Page().CurrentAbsorbance(), 0.3, 1e-12);
    // Far outside the calibration: the five first pixels.
    GlobalState.WorkWavelength = 10.0;
    SetAbsWork(1.0);
    AbsWork[0][0] = 0.0;
    AbsWork[0][5] = 0.0;
    EXPECT_NEAR(Page().CurrentAbsorbance(), 0.8, 1e-12);
}

// ---- table of standards -----------------------------------------------------------------

TEST_F(BeerLambertPageTest, GridTextsRowsAndInsertedRow)
{
    Start();
    // With no standards, the grid has its header row and one empty row.
    Page().RefreshManualStringTab(-1);
    ASSERT_EQ(Grid()->rowCount(), 2);
    EXPECT_EQ(Cell(0, 0), QString::fromUtf8("n°"));
    EXPECT_EQ(Cell(0, 1), "C (mol/L)");
    EXPECT_EQ(Cell(0, 2), "A");
    EXPECT_EQ(Cell(1, 0), "1");
    EXPECT_EQ(Cell(1, 1), "");

    // Interpolation type 1 is the spline. Asking for row 3 adds an empty third row after the two
    // points and makes it current.
    Cal() = TManualMode{{{0.2f, 1.0e-3f}, {0.456f, 4.56e-4f}}, 1, {}};
    Page().RefreshManualStringTab(3);
    ASSERT_EQ(Grid()->rowCount(), 4);
    EXPECT_EQ(Cell(1, 0), "1");
    EXPECT_EQ(Cell(1, 1), "1.0E-03");
    EXPECT_EQ(Cell(1, 2), "0.20");
    EXPECT_EQ(Cell(2, 0), "2");
    EXPECT_EQ(Cell(2, 1), "4.6E-04");  // 2 significant digits
    EXPECT_EQ(Cell(2, 2), "0.46");
    EXPECT_EQ(Cell(3, 0), "3");
    EXPECT_EQ(Cell(3, 1), "");
    EXPECT_EQ(Grid()->currentRow(), 3);
    EXPECT_TRUE(IHM->shtCFA->rbSpline->isChecked());
    // The empty row is not a valid line; a filled row is.
    EXPECT_FALSE(Page().ValidLine(3));
    EXPECT_TRUE(Page().ValidLine(2));

    // Inserted between the points, the numbering goes on after it.
    Page().RefreshManualStringTab(2);
    EXPECT_EQ(Cell(2, 0), "2");
    EXPECT_EQ(Cell(2, 2), "");
    EXPECT_EQ(Cell(3, 0), "3");
    EXPECT_EQ(Cell(3, 1), "4.6E-04");
}

TEST_F(BeerLambertPageTest, EnterStoresAndDeleteRemovesKeepingTheOthersInOrder)
{
    Start();
    Cal() = TManualMode{{{0.2f, 1e-3f}, {0.4f, 2e-3f}, {0.8f, 4e-3f}}, 0, {}};
    // Row 4 is the new empty row after three points.
    Page().RefreshManualStringTab(4);
    Type(4, 1, "3.0E-03");
    Type(4, 2, "0.6");
    Grid()->setFocus();
    Key(Qt::Key_Return);
    ASSERT_EQ(Cal().ManualRefPoints.size(), 4u);
    // Enter stores the new point and sorts the points by absorbance, so 0.6 goes between 0.4 and
    // 0.8.
    EXPECT_EQ(Cal().ManualRefPoints[2].Absorbance, 0.6f);  // sorted in
    Page().RefreshManualStringTab(-1);
    // After the refresh, row 2 holds the 0.4 standard.
    Grid()->setCurrentCell(2, 1);  // 0.4
    Key(Qt::Key_Delete);
    ASSERT_EQ(Cal().ManualRefPoints.size(), 3u);
    const float left[] = {0.2f, 0.6f, 0.8f};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Cal().ManualRefPoints[size_t(i)].Absorbance, left[i]);
    EXPECT_EQ(Cell(2, 2), "0.60");
    // Three standards plus the header make four rows.
    EXPECT_EQ(Grid()->rowCount(), 4);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(BeerLambertPageTest, BadCellIsNamedAndNothingIsLostOrHalfStored)
{
    Start();
    Cal() = TManualMode{{{0.2f, 1e-3f}, {0.4f, 2e-3f}}, 0, {}};
    ComputeConcentrationTable(Cal());
    const auto table = Cal().ConcentrationTable;
    Page().RefreshManualStringTab(3);
    Type(1, 1, "1.1E-03");  // a good change before the bad row
    // A comma decimal is not read as a number here.
    Type(3, 1, "3,0E-03");
    Type(3, 2, "0.6");
    // Storing is all or nothing: one bad cell stores no row, not even the good change typed in row
    // 1.
    EXPECT_FALSE(Page().StoreAllPoints());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.contains("Row 3")) << Messages[0].Text.toStdString();
    EXPECT_TRUE(Messages[0].Text.contains("concentration \"3,0E-03\"")) << Messages[0].Text.toStdString();
    // Nothing stored, every typed text still there.
    ASSERT_EQ(Cal().ManualRefPoints.size(), 2u);
    EXPECT_EQ(Cal().ManualRefPoints[0].Concentration, 1e-3f);
    EXPECT_EQ(Cal().ConcentrationTable, table);
    EXPECT_EQ(Cell(1, 1), "1.1E-03");
    EXPECT_EQ(Cell(3, 1), "3,0E-03");
    EXPECT_EQ(Grid()->currentRow(), 3);

    // Deleting another row while the bad cell is there deletes nothing.
    Grid()->setCurrentCell(2, 1);
    // While a bad cell is present, Delete only repeats the message and removes nothing.
    Key(Qt::Key_Delete);
    EXPECT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Cal().ManualRefPoints.size(), 2u);
    EXPECT_EQ(Cell(2, 1), "2.0E-03");

    Type(3, 1, "3.0E-03");
    // Once corrected, all rows are stored, the earlier 1.1e-3 change included.
    EXPECT_TRUE(Page().StoreAllPoints());
    ASSERT_EQ(Cal().ManualRefPoints.size(), 3u);
    EXPECT_EQ(Cal().ManualRefPoints[0].Concentration, 1.1e-3f);
}

TEST_F(BeerLambertPageTest, SplineWithTooFewStandardsIsToldOnce)
{
    Start();
    Cal() = TManualMode{{{0.2f, 1e-3f}, {0.4f, 2e-3f}}, 0, {}};
    Page().RefreshCalibration();
    EXPECT_TRUE(Messages.empty());
    // Choosing the spline with only two standards raises one message.
    IHM->shtCFA->rbSpline->click();
    EXPECT_EQ(Cal().ManualInterType, 1);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.startsWith("A spline needs at least 3 standards"));
    Page().RefreshCalibration();  // the same standards again: not told twice
    EXPECT_EQ(Messages.size(), 1u);
    // An uncomputed spline gives 0 for every absorbance.
    EXPECT_EQ(ConcentrationOf(Cal(), 0.3), 0.0);  // as computed: zeros

    Cal().ManualRefPoints.push_back({0.8f, 4e-3f});
    Page().RefreshCalibration();
    EXPECT_EQ(Messages.size(), 1u);
    // With a third standard the spline computes. 0.3 lies on the line c = A / 200 through all
    // three, so it gives 1.5e-3.
    EXPECT_NEAR(ConcentrationOf(Cal(), 0.3), 1.5e-3, 1e-7);
    Cal().ManualRefPoints.pop_back();
    // The standards changed back to two, so the message is given again.
    Page().RefreshCalibration();
    EXPECT_EQ(Messages.size(), 2u);

    // The linear type needs only two standards and raises no message.
    IHM->shtCFA->rbLinear->click();
    EXPECT_EQ(Cal().ManualInterType, 0);
    EXPECT_NEAR(ConcentrationOf(Cal(), 0.3), 1.5e-3, 1e-7);
    EXPECT_EQ(Messages.size(), 2u);
}

// ---- calibration graph ---------------------------------------------------------------

TEST_F(BeerLambertPageTest, GraphRangesFromStandardsAndGuards)
{
    Start();
    const TSignal& s = IHM->shtCFA->uCFAGraph->Signal();
    Cal() = TManualMode{{{0.2f, 1e-3f}, {0.4f, 2e-3f}}, 0, {}};
    Page().RefreshCalibration();
    // Each axis spans the standards, widened by 10 % of their span below and 20 % above.
    // Concentrations 1e-3 to 2e-3 give 0.9e-3 to 2.2e-3; absorbances 0.2 to 0.4 give 0.18 to 0.44.
    EXPECT_NEAR(s.OffsetX(), 0.9e-3, 1e-9);
    EXPECT_NEAR(s.Width(), 2.2e-3 - 0.9e-3, 1e-9);
    EXPECT_NEAR(s.OffsetY(), 0.18, 1e-6);
    EXPECT_NEAR(s.Height(), 0.44 - 0.18, 1e-6);
    // Point 30 of the drawn curve lies at (1.5e-3, 0.30), on the line.
    EXPECT_NEAR(s.XData[0][30], 1.5e-3, 1e-8);
    EXPECT_NEAR(s.YData[0][30], 0.30, 1e-12);

    struct TCase {
        const char* Name;
        std::vector<TManualRefPoint> Points;
    };
    const TCase cases[] = {
        {"no standard", {}},
        {"one standard", {{0.5f, 2e-3f}}},
        {"equal concentrations of 0", {{0.2f, 0.0f}, {0.4f, 0.0f}}},
        {"equal negative concentrations", {{0.2f, -1e-3f}, {0.4f, -1e-3f}}},
        {"equal absorbances of 0", {{0.0f, 1e-3f}, {0.0f, 2e-3f}}},
    };
    // Each degenerate set of standards must still leave a graph with a positive width and height.
    for (const TCase& c : cases) {
        Cal().ManualRefPoints = c.Points;
        Page().RefreshCalibration();
        EXPECT_GT(s.Width(), 0.0) << c.Name;
        EXPECT_GT(s.Height(), 0.0) << c.Name;
    }
}

// ---- working wavelength ---------------------------------------------------------------

TEST_F(BeerLambertPageTest, WorkingWavelengthAtStartAndItsRange)
{
    Start();
    EXPECT_EQ(GlobalState.WorkWavelength, NearestWaveLength(530.0));
    EXPECT_EQ(IHM->shtCFA->lblLambda->text(), LambdaText(GlobalState.WorkWavelength));
    EXPECT_EQ(IHM->shtCFA->lblGamme->text(), "VISIBLE");
    struct TCase {
        double Nm;
        const char* Range;
    };
    // Below 410 nm is U.V.; 410 to 720 nm, both included, is visible; above 720 nm is I.R.
    for (const TCase& c : {TCase{409.99, "U.V."}, TCase{410.0, "VISIBLE"}, TCase{720.0, "VISIBLE"},
                           TCase{720.01, "I.R."}}) {
        GlobalState.WorkWavelength = c.Nm;
        Page().ChangeWorkWave();
        EXPECT_EQ(IHM->shtCFA->lblGamme->text(), c.Range) << c.Nm;
    }
    GlobalState.WorkWavelength = 612.34;
    Page().ChangeWorkWave();
    // 612.34 is shown with one decimal, as 612.3.
    EXPECT_EQ(IHM->shtCFA->lblLambda->text(), "Wavelength = 612.3 nm");
    // The swatch has the main graph's colour of that wavelength.
    EXPECT_EQ(IHM->shtCFA->shpLambda->palette().color(QPalette::Window), ToQColor(IHM->StdSheet->uSimple->GetLambdaColor(612.34)));
}

TEST_F(BeerLambertPageTest, NewWavelengthIsCheckedBeforeItReplacesTheOldOne)
{
    Start();
    Cal() = TManualMode{{{0.2f, 1e-3f}, {0.4f, 2e-3f}}, 0, {}};
    const double old = GlobalState.WorkWavelength;
    // Each step runs inside the modal dialog's own event loop.
    std::vector<QString> typed = {"abc", "2000", "612,3"};
    std::vector<QString> shown;
    // Polls every 10 ms until the modal dialog is visible, records the text it shows, types the
    // next value and validates. It runs again only while the dialog stays open.
    std::function<void()> next = [&] {
        if (!IHM->shtCFA->frmNewLambda->isVisible()) {
            QTimer::singleShot(10, next);
            return;
        }
        shown.push_back(IHM->shtCFA->frmNewLambda->ebxLambda->text());
        if (typed.empty())
            return;
        IHM->shtCFA->frmNewLambda->ebxLambda->setText(typed.front());
        typed.erase(typed.begin());
        IHM->shtCFA->frmNewLambda->btnValider->click();
        if (IHM->shtCFA->frmNewLambda->isVisible()) {
            EXPECT_EQ(GlobalState.WorkWavelength, old);  // refused: the old one stays
            QTimer::singleShot(0, next);
        }
    };
    QTimer::singleShot(0, next);
    // Returns after the modal dialog has closed.
    Page().btnLambdaClick();
    ASSERT_EQ(Messages.size(), 3u);  // the warning, then the two refusals
    EXPECT_EQ(Messages[0].Text, "If you change working wavelength, data will be lost.");
    EXPECT_EQ(Messages[0].Caption, "Information");
    EXPECT_EQ(Messages[0].Buttons, unsigned(mbOk | mbCancel));
    EXPECT_TRUE(Messages[1].Text.contains("\"abc\" is not a wavelength"));
    EXPECT_TRUE(Messages[2].Text.contains("outside the calibration"));
    ASSERT_FALSE(shown.empty());
    // The dialog opens showing the old wavelength with two decimals.
    EXPECT_EQ(shown[0], QString::fromStdString(FloatToStrF(old, TFloatFormat::Fixed, 18, 2)));
    EXPECT_EQ(GlobalState.WorkWavelength, NearestWaveLength(612.3));
    // An accepted wavelength clears the standards; the grid is back to its header and one empty
    // row.
    EXPECT_TRUE(Cal().ManualRefPoints.empty());
    EXPECT_EQ(Grid()->rowCount(), 2);
    EXPECT_EQ(IHM->shtCFA->lblLambda->text(), LambdaText(NearestWaveLength(612.3)));

    // Cancel on the warning changes nothing.
    Cal().ManualRefPoints = {{0.2f, 1e-3f}};
    // This time the warning is answered Cancel.
    Answers = {mbCancel};
    Page().btnLambdaClick();
    EXPECT_EQ(Cal().ManualRefPoints.size(), 1u);
}

// ---- files -----------------------------------------------------------------------------

TEST_F(BeerLambertPageTest, CfaSavedAndOpenedThroughTheFileCommands)
{
    Start();
    ReferenceThenPage();
    const std::string file = TempDir.filePath("standards.cfa").toStdString();
    // The dialog request is checked for the calibration filter and answered with the test's file.
    SetFileDialogHandler([&](const TFileDialogRequest& r) {
        EXPECT_EQ(r.Filter, "Calibration C=f(A) (*.cfa)|*.cfa");
        return QString::fromStdString(file);
    });
    Cal() = TManualMode{{{0.2f, 1e-3f}, {0.4f, 2e-3f}, {0.9f, 4.4e-3f}}, 1, {}};
    Page().RefreshCalibration();
    GlobalState.WorkWavelength = NearestWaveLength(600.0);
    // On the Beer-Lambert page, Save writes the standards and the working wavelength as a .cfa
    // file.
    SaveSpectrumExecute(*IHM);
    ASSERT_TRUE(std::filesystem::exists(file));

    // Everything is reset before loading, so each value checked afterwards must come from the
    // file.
    Cal() = TManualMode{};
    GlobalState.WorkWavelength = NearestWaveLength(530.0);
    Page().RefreshManualStringTab(-1);
    LoadSpectrumExecute(*IHM);
    SetFileDialogHandler({});
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(GlobalState.WorkWavelength, NearestWaveLength(600.0));
    EXPECT_EQ(IHM->shtCFA->lblLambda->text(), LambdaText(NearestWaveLength(600.0)));
    ASSERT_EQ(Cal().ManualRefPoints.size(), 3u);
    EXPECT_EQ(Cal().ManualInterType, 1);
    EXPECT_TRUE(IHM->shtCFA->rbSpline->isChecked());
    EXPECT_EQ(Grid()->rowCount(), 4);
    EXPECT_EQ(Cell(3, 1), "4.4E-03");
    EXPECT_EQ(Cell(3, 2), "0.90");
    // The spline through the loaded standards gives 2e-3 at 0.4, a standard of its own.
    EXPECT_NEAR(ConcentrationOf(Cal(), 0.4), 2e-3, 1e-8);
}

// ---- the page's loop and New point ---------------------------------------------------------

TEST_F(BeerLambertPageTest, NewPointWhileLiveReadsTheMeasurementItAskedFor)
{
    Start();
    // One frame per measurement, so each loop pass is a new reading.
    GlobalState.NbMoyAcq = 1;
    ReferenceThenPage();
    TBench dye;
    dye.Sample = "dye";
    dye.Concentration = 2.0e-5;
    SetBench(dye);
    int passes = 0, passesAfter = 0;
    double before = -1;
    // On pass 4, the absorbance of 2e-5 is read, the 4e-5 standard is put in and New point is
    // clicked. Once row 1 shows an absorbance that is not yet stored, three more passes run before
    // the loop is stopped.
    IHM->Session->OnLoopPass = [&] {
        // Bounds the loop at 100 passes.
        ASSERT_LT(++passes, 100);
        if (passes == 4) {
            before = Page().CurrentAbsorbance();  // 2e-5 in the holder
            dye.Concentration = 4.0e-5;
            SetBench(dye);  // the next standard goes in
            IHM->shtCFA->btnAjouter->click();
        } else if (passes > 4 && Cal().ManualRefPoints.empty() && !Cell(1, 2).isEmpty()) {
            if (++passesAfter == 3)
                IHM->tbtnRealTime->trigger();  // live went on after the new point
        }
    };
    IHM->tbtnRealTime->trigger();
    // The absorbance is epsilon × concentration.
    EXPECT_NEAR(before, RedEpsilon(530.0) * 2e-5, 0.03);
    // The measurement taken after the request: the 4e-5 standard, not the
    // absorbance shown when the button was pressed.
    bool ok = false;
    const double a = Cell(1, 2).toDouble(&ok);
    ASSERT_TRUE(ok) << Cell(1, 2).toStdString();
    EXPECT_NEAR(a, RedEpsilon(530.0) * 4e-5, 0.04);
    EXPECT_EQ(passesAfter, 3);
    EXPECT_FALSE(IHM->Run.ManualRunning);
    EXPECT_FALSE(IHM->Run.ManualSingleShot);
    EXPECT_EQ(Grid()->currentRow(), 1);
    EXPECT_EQ(Grid()->currentColumn(), 1);
}

TEST_F(BeerLambertPageTest, FailedAcquisitionIsNeverShownAsAnAbsorbance)
{
    Start();
    GlobalState.NbMoyAcq = 2;
    ReferenceThenPage();
    // One measurement of the page (what its Acquisition button asks for).
    auto single = [] {
        // ManualSingleShot makes StartRealAcquisition take one measurement and stop.
        IHM->Run.ManualSingleShot = true;
        IHM->shtCFA->StartRealAcquisition();
    };
    single();
    // The blank against its own reference reads 0.
    EXPECT_EQ(IHM->shtCFA->lblAbsorbance->text(), "A = 0.00");

    TBench gone;
    gone.Connected = false;
    SetBench(gone);
    single();
    // With the instrument gone, the read-out shows dashes and the gauge drops to 0, not the last
    // value.
    EXPECT_EQ(IHM->shtCFA->lblAbsorbance->text(), "-----");
    EXPECT_EQ(IHM->shtCFA->shpAbsorbance->value(), 0);
    EXPECT_FALSE(IHM->Run.ManualRunning);
    // "New point" without a measurement adds nothing.
    const int rows = Grid()->rowCount();
    IHM->shtCFA->btnAjouter->click();
    EXPECT_EQ(Cell(1, 2), "");
    EXPECT_EQ(Grid()->rowCount(), rows);
}

// ---- a chemistry class on the simulator -------------------------------------------------------

TEST_F(BeerLambertPageTest, ThreeStandardsThenAnUnknownWithinTwoPercent)
{
    Start();
    // Five frames averaged for each measurement.
    GlobalState.NbMoyAcq = 5;
    ReferenceThenPage();
    TBench b;
    b.Sample = "dye";
    const double standards[] = {1.0e-5, 2.0e-5, 4.0e-5};
    for (double c : standards) {
        b.Concentration = c;
        SetBench(b);
        // New point reads the standard into a new row and makes its concentration cell current;
        // that cell is typed in, and Enter stores the row.
        IHM->shtCFA->btnAjouter->click();
        const int row = Grid()->currentRow();
        ASSERT_EQ(Grid()->currentColumn(), 1);
        Type(row, 1, QString::fromStdString(FloatToStrF(c, TFloatFormat::Exponent, 2, 2)));
        Grid()->setFocus();
        Key(Qt::Key_Return);
    }
    ASSERT_EQ(Cal().ManualRefPoints.size(), 3u);
    EXPECT_TRUE(Messages.empty());

    const double unknown = 3.0e-5;
    b.Concentration = unknown;
    SetBench(b);
    IHM->shtCFA->btnAppliquer->click();
    // Tolerance: 2 %, or the concentration step of 0.01 A when larger.
    const double slope = (Cal().ManualRefPoints[2].Concentration - Cal().ManualRefPoints[0].Concentration) /
                         (Cal().ManualRefPoints[2].Absorbance - Cal().ManualRefPoints[0].Absorbance);
    const double tolerance = std::max(0.02 * unknown, 0.01 * slope);
    // The same unknown is read with the linear and then the spline interpolation.
    for (int type : {0, 1}) {
        // The interpolation is chosen in Modify mode; the reading in Apply mode.
        IHM->shtCFA->btnEtalonner->click();
        (type == 1 ? IHM->shtCFA->rbSpline : IHM->shtCFA->rbLinear)->click();
        ASSERT_EQ(Cal().ManualInterType, type);
        IHM->shtCFA->btnAppliquer->click();
        QString text;
        int passes = 0;
        // The eighth loop pass reads the label and stops the loop.
        IHM->Session->OnLoopPass = [&] {
            if (++passes == 8) {
                text = IHM->shtCFA->lblConcentration->text();
                IHM->tbtnRealTime->trigger();
            }
        };
        IHM->tbtnRealTime->trigger();
        IHM->Session->OnLoopPass = {};
        ASSERT_TRUE(text.startsWith("C = ") && text.endsWith(" mol/L")) << text.toStdString();
        bool ok = false;
        // Strips "C = " (4 characters) and " mol/L" (6 characters) to leave the number.
        const double measured = text.mid(4, text.size() - 10).toDouble(&ok);
        ASSERT_TRUE(ok) << text.toStdString();
        std::printf("[ accuracy ] %s: %.4g mol/L for %.4g mol/L (%+.2f %%), tolerance %.2g\n",
                    type == 1 ? "Spline" : "Linear", measured, unknown, 100.0 * (measured - unknown) / unknown,
                    tolerance);
        EXPECT_NEAR(measured, unknown, tolerance) << (type == 1 ? "Spline" : "Linear");
    }
    EXPECT_TRUE(Messages.empty());
}

}  // namespace

namespace {

// A kinetic series of the dye in absorbance, then a calibration opened in the
// enlarged time section: the section reads mol/L until its wavelength is
// entered again.
TEST_F(BeerLambertPageTest, CalibrationTurnsTheTimeSectionIntoConcentrations)
{
    Start();
    GlobalState.NbMoyAcq = 2;
    GlobalState.AbsorbanceDisplay = true;
    IHM->tbnAbsorp->trigger();
    ASSERT_TRUE(GlobalState.ReferenceMode);

    // c = A / 31360, the dye's own line through two standards.
    const double eps = RedEpsilon(530.0);
    TManualMode line{{{float(eps * 1e-5), 1e-5f}, {float(eps * 2e-5), 2e-5f}}, 0, {}};
    GlobalState.WorkWavelength = NearestWaveLength(530.0);
    const std::string file = TempDir.filePath("line.cfa").toStdString();
    // The file is saved at 530 nm. The wavelength is then moved to 600 nm, so loading must bring
    // 530 nm back.
    ASSERT_TRUE(SaveCalibrationCfa(file, line).IsDone());
    GlobalState.WorkWavelength = NearestWaveLength(600.0);  // the file brings 530 nm back

    TBench dye;
    dye.Sample = "dye";
    dye.Concentration = 2.0e-5;
    SetBench(dye);
    IHM->pnlPageControl->setCurrentWidget(IHM->CinSheet);
    // 0.4 s in steps of 0.1 s gives 5 spectra, at 0, 0.1, 0.2, 0.3 and 0.4 s.
    GlobalState.TotalTime = 0.4;
    GlobalState.TimeStep = 0.1;
    IHM->Run.TimeAcqReady = true;
    IHM->CinSheet->PrepareTimeAcquisition();
    IHM->CinSheet->StartTimeAcquisition();
    ASSERT_EQ(GlobalState.NbSpectra, 5);
    // A double click enlarges the time section, which switches the toolbar table.
    IHM->CinSheet->uTimeSection->OnDblClick(IHM->CinSheet->uTimeSection);
    ASSERT_EQ(CurrentToolbarTable, &ToolbarTableOf(TScreenMode::TimeSectionEnlarged));

    SetFileDialogHandler([&](const TFileDialogRequest& r) {
        EXPECT_EQ(r.Filter, "Calibration C=f(A) (*.cfa)|*.cfa");
        return QString::fromStdString(file);
    });
    LoadSpectrumExecute(*IHM);
    SetFileDialogHandler({});
    EXPECT_TRUE(Messages.empty());
    // Loading a calibration in this mode switches the section to concentrations.
    EXPECT_TRUE(IHM->Run.ConcentrationMode);
    EXPECT_EQ(GlobalState.WorkWavelength, NearestWaveLength(530.0));
    EXPECT_EQ(GlobalState.YUnitText, "mol/L");
    const TSignal& s = IHM->CinSheet->uTimeSection->Signal();
    EXPECT_EQ(IHM->CinSheet->uTimeSection->Rules().VUnitText(), "mol/L");
    // Each of the 5 points must read 2e-5 within 3 %.
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(s.YData[0][size_t(k)], 2e-5, 0.03 * 2e-5) << k;
    // Range of the calibration table widened by 1 % on both sides.
    const double cmin = MinConcentrationTable(Cal()), cmax = MaxConcentrationTable(Cal());
    // OffsetY = cmin − m and Height = cmax − cmin + 2m, where m is 1 % of the table's span.
    const double m = (cmax - cmin) * 0.01;
    EXPECT_NEAR(s.OffsetY(), cmin - m, 1e-12);
    EXPECT_NEAR(s.Height(), cmax - (cmin - m) + m, 1e-12);

    // Entering the wavelength again ends the concentration display.
    IHM->CinSheet->RefreshTimeSection();
    EXPECT_FALSE(IHM->Run.ConcentrationMode);
    EXPECT_EQ(GlobalState.YUnitText, "A");
    // Back in absorbance: epsilon × 2e-5.
    EXPECT_NEAR(s.YData[0][0], eps * 2e-5, 0.03);
}

}  // namespace
