// The analyses of the window's results, attached to the pages: peak labels
// and table on the spectrum page, the rate law and the species of a series on
// the time page, the calibration's statistics on the Beer-Lambert page, and
// the Analysis menu that holds the time page's commands.
#pragma once
#include <functional>

class QMainWindow;
class QMenu;
class QObject;
class QTabWidget;
class TBeerLambertPage;
class TChart2D;
class TSpectrumPage;
class TTimePage;
struct TRunState;
struct TWindowActions;
class TPeaksTool;
class TKineticsTool;
class TBeerLambertStatsPanel;

struct TAnalysisTools {
    TPeaksTool* Peaks = nullptr;
    TKineticsTool* Kinetics = nullptr;
    TBeerLambertStatsPanel* BeerLambert = nullptr;
    QMenu* Menu = nullptr;
};

// What the tools are attached to: the window with its toolbar, menus and
// page tabs, what runs, the pages they analyse, the graph in view, and the
// absorbance above which a reading at nm is noise (not a number: not known).
struct TAnalysisPlace {
    QMainWindow& Window;
    TWindowActions& Actions;
    QTabWidget& Pages;
    const TRunState& Run;
    TSpectrumPage& Spectrum;
    TTimePage& Time;
    TBeerLambertPage& BeerLambert;
    std::function<TChart2D*()> Chart2DInView;
    std::function<double(double nm)> TrustedAt;
};

// Made once with the window; they live as long as it.
TAnalysisTools AttachAnalysisTools(const TAnalysisPlace& place);
// The tools of the window (all null before they are attached).
TAnalysisTools AnalysisToolsOf(const QObject& window);
