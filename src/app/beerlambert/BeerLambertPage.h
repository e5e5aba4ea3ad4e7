// The Beer-Lambert page: the absorbance at the working wavelength, the table
// of standards and its calibration graph, the concentration read-out, the
// page's acquisition loop, the working wavelength and its dialog, and the
// .cfa files. The calibration itself is the Qt-free TManualMode.
//
// The window shows the page as its third tab and tells it what concerns it:
// the page came into view or was left, Real Time or Acquisition pressed while
// it is in view, the window's size. The few things the page needs from the
// rest of the window are the functions below that the window supplies.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <QWidget>

#include "processing/UManualMode.h"

class QEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QPainter;
class QPrinter;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TChart2D;
class TSession;
class TfrmNewLambda;
struct TFileResult;

class TBeerLambertPage : public QWidget {
    Q_OBJECT
public:
    explicit TBeerLambertPage(TSession& session, QWidget* parent = nullptr);
    ~TBeerLambertPage() override;

    TManualMode& Calibration() { return FManual; }
    const TManualMode& Calibration() const { return FManual; }

    // ---- what the window supplies ------------------------------------------
    // The values shown of a curve of the main spectrum (PixelCount), or null.
    std::function<const double*(int curve)> MainCurve;
    // The colour the graphs give a wavelength (0x00BBGGRR).
    std::function<uint32_t(double nm)> LambdaColor;
    // What follows an absorbance read at nm past what the instrument can
    // trust (" (above the trusted range)"), else empty.
    std::function<QString(double absorbance, double nm)> TrustedNote;

    // ---- what the window tells ---------------------------------------------
    void Shown();  // the page came into view (its mode tables applied)
    void Left();   // another page came into view: the page's loop stops
    // Real Time pressed or released, Acquisition pressed, while the page is in view.
    void RealTimeClicked(bool pressed);
    void AcquisitionClicked();
    // Places the controls for an outer window size W x H whose pages measure sheet.
    void LayoutFor(int W, int H, QSize sheet);

    // ---- commands ----------------------------------------------------------
    void ChangeEtalonnageState();  // Modify / Apply
    void StartRealAcquisition();   // the page's loop; returns when it ends
    void RefreshAbsorbance();
    double CurrentAbsorbance() const;  // mean of the 5 pixels around the working wavelength
    double ConcentrationNow() const;   // of the current absorbance
    // The calibration graph, then the table of standards with the concentration now.
    void PrintTo(QPrinter& printer, QPainter& painter) const;
    void GetSpectreAbsorbance();       // the main spectrum's active curve becomes the absorbance shown
    void RefreshManualStringTab(int insertLine);
    void ClearStringTab();
    void RefreshManualEtalGraph();
    void rgpInterTypeClick(int index);
    void btnAjouterClick();
    bool ValidLine(int row) const;
    // False (with a message naming the cell, nothing stored) when a cell of
    // a complete row is not a number.
    bool StoreEtalData();
    bool StoreAllPoints();
    void RefreshCalibration();
    void DelPoint();
    void btnLambdaClick();
    void ChangeWorkWave();
    // The standards and the table to and from a .cfa file; a failure is told.
    bool SaveCfaFile(const std::string& name);  // true when written
    void LoadCfaFile(const std::string& name);
    // The file opened for the time section's concentration display; false
    // (told, nothing changed) when it cannot be read.
    bool LoadForConcentration(const std::string& name);
    // There are standards, and they differ from those last saved or opened.
    bool CalibrationUnsaved() const;

    // ---- controls (names as in the program's vocabulary) -------------------
    TChart2D* uCFAGraph = nullptr;
    QTableWidget* stgEtalonnage = nullptr;
    QPushButton* btnEtalonner = nullptr;
    QPushButton* btnAppliquer = nullptr;
    QPushButton* btnAjouter = nullptr;
    QPushButton* btnLambda = nullptr;
    QGroupBox* rgpInterType = nullptr;
    QRadioButton* rbLinear = nullptr;
    QRadioButton* rbSpline = nullptr;
    QLabel* lblAbsorbance = nullptr;
    QLabel* lblConcentration = nullptr;
    QLabel* lblLambda = nullptr;
    QLabel* lblGamme = nullptr;
    QFrame* shpLambda = nullptr;
    QFrame* WaveLengthBorder = nullptr;
    QProgressBar* shpAbsorbance = nullptr;
    QLabel* lblLaw = nullptr;
    TfrmNewLambda* frmNewLambda = nullptr;  // "New working wavelength"

signals:
    // The page's loop ended: Real Time is released.
    void LoopEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Build();
    void stgEtalonnageKeyDown(int key);
    // The calibration table rebuilt, and the user told (once) why it reads 0.
    void ComputeTable();
    void TellFit(TCalibrationFit fit);
    void Report(const TFileResult& r);
    // The averaging run a single measurement asked for is complete: the loop
    // stops, or completes a new point (and goes on live when it was live).
    void MeasurementComplete();
    // Steps 3 to 5 of "New point", once the requested measurement is in.
    void CompleteNewPoint();
    void ShowNoAbsorbance();
    QString Cell(int row, int col) const;
    void SetCell(int row, int col, const QString& text);

    TSession& S;
    // The grid whose keys this page filters, kept here: while the page is
    // destroyed its widgets still send events after the page's own part is gone.
    QObject* FGrid = nullptr;
    TManualMode FManual;
    // The standards as last saved or opened, to tell unsaved changes.
    TManualMode FSaved;
    TCalibrationFit FToldFit = TCalibrationFit::Ok;
    // Real Time pressed on this page: the loop runs live, not for one measurement.
    bool FLive = false;
    // "New point" asked while the loop runs: completed when its averaging
    // run ends; FNewPointLive: live display goes on afterwards.
    bool FNewPointPending = false;
    bool FNewPointLive = false;
};
