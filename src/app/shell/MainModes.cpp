// Screen modes: applying the mode tables to the controls, page changes and
// the calibration mode; the wiring of the controls to their handlers.
#include <algorithm>
#include <vector>

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "app/shell/AcqParams.h"
#include "app/calibration/CalibrationEditor.h"
#include "global/Global.h"
#include "app/shell/Main.h"
#include "app/beerlambert/BeerLambertPage.h"
#include "app/faults/FaultNotices.h"
#include "app/spectrum/SpectrumPage.h"
#include "app/time/TimePage.h"
#include "gui/MessageBox.h"
#include "colorimetry/qt/ColorimetryPanel.h"
#include "instrument/Acquisition.h"
#include "processing/Calibration.h"

// The tab index, numbered as the Print command expects (0 spectrum, 1 time, 2 Beer-Lambert);
// QTabWidget gives -1 when it holds no page.
int TIHM::PageIndex() const { return pnlPageControl->currentIndex(); }

// The calibration mode is kept only as the check of the Etalonnage1 action, so whatever changes
// that check changes the mode.
bool TIHM::CalibrationMode() const { return Etalonnage1->isChecked(); }

// ---- commands refused while a series runs -----------------------------------

void TIHM::LockCommands(bool locked)
{
    // Unlocking restores each saved action to its state before the lock, then reapplies the mode
    // tables in view, which may enable or disable items again over what was restored.
    if (!locked) {
        tbtnAcquisition->setToolTip(FAcquisitionHint);
        FCommandsLocked = false;
        // FLocked pairs each locked action with whether it was enabled when first locked.
        for (auto& [a, enabled] : FLocked)
            a->setEnabled(enabled);
        FLocked.clear();
        // The tab bar is enabled again only if a lock found it enabled.
        if (FTabsWereEnabled)
            pnlPageControl->tabBar()->setEnabled(true);
        // The mode in view decides its own buttons and menu items again.
        if (CurrentToolbarTable)
            ApplyToolbarTable(*CurrentToolbarTable);
        if (CurrentMenuTable)
            ApplyMenuTable(*CurrentMenuTable);
        return;
    }
    // Locking disables these toolbar actions and every File and Parameters menu entry, submenus
    // included.
    std::vector<QAction*> actions = {tbtnOpen,   tbtnSave,  tbtnRealTime, tbtnAcquisition,
                                     tbnTrigger, tbnAbsorp, tbnRepPlate,  tbnColorimetrie};
    // The File menu (open, save, exports, reference) but Print and Quit, and
    // the Parameters menu.
    std::vector<QMenu*> menus = {Fichier1, Paramtre1};
    // An index loop, not a range loop: submenus are appended while walking, so each nested menu is
    // visited after its parent and the whole tree is covered.
    for (size_t i = 0; i < menus.size(); ++i)
        for (QAction* a : menus[i]->actions()) {
            // The action that opens a submenu is locked too, since the test below does not skip
            // it.
            if (a->menu())
                menus.push_back(a->menu());
            if (a != menQuitter && a != menImprimer && !a->isSeparator())
                actions.push_back(a);
        }
    // Null entries are skipped, for actions the window does not have.
    for (QAction* a : actions) {
        if (!a)
            continue;
        // A second lock keeps the first saved state, except that an action enabled since then is
        // marked true. Example: disabled at the first lock, enabled by a mode table, locked again:
        // it is enabled on unlock.
        const bool known = std::any_of(FLocked.begin(), FLocked.end(), [a](const auto& p) { return p.first == a; });
        if (!known)
            FLocked.emplace_back(a, a->isEnabled());
        else if (a->isEnabled())
            for (auto& p : FLocked)
                if (p.first == a)
                    p.second = true;
        a->setEnabled(false);
    }
    // A lock that finds the tabs already disabled leaves FTabsWereEnabled as it was.
    if (pnlPageControl->tabBar()->isEnabled()) {
        FTabsWereEnabled = true;
        pnlPageControl->tabBar()->setEnabled(false);
    }
    // The hint is saved on the first lock only; a second lock would otherwise save the emptied
    // tooltip.
    if (!FCommandsLocked) {
        FAcquisitionHint = tbtnAcquisition->toolTip();
        tbtnAcquisition->setToolTip(QString());
        FCommandsLocked = true;
    }
}

// ---- page changes ----------------------------------------------------------

