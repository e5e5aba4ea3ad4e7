/*
 * Drives the Beer-Lambert page of the main window: a live absorbance read-out at the working
 * wavelength, a grid of standards (concentration, absorbance) and the calibration curve drawn from
 * them. The constructor registers the page's named actions with the window, wires its buttons and
 * filters the grid's keys. The absorbance comes from AbsWork[0], filled either by the acquisition
 * loop or by copying a displayed curve. The standards live in FManual; ComputeTable turns them
 * into a concentration table that ConcentrationOf, the graph and the window's exports read. The
 * grid is edited freely and copied into FManual, all rows or none, by StoreEtalDataExecute.
 */
#include "app/BeerLambertPage.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QGroupBox>
#include <QTabWidget>
#include <QTableWidget>

#include "app/FNewLambda.h"
#include "app/engine/InstrumentRunner.h"
#include "app/Main.h"
#include "app/MainExports.h"
#include "app/MainGraphs.h"
#include "app/common/MessageBox.h"
#include "chart2d/Chart2D.h"
#include "chart3d/Chart3D.h"
#include "files/CfaFile.h"
#include "global/BoutonMenu.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "processing/Calibration.h"
#include "processing/FloatFormat.h"
#include "processing/SignalProcessing.h"

namespace {

// Codes that eventFilter hands to stgEtalonnageKeyDown for Qt's Delete and Return/Enter keys.
constexpr int KeyDelete = 46;
constexpr int KeyEnter = 13;
// Grey for the absorbance label while the grid is not in edit mode.
constexpr uint32_t ApplyGrey = 8421504;  // 0x808080
constexpr int RetryPauseMs = 250;        // between tries while the instrument does not answer

// Fixed notation with two decimals, used for absorbances in the label and the grid.
QString Fixed2(double v) { return QString::fromStdString(FloatToStrF(v, TFloatFormat::Fixed, 18, 2)); }

// "%.3e" as the platform writes it: 4 significant digits, exponent with a
// sign and three digits (1.250E-003).
QString Exponent3(double v) { return QString::fromStdString(FloatToStrF(v, TFloatFormat::Exponent, 4, 3)); }

// A standard's concentration in the grid: 2 significant digits, an exponent
// of at least two digits (1.0E-03).
QString GridConcentration(double v) { return QString::fromStdString(FloatToStrF(v, TFloatFormat::Exponent, 2, 2)); }

}  // namespace

