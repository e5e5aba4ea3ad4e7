/*
 * Modal editor of the wavelength calibration: a grid of pixel and wavelength rows beside a graph
 * of WaveLengthTable with one marker per point, plus the interpolation choice. A show not caused
 * by the window system backs up the points and interpolation type, and every reject restores them.
 * Grid rows are only proposals: StoreData parses them with GridPoints, checks them with
 * CalibrationProblem and only then replaces CalRefPoints, after which RefreshCalibrationExecute
 * recomputes the table and redraws. Enter, Delete, saving and Ok all go through this path; Ok also
 * offers to write the instrument's own .eta file when it differs.
 */
#include "app/calibration/CalibrationEditor.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QAbstractItemDelegate>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/FileDialog.h"
#include "app/graphs/MainGraphs.h"
#include "gui/MessageBox.h"
#include "language/CoreTexts.h"
#include "chart2d/Chart2D.h"
#include "global/Global.h"
#include "processing/LineFinder.h"
#include "processing/Saisie.h"
#include "global/Folders.h"

namespace {

// Marked for translation under the TEditEtalonage context; tr translates it where it is used.
const char* const CaptionText = QT_TRANSLATE_NOOP("TEditEtalonage", "Spectrometer WaveLength Calibration");
// The first title, the row number, is not marked for translation.
const char* const ColumnTitleTexts[3] = {"n°", QT_TRANSLATE_NOOP("TEditEtalonage", "Pixel n°"),
                                         QT_TRANSLATE_NOOP("TEditEtalonage", "Wavelength")};
// c must be 0, 1 or 2.
QString ColumnTitle(int c) { return TEditEtalonage::tr(ColumnTitleTexts[c]); }

TFileDialogRequest EtaDialog(bool save)
{
    TFileDialogRequest r;
    r.Save = save;
    // Filter written as description, bar, pattern.
    r.Filter = "Calibration (*.eta)|*.eta";
    r.FilterIndex = 1;
    r.DefaultExt = "eta";
    r.FileName = "*.eta";
    return r;
}

// Takes a copy; the stable sort keeps points with equal pixels in their order, so two lists with
// the same points compare alike.
std::vector<TCalRefPoint> SortedByPixel(std::vector<TCalRefPoint> points)
{
    std::stable_sort(points.begin(), points.end(),
                     [](const TCalRefPoint& a, const TCalRefPoint& b) { return a.Pixel < b.Pixel; });
    return points;
}

// True only for equal length and exact pixel and wavelength equality pair by pair; callers sort
// both sides first so row order does not matter.
bool SamePoints(const std::vector<TCalRefPoint>& a, const std::vector<TCalRefPoint>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TCalRefPoint& x, const TCalRefPoint& y) {
        return x.Pixel == y.Pixel && x.Lbda == y.Lbda;
    });
}

// The spectrum "Find lines" works on: the live curve while it is shown, else
// the active stored curve, else the first stored curve shown.
bool GraphSpectrum(TChart2D* g, std::array<float, PixelCount>& values)
{
    if (!g)
        return false;
    // Curve 0 comes first, then the active curve, then 1 to 4; a curve listed twice is only
    // examined twice.
    std::vector<int> order = {0, GlobalState.ActiveCurve, 1, 2, 3, 4};
    for (int c : order) {
        // Indices outside the graph's curve count and hidden curves are skipped.
        if (c < 0 || c >= mg::NbCrv(g) || !mg::CurveShown(g, c))
            continue;
        const double* y = mg::CurveY(g, c);
        if (!y)
            continue;
        // A curve that is all zeros counts as empty, and the next in the order is tried.
        bool any = false;
        for (int p = 0; p < PixelCount; ++p) {
            values[p] = static_cast<float>(y[p]);
            any = any || y[p] != 0.0;
        }
        if (any)
            return true;
    }
    return false;
}

}  // namespace

