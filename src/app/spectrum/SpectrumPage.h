// The Spectrum page: the main graph (uSimple) with the colorimetry panel
// beside it, the acquisition parameters (integration time, automatic gain,
// averaging, filter, lux meter), the cursor read-outs and the calibration
// group shown in calibration mode.
//
// The page runs the live loop that feeds the graph (and takes the blank's
// acquisition); the window shows the page as its first tab. What the page
// needs from the rest of the window are the functions below that the window
// supplies or its signals; what the window asks of the page are the typed
// commands.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QPainter;
class QPrinter;
class QLabel;
class QLineEdit;
class QPoint;
class QPushButton;
class TChart2D;
class TColorimetryPanel;
class TEditEtalonage;
class TFrameCoalescer;
class TNouveauPoint;
class TSession;
struct TExportSeries;
struct TFileResult;
struct TSpectrumFileView;

class TSpectrumPage : public QWidget {
    Q_OBJECT
public:
    explicit TSpectrumPage(TSession& session, QWidget* parent = nullptr);
    ~TSpectrumPage() override;

    // ---- what the window supplies ------------------------------------------
    // The X values of a curve slot: the instrument's wavelengths (kept as they
    // are while calibration mode shows pixel numbers).
    std::function<void(int slot)> SetCurveX;
    // The curves' values changed or a curve was shown or hidden: the dark's
    // state and the saturation mark follow.
    std::function<void()> CurvesChanged;
    std::function<void()> CurvesShownChanged;

    // ---- live display ------------------------------------------------------
    // From here on every frame the engine stores is shown at once, the graph
    // redrawn no more often than a screen of hz frames a second shows it.
    void ShowLiveFrames(double hz);
    // The live loop: runs until Run.RealTimeRunning goes false (a single
    // acquisition ends it after one averaged frame); the live curve is put
    // away when it ends.
    void RunLive();
    // The stored curves recomputed into the graph, without (Convert) or with
    // (Show) the redraw.
    void ConvertCurves();
    void ShowCurves();
    // Curve slots 1 ... 4: the active one (visual colour mode, single
    // acquisitions), shown or hidden, the next one shown.
    void SelectCurve(int slot);
    void ToggleCurve(int slot);
    void ShowCurve(int slot);
    // The instrument's wavelengths as the X values of a curve slot.
    void SetWavelengths(int slot);
    // Y unit and range of the graph: absorbance (0 ... 3 A) or percent.
    void ShowAbsorbance(bool absorbance);

    // ---- the blank -----------------------------------------------------------
    // The next single acquisition of the live loop becomes the blank: frames
    // taken before now do not count in its mean; live display resumes after
    // it when restartsLive.
    void BeginBlank(bool restartsLive);
    // No instrument answers: the stored curve serves as the blank.
    void BlankFromStoredCurve();
    // Whether the blank's acquisition completed, and whether live display resumes.
    bool BlankTaken() const { return FReferenceTaken; }
    bool BlankRestartsLive() const { return FReferenceRestartsLive; }
    // The blank was used (or refused): the next one starts anew.
    void BlankDone() { FReferenceTaken = false; }

    // Places the controls for an outer window size W x H; the graph leaves
    // room on its left for the colorimetry panel while its button is down.
    void LayoutFor(int W, int H, bool colorimetry);

    // Integration time as shown ("?" when not known), editable unless the
    // gain is automatic.
    void ShowIntegrationTime(const QString& text);
    void ShowAutoGain(bool automatic);
    void ShowAveraging(const QString& text);
    void ShowFiltering(const QString& text);
    // The lux meter read-out: shown only for instruments that have one; the
    // value is taken from a curve slot of the graph.
    void ShowLuxMeter(bool shown);
    void UpdateLuxReadout(int slot);
    // The six texts of the X and Y cursor pairs, from the graph's cursors.
    void UpdateCursorReadouts();
    // The colorimetry panel beside the graph; false (nothing changed) when
    // its colour table or picture is missing.
    bool ShowColorimetry(bool shown);
    // The cursor pairs, their read-outs and the grid of the graph.
    void ShowCursors(bool x, bool y, bool grid);
    // Calibration mode: pixel numbers on X and the Close / Edit group.
    void ShowCalibration(bool on);