TBeerLambertPage::TBeerLambertPage(TIHM& window) : QObject(&window), W(window)
{
    // W.Execute runs these by name, as btnLambdaClick does, so each name must match the string
    // used there.
    W.AddAction("shtCFAShow", [this] { shtCFAShow(); });
    W.AddAction("ChangeEtalonnageState", [this] { ChangeEtalonnageStateExecute(); });
    W.AddAction("StartRealAcquisition", [this] { StartRealAcquisitionExecute(); });
    W.AddAction("RefreshAbsorbance", [this] { RefreshAbsorbanceExecute(); });
    W.AddAction("GetSpectreAbsorbance", [this] { GetSpectreAbsorbanceExecute(); });
    W.AddAction("RefreshManualStringTab", [this] { RefreshManualStringTab(-1); });
    W.AddAction("ClearStringTab", [this] { ClearStringTabExecute(); });
    W.AddAction("RefreshManualEtalGraph", [this] { RefreshManualEtalGraphExecute(); });
    W.AddAction("StoreEtalData", [this] { StoreEtalDataExecute(); });
    W.AddAction("StoreAllPoints", [this] { StoreAllPointsExecute(); });
    W.AddAction("RefreshCalibration", [this] { RefreshCalibrationExecute(); });
    W.AddAction("DelPoint", [this] { DelPointExecute(); });
    W.AddAction("ChangeWorkWave", [this] { ChangeWorkWaveExecute(); });
    W.AddAction("SetConcentrationMode", [this] { SetConcentrationModeExecute(); });
    W.AddAction("LoadCfaFile", [this] { LoadCfaFileExecute(); });
    W.AddAction("SaveCfaFile", [this] { SaveCfaFileExecute(); });

    // These callbacks read FManual when called, so the window sees the table as it is at that
    // moment.
    W.ConcentrationRange = [this](double& cmin, double& cmax) {
        cmin = MinConcentrationTable(FManual);
        cmax = MaxConcentrationTable(FManual);
    };
    W.ConcentrationOf = [this](double a) { return ConcentrationOf(FManual, a); };
    // The exports and the printout read the standards and the concentration now.
    SetBeerLambertSource({[this] { return FManual.ManualRefPoints; },
                          [this] { return ConcentrationOf(FManual, GetCurrentAbsorbance()); }});

    // Header row plus one data row; the columns are number, concentration and absorbance.
    QTableWidget* g = W.stgEtalonnage;
    g->setRowCount(2);
    g->setColumnCount(3);
    FGrid = g;
    // Key presses on the grid pass through eventFilter first, so Delete and Enter are taken before
    // the table sees them.
    g->installEventFilter(this);
    // Enter in a cell editor commits the cell, then stores the points.
    connect(g->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // Enter closes an editor with SubmitModelCache; Tab or Escape close it with other
                // hints and store nothing.
                if (hint == QAbstractItemDelegate::SubmitModelCache)
                    StoreAllPointsExecute();
            });
    connect(W.btnEtalonner, &QPushButton::clicked, this, [this] { ChangeEtalonnageStateExecute(); });
    // Both buttons run one handler, which reads only the state of btnEtalonner.
    connect(W.btnAppliquer, &QPushButton::clicked, this, [this] { ChangeEtalonnageStateExecute(); });
    connect(W.btnAjouter, &QPushButton::clicked, this, [this] { btnAjouterClick(); });
    connect(W.btnLambda, &QPushButton::clicked, this, [this] { btnLambdaClick(); });
    connect(W.rbLinear, &QRadioButton::clicked, this, [this] { rgpInterTypeClick(0); });
    connect(W.rbSpline, &QRadioButton::clicked, this, [this] { rgpInterTypeClick(1); });
    // The page's loop does not outlive the page: it would go on taking
    // frames nobody sees, and showing the page again restarts it anyway.
    connect(W.pnlPageControl, &QTabWidget::currentChanged, this, [this](int index) {
        // Lowering ManualRunning ends StartRealAcquisitionExecute's loop at its next test; the
        // toolbar button is released here too.
        if (W.pnlPageControl->widget(index) != W.shtCFA && W.Run.ManualRunning) {
            W.Run.ManualRunning = false;
            AbandonInstrumentWait();
            SetTbPressed(ToolbarTableOf(TScreenMode::BeerLambert), TToolbarEntry::tbtnRealTime, false);
        }
    });
    W.shpAbsorbance->show();
    ClearStringTabExecute();
}

TBeerLambertPage::~TBeerLambertPage()
{
    // The lambdas given in the constructor capture this, so the exports' source is cleared before
    // the page goes away.
    SetBeerLambertSource({});
}

// ---- page and states -------------------------------------------------------------

void TBeerLambertPage::shtCFAShow()
{
    // The window applied the Beer-Lambert tables before running this.
    RefreshManualStringTab(-1);
    RefreshManualEtalGraphExecute();
    ChangeWorkWaveExecute();
}

// Edit mode (btnEtalonner checked) enables the grid and its tools, dims the concentration and
// shows the absorbance in black. Otherwise the absorbance turns grey. When the loop is idle, the
// displayed curve is copied in first so the read-out matches the chart.
void TBeerLambertPage::ChangeEtalonnageStateExecute()
{
    const bool modify = W.btnEtalonner->isChecked();
    W.stgEtalonnage->setEnabled(modify);
    W.rgpInterType->setEnabled(modify);
    W.btnAjouter->setEnabled(modify);
    W.btnLambda->setEnabled(modify);
    W.lblConcentration->setEnabled(!modify);
    QPalette pal = W.lblAbsorbance->palette();
    pal.setColor(QPalette::WindowText, modify ? QColor(Qt::black) : ToQColor(ApplyGrey));
    W.lblAbsorbance->setPalette(pal);
    if (!W.Run.ManualRunning)
        GetSpectreAbsorbanceExecute();
    RefreshAbsorbanceExecute();
}

// ---- acquisition and read-outs ------------------------------------------------------

