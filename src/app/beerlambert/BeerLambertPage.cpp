/*
 * Implements the Beer-Lambert page: it places its widgets at fixed positions, keeps the standards
 * in FManual, shows them in the grid stgEtalonnage, and draws the calibration from FManual's
 * concentration table. Edits go from the grid through StoreEtalData into FManual, then through
 * ComputeTable to RefreshManualEtalGraph. The absorbance comes either from the main spectrum's
 * active curve or from the page's own acquisition loop, which fills AbsWork through FrameStored
 * while ManualRunning is set. The loop processes events on each pass, so the click handlers change
 * its flags from inside it. A new point is a pending request that the loop completes once its
 * averaging run is done.
 */
#include "app/beerlambert/BeerLambertPage.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "language/CoreTexts.h"
#include "app/graphs/MainGraphs.h"
#include "app/beerlambert/FNewLambda.h"
#include "gui/MessageBox.h"
#include "app/engine/AcquisitionEvents.h"
#include "app/engine/InstrumentRunner.h"
#include "app/engine/Session.h"
#include "chart2d/Chart2D.h"
#include "files/CfaFile.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "processing/Calibration.h"
#include "processing/DisplaySteps.h"
#include "processing/FloatFormat.h"
#include "processing/SignalProcessing.h"

namespace {

// Internal codes that eventFilter passes to stgEtalonnageKeyDown for Qt's Delete and Return/Enter
// keys.
constexpr int KeyDelete = 46;
constexpr int KeyEnter = 13;
// Colour of the absorbance read-out in Apply mode, turned into a QColor by ToQColor.
constexpr uint32_t ApplyGrey = 8421504;  // 0x808080
constexpr int RetryPauseMs = 250;        // between tries while the instrument does not answer

// Fixed notation with 2 decimals, used for absorbances in the read-out and in the grid.
QString Fixed2(double v) { return QString::fromStdString(FloatToStrF(v, TFloatFormat::Fixed, 18, 2)); }

// "%.3e" as the platform writes it: 4 significant digits, exponent with a
// sign and three digits (1.250E-003).
QString Exponent3(double v) { return QString::fromStdString(FloatToStrF(v, TFloatFormat::Exponent, 4, 3)); }

// A standard's concentration in the grid: 2 significant digits, an exponent
// of at least two digits (1.0E-03).
QString GridConcentration(double v) { return QString::fromStdString(FloatToStrF(v, TFloatFormat::Exponent, 2, 2)); }

// Creates a label owned by parent, with an object name and a fixed geometry; Build makes each
// label of the page with it.
QLabel* Label(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

}  // namespace

// Build runs first, because the graph setup, the grid wiring and the connections below all use the
// widgets it creates.
TBeerLambertPage::TBeerLambertPage(TSession& session, QWidget* parent) : QWidget(parent), S(session)
{
    setObjectName("shtCFA");
    Build();
    mg::SetHUnit(uCFAGraph, "Concentration", "mol/L");
    mg::SetVUnit(uCFAGraph, "Absorbance (A)");
    // As many graph points as the concentration table has entries, which RefreshManualEtalGraph
    // fills.
    mg::SetNbPts(uCFAGraph, ConcentrationTableSize);
    frmNewLambda = new TfrmNewLambda(this);

    QTableWidget* g = stgEtalonnage;
    g->setRowCount(2);
    g->setColumnCount(3);
    FGrid = g;
    // Delete and Enter on the grid are taken by eventFilter; FGrid keeps the pointer that
    // eventFilter compares against.
    g->installEventFilter(this);
    // Enter in a cell editor commits the cell, then stores the points.
    connect(g->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                if (hint == QAbstractItemDelegate::SubmitModelCache)
                    StoreAllPoints();
            });
    // Both buttons lead to the same handler: they are checkable and auto-exclusive, so
    // btnEtalonner's checked state alone tells the mode.
    connect(btnEtalonner, &QPushButton::clicked, this, [this] { ChangeEtalonnageState(); });
    connect(btnAppliquer, &QPushButton::clicked, this, [this] { ChangeEtalonnageState(); });
    connect(btnAjouter, &QPushButton::clicked, this, [this] { btnAjouterClick(); });
    connect(btnLambda, &QPushButton::clicked, this, [this] { btnLambdaClick(); });
    connect(rbLinear, &QRadioButton::clicked, this, [this] { rgpInterTypeClick(0); });
    connect(rbSpline, &QRadioButton::clicked, this, [this] { rgpInterTypeClick(1); });
    // The page's loop converts each mean the engine stores into the absorbance
    // it reads (the loop may run inside the real-time loop of the Spectrum page).
    connect(S.Events, &TAcquisitionEvents::FrameStored, this, [this](int) {
        // Frames stored while the page's loop is not running leave AbsWork untouched.
        if (S.Run.ManualRunning)
            ShowCurves(std::span<TAData>(AbsWork));
    });
    // The gauge hidden in Build is shown now, and the grid gets its header row before any standard
    // exists.
    shpAbsorbance->show();
    ClearStringTab();
}

