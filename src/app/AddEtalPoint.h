// Adds one calibration point at the pixel of the grabbed vertical cursor.
#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TNouveauPoint : public QDialog {
    Q_OBJECT
public:
    explicit TNouveauPoint(QWidget* parent = nullptr);

    QLineEdit* ePixel = nullptr;
    QLineEdit* ebxLambda = nullptr;
    QPushButton* bValider = nullptr;
    QPushButton* bAnnuler = nullptr;
};
