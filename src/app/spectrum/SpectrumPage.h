// The Spectrum page: the main graph (uSimple) with the colorimetry panel
// beside it, the acquisition parameters (integration time, automatic gain,
// averaging, filter, lux meter), the cursor read-outs and the calibration
// group shown in calibration mode.
//
// The window shows the page as its first tab and keeps the loops that feed
// the graph; what the page asks of the window goes through its signals.
#pragma once
#include <string>

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPoint;
class QPushButton;
class TChart2D;
class TColorimetryPanel;

class TSpectrumPage : public QWidget {
    Q_OBJECT
public:
    explicit TSpectrumPage(QWidget* parent = nullptr);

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
    // Right click on the graph: the curve menu at a screen position.
    void CurveMenuAsked(const QPoint& globalPos);
    void CalibrationCloseAsked();
    void CalibrationEditAsked();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ebxSensitivityEnter();
    void chkAutoGainClick();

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