TBeerLambertPage::~TBeerLambertPage() = default;

void TBeerLambertPage::Build()
{
    stgEtalonnage = new QTableWidget(2, 3, this);
    stgEtalonnage->setObjectName("stgEtalonnage");
    stgEtalonnage->setGeometry(8, 8, 250, 220);
    stgEtalonnage->verticalHeader()->hide();
    stgEtalonnage->horizontalHeader()->hide();
    stgEtalonnage->setColumnWidth(0, 30);
    stgEtalonnage->setColumnWidth(1, 110);
    stgEtalonnage->setColumnWidth(2, 80);

    btnEtalonner = new QPushButton(tr("&Modify"), this);
    btnEtalonner->setObjectName("btnEtalonner");
    btnEtalonner->setGeometry(8, 234, 80, 26);
    btnAppliquer = new QPushButton(tr("&Apply"), this);
    btnAppliquer->setObjectName("btnAppliquer");
    btnAppliquer->setGeometry(92, 234, 80, 26);
    for (QPushButton* b : {btnEtalonner, btnAppliquer}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
    }
    // The page starts in Modify mode, with the grid editable.
    btnEtalonner->setChecked(true);
    btnAjouter = new QPushButton(tr("&New point"), this);
    btnAjouter->setObjectName("btnAjouter");
    btnAjouter->setGeometry(176, 234, 82, 26);

    uCFAGraph = mg::New2D(mg::T2D::CFAGraph, this);
    mg::W(uCFAGraph)->setObjectName("uCFAGraph");
    mg::W(uCFAGraph)->setGeometry(270, 8, 505, 281);

    lblAbsorbance = Label(this, "lblAbsorbance", "A = 0.00", QRect(270, 296, 200, 28));
    lblConcentration = Label(this, "lblConcentration", "", QRect(400, 330, 300, 28));
    lblLaw = Label(this, "lblLaw", tr("Beer Lambert law: A = e C L"), QRect(400, 296, 300, 28));
    QFont big = lblAbsorbance->font();
    big.setPixelSize(20);
    big.setBold(true);
    lblAbsorbance->setFont(big);
    lblConcentration->setFont(big);
    shpAbsorbance = new QProgressBar(this);
    shpAbsorbance->setObjectName("shpAbsorbance");
    shpAbsorbance->setOrientation(Qt::Vertical);
    // RefreshAbsorbance sets the gauge to A × 1000, so the bar is full at A = 3.0, the same value
    // at which the read-out switches to "-----".
    shpAbsorbance->setRange(0, 3000);
    shpAbsorbance->setValue(0);
    shpAbsorbance->setTextVisible(false);
    shpAbsorbance->setGeometry(262, 270, 6, 150);
    shpAbsorbance->hide();

    WaveLengthBorder = new QFrame(this);
    WaveLengthBorder->setObjectName("WaveLengthBorder");
    WaveLengthBorder->setFrameShape(QFrame::StyledPanel);
    WaveLengthBorder->setGeometry(8, 423, 400, 64);
    // Lowered so that the frame is drawn behind the wavelength labels and button placed over it.
    WaveLengthBorder->lower();
    lblLambda = Label(this, "lblLambda", "", QRect(16, 431, 230, 20));
    lblGamme = Label(this, "lblGamme", "", QRect(16, 457, 140, 20));
    shpLambda = new QFrame(this);
    shpLambda->setObjectName("shpLambda");
    shpLambda->setGeometry(160, 457, 90, 20);
    shpLambda->setAutoFillBackground(true);
    btnLambda = new QPushButton(tr("&Change WaveLength"), this);
    btnLambda->setObjectName("btnLambda");
    btnLambda->setGeometry(264, 423, 136, 26);

    rgpInterType = new QGroupBox(tr("Interpolation"), this);
    rgpInterType->setObjectName("rgpInterType");
    rgpInterType->setGeometry(529, 423, 120, 64);
    rbLinear = new QRadioButton(tr("Linear"), rgpInterType);
    rbLinear->setGeometry(8, 18, 100, 20);
    rbSpline = new QRadioButton(tr("Spline"), rgpInterType);
    rbSpline->setGeometry(8, 38, 100, 20);
    rbLinear->setChecked(true);
}