    // ---- the graph, as the window's commands see it -------------------------
    // Start-up: the bitmap of the coloured displays, the curves' colours,
    // the live curve hidden and the main curve shown, the cursors' places.
    void SetSpectrumPath(const std::string& bitmap);
    void SetCurveColor(int slot, uint32_t bgr);
    void ShowMainCurveOnly();
    void SetUpCursors();
    void Redraw();
    // Curves of the graph (the live one is slot 0), their colours and values
    // (null when absent), whether shown, and the colour of a wavelength.
    int CurveCount() const;
    uint32_t CurveColor(int slot) const;
    const double* CurveValues(int slot) const;
    bool CurveShown(int slot) const;
    uint32_t LambdaColor(double nm) const;
    // The cursor nearest to the mouse among the X cursors (0 or 1), or -1.
    int NearestXCursor() const;
    // The full view of the X axis (nm).
    void SetXRange(double lo, double hi);
    // Colours: normal, spectral, or the active curve's visual colour.
    void ShowColourMode(bool spectral, bool visual);
    void ArmZoom();
    void UnZoom();
    // The graph the display settings, link and Fit Y act on.
    TChart2D* Chart2DInView() const;
    // The calibration dialogs work on this page's graph.
    TNouveauPoint* NewCalibrationPointDialog(QWidget* parent) const;
    TEditEtalonage* NewCalibrationEditor(QWidget* parent) const;

    // ---- files, exports, print -----------------------------------------------
    // The curves as the spectrum files keep them, and back (no redraw).
    void FillView(TSpectrumFileView& view) const;
    void ApplyView(const TSpectrumFileView& view);
    // The active curve with the other shown curves on its X, each named by its slot.
    TExportSeries ExportSeries() const;
    TFileResult WritePicture(const std::string& name, bool png) const;
    void PrintTo(QPrinter& printer, QPainter& painter) const;

    // ---- controls (names as in the program's vocabulary) ----------------
    TChart2D* uSimple = nullptr;
    QWidget* pnlColorimetrie = nullptr;  // host of the colorimetry panel, left of uSimple
    TColorimetryPanel* pnlColorimetryPanel = nullptr;
    QGroupBox* gbxParam = nullptr;
    QLineEdit* ebxSensitivity = nullptr;
    QCheckBox* chkAutoGain = nullptr;
    QLabel* lblMoyenne = nullptr;
    QLabel* lblFiltre = nullptr;
    QLabel* lblLuxmetre = nullptr;
    QGroupBox* gbxCursXStandard = nullptr;
    QGroupBox* gbxCursYStandard = nullptr;
    QLabel* CursV3 = nullptr;
    QLabel* CursV4 = nullptr;
    QLabel* CursV5 = nullptr;
    QLabel* CursH3 = nullptr;
    QLabel* CursH4 = nullptr;
    QLabel* CursH5 = nullptr;
    QGroupBox* gbxEtalonnage = nullptr;
    QPushButton* btnFermer = nullptr;
    QPushButton* sbEdit = nullptr;

signals:
    // An integration time was typed (before it is read: its refusal is told
    // even when it repeats the last one).
    void IntegrationTimeTyped();
    // The integration time or the automatic gain changed: to be sent.
    void SensitivityChanged();
    // The integration time typed was outside what the instrument takes and
    // was changed into the nearest time it takes (ms both).
    void IntegrationTimeClamped(double typed, double used);
    // Right click on the graph: the curve menu at a screen position.
    void CurveMenuAsked(const QPoint& globalPos);
    void CalibrationCloseAsked();
    void CalibrationEditAsked();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ebxSensitivityEnter();
    void chkAutoGainClick();
    // Nothing new came from the instrument in a pass of the live loop.
    void NoNewFrame(int32_t status);
    static constexpr int RetryPauseMs = 250;  // between tries while the instrument does not answer

    TSession& S;
    // Reference taking: bumped when the lamp goes on for a blank (the loop
    // restarts its average), whether the blank's acquisition completed, and
    // whether live display resumes after it.
    unsigned FLightEpoch = 0;
    bool FReferenceTaken = false;
    bool FReferenceRestartsLive = false;
    // Live frames redrawn at most once per display frame.
    std::unique_ptr<TFrameCoalescer> FLiveRedraw;

    // What the cursor read-outs were last written from: the graph reports
    // its cursors on every redraw (once per active cursor), mostly unchanged.
    struct TCursorReadoutKey {
        double Values[4] = {};
        int XDigits = -1, YDigits = -1;
        std::string XUnit, YUnit;
        bool operator==(const TCursorReadoutKey&) const = default;
    };
    TCursorReadoutKey FCursorReadout;
    bool FCursorReadoutValid = false;
};
