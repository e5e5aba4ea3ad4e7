// The Beer-Lambert page of the main window: absorbance at the working
// wavelength, the table of standards and its calibration graph, the
// concentration read-out, the page's acquisition loop, the working
// wavelength and the .cfa files. Its handlers are registered on the window
// as named actions; the calibration itself is the Qt-free TManualMode.
#pragma once
#include <QObject>
#include <QString>

#include "processing/UManualMode.h"

class TIHM;
class QEvent;

class TBeerLambertPage : public QObject {
    Q_OBJECT
public:
    explicit TBeerLambertPage(TIHM& window);
    ~TBeerLambertPage() override;

    TManualMode& Calibration() { return FManual; }
    const TManualMode& Calibration() const { return FManual; }

    // Actions and handlers of the page (registered on the window by name).
    void shtCFAShow();
    void ChangeEtalonnageStateExecute();
    void StartRealAcquisitionExecute();
    void RefreshAbsorbanceExecute();
    double GetCurrentAbsorbance() const;
    void GetSpectreAbsorbanceExecute();
    void RefreshManualStringTab(int insertLine);
    void ClearStringTabExecute();
    void RefreshManualEtalGraphExecute();
    void rgpInterTypeClick(int index);
    void btnAjouterClick();
    bool ValidLine(int row) const;
    // False (with a message naming the cell, nothing stored) when a cell of
    // a complete row is not a number.
    bool StoreEtalDataExecute();
    bool StoreAllPointsExecute();
    void RefreshCalibrationExecute();
    void DelPointExecute();
    void btnLambdaClick();
    void ChangeWorkWaveExecute();
    void SetConcentrationModeExecute();
    void LoadCfaFileExecute();
    void SaveCfaFileExecute();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void stgEtalonnageKeyDown(int key);
    // The calibration table rebuilt, and the user told (once) why it reads 0.
    void ComputeTable();
    void TellFit(TCalibrationFit fit);
    // The averaging run a single measurement asked for is complete: the loop
    // stops, or completes a new point (and goes on live when it was live).
    void MeasurementComplete();
    // Steps 3 to 5 of "New point", once the requested measurement is in.
    void CompleteNewPoint();
    void ShowNoAbsorbance();
    QString Cell(int row, int col) const;
    void SetCell(int row, int col, const QString& text);

    TIHM& W;
    // The grid whose keys this page filters, kept here: while the window is
    // destroyed its widgets still send events after the window's own part is gone.
    QObject* FGrid = nullptr;
    TManualMode FManual;
    TCalibrationFit FToldFit = TCalibrationFit::Ok;
    // "New point" asked while the loop runs: completed when its averaging
    // run ends; FNewPointLive: live display goes on afterwards.
    bool FNewPointPending = false;
    bool FNewPointLive = false;
};