// The bottom controls sit 74 px above the sheet's bottom, and the graph takes W − 295 by H − 319.
// For example, an 800 × 600 window gives the 505 × 281 graph that Build starts with.
void TBeerLambertPage::LayoutFor(int W, int H, QSize sheet)
{
    auto move = [](QWidget* w, int left, int top) { w->move(left, top); };
    move(rgpInterType, sheet.width() - 260, sheet.height() - 74);
    move(WaveLengthBorder, WaveLengthBorder->x(), sheet.height() - 74);
    // Read after WaveLengthBorder has moved, so the labels and the button follow its new position.
    const int border = WaveLengthBorder->y();
    move(lblLambda, lblLambda->x(), border + 8);
    move(lblGamme, lblGamme->x(), border + 34);
    move(shpLambda, shpLambda->x(), border + 34);
    move(btnLambda, btnLambda->x(), border);
    move(lblConcentration, W - 400, lblConcentration->y());
    move(lblLaw, W - 400, lblLaw->y());
    QWidget* cfa = mg::W(uCFAGraph);
    cfa->setGeometry(cfa->x(), cfa->y(), W - 295, H - 319);
    // Read-outs under the graph.
    move(lblAbsorbance, lblAbsorbance->x(), cfa->y() + cfa->height() + 8);
    move(lblLaw, lblLaw->x(), cfa->y() + cfa->height() + 8);
    move(lblConcentration, lblConcentration->x(), cfa->y() + cfa->height() + 40);
    mg::Paint(uCFAGraph);
}

// ---- page and states -------------------------------------------------------------

void TBeerLambertPage::Shown()
{
    // The window applied the Beer-Lambert tables before telling.
    RefreshManualStringTab(-1);
    RefreshManualEtalGraph();
    ChangeWorkWave();
}

void TBeerLambertPage::ChangeEtalonnageState()
{
    // In Modify mode, the controls that edit the calibration are enabled and the concentration
    // read-out is dimmed; in Apply mode it is the other way round.
    const bool modify = btnEtalonner->isChecked();
    stgEtalonnage->setEnabled(modify);
    rgpInterType->setEnabled(modify);
    btnAjouter->setEnabled(modify);
    btnLambda->setEnabled(modify);
    lblConcentration->setEnabled(!modify);
    QPalette pal = lblAbsorbance->palette();
    pal.setColor(QPalette::WindowText, modify ? QColor(Qt::black) : ToQColor(ApplyGrey));
    lblAbsorbance->setPalette(pal);
    // While the loop runs, AbsWork is fed by the loop; otherwise the absorbance is taken from the
    // main spectrum.
    if (!S.Run.ManualRunning)
        GetSpectreAbsorbance();
    RefreshAbsorbance();
}

void TBeerLambertPage::Left()
{
    // The page's loop does not outlive the page: it would go on taking
    // frames nobody sees, and showing the page again restarts it anyway.
    if (!S.Run.ManualRunning)
        return;
    S.Run.ManualRunning = false;
    AbandonInstrumentWait();
}

