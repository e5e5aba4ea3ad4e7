// Time-acquisition settings: total time and step, with the limits the
// acquisition parameters allow. It also repeats the acquisition parameters.
#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TfrmSetAcq : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSetAcq(QWidget* parent = nullptr);

    QLineEdit* ebxTotalTime = nullptr;
    QLineEdit* ebxTimeStep = nullptr;
    QLabel* lblPasMin = nullptr;
    QLabel* lblPasMax = nullptr;
    QLabel* lblSensi = nullptr;
    QLabel* lblMoyenne = nullptr;
    QLabel* lblFiltre = nullptr;
    QLabel* lblAutoGain = nullptr;
    QPushButton* btnValider = nullptr;
    QPushButton* btnAnnuler = nullptr;
};
