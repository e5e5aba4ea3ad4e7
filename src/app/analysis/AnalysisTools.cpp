#include "app/analysis/AnalysisTools.h"

#include <cmath>

#include <QGroupBox>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>

#include "app/shell/Main.h"
#include "app/beerlambert/BeerLambertPage.h"
#include "app/beerlambert/BeerLambertStatsPanel.h"
#include "app/dark/DarkActions.h"
#include "app/display/DisplayCommands.h"
#include "app/display/StartHint.h"
#include "app/kinetics/KineticsTool.h"
#include "app/peaks/PeaksTool.h"
#include "global/Global.h"

TAnalysisTools AttachAnalysisTools(TIHM& w)
{
    TAnalysisTools t;
    t.Peaks = new TPeaksTool(w);
    t.Kinetics = new TKineticsTool(w);
    new TDisplayCommands(w);
    new TStartHint(w);  // after the peaks, whose labels it joins

    t.Menu = new QMenu(QObject::tr("&Analysis"), &w);
    t.Menu->setObjectName("menAnalysis");
    t.Menu->addAction(t.Peaks->PeaksAction);
    t.Menu->addAction(t.Peaks->TableAction);
    t.Menu->addSeparator();
    t.Menu->addAction(t.Kinetics->FitAction);
    t.Menu->addAction(t.Kinetics->SpeciesAction);
    if (w.Aide1)
        w.menuBar()->insertMenu(w.Aide1->menuAction(), t.Menu);
    else
        w.menuBar()->addMenu(t.Menu);

    if (TBeerLambertPage* page = w.shtCFA; page && page->btnEtalonner) {
        t.BeerLambert =
            new TBeerLambertStatsPanel(page, page->btnEtalonner, page->shpAbsorbance, page->WaveLengthBorder);
        t.BeerLambert->Standards = [page] { return page->Calibration().ManualRefPoints; };
        // The page shows "-----" while it has no absorbance of its own.
        t.BeerLambert->Absorbance = [page] {
            return page->lblAbsorbance && page->lblAbsorbance->text().startsWith("A = ") ? page->CurrentAbsorbance()
                                                                                       : std::nan("");
        };
        t.BeerLambert->SplineChosen = [page] { return page->rbSpline && page->rbSpline->isChecked(); };
        // Known once a dark and a blank are taken.
        t.BeerLambert->MaxTrusted = [&w] {
            return w.Dark ? w.Dark->TrustedAt(GlobalState.WorkWavelength) : std::nan("");
        };
    }
    return t;
}

TAnalysisTools AnalysisToolsOf(const TIHM& w)
{
    TAnalysisTools t;
    t.Peaks = w.findChild<TPeaksTool*>();
    t.Kinetics = w.findChild<TKineticsTool*>();
    t.BeerLambert = w.findChild<TBeerLambertStatsPanel*>();
    t.Menu = w.findChild<QMenu*>("menAnalysis");
    return t;
}
