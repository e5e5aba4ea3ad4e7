// The main window: three pages (Spectrum, Time Acquisition, Beer-Lambert),
// the toolbar and menus driven by the screen-mode tables.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QMainWindow>

#include "app/engine/RunState.h"
#include "app/engine/Session.h"
#include "global/BoutonMenu.h"
#include "instrument/Instrument.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;
class TChart2D;
class TBeerLambertPage;
class TSpectrumPage;
class TTimePage;
class TDarkActions;

class TIHM : public QMainWindow {
    Q_OBJECT
public:
    explicit TIHM(QWidget* parent = nullptr);
    ~TIHM() override;

    // What the pages share (run flags, instrument runner, the engine's
    // news): made before the pages, deleted after them.
    TSession* const Session;
    TRunState& Run;  // Session->Run: what runs now

    // ---- screen-mode tables --------------------------------------------
    void ApplyToolbarTable(ToolbarModeTable& table);
    void ApplyMenuTable(MenuModeTable& table);
    void ApplyModeTables(TScreenMode mode);  // toolbar table first, then menu table
    QAction* ToolbarButton(TToolbarEntry entry) const;
    QAction* MenuItem(TMenuItem item) const;

    // ---- start-up, layout, closing --------------------------------------
    void StartUp();  // the first-show sequence; runs once
    bool StartUpDone() const { return FStartUpDone; }
    bool CloseRequested() const { return FCloseRequested; }
    // Places the controls for an outer window size W x H.
    void LayoutFor(int W, int H);
    // The window's outer size as the layout sees it.
    QSize OuterSize() const;
    // Client size of a page for an outer window size W x H.
    QSize SheetSizeFor(int W, int H) const;
    // Initial folder of the open and save dialogs.
    QString DialogDir;

    // ---- commands the dialogs, file commands and pages run --------------
    // The live loop: runs until RealTimeRunning goes false (a single
    // acquisition ends it after one averaged frame).
    void StartRealTime();
    // Live display ends at the loop's next pass; a frame still awaited is given up.
    void InactiveRealTime();
    // The Real time button pressed as if by the user.
    void ForceRealTime();
    void ChangeTrigger();
    // ChangeSensitivity, ChangeAveraging, ChangeFiltering, ChangeAbsorbance, then RefreshAllDisplays.
    void RefreshAcquisitionParameters();
    void DisplayNextCurve();
    void RefreshXValues();
    void ChangeAbsorption();
    void UpdateModes();
    void ChangeEtalonnage();
    void ChangeDisplayColorMode();
    void RefreshCurvesColor();
    void RefreshCursors();
    void ActiveZoom();
    void UnZoom();
    // Places the controls for the window's present size.
    void ChangeDisplaySize();

    // ---- Spectrum page helpers (also used by the file commands) ---------
    void SetCurveXValue(int n);
    // Sends the integration time and shows it; ShowSensitivity only shows it.
    void ChangeSensitivity();
    void ShowSensitivity();
    void ChangeAveraging();
    void ChangeFiltering();
    void ChangeAbsorbance();
    // The stored curves recomputed into the main graph and redrawn.
    void ShowCurves();
    // ShowCurves and the time page's rows; after any change of a conversion setting.
    void RefreshAllDisplays();
    bool CalibrationMode() const;
    // The page in view: 0 Spectrum, 1 Time Acquisition, 2 Beer-Lambert.
    int PageIndex() const;
    // Which graph the display settings, link, zoom and cursor commands act on.
    TChart2D* Chart2DInView() const;
    bool WaterfallInView() const;

    // ---- instrument state (MainInstrument.cpp) ----------------------------
    // The dark spectrum's actions and state (app/dark/DarkActions.h).
    TDarkActions* Dark = nullptr;
    QLabel* lblInstrument = nullptr;  // connected with serial / not connected / not answering
    QLabel* lblSaturation = nullptr;  // shown while a displayed curve from the instrument is saturated
    void UpdateInstrumentStatus();
    void UpdateSaturationMark();
    // ebxSensitivity and the time label of TfrmSetAcq from IntegrationTime
    // ("?" while the instrument refuses and its own time is not known).
    void ShowIntegrationTime();
    // When no instrument is open: opens it and loads its files; true when open.
    bool ReopenInstrument();
    // ReopenInstrument, and when that fails a message: for the commands that
    // start an acquisition from idle.
    bool InstrumentReady();
    // An instrument was opened again: its files loaded, the window refreshed.
    void InstrumentOpened();

    // While a series runs, the commands that would start another
    // acquisition, change page, read or write files or change the
    // acquisition settings are refused (locked true); repeated after a mode
    // table is applied. Unlocking gives back what was enabled before.
    void LockCommands(bool locked);

    // ---- controls (names as in the program's vocabulary) ----------------
    QTabWidget* pnlPageControl = nullptr;
    TSpectrumPage* StdSheet = nullptr;
    TTimePage* CinSheet = nullptr;
    TBeerLambertPage* shtCFA = nullptr;
    int nOldPageIndex = 0;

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

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // construction (MainBuild.cpp)
    void BuildToolbar();
    void BuildMenus();
    void ConnectHandlers();
    void SetupKeys();
    void BuildInstrumentStatus();

    // handlers (MainRealTime.cpp, MainAbsorbance.cpp, MainDisplay.cpp, MainModes.cpp)
    void tbtnRealTimeClick();
    void tbtnAcquisitionClick();
    void tbnTriggerClick();
    void SelectCurve(int tag);
    void ToggleCurve(int tag);
    void StoreAbsorpButtons();
    void tbnAbsorpClick();
    void tbnRepPlateClick();
    void tbnColorimetrieClick();
    void SetLink(bool linked);
    void ShowDisplayDialog(QAction* which);
    void PageChanging(int newIndex);
    void PageChanged(int index);
    void FormClose();
    void StartUpSetup();
    void SetInstrumentWindow();

    std::vector<std::pair<QAction*, bool>> FLocked;  // locked commands and whether they were enabled
    bool FTabsWereEnabled = true;
    bool FCommandsLocked = false;
    QString FAcquisitionHint;  // the Acquisition button's tool tip, hidden while locked
    bool FStartUpDone = false;
    bool FStartUpQueued = false;
    bool FCloseRequested = false;
    bool FClosed = false;
    bool FInPageRevert = false;
    TInstrumentState FShownState{};  // state the status label and the last message told
    bool FShownTimeRefused = false;
    double FToldRefusedTime = 0;
    int FCurrentPage = 0;
};

// The windows, created in this order at process start and kept for the
// whole run.
class TfrmSetAcq;
class TfrmSetAcqPara;
class TNouveauPoint;
class TIHMAff;
class TEditEtalonage;
class TfrmProgress;

extern TIHM* IHM;
extern TfrmSetAcq* frmSetAcq;
extern TfrmSetAcqPara* frmSetAcqPara;
extern TNouveauPoint* NouveauPoint;
extern TIHMAff* IHMAff;
extern TEditEtalonage* EditEtalonage;
extern TfrmProgress* frmProgress;

void CreateAppWindows();
void DestroyAppWindows();  // used by tests between runs
