// The window's toolbar, its actions and its menus, with the names the screen-mode
// tables and the users know them by, and the tables applied to them. The
// window builds them and holds them as its own members.
#pragma once
#include <QPixmap>

#include "global/BoutonMenu.h"

class QAction;
class QActionGroup;
class QMenu;
class QToolBar;

struct TWindowActions {
    void ApplyToolbarTable(ToolbarModeTable& table);
    void ApplyMenuTable(MenuModeTable& table);
    void ApplyModeTables(TScreenMode mode);  // toolbar table first, then menu table
    QAction* ToolbarButton(TToolbarEntry entry) const;
    QAction* MenuItem(TMenuItem item) const;

    QToolBar* ToolBar1 = nullptr;
    QAction* tbtnOpen = nullptr;
    QAction* tbtnSave = nullptr;
    QAction* tbnPrint = nullptr;
    QAction* tbtnRealTime = nullptr;
    QAction* tbtnAcquisition = nullptr;
    QAction* tbnTrigger = nullptr;
    QAction* tbtnCurorsX = nullptr;
    QAction* tbtnCurorsY = nullptr;
    QAction* tbtnGrid = nullptr;
    QAction* tbtnMouseZoom = nullptr;
    QAction* tbtnNoZoom = nullptr;
    QAction* tbtnModeNormal = nullptr;
    QAction* tbtnModeSpectral = nullptr;
    QAction* tbtnModeVisual = nullptr;
    QAction* tbnAbsorp = nullptr;
    QAction* tbnRepPlate = nullptr;
    QAction* tbnColorimetrie = nullptr;
    QActionGroup* grpColorMode = nullptr;
    QActionGroup* grpAbsorp = nullptr;

    QMenu* menSelectCurve = nullptr;
    QAction* menSelectCurveL[5] = {};  // 1 ... 4
    QMenu* popDisplayCurves = nullptr;
    QAction* menL[5] = {};  // 1 ... 4

    QMenu* Fichier1 = nullptr;
    QMenu* Affichage1 = nullptr;
    QMenu* Paramtre1 = nullptr;
    QMenu* Aide1 = nullptr;
    QMenu* menExporterMenu = nullptr;
    QMenu* Liaison1Menu = nullptr;
    QAction* menOuvrir = nullptr;
    QAction* menEnregistrer = nullptr;
    QAction* menExporter = nullptr;
    QAction* menFichiertexte1 = nullptr;
    QAction* menImagebitmap1 = nullptr;
    QAction* menRegressi1 = nullptr;
    QAction* menSynchronie1 = nullptr;
    QAction* menExcel1 = nullptr;
    QAction* menIRC1 = nullptr;
    QAction* menImprimer = nullptr;
    QAction* menQuitter = nullptr;
    QAction* menSignal = nullptr;
    QAction* menGrille = nullptr;
    QAction* menCurseurs = nullptr;
    QAction* menCurseursCoupes = nullptr;
    QAction* Liaison1 = nullptr;
    QAction* menPoints = nullptr;
    QAction* menPics = nullptr;
    QAction* Acquisition1 = nullptr;
    QAction* Etalonnage1 = nullptr;
    QAction* NSerie = nullptr;
    QAction* AideAcrobat1 = nullptr;

    // Colour swatches of the curve menus (entries 1 ... 3 for curves 2 ... 4).
    QPixmap imgCurvesMenu[5];
};