void TIHM::PageChanged(int index)
{
    // Leaving the Beer-Lambert page during a manual run releases its real-time button in that
    // mode's table and tells the page it was left.
    if (pnlPageControl->widget(index) != shtCFA && Run.ManualRunning) {
        SetTbPressed(ToolbarTableOf(TScreenMode::BeerLambert), TToolbarEntry::tbtnRealTime, false);
        shtCFA->Left();
    }
    // nOldPageIndex is where a refused change returns to.
    nOldPageIndex = FCurrentPage;  // the page being left
    FCurrentPage = index;
    QWidget* page = pnlPageControl->widget(index);
    // The page's own show handler.
    if (page == StdSheet)
        ApplyModeTables(TScreenMode::Spectrum);
    else if (page == CinSheet)
        ApplyModeTables(TScreenMode::TimeAcquisition);
    else if (page == shtCFA) {
        // The page is told it is shown only after its mode tables are in place.
        ApplyModeTables(TScreenMode::BeerLambert);
        shtCFA->Shown();
    }
    // Reverting calls setCurrentIndex, which re-enters here; the old page's tables are applied
    // again, but the change rules are skipped so the revert cannot loop.
    if (FInPageRevert)
        return;
    // Then the page control's change rules.
    if (page == shtCFA) {
        // Beer-Lambert needs absorbance display and a reference (blank); otherwise the change is
        // undone and a message says why.
        if (GlobalState.AbsorbanceDisplay && GlobalState.ReferenceMode) {
            ForceRealTime();
        } else {
            FInPageRevert = true;
            pnlPageControl->setCurrentIndex(nOldPageIndex);
            FInPageRevert = false;
            ShowMessage(this, tr("To use this mode, make a reference calibration (blank) and choose absorbance display."),
                        tr("Information"), TMsgIcon::Information, mbOk);
        }
    } else if (page == StdSheet) {
        // Coming back to the spectrum page restarts real time if the spectrum toolbar table still
        // has its button pressed.
        if (TbPressed(ToolbarTableOf(TScreenMode::Spectrum), TToolbarEntry::tbtnRealTime)) {
            tbtnRealTime->setChecked(true);
            tbtnRealTimeClick();
        }
    }
}

// ---- calibration mode ------------------------------------------------------

void TIHM::SetInstrumentWindow()
{
    // Without a rule that says otherwise, the window is 350 to 900 nm.
    double lo = 350.0, hi = 900.0;
    switch (InstrumentWindowRule(GlobalState.SerialNumber)) {
    case TWindowRule::Calibration:
        lo = MinWaveLength();
        hi = MaxWaveLength();
        break;
    case TWindowRule::Wide200To950:
        lo = 200.0;
        hi = 950.0;
        break;
    case TWindowRule::Default350To900:
        break;
    }
    // Both the spectrum and the time page get the same window.
    StdSheet->SetXRange(lo, hi);
    CinSheet->SetWindowRange(lo, hi);
}

// Each call toggles the calibration mode; callers that have already toggled the check must undo it
// first.
void TIHM::ChangeEtalonnage()
{
    Etalonnage1->setChecked(!Etalonnage1->isChecked());
    const bool on = Etalonnage1->isChecked();
    // In calibration mode only the spectrum page tab stays visible.
    pnlPageControl->setTabVisible(pnlPageControl->indexOf(CinSheet), !on);
    pnlPageControl->setTabVisible(pnlPageControl->indexOf(shtCFA), !on);
    if (on) {
        StdSheet->ShowCalibration(true);
        // In calibration the x axis is in pixels; leaving it sets nm again.
        GlobalState.XUnitText = "pix";
        ApplyModeTables(TScreenMode::Calibration);
    } else {
        // The instrument window and x values are restored before the calibration view is hidden.
        SetInstrumentWindow();
        RefreshXValues();
        StdSheet->ShowCalibration(false);
        GlobalState.XUnitText = "nm";
        ApplyModeTables(TScreenMode::Spectrum);
    }
    // The display colour mode is applied again in both directions.
    ChangeDisplayColorMode();
}

// ---- colorimetry -----------------------------------------------------------

void TIHM::tbnColorimetrieClick()
{
    // A missing colour table or picture leaves everything as it was.
    if (!StdSheet->ShowColorimetry(tbnColorimetrie->isChecked())) {
        // The button is unchecked so it matches the display that was left as it was.
        tbnColorimetrie->setChecked(false);
        return;
    }
    // The display size is recomputed only when colorimetry was switched.
    ChangeDisplaySize();
}

