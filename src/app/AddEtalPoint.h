// Adds one calibration point at the pixel of the grabbed vertical cursor.
#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

class TNouveauPoint : public QDialog {
    Q_OBJECT
public:
    explicit TNouveauPoint(QWidget* parent = nullptr);

    QLineEdit* ePixel = nullptr;
    QLineEdit* ebxLambda = nullptr;
    QPushButton* bValider = nullptr;
    QPushButton* bAnnuler = nullptr;

    void ebxLambdaChange();
    // Adds the point and recomputes the table; false (with a message, the
    // calibration unchanged, the dialog still open) for a wavelength that is
    // no number or a point that would spoil the calibration.
    bool bValiderClick();

protected:
    void showEvent(QShowEvent* e) override;
};
