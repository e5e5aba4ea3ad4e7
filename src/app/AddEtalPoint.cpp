/*
 * Builds the modal "Add point" dialog as a grid: a read-only pixel field, a wavelength field with
 * its nm label, and Ok/Cancel. Ok is the default button, so Enter accepts. Both buttons only close
 * the dialog; the fields are read elsewhere.
 */
#include "app/AddEtalPoint.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

TNouveauPoint::TNouveauPoint(QWidget* parent) : QDialog(parent)
{
    setObjectName("NouveauPoint");
    setWindowTitle("Add point");
    setModal(true);
    auto* g = new QGridLayout(this);
    ePixel = new QLineEdit(this);
    ePixel->setObjectName("ePixel");
    // The pixel is filled in by code; only the wavelength is typed.
    ePixel->setReadOnly(true);
    ebxLambda = new QLineEdit(this);
    ebxLambda->setObjectName("ebxLambda");
    g->addWidget(new QLabel("Pixel", this), 0, 0);
    g->addWidget(ePixel, 0, 1);
    g->addWidget(new QLabel("Wavelength", this), 1, 0);
    g->addWidget(ebxLambda, 1, 1);
    g->addWidget(new QLabel("nm", this), 1, 2);
    bValider = new QPushButton("Ok", this);
    bValider->setDefault(true);
    bAnnuler = new QPushButton("Cancel", this);
    g->addWidget(bValider, 2, 1);
    g->addWidget(bAnnuler, 2, 2);
    connect(bValider, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}
