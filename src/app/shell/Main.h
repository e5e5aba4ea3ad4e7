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
#include "app/shell/AppWindows.h"
#include "app/actions/WindowActions.h"
#include "global/BoutonMenu.h"
#include "instrument/Instrument.h"

class QAction;
class QLabel;
class QTabWidget;
class TChart2D;
class TBeerLambertPage;
class TSpectrumPage;
class TTimePage;
class TDarkActions;

// The toolbar's and menus' actions (TWindowActions) are members of the window.
class TIHM : public QMainWindow, public TWindowActions {
    Q_OBJECT
public:
    explicit TIHM(QWidget* parent = nullptr);
    ~TIHM() override;

    // What the pages share (run flags, instrument runner, the engine's
    // news): made before the pages, deleted after them.
    TSession* const Session;
    TRunState& Run;  // Session->Run: what runs now

    // ---- start-up, layout, closing --------------------------------------
    void StartUp();  // the first-show sequence; runs once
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
    QLabel* lblTypedNote = nullptr;   // a value typed that the program changed, and into what
    // Shows the note (empty: none) until the next one or for a while.
    void ShowTypedNote(const QString& note);
    void UpdateInstrumentStatus();
    void UpdateSaturationMark();
    // ebxSensitivity and the time label of TfrmSetAcq from IntegrationTime
    // ("?" while the instrument refuses and its own time is not known).
    void ShowIntegrationTime();
    // When no instrument is open, opens it, and tells the user when that fails:
    // for the commands that start an acquisition from idle.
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
    bool FShownTimeRefused = false;
    bool FAwaitingFrame = false;  // a frame has been awaited for a while
    int FCurrentPage = 0;
};