void TBeerLambertPage::StartRealAcquisitionExecute()
{
    // Blocking loop on the GUI thread that ends only when ManualRunning drops: from a handler run
    // during processEvents, from MeasurementComplete, from a failed single shot, or when the page
    // is left.
    W.Run.ManualRunning = true;
    ResetAverage();
    while (W.Run.ManualRunning) {
        // Slot 0 is marked valid again on every pass, before its acquisition.
        SlotValid[0] = 1;
        // Each stored mean is converted into AbsWork as it comes (the window
        // relays the engine's news).
        const TAveragedStep step = AcquireAveraged(0, GlobalState.NbMoyAcq, GlobalState.AutoGain);
        if (step.Status == TorvaneOk) {
            RefreshAbsorbanceExecute();
            // A single shot completes only on a step that carries at least GlobalState.NbMoyAcq
            // frames; earlier steps refresh the read-out and the loop goes on.
            if (W.Run.ManualSingleShot && step.FrameCount >= GlobalState.NbMoyAcq)
                MeasurementComplete();
        } else if (step.Status != TorvaneAbandoned) {
            // No frame came: the last absorbance is not shown as a new one.
            // A measurement asked for (single, new point) ends without a
            // value; live keeps trying at a calm pace. The window tells the
            // user about the instrument.
            ShowNoAbsorbance();
            if (W.Run.ManualSingleShot) {
                W.Run.ManualRunning = false;
                FNewPointPending = false;
            } else if (W.Runner) {
                // The predicate becomes true once ManualRunning is lowered, for the pause to test.
                W.Runner->Pause(RetryPauseMs, [this] { return !W.Run.ManualRunning; });
            }
        }
        // (Abandoned: stopped by the user, whose handler lowered the flag.)
        QCoreApplication::processEvents();
        if (W.OnRealTimePass)
            W.OnRealTimePass();
    }
    // A new point whose measurement was stopped before it completed is dropped.
    FNewPointPending = false;
    // The loop ends only with ManualRunning false, so this releases both the page button and the
    // toolbar entry.
    W.tbtnRealTime->setChecked(W.Run.ManualRunning);
    SetTbPressed(ToolbarTableOf(TScreenMode::BeerLambert), TToolbarEntry::tbtnRealTime, W.Run.ManualRunning);
}

// A pending new point takes its absorbance now. If the point was asked for during live display,
// the loop carries on live with a fresh average; otherwise the loop stops.
void TBeerLambertPage::MeasurementComplete()
{
    if (FNewPointPending) {
        FNewPointPending = false;
        CompleteNewPoint();
        if (FNewPointLive && W.Run.ManualRunning) {
            // Live display goes on, from a new averaging run.
            W.Run.ManualSingleShot = false;
            ResetAverage();
            return;
        }
    }
    W.Run.ManualRunning = false;
}

// Mean of five pixels centred on the pixel nearest the working wavelength; the clamp keeps p-2 and
// p+2 inside the array. Example: pixel 0 becomes 2, which averages pixels 0 to 4.
double TBeerLambertPage::GetCurrentAbsorbance() const
{
    const int p = std::clamp(NearestPixel(GlobalState.WorkWavelength), 2, PixelCount - 3);
    const TAData& a = AbsWork.at(0);
    double sum = 0.0;
    for (int i = p - 2; i <= p + 2; ++i)
        sum += a[size_t(i)];
    return sum / 5.0;
}

void TBeerLambertPage::GetSpectreAbsorbanceExecute()
{
    // The curve number is clamped to 1..4; with no data from the chart, AbsWork keeps its values.
    const int c = std::clamp<int32_t>(GlobalState.ActiveCurve, 1, 4);
    const double* y = mg::CurveY(W.uSimple, c);
    if (!y)
        return;
    // The curve must hold at least PixelCount points.
    std::copy_n(y, PixelCount, AbsWork.at(0).begin());
}

void TBeerLambertPage::RefreshAbsorbanceExecute()
{
    const double a = GetCurrentAbsorbance();
    // Readings of 3 or more, and NaN, show as dashes. Example: A = 0.4567 shows "A = 0.46" and
    // sets the gauge to nearbyint(456.7) = 457 milli-absorbance.
    W.lblAbsorbance->setText(a < 3.0 ? "A = " + Fixed2(a) : QString("-----"));
    const double gauge = std::nearbyint(a * 1000.0);
    // Infinite or NaN readings put the gauge at 0; others are clamped to 0..3000.
    W.shpAbsorbance->setValue(std::isfinite(gauge) ? int(std::clamp(gauge, 0.0, 3000.0)) : 0);
    // The concentration is shown only while btnAppliquer is checked.
    if (W.btnAppliquer->isChecked())
        W.lblConcentration->setText(a < 3.0 ? "C = " + Exponent3(ConcentrationOf(FManual, a)) + " mol/L"
                                            : QString("--------"));
}

