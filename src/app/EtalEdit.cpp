/*
 * Builds the modal dialog for editing pixel-to-wavelength calibration points: a 50-row,
 * three-column table on the left, a panel for the graph on the right, and the interpolation choice
 * and point buttons below. Only Ok and Cancel are connected here, to accept and reject, so exec()
 * reports which one closed the dialog.
 */
#include "app/EtalEdit.h"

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

TEditEtalonage::TEditEtalonage(QWidget* parent) : QDialog(parent)
{
    setObjectName("EditEtalonage");
    setWindowTitle("Spectrometer WaveLength Calibration");
    setModal(true);
    resize(720, 480);
    // Rows 0 to 5 hold the table in column 0 and the graph panel across columns 1 to 3; row 6
    // holds the interpolation group and the three point buttons; row 7 holds Load and Save; row 8
    // holds Ok and Cancel.
    auto* g = new QGridLayout(this);
    StringGrid1 = new QTableWidget(50, 3, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setColumnWidth(0, 30);
    StringGrid1->setColumnWidth(1, 78);
    StringGrid1->setColumnWidth(2, 80);
    // The three column widths add up to 188 pixels, so a 240-pixel cap leaves room for the row
    // header and the scroll bar.
    StringGrid1->setMaximumWidth(240);
    g->addWidget(StringGrid1, 0, 0, 6, 1);
    pnlEtalGraph = new QWidget(this);
    pnlEtalGraph->setObjectName("pnlEtalGraph");
    pnlEtalGraph->setMinimumSize(400, 300);
    g->addWidget(pnlEtalGraph, 0, 1, 6, 3);
    rgpInterType = new QGroupBox("Interpolation", this);
    auto* rv = new QVBoxLayout(rgpInterType);
    rbLinear = new QRadioButton("Linear", rgpInterType);
    rbSpline = new QRadioButton("Spline", rgpInterType);
    // Linear is the starting choice, so one of the two modes is always checked.
    rbLinear->setChecked(true);
    rv->addWidget(rbLinear);
    rv->addWidget(rbSpline);
    g->addWidget(rgpInterType, 6, 0);
    btnInserer = new QPushButton("&Insert point", this);
    btnSupprimer = new QPushButton("&Delete point", this);
    BitBtn1 = new QPushButton("&Delete All", this);
    btnCharger = new QPushButton("Load", this);
    btnSauver = new QPushButton("Save", this);
    bValider = new QPushButton("Ok", this);
    bAnnuler = new QPushButton("Cancel", this);
    g->addWidget(btnInserer, 6, 1);
    g->addWidget(btnSupprimer, 6, 2);
    g->addWidget(BitBtn1, 6, 3);
    g->addWidget(btnCharger, 7, 1);
    g->addWidget(btnSauver, 7, 2);
    g->addWidget(bValider, 8, 2);
    g->addWidget(bAnnuler, 8, 3);
    connect(bValider, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}