void TBeerLambertPage::RealTimeClicked(bool pressed)
{
    // FLive lets btnAjouterClick know whether a new point should return to live display.
    FLive = pressed;
    if (pressed) {
        S.Run.ManualSingleShot = false;
        StartRealAcquisition();
    } else {
        // Lowering the flag ends the loop after its current pass; the read-out then shows the main
        // spectrum's absorbance.
        S.Run.ManualRunning = false;
        GetSpectreAbsorbance();
        RefreshAbsorbance();
    }
}

void TBeerLambertPage::AcquisitionClicked()
{
    // If the loop already runs live, this flag turns it into a single measurement that ends once
    // the current averaging run has NbMoyAcq frames.
    S.Run.ManualSingleShot = true;
    if (!S.Run.ManualRunning)
        StartRealAcquisition();
}

// ---- acquisition and read-outs ------------------------------------------------------

void TBeerLambertPage::StartRealAcquisition()
{
    // Blocks until the flag is lowered. Because it processes events on each pass, its callers
    // start it only when ManualRunning is false, so that loops never nest.
    S.Run.ManualRunning = true;
    ResetAverage();
    while (S.Run.ManualRunning) {
        SlotValid[0] = 1;
        // Each stored mean is converted into AbsWork as it comes (the window
        // relays the engine's news).
        const TAveragedStep step = AcquireAveraged(0, GlobalState.NbMoyAcq, GlobalState.AutoGain);
        if (step.Status == TorvaneOk) {
            RefreshAbsorbance();
            // A single measurement ends only when the averaging run holds NbMoyAcq frames; earlier
            // passes just refresh the read-out.
            if (S.Run.ManualSingleShot && step.FrameCount >= GlobalState.NbMoyAcq)
                MeasurementComplete();
        } else if (step.Status != TorvaneAbandoned) {
            // No frame came: the last absorbance is not shown as a new one.
            // A measurement asked for (single, new point) ends without a
            // value; live keeps trying at a calm pace. The window tells the
            // user about the instrument.
            ShowNoAbsorbance();
            if (S.Run.ManualSingleShot) {
                S.Run.ManualRunning = false;
                FNewPointPending = false;
            } else {
                // The pause ends early once the loop's flag is lowered.
                S.Runner->Pause(RetryPauseMs, [this] { return !S.Run.ManualRunning; });
            }
        }
        // (Abandoned: stopped by the user, whose handler lowered the flag.)
        QCoreApplication::processEvents();
        S.LoopPass();
    }
    // A new point whose measurement was stopped before it completed is dropped.
    FNewPointPending = false;
    // The loop only exits with ManualRunning false, so this always clears FLive.
    FLive = S.Run.ManualRunning;
    emit LoopEnded();
}

void TBeerLambertPage::MeasurementComplete()
{
    // With no new point pending, or once a single-shot point is done, the loop stops.
    if (FNewPointPending) {
        FNewPointPending = false;
        CompleteNewPoint();
        // The new point came from live display that is still running: the loop goes back to
        // continuous mode with a fresh average instead of stopping.
        if (FNewPointLive && S.Run.ManualRunning) {
            // Live display goes on, from a new averaging run.
            S.Run.ManualSingleShot = false;
            ResetAverage();
            return;
        }
    }
    S.Run.ManualRunning = false;
}

double TBeerLambertPage::CurrentAbsorbance() const
{
    // The centre pixel is clamped so that the five pixels p−2..p+2 stay inside AbsWork. For
    // example, a nearest pixel of 0 gives p = 2 and averages pixels 0 to 4.
    const int p = std::clamp(NearestPixel(GlobalState.WorkWavelength), 2, PixelCount - 3);
    const TAData& a = AbsWork.at(0);
    double sum = 0.0;
    for (int i = p - 2; i <= p + 2; ++i)
        sum += a[size_t(i)];
    return sum / 5.0;
}

double TBeerLambertPage::ConcentrationNow() const { return ConcentrationOf(FManual, CurrentAbsorbance()); }

void TBeerLambertPage::GetSpectreAbsorbance()
{
    // Curve numbers outside 1..4 are clamped: 0 reads curve 1, and 7 reads curve 4.
    const int c = std::clamp<int32_t>(GlobalState.ActiveCurve, 1, 4);
    const double* y = MainCurve ? MainCurve(c) : nullptr;
    // Without a supplier or a curve, AbsWork keeps its previous values.
    if (!y)
        return;
    std::copy_n(y, PixelCount, AbsWork.at(0).begin());
}