void TBeerLambertPage::ShowNoAbsorbance()
{
    // So that an old value is not read as new when no frame came.
    W.lblAbsorbance->setText("-----");
    W.shpAbsorbance->setValue(0);
    if (W.btnAppliquer->isChecked())
        W.lblConcentration->setText("--------");
}

// ---- grid of standards --------------------------------------------------------------

QString TBeerLambertPage::Cell(int row, int col) const
{
    // A cell that never got an item reads as empty, like a blank cell.
    const QTableWidgetItem* it = W.stgEtalonnage->item(row, col);
    return it ? it->text() : QString();
}

void TBeerLambertPage::SetCell(int row, int col, const QString& text)
{
    QTableWidget* g = W.stgEtalonnage;
    QTableWidgetItem* it = g->item(row, col);
    // A QTableWidget cell has no item until one is set; setItem gives the new item to the grid.
    if (!it) {
        it = new QTableWidgetItem;
        g->setItem(row, col, it);
    }
    it->setText(text);
    // The header row and the numbers are not typed into.
    const bool fixed = row == 0 || col == 0;
    it->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
}

// One row per stored standard plus the header, at least one data row, every data cell blanked;
// FManual is untouched. Signals are blocked so the rewrites are not taken as user edits.
void TBeerLambertPage::ClearStringTabExecute()
{
    QTableWidget* g = W.stgEtalonnage;
    const QSignalBlocker block(g);
    const int n = int(FManual.ManualRefPoints.size());
    g->setRowCount(n == 0 ? 2 : n + 1);
    SetCell(0, 0, QString::fromUtf8("n°"));
    SetCell(0, 1, "C (mol/L)");
    SetCell(0, 2, "A");
    for (int r = 1; r < g->rowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            SetCell(r, c, QString());
}

// Redraws the grid from FManual. An insertLine above 0 adds one row and leaves row insertLine
// blank, numbered and current, with later standards one row down. Example: with 3 standards and
// insertLine 4, rows 1 to 3 hold them and row 4 is blank; -1 draws only the standards.
void TBeerLambertPage::RefreshManualStringTab(int insertLine)
{
    ClearStringTabExecute();
    QTableWidget* g = W.stgEtalonnage;
    const QSignalBlocker block(g);
    if (insertLine > 0)
        g->setRowCount(g->rowCount() + 1);
    // Row 1 is numbered even with no standards, marking where the first one goes.
    SetCell(1, 0, "1");
    int r = 1;
    for (const TManualRefPoint& p : FManual.ManualRefPoints) {
        SetCell(r, 0, QString::asprintf("%d", r));
        SetCell(r, 2, Fixed2(p.Absorbance));
        SetCell(r, 1, GridConcentration(p.Concentration));
        ++r;
        if (r == insertLine && r < g->rowCount()) {
            SetCell(r, 0, QString::asprintf("%d", r));
            SetCell(r, 1, QString());
            SetCell(r, 2, QString());
            // Keeps the current column if there is one, else column 1 (concentration).
            g->setCurrentCell(r, g->currentColumn() < 0 ? 1 : g->currentColumn());
            ++r;
        }
    }
    // Spline only for ManualInterSpline; any other stored value shows as linear.
    W.rbSpline->setChecked(FManual.ManualInterType == ManualInterSpline);
    W.rbLinear->setChecked(FManual.ManualInterType != ManualInterSpline);
}

// All three cells, the number included, must be filled; a row with any blank cell is skipped when
// storing, which is how DelPointExecute drops a row.
bool TBeerLambertPage::ValidLine(int row) const
{
    for (int c = 0; c < 3; ++c)
        if (Cell(row, c).isEmpty())
            return false;
    return true;
}

bool TBeerLambertPage::StoreEtalDataExecute()
{
    // Every cell is checked before anything is stored, so a bad cell loses
    // neither the stored points nor the other rows.
    std::vector<TManualRefPoint> points;
    QTableWidget* g = W.stgEtalonnage;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (!ValidLine(r))
            continue;
        TManualRefPoint p;
        const QString c = Cell(r, 1), a = Cell(r, 2);
        const bool cOk = ParseStandardCell(c.toStdString(), p.Concentration);
        const bool aOk = ParseStandardCell(a.toStdString(), p.Absorbance);
        // The first bad cell found, with concentration checked before absorbance, is reported and
        // made current; FManual keeps its previous points.
        if (!cOk || !aOk) {
            const QString what = !cOk ? QString("concentration \"%1\"").arg(c) : QString("absorbance \"%1\"").arg(a);
            ShowMessage(&W,
                        QString("Row %1: the %2 is not a number. Write it with a point, as in 1.0E-03 or 0.25. "
                                "No point was stored.")
                            .arg(Cell(r, 0).isEmpty() ? QString::number(r) : Cell(r, 0), what),
                        "Information", TMsgIcon::Warning, mbOk);
            g->setCurrentCell(r, !cOk ? 1 : 2);
            return false;
        }
        points.push_back(p);
    }
    // Replaced as a whole: skipped rows vanish from FManual, and with no valid row the list
    // becomes empty.
    FManual.ManualRefPoints = std::move(points);
    return true;
}

