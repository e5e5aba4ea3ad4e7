/*
 * Builds a small modal dialog that asks for the working wavelength in nm in one line edit; Ok
 * accepts and Cancel rejects it.
 */
#include "app/FNewLambda.h"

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

TfrmNewLambda::TfrmNewLambda(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmNewLambda");
    setWindowTitle("New working wavelength");
    setModal(true);
    auto* g = new QGridLayout(this);
    ebxLambda = new QLineEdit(this);
    ebxLambda->setObjectName("ebxLambda");
    g->addWidget(new QLabel("Working wavelength", this), 0, 0);
    g->addWidget(ebxLambda, 0, 1);
    g->addWidget(new QLabel("nm", this), 0, 2);
    btnValider = new QPushButton("Ok", this);
    // As the default button, Ok is pressed by Enter in the line edit.
    btnValider->setDefault(true);
    btnAnnuler = new QPushButton("Cancel", this);
    g->addWidget(btnValider, 1, 1);
    g->addWidget(btnAnnuler, 1, 2);
    connect(btnValider, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}
