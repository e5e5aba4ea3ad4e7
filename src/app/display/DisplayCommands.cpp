/*
 * Gives existing menu items the usual shortcuts, adds Fit Y and the cursor-snap toggle to the View
 * menu and the toolbar, and applies the saved snap choice. Fit Y acts on whatever graph the
 * chartInView callback returns; SetSnap sets every listed graph, tells the callback, stores the
 * choice and repaints.
 */
#include "app/display/DisplayCommands.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QSettings>
#include <QToolBar>

#include "app/actions/ToolPlace.h"
#include "app/actions/WindowActions.h"
#include "app/graphs/MainGraphs.h"
#include "gui/UserSettings.h"
#include "chart2d/Chart2D.h"
#include "chart2d/FitRange.h"

namespace {

const char* const SnapKey = "Display/SnapCursors";

}  // namespace

TDisplayCommands::TDisplayCommands(const TToolPlace& place, std::function<TChart2D*()> chartInView,
                                   std::vector<TChart2D*> graphs,
                                   std::function<void(TChart2D::TCursorSnap)> snapChanged)
    : QObject(&place.Window), W(place.Window), A(place.Actions), FChartInView(std::move(chartInView)),
      FGraphs(std::move(graphs)), FSnapChanged(std::move(snapChanged))
{
    setObjectName("DisplayCommands");
    // The usual keys of a document program, on the menu items that already
    // do the work (the mode tables enable and hide them, and their keys with them).
    const std::pair<QAction*, QKeySequence> keys[] = {
        {A.menOuvrir, QKeySequence::Open},       {A.menEnregistrer, QKeySequence::Save},
        {A.menImprimer, QKeySequence::Print},    {A.menQuitter, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {A.AideAcrobat1, QKeySequence::HelpContents},
    };
    // A key goes only to an item that exists and has no shortcut yet, so a shortcut already
    // assigned is kept.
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
    // The box is checked from the settings before toggled is connected, so no signal fires here;
    // the SetSnap call at the end applies the choice.
    SnapAction->setChecked(UserSettings()->value(SnapKey, false).toBool());
    connect(SnapAction, &QAction::toggled, this, [this](bool on) { SetSnap(on); });

    if (A.Affichage1) {
        A.Affichage1->addSeparator();
        A.Affichage1->addAction(FitYAction);
        A.Affichage1->addAction(SnapAction);
    }
    if (A.ToolBar1)
        A.ToolBar1->addAction(FitYAction);
    SetSnap(SnapAction->isChecked());
}

bool TDisplayCommands::FitY()
{
    TChart2D* g = FChartInView ? FChartInView() : nullptr;
    if (!g)
        return false;
    TFitRange range;
    const TZoom& z = g->Zoom();
    // The Y range is fitted over the X span now shown, OffsetX to OffsetX + Width; when this gives
    // false, the graph is left unchanged.
    if (!FitYRange(g->Signal(), z.OffsetX, z.OffsetX + z.Width, range))
        return false;
    mg::SetYRange(g, range.Offset, range.Height);
    mg::Paint(g);
    return true;
}

void TDisplayCommands::SetSnap(bool on)
{
    // Keeps the menu check in step when SetSnap is called from code.
    if (SnapAction->isChecked() != on)
        SnapAction->setChecked(on);
    const auto snap = on ? TChart2D::TCursorSnap::DataPoint : TChart2D::TCursorSnap::Free;
    for (TChart2D* g : FGraphs)
        if (g)
            g->CursorSnap = snap;
    // With peaks on, the spectrum's cursors go to the peaks; this is where they
    // go once peaks are off.
    if (FSnapChanged)
        FSnapChanged(snap);
    const auto settings = UserSettings();
    // The value is written and synced only when it differs from the stored one, so the startup
    // call writes nothing.
    if (settings->value(SnapKey, false).toBool() != on) {
        settings->setValue(SnapKey, on);
        settings->sync();
    }
    // Every graph is repainted so that the new snap shows at once.
    for (TChart2D* g : FGraphs)
        if (g)
            mg::Paint(g);
}
