// Entry of the working wavelength of the Beer-Lambert page.
#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

class TfrmNewLambda : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNewLambda(QWidget* parent = nullptr);

    QLineEdit* ebxLambda = nullptr;
    QPushButton* btnValider = nullptr;
    QPushButton* btnAnnuler = nullptr;

    // The typed wavelength, when it is a number inside the calibration,
    // becomes GlobalState.WorkWavelength (snapped to the nearest calibrated
    // pixel) and the dialog closes with OK. Anything else is refused with a
    // message; the dialog stays open and the old wavelength is kept.
    void btnValiderClick();

protected:
    void showEvent(QShowEvent* e) override;  // FormShow
};