bool TBeerLambertPage::StoreAllPointsExecute()
{
    // A bad cell stops the store before the table is recomputed, so the points and the table stay
    // as they were.
    if (!StoreEtalDataExecute())
        return false;
    RefreshCalibrationExecute();
    return true;
}

void TBeerLambertPage::RefreshCalibrationExecute()
{
    // Recomputes from the stored points only; the grid is not read.
    W.rbSpline->setChecked(FManual.ManualInterType == ManualInterSpline);
    W.rbLinear->setChecked(FManual.ManualInterType != ManualInterSpline);
    ComputeTable();
    RefreshManualEtalGraphExecute();
}

void TBeerLambertPage::rgpInterTypeClick(int index)
{
    // 0 for rbLinear and 1 for rbSpline, stored directly as the interpolation type.
    FManual.ManualInterType = index;
    ComputeTable();
    RefreshManualEtalGraphExecute();
}

void TBeerLambertPage::ComputeTable() { TellFit(ComputeConcentrationTable(FManual)); }

void TBeerLambertPage::TellFit(TCalibrationFit fit)
{
    // Each reason for a table of zeros is told once, until the standards change it.
    if (fit != FToldFit) {
        if (fit == TCalibrationFit::SplineNeedsThree)
            ShowMessage(&W,
                        "A spline needs at least 3 standards: with fewer, every concentration reads 0. "
                        "Add standards or choose \"Linear\".",
                        "Information", TMsgIcon::Information, mbOk);
        else if (fit == TCalibrationFit::EqualAbsorbances)
            ShowMessage(&W,
                        "Two standards have the same absorbance: no calibration can be computed and every "
                        "concentration reads 0. Delete one of them or measure it again.",
                        "Information", TMsgIcon::Information, mbOk);
    }
    // Remembered even when Ok, so a problem that comes back after being resolved is told again.
    FToldFit = fit;
}

void TBeerLambertPage::DelPointExecute()
{
    QTableWidget* g = W.stgEtalonnage;
    // Deleting blanks the row's concentration and stores, so ValidLine skips that row; the header
    // row or no current row does nothing.
    const int row = g->currentRow();
    if (row < 1)
        return;
    const QString kept = Cell(row, 1);
    SetCell(row, 1, QString());
    if (!StoreAllPointsExecute()) {
        // Another row holds a bad cell: nothing is deleted.
        SetCell(row, 1, kept);
        return;
    }
    // Redraws so the remaining standards are renumbered without a gap.
    RefreshManualStringTab(-1);
}

void TBeerLambertPage::stgEtalonnageKeyDown(int key)
{
    QTableWidget* g = W.stgEtalonnage;
    // A cell editor inside the grid holds the focus while a cell is edited.
    const QWidget* f = QApplication::focusWidget();
    // True when focus is on a widget inside the grid other than the grid itself, i.e. an open cell
    // editor; Delete then leaves the row alone.
    const bool editing = f && f != g && g->isAncestorOf(f);
    // A grid with only the header row has nothing to delete.
    if (key == KeyDelete && !editing && g->rowCount() > 1)
        DelPointExecute();
    else if (key == KeyEnter)
        StoreAllPointsExecute();
}

bool TBeerLambertPage::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && watched == FGrid) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Delete) {
            stgEtalonnageKeyDown(KeyDelete);
            // Returning true consumes the key, so the grid does not handle it as well.
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            stgEtalonnageKeyDown(KeyEnter);
            return true;
        }
    }
    return QObject::eventFilter(watched, e);
}

// ---- new point ----------------------------------------------------------------------

