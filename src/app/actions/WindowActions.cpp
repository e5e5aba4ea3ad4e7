/*
 * Maps the toolbar and menu enums to the window's actions and applies a screen mode's tables to
 * them. Each listed button or item takes its visibility and enabled state from the table, and its
 * pressed or ticked state where one applies. The Apply methods remember the table last applied,
 * which the time-acquisition page's Unlock applies again after a series.
 */
#include "app/actions/WindowActions.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

QAction* TWindowActions::ToolbarButton(TToolbarEntry entry) const
{
    switch (entry) {
    case TToolbarEntry::tbtnOpen: return tbtnOpen;
    case TToolbarEntry::tbtnSave: return tbtnSave;
    case TToolbarEntry::tbnPrint: return tbnPrint;
    case TToolbarEntry::tbtnRealTime: return tbtnRealTime;
    case TToolbarEntry::tbtnAcquisition: return tbtnAcquisition;
    case TToolbarEntry::tbnTrigger: return tbnTrigger;
    case TToolbarEntry::tbtnCurorsX: return tbtnCurorsX;
    case TToolbarEntry::tbtnCurorsY: return tbtnCurorsY;
    case TToolbarEntry::tbtnGrid: return tbtnGrid;
    case TToolbarEntry::tbtnMouseZoom: return tbtnMouseZoom;
    case TToolbarEntry::tbtnNoZoom: return tbtnNoZoom;
    case TToolbarEntry::tbtnModeNormal: return tbtnModeNormal;
    case TToolbarEntry::tbtnModeSpectral: return tbtnModeSpectral;
    case TToolbarEntry::tbtnModeVisual: return tbtnModeVisual;
    case TToolbarEntry::tbnAbsorp: return tbnAbsorp;
    case TToolbarEntry::tbnRepPlate: return tbnRepPlate;
    }
    // An enum value outside the listed cases gives null, which the Apply loops skip.
    return nullptr;
}

QAction* TWindowActions::MenuItem(TMenuItem item) const
{
    switch (item) {
    case TMenuItem::menOuvrir: return menOuvrir;
    case TMenuItem::menEnregistrer: return menEnregistrer;
    case TMenuItem::menExporter: return menExporter;
    case TMenuItem::menFichiertexte1: return menFichiertexte1;
    case TMenuItem::menImagebitmap1: return menImagebitmap1;
    case TMenuItem::menImprimer: return menImprimer;
    case TMenuItem::menQuitter: return menQuitter;
    case TMenuItem::menSignal: return menSignal;
    case TMenuItem::menGrille: return menGrille;
    case TMenuItem::menCurseurs: return menCurseurs;
    case TMenuItem::menCurseursCoupes: return menCurseursCoupes;
    case TMenuItem::Liaison1: return Liaison1;
    case TMenuItem::menPoints: return menPoints;
    case TMenuItem::menPics: return menPics;
    case TMenuItem::Acquisition1: return Acquisition1;
    case TMenuItem::Etalonnage1: return Etalonnage1;
    case TMenuItem::menRegressi1: return menRegressi1;
    case TMenuItem::menSynchronie1: return menSynchronie1;
    case TMenuItem::menExcel1: return menExcel1;
    }
    return nullptr;
}

void TWindowActions::ApplyToolbarTable(ToolbarModeTable& table)
{
    CurrentToolbarTable = &table;
    // Pressed states set from a table must not run the buttons' handlers:
    // the handlers listen to user clicks (triggered), not to state changes.
    for (const TToolbarEntryInfo& info : ToolbarEntries) {
        QAction* a = ToolbarButton(info.Entry);
        if (!a)
            continue;
        if (a->isCheckable()) {
            // A grouped button is released only by pressing another one of
            // its group; set it apart so that each byte counts on its own.
            QActionGroup* group = a->actionGroup();
            const bool exclusive = group && group->exclusionPolicy() == QActionGroup::ExclusionPolicy::Exclusive;
            // The exclusion policy is lifted only for a release: pressing a button works under
            // exclusivity because it releases the other member of the group.
            if (exclusive && !TbPressed(table, info.Entry))
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
            a->setChecked(TbPressed(table, info.Entry));
            if (exclusive)
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        }
        a->setVisible(TbVisible(table, info.Entry));
        a->setEnabled(TbEnabled(table, info.Entry));
    }
    // The colorimetry button is not in the tables. It is shown and enabled only when the table
    // applied is the Spectrum mode's own, compared by address.
    const bool spectrum = &table == &ToolbarTableOf(TScreenMode::Spectrum);
    tbnColorimetrie->setVisible(spectrum);
    tbnColorimetrie->setEnabled(spectrum);
}

void TWindowActions::ApplyMenuTable(MenuModeTable& table)
{
    CurrentMenuTable = &table;
    for (const TMenuItemInfo& info : MenuItems) {
        QAction* a = MenuItem(info.Item);
        if (!a)
            continue;
        a->setEnabled(MenuEnabled(table, info.Item));
        a->setVisible(MenuVisible(table, info.Item));
        // Only items with a checked byte index take their tick from the table; a byte of zero
        // clears the tick.
        if (info.CheckedByte >= 0)
            a->setChecked(table[info.CheckedByte] != 0);
    }
    // The Parameters menu itself is shown only when at least one of its two items is visible.
    Paramtre1->menuAction()->setVisible(Acquisition1->isVisible() || Etalonnage1->isVisible());
}

void TWindowActions::ApplyModeTables(TScreenMode mode)
{
    ApplyToolbarTable(ToolbarTableOf(mode));
    ApplyMenuTable(MenuTableOf(mode));
}