// ---- wiring ----------------------------------------------------------------

void TIHM::ConnectHandlers()
{
    connect(tbtnRealTime, &QAction::triggered, this, [this] { tbtnRealTimeClick(); });
    connect(tbtnAcquisition, &QAction::triggered, this, [this] { tbtnAcquisitionClick(); });
    connect(tbnTrigger, &QAction::triggered, this, [this] { tbnTriggerClick(); });
    connect(tbnAbsorp, &QAction::triggered, this, [this] { tbnAbsorpClick(); });
    connect(tbnRepPlate, &QAction::triggered, this, [this] { tbnRepPlateClick(); });
    // The three colour mode buttons share one handler.
    for (QAction* a : {tbtnModeNormal, tbtnModeSpectral, tbtnModeVisual})
        connect(a, &QAction::triggered, this, [this] { ChangeDisplayColorMode(); });
    for (QAction* a : {tbtnCurorsX, tbtnCurorsY, tbtnGrid})
        connect(a, &QAction::triggered, this, [this] { RefreshCursors(); });
    connect(tbtnMouseZoom, &QAction::triggered, this, [this] { ActiveZoom(); });
    connect(tbtnNoZoom, &QAction::triggered, this, [this] { UnZoom(); });
    connect(tbnColorimetrie, &QAction::triggered, this, [this] { tbnColorimetrieClick(); });
    // Menu entries exist for curve slots 1 to 4 only; slot 0 is the live curve.
    for (int i = 1; i <= 4; ++i) {
        connect(menSelectCurveL[i], &QAction::triggered, this, [this, i] { SelectCurve(i); });
        connect(menL[i], &QAction::triggered, this, [this, i] { ToggleCurve(i); });
    }

    connect(menQuitter, &QAction::triggered, this, &QWidget::close);
    // The parameters dialog opens only if it has been created.
    connect(Acquisition1, &QAction::triggered, this, [] {
        if (frmSetAcqPara)
            frmSetAcqPara->exec();
    });
    // The menu toggles the check itself; the action toggles it again, so undo
    // the menu's toggle first.
    connect(Etalonnage1, &QAction::triggered, this, [this] {
        Etalonnage1->setChecked(!Etalonnage1->isChecked());
        ChangeEtalonnage();
    });
    connect(StdSheet, &TSpectrumPage::CalibrationCloseAsked, this, [this] { ChangeEtalonnage(); });
    connect(StdSheet, &TSpectrumPage::CalibrationEditAsked, this, [] {
        if (EditEtalonage)
            EditEtalonage->exec();
    });
    connect(menPics, &QAction::triggered, this, [this] { SetLink(true); });
    connect(menPoints, &QAction::triggered, this, [this] { SetLink(false); });
    for (QAction* a : {menSignal, menGrille, menCurseurs, menCurseursCoupes})
        connect(a, &QAction::triggered, this, [this, a] { ShowDisplayDialog(a); });

    // A typed time is news to the fault notices and clears any earlier note about clamping.
    connect(StdSheet, &TSpectrumPage::IntegrationTimeTyped, this, [this] {
        TFaultNotices::For(*this, Run).TimeTyped();
        ShowTypedNote({});
    });
    // Example: 5000 ms typed and 2000 ms used gives "lowered to 2000 ms: 5000 ms is more than the
    // instrument takes".
    connect(StdSheet, &TSpectrumPage::IntegrationTimeClamped, this, [this](double typed, double used) {
        ShowTypedNote(typed > used ? tr("Integration time lowered to %1 ms: %2 ms is more than the instrument takes")
                                         .arg(used)
                                         .arg(typed)
                                   : tr("Integration time raised to %1 ms: %2 ms is less than the instrument takes")
                                         .arg(used)
                                         .arg(typed));
    });
    connect(StdSheet, &TSpectrumPage::SensitivityChanged, this, [this] { ChangeSensitivity(); });
    connect(StdSheet, &TSpectrumPage::CurveMenuAsked, this, [this](const QPoint& at) { popDisplayCurves->popup(at); });
    // Page changes are connected last, after every other handler is in place.
    connect(pnlPageControl, &QTabWidget::currentChanged, this, [this](int i) { PageChanged(i); });
}