void TBeerLambertPage::btnAjouterClick()
{
    const bool live = W.tbtnRealTime->isChecked();
    // The absorbance is read once the requested measurement is complete: at
    // the end of the loop's current averaging run when it runs, else after
    // the one measurement the loop makes for it.
    if (!W.Run.ManualRunning && !W.InstrumentReady())
        return;
    FNewPointPending = true;
    // Live display resumes after the point only if the live button is on and the loop is already
    // running.
    FNewPointLive = live && W.Run.ManualRunning;
    // Makes the running loop, or the one started next, finish its current average in
    // MeasurementComplete.
    W.Run.ManualSingleShot = true;
    // Starting here blocks in the loop until it stops; a loop already running picks up these
    // flags.
    if (!W.Run.ManualRunning)
        StartRealAcquisitionExecute();
}

void TBeerLambertPage::CompleteNewPoint()
{
    // The absorbance is read before the grid is touched.
    const double a = GetCurrentAbsorbance();
    // Standards typed but not yet entered are kept rather than redrawn away;
    // a bad cell stops the new point with its message.
    if (!StoreAllPointsExecute())
        return;
    RefreshManualStringTab(-1);
    QTableWidget* g = W.stgEtalonnage;
    if (g->currentRow() < 1)
        g->setCurrentCell(1, 1);
    // A filled current row gets a blank row appended for the new point; an empty current row is
    // used as it is.
    if (ValidLine(g->currentRow()))
        RefreshManualStringTab(g->rowCount());
    g->setFocus();
    const int row = g->currentRow() < 1 ? 1 : g->currentRow();
    // Only the absorbance is filled; the row becomes a standard once its concentration is typed
    // and stored.
    SetCell(row, 2, Fixed2(a));
    g->setCurrentCell(row, 1);
}

// ---- calibration graph ----------------------------------------------------------------

void TBeerLambertPage::RefreshManualEtalGraphExecute()
{
    TChart2D* g = W.uCFAGraph;
    // By default x spans the concentration table with 5% margins, floored at 0, and y keeps the
    // chart's range.
    const double tmin = MinConcentrationTable(FManual), tmax = MaxConcentrationTable(FManual);
    const double m = (tmax - tmin) * 0.05;
    double xOffset = tmin - m;
    if (xOffset < 0.0)
        xOffset = 0.0;
    double width = tmax + m - xOffset;
    double yOffset = g->Signal().OffsetY(), height = g->Signal().Height();
    // With two or more standards, both axes run from 90% of the smallest to 110% of the largest.
    // Example: 1e-5 and 5e-5 give an x offset of 9e-6 and a width of 4.6e-5.
    if (FManual.ManualRefPoints.size() > 1) {
        const double cmin = MinPointConcentration(FManual), cmax = MaxPointConcentration(FManual);
        const double amin = MinPointAbsorbance(FManual), amax = MaxPointAbsorbance(FManual);
        xOffset = 0.9 * cmin;
        width = 1.1 * cmax - 0.9 * cmin;
        yOffset = 0.9 * amin;
        height = 1.1 * amax - 0.9 * amin;
    }
    // No standard, or standards that do not spread: a range that can be drawn.
    if (!(width > 0.0) || !std::isfinite(width)) {
        // A zero or invalid width becomes a fifth of the offset, or 1e-3 when the offset is 0 too.
        width = std::abs(xOffset) > 0.0 ? 0.2 * std::abs(xOffset) : 1.0e-3;
        if (!std::isfinite(xOffset))
            xOffset = 0.0;
    }
    if (!(height > 0.0) || !std::isfinite(height) || !std::isfinite(yOffset)) {
        // An unusable y range falls back to absorbances 0 to 3.
        yOffset = 0.0;
        height = 3.0;
    }
    mg::SetXRange(g, xOffset, width);
    mg::SetYRange(g, yOffset, height);

    // Curve 0 plots the table: x is each table concentration as float and y is
    // i*ConcentrationTableStep, so the table is indexed by absorbance step.
    std::array<float, ConcentrationTableSize> x;
    std::copy(FManual.ConcentrationTable.begin(), FManual.ConcentrationTable.end(), x.begin());
    mg::SetCurveX(g, 0, x.data(), ConcentrationTableSize);
    if (double* y = mg::CurveY(g, 0))
        for (int i = 0; i < std::min(ConcentrationTableSize, g->Signal().NbPts()); ++i)
            y[i] = i * ConcentrationTableStep;
    g->ClearMarker();
    // Each standard is redrawn as a marker at (concentration, absorbance).
    for (const TManualRefPoint& p : FManual.ManualRefPoints)
        g->AddMarker(p.Concentration, p.Absorbance);
    mg::Paint(g);
}

