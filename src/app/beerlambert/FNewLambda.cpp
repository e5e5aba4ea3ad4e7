/*
 * Dialog that takes the working wavelength typed in nanometres. Each show refills the field with
 * the current GlobalState.WorkWavelength to two decimals and selects it. Ok parses the text,
 * refuses blank or unreadable text and values outside the calibrated range with a message while
 * staying open, and otherwise stores the nearest calibrated wavelength and accepts; Cancel rejects
 * without touching the value.
 */
#include "app/beerlambert/FNewLambda.h"

#include <cmath>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/MessageBox.h"
#include "global/Global.h"
#include "processing/Calibration.h"
#include "processing/FloatFormat.h"
#include "processing/Saisie.h"

namespace {

// Fixed-point text of v with the given number of decimals, through the project's FloatToStrF.
QString Fixed(double v, int decimals)
{
    return QString::fromStdString(FloatToStrF(v, TFloatFormat::Fixed, 18, decimals));
}

}  // namespace

TfrmNewLambda::TfrmNewLambda(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmNewLambda");
    setWindowTitle(tr("New working wavelength"));
    setModal(true);
    auto* g = new QGridLayout(this);
    ebxLambda = new QLineEdit(this);
    ebxLambda->setObjectName("ebxLambda");
    g->addWidget(new QLabel(tr("Working wavelength"), this), 0, 0);
    g->addWidget(ebxLambda, 0, 1);
    g->addWidget(new QLabel(tr("nm"), this), 0, 2);
    btnValider = new QPushButton(tr("Ok"), this);
    btnValider->setObjectName("btnValider");
    btnValider->setDefault(true);
    btnAnnuler = new QPushButton(tr("Cancel"), this);
    g->addWidget(btnValider, 1, 1);
    g->addWidget(btnAnnuler, 1, 2);
    connect(btnValider, &QPushButton::clicked, this, &TfrmNewLambda::btnValiderClick);
    connect(btnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmNewLambda::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Refilled on every show, so text refused earlier is replaced by the value now in force.
    ebxLambda->setText(Fixed(GlobalState.WorkWavelength, 2));
    ebxLambda->setFocus();
    ebxLambda->selectAll();
}

void TfrmNewLambda::btnValiderClick()
{
    const QString text = ebxLambda->text();
    double nm = 0.0;
    // A bad text would otherwise read as 0 and select the first pixel.
    if (ParseEntry(text.toStdU16String(), nm) < 0 || text.trimmed().isEmpty()) {
        // Reached for a negative ParseEntry result or blank text; the focus and selection return
        // to the field for retyping.
        ShowMessage(this, tr("\"%1\" is not a wavelength. Type it in nanometres, as in 530.5.").arg(text),
                    tr("Information"), TMsgIcon::Warning, mbOk);
        ebxLambda->setFocus();
        ebxLambda->selectAll();
        return;
    }
    const double lo = MinWaveLength(), hi = MaxWaveLength();
    // Written as a negated range test so a NaN also counts as outside.
    if (!(nm >= lo && nm <= hi)) {
        ShowMessage(this,
                    tr("%1 nm is outside the calibration of the instrument (%2 to %3 nm).")
                        .arg(Fixed(nm, 2), Fixed(lo, 1), Fixed(hi, 1)),
                    tr("Information"), TMsgIcon::Warning, mbOk);
        ebxLambda->setFocus();
        ebxLambda->selectAll();
        return;
    }
    // The stored value is the calibrated wavelength nearest the typed one, not the typed value
    // itself.
    GlobalState.WorkWavelength = NearestWaveLength(nm);
    accept();
}
