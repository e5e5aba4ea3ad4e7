// The analyses of the window's results, attached to the pages: peak labels
// and table on the spectrum page, the rate law and the species of a series on
// the time page, the calibration's statistics on the Beer-Lambert page, and
// the Analysis menu that holds the time page's commands.
#pragma once

class QMenu;
class TIHM;
class TPeaksTool;
class TKineticsTool;
class TBeerLambertStatsPanel;

struct TAnalysisTools {
    TPeaksTool* Peaks = nullptr;
    TKineticsTool* Kinetics = nullptr;
    TBeerLambertStatsPanel* BeerLambert = nullptr;
    QMenu* Menu = nullptr;
};

// Made once with the window; they live as long as it.
TAnalysisTools AttachAnalysisTools(TIHM& w);
// The tools of the window (all null before they are attached).
TAnalysisTools AnalysisToolsOf(const TIHM& w);
