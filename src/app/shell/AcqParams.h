// "Acquisition parameters": averaging, smoothing, absorbance display, the
// external trigger, the time-spectra option and the instrument library.
#pragma once
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class TInstrumentLibraryBox;

class TfrmSetAcqPara : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSetAcqPara(QWidget* parent = nullptr);

    QLineEdit* ebxNbMoyAcq = nullptr;
    QSlider* tbrFilterCoef = nullptr;
    QCheckBox* chkAbsorbance = nullptr;
    QGroupBox* gbxTrigger = nullptr;  // stays hidden
    QCheckBox* chkTrigger = nullptr;
    QGroupBox* gbxCinetique = nullptr;
    QCheckBox* chkAllTS = nullptr;
    TInstrumentLibraryBox* gbxLibrary = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    // Loads the controls from the global state (done on every show).
    void LoadFromState();
    // Stores the controls as "Ok" does, without closing.
    void StoreToState();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void btnOkClick();
};
