// Adds one calibration point at the pixel of the grabbed vertical cursor.
#pragma once
#include <QDialog>

class QLineEdit;
class TChart2D;
class QPushButton;

class TNouveauPoint : public QDialog {
    Q_OBJECT
public:
    // spectrum: the graph whose grabbed vertical cursor gives the pixel.
    TNouveauPoint(TChart2D* spectrum, QWidget* parent);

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

private:
    TChart2D* const FSpectrum;
};
