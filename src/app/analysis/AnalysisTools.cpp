/*
 * Creates the window's analysis tools from a TAnalysisPlace and finds them again later.
 * AttachAnalysisTools builds the peaks and kinetics tools and the display commands, and puts four
 * of their actions in an Analysis menu. When the Beer-Lambert page has its Modify button, it also
 * adds a statistics panel whose lambdas read the page each time they are called. AnalysisToolsOf
 * searches the window's children by type, and the menu by its object name, to return the same
 * pointers.
 */
#include "app/analysis/AnalysisTools.h"

#include <cmath>

#include <QGroupBox>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QMenu>
#include <QMainWindow>
#include <QMenuBar>
#include <QRadioButton>

#include "app/actions/ToolPlace.h"
#include "app/actions/WindowActions.h"
#include "app/spectrum/SpectrumPage.h"
#include "app/time/TimePage.h"
#include "app/beerlambert/BeerLambertPage.h"
#include "app/beerlambert/BeerLambertStatsPanel.h"
#include "app/display/DisplayCommands.h"
#include "app/display/StartHint.h"
#include "app/kinetics/KineticsTool.h"
#include "app/peaks/PeaksTool.h"
#include "global/Global.h"

// The peaks tool is made before the display commands, whose snap callback writes into it, and
// before the start hint, which joins its labels.
TAnalysisTools AttachAnalysisTools(const TAnalysisPlace& p)
{
    QMainWindow& w = p.Window;
    const TToolPlace place{w, p.Actions, p.Pages};
    TAnalysisTools t;
    t.Peaks = new TPeaksTool(place, p.Spectrum);
    t.Kinetics = new TKineticsTool(place, p.Time, p.Run);
    // The display commands set the peaks tool's SnapWhenOff through this lambda, which captures
    // the tool's pointer rather than the struct being filled.
    new TDisplayCommands(place, p.Chart2DInView, {p.Spectrum.uSimple, p.Time.uTimeSection, p.Time.uSpectrumSection},
                         [peaks = t.Peaks](TChart2D::TCursorSnap snap) { peaks->SnapWhenOff = snap; });
    new TStartHint(*p.Spectrum.uSimple, &w);  // after the peaks, whose labels it joins

    t.Menu = new QMenu(QObject::tr("&Analysis"), &w);
    t.Menu->setObjectName("menAnalysis");
    t.Menu->addAction(t.Peaks->PeaksAction);
    t.Menu->addAction(t.Peaks->TableAction);
    t.Menu->addSeparator();
    t.Menu->addAction(t.Kinetics->FitAction);
    t.Menu->addAction(t.Kinetics->SpeciesAction);
    // The menu goes before the Aide1 menu when that menu exists, else at the end of the menu bar.
    if (p.Actions.Aide1)
        w.menuBar()->insertMenu(p.Actions.Aide1->menuAction(), t.Menu);
    else
        w.menuBar()->addMenu(t.Menu);

    // Without the Modify button no panel is made and BeerLambert stays null.
    if (TBeerLambertPage* page = &p.BeerLambert; page->btnEtalonner) {
        t.BeerLambert =
            new TBeerLambertStatsPanel(page, page->btnEtalonner, page->shpAbsorbance, page->WaveLengthBorder);
        t.BeerLambert->Standards = [page] { return page->Calibration().ManualRefPoints; };
        // The page shows "-----" while it has no absorbance of its own.
        t.BeerLambert->Absorbance = [page] {
            // The label text is the test: only a read-out that starts with "A = " yields a number,
            // and anything else yields NaN.
            return page->lblAbsorbance && page->lblAbsorbance->text().startsWith("A = ") ? page->CurrentAbsorbance()
                                                                                       : std::nan("");
        };
        t.BeerLambert->SplineChosen = [page] { return page->rbSpline && page->rbSpline->isChecked(); };
        // Known once a dark and a blank are taken.
        t.BeerLambert->MaxTrusted = [trustedAt = p.TrustedAt] { return trustedAt(GlobalState.WorkWavelength); };
    }
    return t;
}

// Pointers that are not found stay null, exactly as in a default TAnalysisTools.
TAnalysisTools AnalysisToolsOf(const QObject& w)
{
    TAnalysisTools t;
    t.Peaks = w.findChild<TPeaksTool*>();
    t.Kinetics = w.findChild<TKineticsTool*>();
    t.BeerLambert = w.findChild<TBeerLambertStatsPanel*>();
    t.Menu = w.findChild<QMenu*>("menAnalysis");
    return t;
}
