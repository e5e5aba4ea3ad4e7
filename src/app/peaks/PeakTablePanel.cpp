/*
 * Shows a list of spectrum peaks as a read-only five-column table with a count line, and exports
 * it by copy or by save. SetPeaks is the only way data comes in: it keeps its own copy of the
 * peaks and their unit, fills the table from them and enables the buttons. Copy and Save then work
 * from that kept copy, not from the cells, so the exported text matches the last SetPeaks call
 * whatever the table's column widths or sorting.
 */
#include "app/peaks/PeakTablePanel.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/FileDialog.h"
#include "gui/MessageBox.h"
#include "files/ResultFiles.h"
#include "language/CoreTexts.h"

namespace {

// Builds one table cell that can be selected but not edited; numbers are right-aligned so their
// decimals line up.
QTableWidgetItem* Cell(const QString& text, bool number)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

TPeakTablePanel::TPeakTablePanel(QWidget* parent) : QWidget(parent)
{
    setObjectName("PeakTablePanel");
    Table = new QTableWidget(0, 5, this);
    Table->setObjectName("tblPeaks");
    Table->verticalHeader()->hide();
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->horizontalHeader()->setStretchLastSection(true);
    lblCount = new QLabel(this);
    lblCount->setObjectName("lblPeakCount");
    btnCopy = new QPushButton(tr("&Copy"), this);
    btnCopy->setObjectName("btnCopyPeaks");
    btnCopy->setToolTip(tr("Copy the peak table as tab-separated text"));
    btnSave = new QPushButton(tr("&Save ..."), this);
    btnSave->setObjectName("btnSavePeaks");
    btnSave->setToolTip(tr("Save the peak table as CSV or text"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblCount, 1);
    buttons->addWidget(btnCopy);
    buttons->addWidget(btnSave);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Table, 1);
    layout->addLayout(buttons);
    connect(btnCopy, &QPushButton::clicked, this, [this] { Copy(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    // Called once with no peaks, so the headers, the "No peak" count text and the disabled buttons
    // are already set before the first real list arrives.
    SetPeaks({}, "", 2);
}

void TPeakTablePanel::SetPeaks(const std::vector<TSpectrumPeak>& peaks, const std::string& valueUnit, int valueDigits)
{
    // The copy kept here is what CopyText and Save export.
    FPeaks = peaks;
    FUnit = valueUnit;
    const QString unit = QString::fromStdString(valueUnit);
    // Without a unit the value header is plain "Value"; with "%" it reads "Value (%)".
    Table->setHorizontalHeaderLabels({tr("Wavelength (nm)"), unit.isEmpty() ? tr("Value") : tr("Value (%1)").arg(unit),
                                      tr("FWHM (nm)"), tr("Known line"), tr("Note")});
    Table->setRowCount(int(peaks.size()));
    for (size_t i = 0; i < peaks.size(); ++i) {
        const TSpectrumPeak& p = peaks[i];
        const int r = int(i);
        Table->setItem(r, 0, Cell(QString::number(p.Lambda, 'f', 2), true));
        Table->setItem(r, 1, Cell(QString::number(p.Value, 'f', valueDigits), true));
        // A width of zero or less marks a width that could not be measured, shown as "-".
        Table->setItem(r, 2, Cell(p.FwhmNm > 0.0 ? QString::number(p.FwhmNm, 'f', 2) : QString("-"), true));
        Table->setItem(r, 3, Cell(QString::fromStdString(p.KnownText), false));
        QStringList notes;
        if (p.Saturated)
            notes << tr("saturated: centre and width not trusted");
        if (p.Blended)
            notes << tr("blended");
        Table->setItem(r, 4, Cell(notes.join(", "), false));
    }
    // Columns are resized after all rows are filled, so each width fits its longest text.
    Table->resizeColumnsToContents();
    lblCount->setText(peaks.empty() ? tr("No peak above the threshold") : tr("Peaks: %1").arg(peaks.size()));
    // Both exports stay disabled on an empty list, so neither runs on an empty table from the
    // buttons.
    btnCopy->setEnabled(!peaks.empty());
    btnSave->setEnabled(!peaks.empty());
}

QString TPeakTablePanel::CopyText() const
{
    return QString::fromStdString(PeakTableText(FPeaks, FUnit, true));
}

void TPeakTablePanel::Copy()
{
    QApplication::clipboard()->setText(CopyText());
}

void TPeakTablePanel::Save()
{
    TFileDialogRequest request;
    request.Save = true;
    request.Filter = tr("CSV (*.csv)|*.csv|Text (*.txt)|*.txt");
    request.DefaultExt = "csv";
    request.FileName = "peaks.csv";
    const QString name = RunFileDialog(this, request);
    // An empty name means the dialog was left without a choice: nothing is written and nothing is
    // told.
    if (name.isEmpty())
        return;
    const TFileResult r = SavePeakTable(name.toStdString(), FPeaks, FUnit);
    // Only a failure produces a message; a successful save is silent.
    if (r.IsFailed())
        ShowMessage(this, CoreText(r.Message), "VESK HR", TMsgIcon::Error, mbOk);
}