TEditEtalonage::TEditEtalonage(TChart2D* spectrum, QWidget* parent) : QDialog(parent), FSpectrum(spectrum)
{
    setObjectName("EditEtalonage");
    setWindowTitle(tr(CaptionText));
    setModal(true);
    resize(760, 520);
    auto* g = new QGridLayout(this);
    // Starts with 50 rows; ClearStrTab sets the count to the number of points on each rebuild.
    StringGrid1 = new QTableWidget(50, 3, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setHorizontalHeaderLabels({ColumnTitle(0), ColumnTitle(1), ColumnTitle(2)});
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setColumnWidth(0, 30);
    StringGrid1->setColumnWidth(1, 78);
    StringGrid1->setColumnWidth(2, 80);
    StringGrid1->setMinimumWidth(30 + 78 + 80 + 24);
    StringGrid1->setMaximumWidth(240);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sends the grid's key presses through eventFilter.
    StringGrid1->installEventFilter(this);
    g->addWidget(StringGrid1, 0, 0, 6, 1);
    uEtalGraph = mg::New2D(mg::T2D::EtalGraph, this);
    mg::W(uEtalGraph)->setMinimumSize(433, 289);
    g->addWidget(mg::W(uEtalGraph), 0, 1, 6, 4);

    rgpInterType = new QGroupBox(tr("Interpolation"), this);
    rgpInterType->setObjectName("rgpInterType");
    auto* rv = new QVBoxLayout(rgpInterType);
    rbLinear = new QRadioButton(tr("Linear"), rgpInterType);
    rbSpline = new QRadioButton(tr("Spline"), rgpInterType);
    rbLinear->setChecked(true);
    rv->addWidget(rbLinear);
    rv->addWidget(rbSpline);
    auto* group = new QButtonGroup(this);
    // Button ids are the interpolation constants, so idClicked passes a value comparable with
    // CalInterType.
    group->addButton(rbLinear, CalInterLinear);
    group->addButton(rbSpline, CalInterSpline);
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { rgpInterTypeClick(id); });
    g->addWidget(rgpInterType, 6, 0, 3, 1);

    btnInserer = new QPushButton(tr("&Insert point"), this);
    btnSupprimer = new QPushButton(tr("&Delete point"), this);
    BitBtn1 = new QPushButton(tr("&Delete All"), this);
    btnCharger = new QPushButton(tr("Load"), this);
    btnSauver = new QPushButton(tr("Save"), this);
    btnFindLines = new QPushButton(tr("&Find lines"), this);
    bValider = new QPushButton(tr("Ok"), this);
    bAnnuler = new QPushButton(tr("Cancel"), this);
    btnFindLines->setObjectName("btnFindLines");
    btnFindLines->setToolTip(tr("Finds the lines of a line source (mercury-argon lamp ...) in the main graph's spectrum\n"
                                "and proposes them as points; Enter in the grid or Ok stores them."));
    // Enter belongs to the grid (it stores the points), never to a button.
    for (QPushButton* b : {btnInserer, btnSupprimer, BitBtn1, btnCharger, btnSauver, btnFindLines, bValider, bAnnuler})
        b->setAutoDefault(false);
    g->addWidget(btnInserer, 6, 1);
    g->addWidget(btnSupprimer, 6, 2);
    g->addWidget(BitBtn1, 6, 3);
    g->addWidget(btnFindLines, 6, 4);
    g->addWidget(btnCharger, 7, 1);
    g->addWidget(btnSauver, 7, 2);
    g->addWidget(bValider, 8, 3);
    g->addWidget(bAnnuler, 8, 4);
    lblFindLines = new QLabel(this);
    lblFindLines->setObjectName("lblFindLines");
    lblFindLines->setWordWrap(true);
    g->addWidget(lblFindLines, 9, 0, 1, 5);

    connect(btnInserer, &QPushButton::clicked, this, [this] { AddPointExecute(); });
    connect(btnSupprimer, &QPushButton::clicked, this, [this] { DelPointExecute(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { DelAllPointsExecute(); });
    connect(btnCharger, &QPushButton::clicked, this, [this] { actLoadETAFileExecute(); });
    connect(btnSauver, &QPushButton::clicked, this, [this] { actSaveETAFileExecute(); });
    connect(btnFindLines, &QPushButton::clicked, this, [this] { FindLinesExecute(); });
    connect(bValider, &QPushButton::clicked, this, [this] { bValiderClick(); });
    connect(bAnnuler, &QPushButton::clicked, this, [this] { reject(); });
    // Enter in a cell being edited commits it and closes the editor; the
    // grid then stores the points, as Enter on the grid itself does.
    connect(StringGrid1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // Queued, so the rows are stored once control returns to the event loop, after the
                // editor has finished closing.
                if (hint == QAbstractItemDelegate::SubmitModelCache)
                    QMetaObject::invokeMethod(this, [this] { StoreAllPointsExecute(); }, Qt::QueuedConnection);
            });
}

// The file name is the serial number, e.g. 1234 gives "1234.eta", resolved by DataFileToWrite.
std::string TEditEtalonage::InstrumentEtaPath()
{
    return DataFileToWrite(std::to_string(GlobalState.SerialNumber) + ".eta");
}

void TEditEtalonage::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show, such as a restore from minimised, keeps the earlier backup, so Cancel
    // still returns to the calibration of when the dialog opened.
    if (e->spontaneous())
        return;
    BackupCalibration();
    FSavedInterType = CalInterType;
    lblFindLines->clear();
    RefreshStrTab(-1);
    RefreshEtalGraph();
}

