// Peaks of the spectrum page: the "Peaks" toggle (toolbar and Display menu),
// the labels of the shown curve's peaks on the main graph, the threshold, and
// the peak table panel. The peaks are worked out again whenever the graph is
// drawn with other values, so labels and table follow live display, curve
// changes and the display conversions; zoom and scroll move the labels with
// the curve.
#pragma once
#include <string>
#include <vector>

#include <QObject>

#include "chart2d/Chart2D.h"
#include "processing/LineFinder.h"
#include "processing/Peaks.h"

class QAction;
class QDockWidget;
class QSettings;
class QWidget;
class TSpectrumPage;
struct TToolPlace;
struct TWindowActions;
class QTabWidget;
class TPeakTablePanel;

// The display settings of the peaks, kept in the user's settings.
struct TPeakDisplaySettings {
    bool On = false;
    double Prominence = TPeakSettings{}.Prominence;  // share of the tallest peak
    void Load(const QSettings& settings);
    void Store(QSettings& settings) const;
};

class TPeaksTool : public QObject {
    Q_OBJECT
public:
    // Labels the page's graph; the actions go on the place's toolbar and Display menu.
    TPeaksTool(const TToolPlace& place, TSpectrumPage& page);

    QAction* PeaksAction = nullptr;      // checkable: labels on the graph
    QAction* TableAction = nullptr;      // checkable: the peak table shown
    QAction* ThresholdAction = nullptr;  // asks for the threshold
    QDockWidget* TableDock = nullptr;
    TPeakTablePanel* Table = nullptr;

    bool On() const { return FSettings.On; }
    void SetOn(bool on);
    double Prominence() const { return FSettings.Prominence; }
    void SetProminence(double share);  // held within the finder's limits
    void AskThreshold();
    void ShowTable(bool shown);

    // The peaks of the curve the labels and the table show, and that curve's
    // slot (-1: none shown).
    const std::vector<TSpectrumPeak>& Peaks() const { return FPeaks; }
    int Curve() const { return FCurve; }

    // Where the graph's cursors rest while peaks are off.
    TChart2D::TCursorSnap SnapWhenOff = TChart2D::TCursorSnap::Free;

private:
    // Brings labels and table up to date with what the graph is about to draw.
    void BeforePaint(TChart2D* g);
    void Refresh();  // works the peaks out again and redraws
    void Store() const;
    void PageChanged(int page);

    QWidget& W;
    TWindowActions& A;
    QTabWidget& Pages;
    TSpectrumPage& Page;
    TPeakDisplaySettings FSettings;
    std::vector<TKnownLine> FKnown;
    bool FKnownLoaded = false;
    std::vector<TSpectrumPeak> FPeaks;
    int FCurve = -1;
    // What the peaks were last worked out from.
    struct TKey {
        int Curve = -1;
        TPeakView View = TPeakView::Emission;
        double Prominence = 0.0;
        std::vector<double> Values;
        std::vector<double> X;
        bool operator==(const TKey&) const = default;
    };
    TKey FKey;
    bool FKeyValid = false;
};
