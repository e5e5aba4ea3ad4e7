// "Fit": the rate law of the time section. The user picks the order (0, 1, 2
// or the best of the three), whether the final value is fitted or held at 0,
// and a time window; the dialog shows k with its uncertainty and unit, the
// half-life, R2 and the residual spread, or why nothing could be fitted.
#pragma once
#include <QDialog>

#include "processing/KineticsFit.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFitDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFitDialog(QWidget* parent = nullptr);

    // The settings as typed; false (with the reason in why) when a window
    // bound is not a number.
    bool Settings(TKineticsSettings& settings, QString& why) const;
    void ShowResult(const TKineticsFit& fit);
    void ShowProblem(const QString& text);

    // The result for the window, the print and the exports, one line each.
    static QStringList ResultLines(const TKineticsFit& fit);
    // Why a fit failed, in the window's language.
    static QString ProblemText(const TKineticsFit& fit);

    QComboBox* cbxOrder = nullptr;
    QCheckBox* chkFreeFinal = nullptr;
    QLineEdit* ebxFrom = nullptr;
    QLineEdit* ebxTo = nullptr;
    QLabel* lblResult = nullptr;
    QPushButton* btnFit = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnClose = nullptr;

signals:
    void FitAsked();
    void SaveAsked();
    void ClearAsked();
};