// ---- working wavelength -----------------------------------------------------------------

void TBeerLambertPage::btnLambdaClick()
{
    // After the warning, the standards are cleared only if frmNewLambda is accepted; cancelling
    // either step changes nothing.
    if (ShowMessage(&W, "If you change working wavelength, data will be lost.", "Information", TMsgIcon::Information,
                    mbOk | mbCancel) != mbOk)
        return;
    if (!frmNewLambda || frmNewLambda->exec() != QDialog::Accepted)
        return;
    // The dialog stored the new wavelength (a wavelength of the calibration).
    FManual.ManualRefPoints.clear();
    RefreshManualStringTab(-1);
    // The follow-up steps run through W.Execute by action name.
    W.Execute("RefreshCalibration");
    W.Execute("ChangeWorkWave");
    W.Execute("GetSpectreAbsorbance");
    W.Execute("RefreshAbsorbance");
}

void TBeerLambertPage::ChangeWorkWaveExecute()
{
    const double nm = GlobalState.WorkWavelength;
    // One decimal place, as in "Wavelength = 532.0 nm".
    W.lblLambda->setText(QString::fromStdString(FloatToStrF(nm, TFloatFormat::Fixed, 18, 1)).prepend("Wavelength = ") +
                         " " + "nm");
    // Above 720 nm reads I.R., 410 to 720 VISIBLE, below 410 U.V.; example: 720.0 reads VISIBLE,
    // 720.1 I.R.
    W.lblGamme->setText(nm > 720.0 ? "I.R." : nm >= 410.0 ? "VISIBLE" : "U.V.");
    // That wavelength's colour tints both the swatch and the gauge.
    const QColor c = ToQColor(W.uSimple->GetLambdaColor(nm));
    QPalette pal = W.shpLambda->palette();
    pal.setColor(QPalette::Window, c);
    W.shpLambda->setPalette(pal);
    W.shpAbsorbance->setStyleSheet(QString("QProgressBar::chunk { background-color: %1; }").arg(c.name()));
}

// ---- files ------------------------------------------------------------------------------

void TBeerLambertPage::SaveCfaFileExecute()
{
    // W.DialogDir is passed as the file name; only a failure is reported.
    const TFileResult r = SaveCalibrationCfa(W.DialogDir.toStdString(), FManual);
    if (r.IsFailed())
        ShowMessage(nullptr, QString::fromStdString(r.Message), "VESK HR", TMsgIcon::Error, mbOk);
}

void TBeerLambertPage::LoadCfaFileExecute()
{
    TCalibrationFit fit = TCalibrationFit::Ok;
    const TFileResult r = LoadCalibrationCfa(W.DialogDir.toStdString(), FManual, &fit);
    // Fit problems are told only after a load that was done; a failure shows its message and any
    // other result is silent.
    if (r.IsFailed())
        ShowMessage(nullptr, QString::fromStdString(r.Message), "VESK HR", TMsgIcon::Error, mbOk);
    else if (r.IsDone())
        TellFit(fit);
}

void TBeerLambertPage::SetConcentrationModeExecute()
{
    TCalibrationFit fit = TCalibrationFit::Ok;
    const std::string name = W.DialogDir.toStdString();
    TFileResult r = LoadCalibrationCfa(name, FManual, &fit);
    // Unlike LoadCfaFileExecute, a missing file counts as an error here.
    if (r.IsMissing())
        r = TFileResult::Error("The file \"" + name + "\" does not exist.");
    if (!r.IsDone()) {
        // The time section stays as it is.
        ShowMessage(nullptr, QString::fromStdString(r.Message), "VESK HR", TMsgIcon::Error, mbOk);
        return;
    }
    TellFit(fit);
    // Set only after a load that was done, so a failed load leaves the mode as it was.
    W.Run.ConcentrationMode = true;
    // The kinetics cursor moves to the working wavelength before the time section is rebuilt.
    mg::SetXCursor(W.uCinetique, GlobalState.WorkWavelength);
    mg::Paint(W.uCinetique);
    W.Execute("SetTimeSection");
    W.Execute("ChangeAbsorbance");
}
