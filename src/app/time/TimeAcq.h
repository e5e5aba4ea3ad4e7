// Time-acquisition settings: total time and step, with the limits the
// acquisition parameters allow. It also repeats the acquisition parameters.
// "&Start" stores the step (held within the limits) and the total time into
// the global state and closes with OK.
#pragma once
#include <QDialog>

struct TRunState;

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
    // Computing the limits marks a series ready to start in run.
    TfrmSetAcq(TRunState& run, QWidget* parent);

    QLineEdit* ebxTotalTime = nullptr;
    QLineEdit* ebxTimeStep = nullptr;
    QLabel* lblPasMin = nullptr;
    QLabel* lblPasMax = nullptr;
    // What Start will take: the number of spectra, and a step it will bring
    // into the limits, with why.
    QLabel* lblStepNote = nullptr;
    QLabel* lblSensi = nullptr;
    QLabel* lblMoyenne = nullptr;
    QLabel* lblFiltre = nullptr;
    QLabel* lblAutoGain = nullptr;
    QPushButton* btnValider = nullptr;
    QPushButton* btnAnnuler = nullptr;

    // Limits (s) for the total typed in ebxTotalTime; AcqMinTime also marks the
    // time acquisition ready.
    double AcqMinTime();
    double AcqMaxTime();
    void RefreshLimits();
    void RefreshStepNote();
    void btnValiderClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    double TypedTotal() const;
    TRunState& Run;
};
