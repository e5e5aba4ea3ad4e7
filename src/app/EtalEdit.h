// Editor of the pixel-to-wavelength calibration points.
#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

// Every widget is a public pointer that the constructor fills in, so code outside the dialog can
// read the controls and connect the point, load and save buttons.
class TEditEtalonage : public QDialog {
    Q_OBJECT
public:
    explicit TEditEtalonage(QWidget* parent = nullptr);

    QTableWidget* StringGrid1 = nullptr;
    QWidget* pnlEtalGraph = nullptr;  // where the calibration graph goes
    QGroupBox* rgpInterType = nullptr;
    // The two radio buttons share the group box as parent, so Qt makes them exclusive.
    QRadioButton* rbLinear = nullptr;
    QRadioButton* rbSpline = nullptr;
    QPushButton* btnInserer = nullptr;
    QPushButton* btnSupprimer = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* btnCharger = nullptr;
    QPushButton* btnSauver = nullptr;
    QPushButton* bValider = nullptr;
    QPushButton* bAnnuler = nullptr;
};
