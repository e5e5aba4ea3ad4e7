#include "app/spectrum/SpectrumPage.h"
#include "app/display/DisplayCommands.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QSettings>
#include <QToolBar>

#include "app/shell/Main.h"
#include "app/time/TimePage.h"
#include "app/graphs/MainGraphs.h"
#include "gui/UserSettings.h"
#include "app/peaks/PeaksTool.h"
#include "chart2d/Chart2D.h"
#include "chart2d/FitRange.h"

namespace {

const char* const SnapKey = "Display/SnapCursors";

}  // namespace

TDisplayCommands::TDisplayCommands(TIHM& w) : QObject(&w), W(w)
{
    setObjectName("DisplayCommands");
    // The usual keys of a document program, on the menu items that already
    // do the work (the mode tables enable and hide them, and their keys with them).
    const std::pair<QAction*, QKeySequence> keys[] = {
        {W.menOuvrir, QKeySequence::Open},       {W.menEnregistrer, QKeySequence::Save},
        {W.menImprimer, QKeySequence::Print},    {W.menQuitter, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {W.AideAcrobat1, QKeySequence::HelpContents},
    };
    for (const auto& [action, key] : keys)
        if (action && action->shortcut().isEmpty())
            action->setShortcut(key);

    FitYAction = new QAction(tr("Fit &Y"), this);
    FitYAction->setObjectName("menFitY");
    FitYAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    FitYAction->setToolTip(tr("Fit Y: the vertical range fitted to the shown curves"));
    connect(FitYAction, &QAction::triggered, this, [this] { FitY(); });

    SnapAction = new QAction(tr("Cursors snap to the curve's &points"), this);
    SnapAction->setObjectName("menSnapCursors");
    SnapAction->setCheckable(true);
    SnapAction->setChecked(UserSettings()->value(SnapKey, false).toBool());
    connect(SnapAction, &QAction::toggled, this, [this](bool on) { SetSnap(on); });

    if (W.Affichage1) {
        W.Affichage1->addSeparator();
        W.Affichage1->addAction(FitYAction);
        W.Affichage1->addAction(SnapAction);
    }
    if (W.ToolBar1)
        W.ToolBar1->addAction(FitYAction);
    SetSnap(SnapAction->isChecked());
}

bool TDisplayCommands::FitY()
{
    TChart2D* g = W.Chart2DInView();
    if (!g)
        return false;
    TFitRange range;
    const TZoom& z = g->Zoom();
    if (!FitYRange(g->Signal(), z.OffsetX, z.OffsetX + z.Width, range))
        return false;
    mg::SetYRange(g, range.Offset, range.Height);
    mg::Paint(g);
    return true;
}

void TDisplayCommands::SetSnap(bool on)
{
    if (SnapAction->isChecked() != on)
        SnapAction->setChecked(on);
    const auto snap = on ? TChart2D::TCursorSnap::DataPoint : TChart2D::TCursorSnap::Free;
    for (TChart2D* g : {W.StdSheet->uSimple, W.CinSheet->uTimeSection, W.CinSheet->uSpectrumSection})
        if (g)
            g->CursorSnap = snap;
    // With peaks on, the spectrum's cursors go to the peaks; this is where they
    // go once peaks are off.
    if (auto* peaks = W.findChild<TPeaksTool*>())
        peaks->SnapWhenOff = snap;
    const auto settings = UserSettings();
    if (settings->value(SnapKey, false).toBool() != on) {
        settings->setValue(SnapKey, on);
        settings->sync();
    }
    for (TChart2D* g : {W.StdSheet->uSimple, W.CinSheet->uTimeSection, W.CinSheet->uSpectrumSection})
        if (g)
            mg::Paint(g);
}