bool TEditEtalonage::eventFilter(QObject* watched, QEvent* e)
{
    // Delete, Insert and Enter on the grid are consumed; other keys and watched objects go to
    // QDialog.
    if (watched == StringGrid1 && e->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Delete:
            DelPointExecute();
            return true;
        case Qt::Key_Insert:
            AddPointExecute();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            StoreAllPointsExecute();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TEditEtalonage::ShowInterType()
{
    // While set, rgpInterTypeClick ignores the radio change made here.
    FUpdatingInterType = true;
    (CalInterType == CalInterSpline ? rbSpline : rbLinear)->setChecked(true);
    FUpdatingInterType = false;
}

void TEditEtalonage::ClearStrTab()
{
    StringGrid1->setHorizontalHeaderLabels({ColumnTitle(0), ColumnTitle(1), ColumnTitle(2)});
    StringGrid1->clearContents();
    // One row per stored point; RefreshStrTab adds one more when it opens a row.
    StringGrid1->setRowCount(static_cast<int>(CalRefPoints.size()));
}

// insertLine is the 1-based row to open empty; 0 or less opens none. With 3 points and insertLine
// 2 the grid gets 4 rows: point 1, an empty row numbered 2, then points 2 and 3 numbered 3 and 4.
// Unstored grid edits are lost, as the grid is rebuilt from CalRefPoints.
void TEditEtalonage::RefreshStrTab(int insertLine)
{
    // Remembered so the selection can return to the same row after the rebuild.
    const int current = StringGrid1->currentRow();
    ClearStrTab();
    if (insertLine > 0)
        StringGrid1->setRowCount(StringGrid1->rowCount() + 1);
    auto put = [this](int r, int c, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        // The numbering column cannot be edited.
        if (c == 0)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        StringGrid1->setItem(r - 1, c, item);
    };
    int r = 1;
    for (const TCalRefPoint& p : CalRefPoints) {
        if (r == insertLine)
            put(r++, 0, QString::number(insertLine));
        put(r, 0, QString::asprintf("%d", r));
        put(r, 1, QString::asprintf("%d", p.Pixel));
        put(r, 2, QString::asprintf("%.2f", static_cast<double>(p.Lbda)));
        ++r;
    }
    // An empty row opened below the last point is numbered too.
    if (r == insertLine)
        put(r, 0, QString::number(insertLine));
    // Every row gets items in columns 1 and 2, so later code such as DelPointExecute finds an item
    // in any row.
    for (int row = 1; row <= StringGrid1->rowCount(); ++row)
        for (int c = 1; c < 3; ++c)
            if (!StringGrid1->item(row - 1, c))
                put(row, c, QString());
    ShowInterType();
    // An opened row gets the focus on its pixel cell; otherwise the old row is kept, at column 1
    // or beyond.
    const int target = insertLine > 0 ? insertLine - 1 : current;
    if (target >= 0 && target < StringGrid1->rowCount())
        StringGrid1->setCurrentCell(target, insertLine > 0 ? 1 : std::max(StringGrid1->currentColumn(), 1));
}

void TEditEtalonage::RefreshEtalGraph()
{
    TChart2D* gr = uEtalGraph;
    // With a range of 200 to 1000 nm, offset is 180 and the second argument 840.
    const double offset = MinWaveLength() - 20.0;
    mg::SetYRange(gr, offset, MaxWaveLength() - offset + 20.0);
    // Curve 0 maps each pixel index to the wavelength the table gives it.
    for (int j = 0; j < PixelCount; ++j) {
        gr->Signal().SetXData(0, j, j);
        gr->Signal().SetYData(0, j, WaveLengthTable[j]);
    }
    // Old markers are removed first, so each stored point has one marker.
    gr->ClearMarker();
    for (const TCalRefPoint& p : CalRefPoints)
        gr->AddMarker(p.Pixel, p.Lbda);
    gr->Paint2D();
}

// Collects the filled rows as points, with their 1-based row numbers for messages. Rows with any
// empty cell are skipped; the first unreadable number or out-of-range pixel stops with a message
// in problem and false.
bool TEditEtalonage::GridPoints(std::vector<TCalRefPoint>& points, std::vector<int>& rows, QString& problem) const
{
    points.clear();
    rows.clear();
    auto text = [this](int row, int c) {
        const QTableWidgetItem* item = StringGrid1->item(row, c);
        return item ? item->text().trimmed() : QString();
    };
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        const QString cells[3] = {text(row, 0), text(row, 1), text(row, 2)};
        // An empty numbering cell skips the row too, and a row that DelPointExecute blanks drops
        // out.
        if (cells[0].isEmpty() || cells[1].isEmpty() || cells[2].isEmpty())
            continue;  // not filled: an opened row, or one being deleted
        double v[2] = {};
        for (int c = 1; c < 3; ++c)
            if (ParseEntry(cells[c].toStdU16String(), v[c - 1]) < 0) {
                problem = tr("Row %1, column \"%2\": \"%3\" is not a number.")
                              .arg(row + 1)
                              .arg(ColumnTitle(c))
                              .arg(cells[c]);
                return false;
            }
        // The pixel is rounded to the nearest whole number, so "812.6" gives 813.
        const double pixel = std::nearbyint(v[0]);
        // Negated test, so a NaN is refused as well.
        if (!(pixel >= 0.0 && pixel <= PixelCount - 1)) {
            problem = tr("Row %1, column \"%2\": pixel %3 is outside 0 ... 2047.")
                          .arg(row + 1)
                          .arg(ColumnTitle(1))
                          .arg(cells[1]);
            return false;
        }
        points.push_back({static_cast<int32_t>(pixel), static_cast<float>(v[1])});
        rows.push_back(row + 1);
    }
    return true;
}

// On success CalRefPoints is replaced but the table is not recomputed; the caller does that. On
// failure a message names the problem and CalRefPoints is kept.
bool TEditEtalonage::StoreData()
{
    std::vector<TCalRefPoint> points;
    std::vector<int> rows;
    QString problem;
    if (GridPoints(points, rows, problem)) {
        // "row" and the row numbers let the message point at grid rows.
        const std::string why = CalibrationProblem(points, CalInterType, "row", &rows);
        if (why.empty()) {
            CalRefPoints = std::move(points);
            return true;
        }
        problem = CoreText(why);
        problem[0] = problem[0].toUpper();
    }
    ShowMessage(this, problem + "\n" + tr("The calibration is unchanged."), tr(CaptionText), TMsgIcon::Error, mbOk);
    return false;
}

bool TEditEtalonage::StoreAllPointsExecute()
{
    if (!StoreData())
        return false;
    // The table and graph follow the new points, then the grid is rebuilt from them, dropping
    // blank rows.
    RefreshCalibrationExecute();
    RefreshStrTab(-1);
    return true;
}

void TEditEtalonage::RefreshCalibrationExecute()
{
    ShowInterType();
    ComputeWaveLengthTable();
    RefreshEtalGraph();
}

void TEditEtalonage::rgpInterTypeClick(int index)
{
    // A click equal to the current type, or one made while the radio is set from code, changes
    // nothing.
    if (FUpdatingInterType || index == CalInterType)
        return;
    // The current points must suit the new interpolation; otherwise the radio is set back and the
    // type kept.
    const std::string why = CalibrationProblem(CalRefPoints, index);
    if (!why.empty()) {
        ShowInterType();
        ShowMessage(this, tr("The interpolation is not changed: %1").arg(CoreText(why)), tr(CaptionText),
                    TMsgIcon::Error, mbOk);
        return;
    }
    CalInterType = index;
    ComputeWaveLengthTable();
    RefreshEtalGraph();
}

void TEditEtalonage::AddPointExecute()
{
    // The empty row takes the current row's place: current row index 2 gives insertLine 3, pushing
    // the old third row down; with no current row it opens after the last.
    const int row = StringGrid1->currentRow();
    RefreshStrTab(row >= 0 ? row + 1 : StringGrid1->rowCount() + 1);
}

void TEditEtalonage::DelPointExecute()
{
    const int row = StringGrid1->currentRow();
    // Pending edits are stored first; if they are refused, nothing is deleted.
    if (!StoreData())
        return;
    RefreshStrTab(-1);
    // At least 3 rows must remain before one is deleted, and the remembered row must still exist.
    if (StringGrid1->rowCount() + 1 < 4 || row < 0 || row >= StringGrid1->rowCount())
        return;
    // A blank pixel makes GridPoints skip this row, so storing drops it.
    StringGrid1->item(row, 1)->setText(QString());
    StoreAllPointsExecute();
    RefreshStrTab(-1);
}

void TEditEtalonage::DelAllPointsExecute()
{
    // Back to the default points with linear interpolation; the backup still allows Cancel.
    SetDefaultCalibration();
    CalInterType = CalInterLinear;
    RefreshCalibrationExecute();
    RefreshStrTab(-1);
}

void TEditEtalonage::actLoadETAFileExecute()
{
    const QString name = RunFileDialog(this, EtaDialog(false));
    if (name.isEmpty())
        return;
    const TFileResult r = LoadEtaFile(name.toStdString());
    // Failure to read and a missing file get different messages; the grid and graph are redrawn
    // either way.
    if (!r.IsDone())
        ShowMessage(this,
                    r.IsFailed() ? CoreText(r.Message) + "\n" + tr("The calibration is unchanged.")
                                 : tr("The file \"%1\" does not exist.").arg(name),
                    tr(CaptionText), TMsgIcon::Error, mbOk);
    lblFindLines->clear();
    RefreshStrTab(-1);
    RefreshEtalGraph();
}

// True without storing when the grid parses to the stored points, in any order; otherwise stores,
// and on refusal the message is shown and false returned.
bool TEditEtalonage::StorePendingRows()
{
    std::vector<TCalRefPoint> grid;
    std::vector<int> rows;
    QString problem;
    const bool parsed = GridPoints(grid, rows, problem);
    // An unparsable grid falls through, and StoreAllPointsExecute then reports its problem.
    if (parsed && SamePoints(SortedByPixel(grid), SortedByPixel(CalRefPoints)))
        return true;
    return StoreAllPointsExecute();
}

void TEditEtalonage::actSaveETAFileExecute()
{
    // The file gets what the grid shows, not points the grid no longer holds.
    if (!StorePendingRows())
        return;
    const QString name = RunFileDialog(this, EtaDialog(true));
    if (name.isEmpty())
        return;
    const TFileResult r = SaveEtaFile(name.toStdString());
    if (!r.IsDone())
        ShowMessage(this, CoreText(r.Message), tr(CaptionText), TMsgIcon::Error, mbOk);
}

void TEditEtalonage::FindLinesExecute()
{
    std::array<float, PixelCount> spectrum{};
    // No shown curve with a non-zero value: nothing to search.
    if (!GraphSpectrum(FSpectrum, spectrum)) {
        ShowMessage(this,
                    tr("There is no spectrum in the main graph. Point the instrument at a line source (a mercury-argon "
                       "lamp ...), take a spectrum (Real Time or Acquisition), then press Find lines again."),
                    tr(CaptionText), TMsgIcon::Information, mbOk);
        return;
    }
    std::vector<TKnownLine> known;
    const TFileResult lines = LoadKnownLines(KnownLinesPath(), known);
    if (!lines.IsDone()) {
        ShowMessage(this, CoreText(lines.Message), tr(CaptionText), TMsgIcon::Error, mbOk);
        return;
    }
    // Lines are matched through the current WaveLengthTable.
    const TLineFinderResult r = FindCalibrationLines(spectrum, WaveLengthTable, known);
    // A non-empty Problem leaves the grid as it was; the summary goes to the label and a message.
    if (!r.Problem.empty()) {
        lblFindLines->setText(CoreText(r.Summary));
        ShowMessage(this, CoreText(r.Summary), tr(CaptionText), TMsgIcon::Information, mbOk);
        return;
    }
    // The proposal replaces the rows only: the points in force change when
    // the rows are stored (Enter or Ok), and Cancel forgets them.
    StringGrid1->clearContents();
    StringGrid1->setRowCount(static_cast<int>(r.Proposed.size()));
    for (size_t k = 0; k < r.Proposed.size(); ++k) {
        const int row = static_cast<int>(k);
        auto* n = new QTableWidgetItem(QString::number(row + 1));
        n->setFlags(n->flags() & ~Qt::ItemIsEditable);
        StringGrid1->setItem(row, 0, n);
        StringGrid1->setItem(row, 1, new QTableWidgetItem(QString::asprintf("%d", r.Proposed[k].Pixel)));
        StringGrid1->setItem(row, 2,
                             new QTableWidgetItem(QString::asprintf("%.2f", static_cast<double>(r.Proposed[k].Lbda))));
    }
    lblFindLines->setText(CoreText(r.Summary) + " " +
                          tr("Each point is the whole pixel nearest a line's centre, with the wavelength seen there. "
                             "Edit or delete rows as needed; Enter in the grid or Ok stores them, Cancel forgets them."));
}

// Stores pending rows, optionally writes the instrument's file, then accepts; a refused store,
// Cancel in the question or a failed save keeps the dialog open.
void TEditEtalonage::bValiderClick()
{
    // Rows typed or proposed but not yet stored are stored now rather than
    // lost without a word.
    if (!StorePendingRows())
        return;
    // A calibration kept only in memory is lost at exit: offer to make it the
    // instrument's own, the one loaded at every start.
    if (GlobalState.SerialNumber > 0) {
        const std::string own = InstrumentEtaPath();
        TEtaContent file;
        const TFileResult r = ReadEtaFile(InstrumentCalibrationFile(GlobalState.SerialNumber), file);
        // Same only when the file was read and holds the same interpolation and the same points,
        // in any order.
        const bool same = r.IsDone() && file.InterType == CalInterType &&
                          SamePoints(SortedByPixel(file.Points), SortedByPixel(CalRefPoints));
        if (!same) {
            const TMsgButton answer = ShowMessage(
                this,
                tr("This calibration differs from the instrument's own calibration file\n\"%1\",\nwhich is "
                   "loaded at every start.\n\nSave it there now?")
                    .arg(QString::fromStdString(own)),
                tr(CaptionText), TMsgIcon::Question, mbYes | mbNo | mbCancel);
            // Cancel keeps the dialog open, No closes without saving, and Yes saves then closes.
            if (answer == mbCancel)
                return;
            if (answer == mbYes) {
                const TFileResult w = SaveEtaFile(own);
                if (!w.IsDone()) {
                    ShowMessage(this, CoreText(w.Message), tr(CaptionText), TMsgIcon::Error, mbOk);
                    return;
                }
            }
        }
    }
    accept();
}

void TEditEtalonage::bAnnulerClick()
{
    // Returns to the points and type backed up when the dialog was shown, then recomputes the
    // table and redraws.
    RestoreCalibration();
    CalInterType = FSavedInterType;
    RefreshCalibrationExecute();
    RefreshStrTab(-1);
}

void TEditEtalonage::reject()
{
    // Escape, closing the window and Cancel all come here, so each restores the backup before
    // closing.
    bAnnulerClick();
    QDialog::reject();
}
