/*
 * Builds the modal dialog of time-series settings in code. A grid holds the total time and step
 * entries with their unit labels, two labels for the step limits, a group box of four labels
 * repeating the acquisition parameters, and the Start and Cancel buttons. All these labels are
 * created empty, and the entries and labels are public members that the caller fills and reads.
 */
#include "app/TimeAcq.h"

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

TfrmSetAcq::TfrmSetAcq(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmSetAcq");
    setWindowTitle("Acquisition");
    setModal(true);
    auto* g = new QGridLayout(this);
    ebxTotalTime = new QLineEdit(this);
    ebxTotalTime->setObjectName("ebxTotalTime");
    ebxTimeStep = new QLineEdit(this);
    ebxTimeStep->setObjectName("ebxTimeStep");
    lblPasMin = new QLabel(this);
    lblPasMax = new QLabel(this);
    g->addWidget(new QLabel("Acquisition time :", this), 0, 0);
    g->addWidget(ebxTotalTime, 0, 1);
    g->addWidget(new QLabel("s", this), 0, 2);
    g->addWidget(new QLabel("Step delay :", this), 1, 0);
    g->addWidget(ebxTimeStep, 1, 1);
    g->addWidget(new QLabel("s", this), 1, 2);
    g->addWidget(lblPasMin, 2, 0);
    g->addWidget(lblPasMax, 2, 1, 1, 2);
    auto* box = new QGroupBox("Acquisition parameters", this);
    auto* v = new QVBoxLayout(box);
    lblSensi = new QLabel(box);
    lblMoyenne = new QLabel(box);
    lblFiltre = new QLabel(box);
    lblAutoGain = new QLabel(box);
    for (QLabel* l : {lblSensi, lblMoyenne, lblFiltre, lblAutoGain})
        v->addWidget(l);
    g->addWidget(box, 3, 0, 1, 3);
    // Start is the default button, so Enter accepts the dialog; Cancel rejects it.
    btnValider = new QPushButton("&Start", this);
    btnValider->setDefault(true);
    btnAnnuler = new QPushButton("&Cancel", this);
    g->addWidget(btnValider, 4, 1);
    g->addWidget(btnAnnuler, 4, 2);
    connect(btnValider, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}
