/*
 * Dialog that adds one point to the wavelength calibration. On a show not caused by the window
 * system, it reads the X value at the main graph's nearest vertical cursor into a read-only pixel
 * field. Ok parses the typed wavelength, checks the current points plus the new one with
 * CalibrationProblem, and only when that reports nothing adds the point to the global list and
 * recomputes the wavelength table. Any refusal shows a message and leaves the calibration and the
 * dialog as they were.
 */
#include "app/calibration/AddCalibrationPoint.h"

#include <cmath>
#include <vector>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "app/graphs/MainGraphs.h"
#include "gui/MessageBox.h"
#include "language/CoreTexts.h"
#include "processing/Calibration.h"
#include "processing/Saisie.h"

TNouveauPoint::TNouveauPoint(TChart2D* spectrum, QWidget* parent) : QDialog(parent), FSpectrum(spectrum)
{
    setObjectName("NouveauPoint");
    setWindowTitle(tr("Add point"));
    setModal(true);
    auto* g = new QGridLayout(this);
    ePixel = new QLineEdit(this);
    ePixel->setObjectName("ePixel");
    // Read-only and disabled: the pixel comes only from the cursor.
    ePixel->setReadOnly(true);
    ePixel->setEnabled(false);
    ebxLambda = new QLineEdit(this);
    ebxLambda->setObjectName("ebxLambda");
    g->addWidget(new QLabel(tr("Pixel"), this), 0, 0);
    g->addWidget(ePixel, 0, 1);
    g->addWidget(new QLabel(tr("Wavelength"), this), 1, 0);
    g->addWidget(ebxLambda, 1, 1);
    g->addWidget(new QLabel(tr("nm"), this), 1, 2);
    bValider = new QPushButton(tr("Ok"), this);
    bValider->setDefault(true);
    bAnnuler = new QPushButton(tr("Cancel"), this);
    g->addWidget(bValider, 2, 1);
    g->addWidget(bAnnuler, 2, 2);
    // textEdited fires for typing only, not for text set from code.
    connect(ebxLambda, &QLineEdit::textEdited, this, [this] { ebxLambdaChange(); });
    connect(bValider, &QPushButton::clicked, this, [this] {
        if (bValiderClick())
            accept();
    });
    connect(bAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

void TNouveauPoint::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show, such as a restore from minimised, keeps the pixel already read.
    if (e->spontaneous() || !FSpectrum)
        return;
    // In calibration mode the main graph's X values are pixel numbers.
    const double value = mg::CursorValue(FSpectrum, mg::XNearestCursor(FSpectrum));
    // Rounded to a whole number for display, e.g. 812.6 shows "813".
    ePixel->setText(QString::asprintf("%.0f", value));
    ebxLambda->setFocus();
}

void TNouveauPoint::ebxLambdaChange()
{
    double v = 0.0;
    CheckEntry(ebxLambda->text().toStdU16String(), v);
}

bool TNouveauPoint::bValiderClick()
{
    // A bad text would otherwise become a point at 0 nm and bend the whole
    // wavelength table.
    double lambda = 0.0;
    const QString text = ebxLambda->text().trimmed();
    if (text.isEmpty() || ParseEntry(text.toStdU16String(), lambda) < 0) {
        ShowMessage(this, tr("The wavelength \"%1\" is not a number: the point is not added.").arg(text),
                    tr("Add point"), TMsgIcon::Error, mbOk);
        return false;
    }
    bool ok = false;
    const double pixel = ePixel->text().toDouble(&ok);
    // The check runs on a copy, so CalRefPoints is untouched when the point is refused.
    std::vector<TCalRefPoint> points = CalRefPoints;
    // An unreadable pixel, or one of magnitude 1e9 or more, becomes -1 rather than overflowing the
    // int32_t cast.
    points.push_back({ok && std::fabs(pixel) < 1e9 ? static_cast<int32_t>(std::nearbyint(pixel)) : -1,
                      static_cast<float>(lambda)});
    const std::string why = CalibrationProblem(points, CalInterType);
    if (!why.empty()) {
        ShowMessage(this,
                    tr("The point (pixel %1, %2 nm) is not added: %3").arg(ePixel->text(), text, CoreText(why)),
                    tr("Add point"), TMsgIcon::Error, mbOk);
        return false;
    }
    // The new point is the one pushed last.
    AddCalRefPoint(points.back().Pixel, points.back().Lbda);
    ComputeWaveLengthTable();
    return true;
}