void TBeerLambertPage::RefreshAbsorbance()
{
    const double a = CurrentAbsorbance();
    const QString trusted = TrustedNote ? TrustedNote(a, GlobalState.WorkWavelength) : QString();
    // NaN fails the test a < 3.0, so it shows "-----" like an absorbance that is too high.
    lblAbsorbance->setText(a < 3.0 ? "A = " + Fixed2(a) + trusted : QString("-----"));
    // For example, A = 0.8764 gives 876. Negative values give 0, values of 3.0 and above give
    // 3000, and NaN or infinity gives 0.
    const double gauge = std::nearbyint(a * 1000.0);
    shpAbsorbance->setValue(std::isfinite(gauge) ? int(std::clamp(gauge, 0.0, 3000.0)) : 0);
    // The concentration is written only in Apply mode, from the same absorbance as the read-out.
    if (btnAppliquer->isChecked())
        lblConcentration->setText(a < 3.0 ? "C = " + Exponent3(ConcentrationOf(FManual, a)) + " mol/L"
                                            : QString("--------"));
}

void TBeerLambertPage::ShowNoAbsorbance()
{
    // The same placeholders as an out-of-range reading, shown when no frame came.
    lblAbsorbance->setText("-----");
    shpAbsorbance->setValue(0);
    if (btnAppliquer->isChecked())
        lblConcentration->setText("--------");
}

// ---- grid of standards --------------------------------------------------------------

QString TBeerLambertPage::Cell(int row, int col) const
{
    // A cell that has no item reads as empty, so ValidLine treats untouched cells as missing.
    const QTableWidgetItem* it = stgEtalonnage->item(row, col);
    return it ? it->text() : QString();
}

void TBeerLambertPage::SetCell(int row, int col, const QString& text)
{
    QTableWidget* g = stgEtalonnage;
    QTableWidgetItem* it = g->item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        g->setItem(row, col, it);
    }
    it->setText(text);
    // The header row and the numbers are not typed into.
    const bool fixed = row == 0 || col == 0;
    // Fixed cells can be neither selected nor edited.
    it->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
}

void TBeerLambertPage::ClearStringTab()
{
    QTableWidget* g = stgEtalonnage;
    // Blocked so that rebuilding the cells sends no change signals.
    const QSignalBlocker block(g);
    const int n = int(FManual.ManualRefPoints.size());
    // One row per standard plus the header; with no standard, one empty row to type into. For
    // example, 3 standards give 4 rows.
    g->setRowCount(n == 0 ? 2 : n + 1);
    SetCell(0, 0, QString::fromUtf8("n°"));
    SetCell(0, 1, "C (mol/L)");
    SetCell(0, 2, "A");
    for (int r = 1; r < g->rowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            SetCell(r, c, QString());
}

// With insertLine > 0, one row is added and row insertLine is left empty, with later standards
// moved down. For example, 3 standards and insertLine 2 give: std1, empty, std2, std3.
void TBeerLambertPage::RefreshManualStringTab(int insertLine)
{
    ClearStringTab();
    QTableWidget* g = stgEtalonnage;
    const QSignalBlocker block(g);
    if (insertLine > 0)
        g->setRowCount(g->rowCount() + 1);
    // Row 1 is numbered even when there is no standard, so the empty row shows "1".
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
            // The current column is kept; without one, the cursor goes to the concentration
            // column.
            g->setCurrentCell(r, g->currentColumn() < 0 ? 1 : g->currentColumn());
            ++r;
        }
    }
    // The radio buttons follow the interpolation stored in FManual, which a loaded file may have
    // changed.
    rbSpline->setChecked(FManual.ManualInterType == ManualInterSpline);
    rbLinear->setChecked(FManual.ManualInterType != ManualInterSpline);
}

// A row counts only when its number, concentration and absorbance cells are all non-empty;
// StoreEtalData skips any other row.
bool TBeerLambertPage::ValidLine(int row) const
{
    for (int c = 0; c < 3; ++c)
        if (Cell(row, c).isEmpty())
            return false;
    return true;
}

