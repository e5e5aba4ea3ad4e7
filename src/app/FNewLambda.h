// Entry of the working wavelength of the Beer-Lambert page.
#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TfrmNewLambda : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNewLambda(QWidget* parent = nullptr);

    QLineEdit* ebxLambda = nullptr;
    QPushButton* btnValider = nullptr;
    QPushButton* btnAnnuler = nullptr;
};
