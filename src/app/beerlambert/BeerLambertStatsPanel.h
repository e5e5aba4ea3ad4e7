// Statistics of the Beer-Lambert calibration beside its graph: the line's
// equation and R2, the residual of each standard, and the unknown's
// concentration as c +- u(c) for a number of readings averaged, flagged when
// its absorbance lies outside the standards or above what the instrument can
// trust. It places itself in the page's free corner below the table of
// standards and its buttons.
#pragma once
#include <functional>
#include <vector>

#include <QFrame>

#include "processing/BeerLambertStats.h"
#include "processing/UManualMode.h"

class QLabel;
class QSpinBox;
class QTimer;

class TBeerLambertStatsPanel : public QFrame {
    Q_OBJECT
public:
    // anchor: the widget the panel sits below, from its left edge; right: one
    // it must stay left of; limit: one it must stay above (both may be null).
    TBeerLambertStatsPanel(QWidget* page, QWidget* anchor, QWidget* right, QWidget* limit);

    // What the panel reads; set by the page's owner.
    std::function<std::vector<TManualRefPoint>()> Standards;
    std::function<double()> Absorbance;  // of the unknown now; not a number: none
    std::function<bool()> SplineChosen;
    // The absorbance the instrument trusts at the working wavelength (not a
    // number: the general limit).
    std::function<double()> MaxTrusted;

    // Works everything out again from what the functions give.
    void Refresh();
    const TBeerLambertLine& Line() const { return FLine; }
    const TConcentrationReading& Reading() const { return FReading; }
    int Replicates() const;
    void SetReplicates(int n);

    QLabel* lblEquation = nullptr;
    QLabel* lblResiduals = nullptr;
    QLabel* lblReading = nullptr;
    QSpinBox* spnReplicates = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Place();

    QWidget* FAnchor;
    QWidget* FRight;
    QWidget* FLimit;
    QTimer* FTimer;
    TBeerLambertLine FLine;
    TConcentrationReading FReading;
    // What was last shown, to redraw only on a change.
    std::vector<TManualRefPoint> FShownStandards;
    double FShownAbsorbance = -1.0;
    int FShownReplicates = 0;
    bool FShownSpline = false;
    double FShownTrusted = -1.0;
    bool FShownValid = false;
};