bool TBeerLambertPage::StoreEtalData()
{
    // Every cell is checked before anything is stored, so a bad cell loses
    // neither the stored points nor the other rows.
    std::vector<TManualRefPoint> points;
    QTableWidget* g = stgEtalonnage;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (!ValidLine(r))
            continue;
        // A cell that is no number, or a negative concentration, is refused with its row named.
        const QString label = Cell(r, 0).isEmpty() ? QString::number(r) : Cell(r, 0);
        const TStandardRow row = ParseStandardRow(label.toStdString(), Cell(r, 1).toStdString(), Cell(r, 2).toStdString());
        if (!row.Ok) {
            ShowMessage(this, CoreText(row.Message), tr("Information"), TMsgIcon::Warning, mbOk);
            // The cursor is put on the refused cell so that it can be corrected.
            g->setCurrentCell(r, row.BadColumn);
            return false;
        }
        points.push_back(row.Point);
    }
    // Incomplete rows are dropped here, so they vanish from FManual until they are completed.
    FManual.ManualRefPoints = std::move(points);
    return true;
}

// On false, FManual, the table and the graph stay as they were.
bool TBeerLambertPage::StoreAllPoints()
{
    if (!StoreEtalData())
        return false;
    RefreshCalibration();
    return true;
}

void TBeerLambertPage::RefreshCalibration()
{
    rbSpline->setChecked(FManual.ManualInterType == ManualInterSpline);
    rbLinear->setChecked(FManual.ManualInterType != ManualInterSpline);
    ComputeTable();
    RefreshManualEtalGraph();
}

void TBeerLambertPage::rgpInterTypeClick(int index)
{
    // 0 is linear and 1 is spline, as the radio buttons are connected. The table is recomputed at
    // once, without reading the grid.
    FManual.ManualInterType = index;
    ComputeTable();
    RefreshManualEtalGraph();
}

void TBeerLambertPage::ComputeTable() { TellFit(ComputeConcentrationTable(FManual)); }

// For example, SplineNeedsThree is told once and stays silent on later equal results; after a
// result of Ok, the same failure is told again.
void TBeerLambertPage::TellFit(TCalibrationFit fit)
{
    // Each reason for a table of zeros is told once, until the standards change it.
    if (fit != FToldFit) {
        if (fit == TCalibrationFit::SplineNeedsThree)
            ShowMessage(this,
                        tr("A spline needs at least 3 standards: with fewer, every concentration reads 0. "
                           "Add standards or choose \"Linear\"."),
                        tr("Information"), TMsgIcon::Information, mbOk);
        else if (fit == TCalibrationFit::EqualAbsorbances)
            ShowMessage(this,
                        tr("Two standards have the same absorbance: no calibration can be computed and every "
                           "concentration reads 0. Delete one of them or measure it again."),
                        tr("Information"), TMsgIcon::Information, mbOk);
    }
    FToldFit = fit;
}

// A standard is deleted by blanking its concentration, so that StoreEtalData skips its row; the
// grid is then rebuilt and renumbered.
void TBeerLambertPage::DelPoint()
{
    QTableWidget* g = stgEtalonnage;
    const int row = g->currentRow();
    // The header row, or no current row (−1), deletes nothing.
    if (row < 1)
        return;
    const QString kept = Cell(row, 1);
    SetCell(row, 1, QString());
    if (!StoreAllPoints()) {
        // Another row holds a bad cell: nothing is deleted.
        SetCell(row, 1, kept);
        return;
    }
    RefreshManualStringTab(-1);
}

void TBeerLambertPage::stgEtalonnageKeyDown(int key)
{
    QTableWidget* g = stgEtalonnage;
    // A cell editor inside the grid holds the focus while a cell is edited.
    const QWidget* f = QApplication::focusWidget();
    // Delete is left to the editor while a cell is being typed into.
    const bool editing = f && f != g && g->isAncestorOf(f);
    if (key == KeyDelete && !editing && g->rowCount() > 1)
        DelPoint();
    else if (key == KeyEnter)
        StoreAllPoints();
}

