/*
 * Builds the progress dialog: a message label above a bar ranging from 0 to 100, both owned by the
 * dialog through their parent.
 */
#include "gui/WaitBox.h"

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

TfrmProgress::TfrmProgress(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmProgress");
    setWindowTitle(tr("Please wait ..."));
    setModal(true);
    // The later call wins, so the box opens non-modal.
    setModal(false);
    auto* v = new QVBoxLayout(this);
    lblMessage = new QLabel(tr("Please wait ..."), this);
    Gauge = new QProgressBar(this);
    Gauge->setRange(0, 100);
    v->addWidget(lblMessage);
    v->addWidget(Gauge);
}
