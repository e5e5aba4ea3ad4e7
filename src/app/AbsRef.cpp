/*
 * Builds the modal reference-choice dialog: three radio buttons, with "Last reference" checked at
 * the start, above an Ok/Cancel row. Ok and Cancel only close it with accept or reject; the caller
 * reads which button is checked.
 */
#include "app/AbsRef.h"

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

Treference::Treference(QWidget* parent) : QDialog(parent)
{
    setObjectName("reference");
    setWindowTitle("Make the \"Blank\"");
    setModal(true);
    auto* v = new QVBoxLayout(this);
    rbLast = new QRadioButton("Last reference", this);
    rbDisplayed = new QRadioButton("Displayed curve", this);
    rbLoad = new QRadioButton("Load ...", this);
    rbLast->setChecked(true);
    // Radio buttons with one parent are exclusive in Qt, so one choice is always checked.
    for (QRadioButton* r : {rbLast, rbDisplayed, rbLoad})
        v->addWidget(r);
    auto* ok = new QPushButton("Ok", this);
    auto* cancel = new QPushButton("Cancel", this);
    auto* h = new QHBoxLayout;
    h->addWidget(ok);
    h->addWidget(cancel);
    v->addLayout(h);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}