bool TBeerLambertPage::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && watched == FGrid) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Delete) {
            stgEtalonnageKeyDown(KeyDelete);
            // Consumed, so the grid does not also act on the key.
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
    const bool live = FLive;
    // The absorbance is read once the requested measurement is complete: at
    // the end of the loop's current averaging run when it runs, else after
    // the one measurement the loop makes for it.
    if (!S.Run.ManualRunning && !S.InstrumentReady(this))
        return;
    FNewPointPending = true;
    // The return to live display happens only if the loop was already running live.
    FNewPointLive = live && S.Run.ManualRunning;
    // Single shot makes the loop call MeasurementComplete once the current averaging run is full.
    S.Run.ManualSingleShot = true;
    if (!S.Run.ManualRunning)
        StartRealAcquisition();
}

void TBeerLambertPage::CompleteNewPoint()
{
    // Read before the grid is rebuilt and the points are stored, from the finished average.
    const double a = CurrentAbsorbance();
    // Standards typed but not yet entered are kept rather than redrawn away;
    // a bad cell stops the new point with its message.
    if (!StoreAllPoints())
        return;
    RefreshManualStringTab(-1);
    QTableWidget* g = stgEtalonnage;
    if (g->currentRow() < 1)
        g->setCurrentCell(1, 1);
    // When the current row is complete, an empty row is added at the end and made current; for
    // example, 2 standards turn 3 rows into 4, and row 3 is selected.
    if (ValidLine(g->currentRow()))
        RefreshManualStringTab(g->rowCount());
    g->setFocus();
    const int row = g->currentRow() < 1 ? 1 : g->currentRow();
    // The absorbance is put in the grid only; it is stored with the concentration typed next, on
    // Enter.
    SetCell(row, 2, Fixed2(a));
    g->setCurrentCell(row, 1);
}

// ---- calibration graph ----------------------------------------------------------------

void TBeerLambertPage::RefreshManualEtalGraph()
{
    // The concentration range comes from the table, with a 5% margin that never goes below 0. For
    // example, a table from 0.001 to 0.011 gives an offset of 0.0005 and a width of 0.011.
    TChart2D* g = uCFAGraph;
    const double tmin = MinConcentrationTable(FManual), tmax = MaxConcentrationTable(FManual);
    const double m = (tmax - tmin) * 0.05;
    double xOffset = tmin - m;
    if (xOffset < 0.0)
        xOffset = 0.0;
    double width = tmax + m - xOffset;
    double yOffset = g->Signal().OffsetY(), height = g->Signal().Height();
    // With two or more standards, the view spans 90% to 110% of the standards instead. For
    // example, concentrations from 0.002 to 0.01 give an offset of 0.0018 and a width of 0.0092.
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
        // For example, an offset of 0.005 with no spread gives a width of 0.001; an offset of 0
        // gives 1.0e-3.
        width = std::abs(xOffset) > 0.0 ? 0.2 * std::abs(xOffset) : 1.0e-3;
        if (!std::isfinite(xOffset))
            xOffset = 0.0;
    }
    if (!(height > 0.0) || !std::isfinite(height) || !std::isfinite(yOffset)) {
        yOffset = 0.0;
        height = 3.0;
    }
    mg::SetXRange(g, xOffset, width);
    mg::SetYRange(g, yOffset, height);

    // The table is copied into floats for the curve's X values.
    std::array<float, ConcentrationTableSize> x;
    std::copy(FManual.ConcentrationTable.begin(), FManual.ConcentrationTable.end(), x.begin());
    mg::SetCurveX(g, 0, x.data(), ConcentrationTableSize);
    // Entry i of the concentration table is drawn at absorbance i × ConcentrationTableStep.
    if (double* y = mg::CurveY(g, 0))
        for (int i = 0; i < std::min(ConcentrationTableSize, g->Signal().NbPts()); ++i)
            y[i] = i * ConcentrationTableStep;
    g->ClearMarker();
    // Each standard is drawn as a marker over the curve.
    for (const TManualRefPoint& p : FManual.ManualRefPoints)
        g->AddMarker(p.Concentration, p.Absorbance);
    mg::Paint(g);
}

// ---- working wavelength -----------------------------------------------------------------

void TBeerLambertPage::btnLambdaClick()
{
    // Cancelling either the warning or the dialog leaves everything unchanged.
    if (ShowMessage(this, tr("If you change working wavelength, data will be lost."), tr("Information"), TMsgIcon::Information,
                    mbOk | mbCancel) != mbOk)
        return;
    if (!frmNewLambda || frmNewLambda->exec() != QDialog::Accepted)
        return;
    // The dialog stored the new wavelength (a wavelength of the calibration).
    FManual.ManualRefPoints.clear();
    RefreshManualStringTab(-1);
    RefreshCalibration();
    ChangeWorkWave();
    GetSpectreAbsorbance();
    RefreshAbsorbance();
}

void TBeerLambertPage::ChangeWorkWave()
{
    const double nm = GlobalState.WorkWavelength;
    lblLambda->setText(QString::fromStdString(FloatToStrF(nm, TFloatFormat::Fixed, 18, 1)).prepend(tr("Wavelength = ")) +
                         " " + "nm");
    // For example, 650 nm is VISIBLE; 410 and 720 are both VISIBLE, and 409.9 is U.V.
    lblGamme->setText(nm > 720.0 ? "I.R." : nm >= 410.0 ? "VISIBLE" : "U.V.");
    // Without a LambdaColor supplier the swatch is white; the same colour also tints the
    // absorbance gauge.
    const QColor c = ToQColor(LambdaColor ? LambdaColor(nm) : 0xFFFFFF);
    QPalette pal = shpLambda->palette();
    pal.setColor(QPalette::Window, c);
    shpLambda->setPalette(pal);
    shpAbsorbance->setStyleSheet(QString("QProgressBar::chunk { background-color: %1; }").arg(c.name()));
}

// ---- files ------------------------------------------------------------------------------

void TBeerLambertPage::Report(const TFileResult& r)
{
    // Only failures are shown; success is silent.
    if (r.IsFailed())
        ShowMessage(nullptr, CoreText(r.Message), "VESK HR", TMsgIcon::Error, mbOk);
}

bool TBeerLambertPage::SaveCfaFile(const std::string& name)
{
    const TFileResult r = SaveCalibrationCfa(name, FManual);
    Report(r);
    // FSaved changes only when the file was written, so a failed save still counts as unsaved.
    if (r.IsDone())
        FSaved = FManual;
    return r.IsDone();
}

void TBeerLambertPage::LoadCfaFile(const std::string& name)
{
    TCalibrationFit fit = TCalibrationFit::Ok;
    // Loaded straight into FManual; the fit reported by the load is told only when the load is
    // done.
    const TFileResult r = LoadCalibrationCfa(name, FManual, &fit);
    Report(r);
    if (r.IsDone()) {
        FSaved = FManual;
        TellFit(fit);
    }
}

bool TBeerLambertPage::CalibrationUnsaved() const
{
    const auto same = [](const TManualRefPoint& a, const TManualRefPoint& b) {
        return a.Absorbance == b.Absorbance && a.Concentration == b.Concentration;
    };
    const auto& now = FManual.ManualRefPoints;
    const auto& saved = FSaved.ManualRefPoints;
    // No current standards means nothing is unsaved, even if the saved ones had points.
    if (now.empty())
        return false;  // nothing to lose
    // Exact, ordered comparison: a different count, order or value, or a different interpolation
    // type, counts as unsaved.
    return FManual.ManualInterType != FSaved.ManualInterType ||
           !std::equal(now.begin(), now.end(), saved.begin(), saved.end(), same);
}

bool TBeerLambertPage::LoadForConcentration(const std::string& name)
{
    TCalibrationFit fit = TCalibrationFit::Ok;
    TFileResult r = LoadCalibrationCfa(name, FManual, &fit);
    // A missing file becomes an error naming the file, which Report shows.
    if (r.IsMissing())
        r = TFileResult::Error("The file \"" + name + "\" does not exist.");
    if (!r.IsDone()) {
        Report(r);
        return false;
    }
    // Like LoadCfaFile, the opened file becomes the saved reference.
    FSaved = FManual;
    TellFit(fit);
    return true;
}
