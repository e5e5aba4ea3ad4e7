// The window's side of the live display: the Real time, Acquisition and
// Trigger buttons, the curve menus, and the acquisition parameters sent and
// shown. The loop itself is the Spectrum page's.
#include <cmath>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include "global/Global.h"
#include "app/shell/UnsavedWork.h"
#include "app/shell/Main.h"
#include "app/beerlambert/BeerLambertPage.h"
#include "app/dark/DarkActions.h"
#include "app/faults/FaultNotices.h"
#include "gui/MessageBox.h"
#include "app/spectrum/SpectrumPage.h"
#include "app/time/TimeAcq.h"
#include "app/time/TimePage.h"
#include "instrument/Acquisition.h"
#include "processing/Calibration.h"
#include "processing/FloatFormat.h"
#include "processing/Saisie.h"
#include "processing/SignalProcessing.h"
#include "processing/TypedValues.h"

// ---- the loop --------------------------------------------------------------

void TIHM::StartRealTime()
{
    if (FClosed)
        return;  // the instrument is closed with the window
    // RunLive does not return until Run.RealTimeRunning is cleared. The lines after it therefore
    // run once the loop has ended, and they bring the Real time button and the Spectrum toolbar
    // entry back in line with the final state.
    StdSheet->RunLive();
    tbtnRealTime->setChecked(Run.RealTimeRunning);
    SetTbPressed(ToolbarTableOf(TScreenMode::Spectrum), TToolbarEntry::tbtnRealTime, Run.RealTimeRunning);
    // BeginBlank sets AbsorbancePending. Once the blank's single-shot loop has ended,
    // ChangeAbsorption is applied here.
    if (Run.AbsorbancePending)
        ChangeAbsorption();
}

// Releasing the button only clears RealTimeRunning. The running RunLive loop sees that on its next
// pass. Pressing the button starts the loop, and this handler stays inside it until the button is
// released.
void TIHM::tbtnRealTimeClick()
{
    const bool pressed = tbtnRealTime->isChecked();
    if (!pressed)
        AbandonInstrumentWait();  // a frame being waited for (a trigger that may never come) is given up
    else if (!Run.RealTimeRunning && !Run.ManualRunning && !InstrumentReady()) {
        tbtnRealTime->setChecked(false);
        return;
    }
    // On the Beer-Lambert page, only that page's toolbar table is updated. The live loop here is
    // neither started nor stopped.
    if (pnlPageControl->currentWidget() == shtCFA) {
        // The Beer-Lambert page drives its own acquisition loop.
        SetTbPressed(ToolbarTableOf(TScreenMode::BeerLambert), TToolbarEntry::tbtnRealTime, pressed);
        shtCFA->RealTimeClicked(pressed);
        return;
    }
    // Spectrum and Calibration modes share one Real time state, so both toolbar tables are kept in
    // step.
    SetTbPressed(ToolbarTableOf(TScreenMode::Spectrum), TToolbarEntry::tbtnRealTime, pressed);
    SetTbPressed(ToolbarTableOf(TScreenMode::Calibration), TToolbarEntry::tbtnRealTime, pressed);
    if (pressed) {
        // A single-shot request left over from the Acquisition button is cleared here. Otherwise
        // RunLive would stop after one averaged frame instead of running continuously.
        Run.SingleShotPending = false;
        StartRealTime();
    } else {
        // The loop stops at its next test of this flag, not at once.
        Run.RealTimeRunning = false;
    }
}

// On the time page, this opens the time-acquisition dialog, but only after the user agrees to lose
// an unsaved series. Everywhere else it needs a ready instrument, unless a loop is already
// running.
void TIHM::tbtnAcquisitionClick()
{
    QWidget* page = pnlPageControl->currentWidget();
    if (page == CinSheet) {
        InactiveRealTime();
        if (!ConfirmLosingWork(*this, ukTimeSeries))
            return;
        // frmSetAcq stays null until CreateAppWindows has run. Rejecting the dialog leaves the
        // series untouched.
        if (frmSetAcq && frmSetAcq->exec() == QDialog::Accepted) {
            CinSheet->PrepareTimeAcquisition();
            CinSheet->StartTimeAcquisition();
        }
        return;
    }
    if (!Run.RealTimeRunning && !Run.ManualRunning && !InstrumentReady())
        return;
    if (page == shtCFA) {
        shtCFA->AcquisitionClicked();
        return;
    }
    // If the loop is already running, this flag alone makes RunLive stop after its next complete
    // averaged frame into the active curve. If no loop is running, StartRealTime runs the loop for
    // just that one frame.
    Run.SingleShotPending = true;
    if (!Run.RealTimeRunning)
        StartRealTime();
}

// The button's state is first copied into the toolbar tables, then sent as the trigger mode. The
// instrument's answer is read back afterwards.
void TIHM::tbnTriggerClick()
{
    if (pnlPageControl->currentWidget() == StdSheet) {
        SetTbPressed(ToolbarTableOf(TScreenMode::Spectrum), TToolbarEntry::tbnTrigger, tbnTrigger->isChecked());
        SetTbPressed(ToolbarTableOf(TScreenMode::Calibration), TToolbarEntry::tbnTrigger,
                     tbnTrigger->isChecked());
    } else {
        // Off the Spectrum page, the Beer-Lambert table's Real time entry is refreshed from the
        // Real time button, not from the Trigger button.
        SetTbPressed(ToolbarTableOf(TScreenMode::BeerLambert), TToolbarEntry::tbtnRealTime,
                     tbtnRealTime->isChecked());
    }
    SetTrigger(tbnTrigger->isChecked());
    // A refused mode is told, and the button shows the mode in force.
    const TInstrumentInfo info = InstrumentInfo();
    // Only when the instrument is connected and refused the mode are the button and both tables
    // reset to the mode reported in force. With no instrument, the requested state stays shown.
    if (info.TriggerRefused && info.State != TInstrumentState::NotConnected) {
        tbnTrigger->setChecked(info.Trigger == TSwitchState::On);
        SetTbPressed(ToolbarTableOf(TScreenMode::Spectrum), TToolbarEntry::tbnTrigger, tbnTrigger->isChecked());
        SetTbPressed(ToolbarTableOf(TScreenMode::Calibration), TToolbarEntry::tbnTrigger, tbnTrigger->isChecked());
    }
    UpdateInstrumentStatus();
}

void TIHM::ChangeTrigger()
{
    // The mode is resent from the Spectrum toolbar table's stored state, not from the button.
    SetTrigger(TbPressed(ToolbarTableOf(TScreenMode::Spectrum), TToolbarEntry::tbnTrigger));
}

// ---- curves ----------------------------------------------------------------

void TIHM::SelectCurve(int tag)
{
    // Slots 1 to 4 are the user curves. Slot 0, the live curve, is refused like any other tag out
    // of range.
    if (tag < 1 || tag > 4)
        return;
    // menSelectCurveL is indexed by the tag itself, from 1 to 4.
    menSelectCurveL[tag]->setChecked(true);
    StdSheet->SelectCurve(tag);
}

void TIHM::ToggleCurve(int tag)
{
    if (tag < 1 || tag > 4)
        return;
    // The check mark follows the click (QAction toggles it itself).
    StdSheet->ToggleCurve(tag);
}

void TIHM::DisplayNextCurve()
{
    // Each call moves one slot forward and stops at 4. From 3, slot 4 is shown. From 4, the value
    // becomes 5, is set back to 4, and nothing is redrawn.
    GlobalState.ActiveCurve = GlobalState.ActiveCurve + 1;
    if (GlobalState.ActiveCurve > 4) {
        GlobalState.ActiveCurve = 4;
        return;
    }
    StdSheet->ShowCurve(GlobalState.ActiveCurve);
}

void TIHM::SetCurveXValue(int n)
{
    // In calibration mode the X axis is in CCD pixels (see ShowCalibration), so no wavelengths are
    // loaded onto the curves.
    if (CalibrationMode())
        return;
    StdSheet->SetWavelengths(n);
    // The time page's wavelength table is refreshed on every call. When called from
    // RefreshXValues, that means once per slot.
    CinSheet->SetWavelengthTable();
}

void TIHM::RefreshXValues()
{
    // Reloads the wavelength X values of every slot, from 0 to CurveSlotCount - 1.
    for (int n = 0; n < CurveSlotCount; ++n)
        SetCurveXValue(n);
}

// ---- acquisition parameters ------------------------------------------------

void TIHM::ChangeSensitivity()
{
    // The returned status is used only to tell a deferred send from other outcomes. After a
    // refusal, the time in force overwrites the stored one.
    const int32_t status = SendIntegrationTime(GlobalState.IntegrationTime);
    // A refused time: the instrument keeps its old one, and the box shows it.
    if (status != TorvaneDeferred && InstrumentInfo().TimeRefused && InstrumentTimeKnown())
        GlobalState.IntegrationTime = InstrumentInfo().TimeInForce;
    ShowSensitivity();
}

void TIHM::ShowSensitivity()
{
    // With automatic gain, the Spectrum page's integration box becomes read-only. When automatic
    // gain is off, the dialog label shows "-".
    StdSheet->ShowAutoGain(GlobalState.AutoGain);
    if (frmSetAcq)
        frmSetAcq->lblAutoGain->setText(GlobalState.AutoGain ? tr("Auto Gain") : QString("-"));
    ShowIntegrationTime();
    UpdateInstrumentStatus();
}

void TIHM::ChangeAveraging()
{
    // For example, NbMoyAcq = 8 gives "Averaging : 8 acq." on both the page and the dialog.
    const QString text = tr("Averaging : %1 acq.").arg(GlobalState.NbMoyAcq);
    StdSheet->ShowAveraging(text);
    if (frmSetAcq)
        frmSetAcq->lblMoyenne->setText(text);
}

void TIHM::ChangeFiltering()
{
    // QT_TR_NOOP only marks these strings for translation. The tr() call below does the
    // translating.
    static const char* const names[4] = {QT_TR_NOOP("No filter"), QT_TR_NOOP("Low filter"), QT_TR_NOOP("Medium filter"),
                                         QT_TR_NOOP("High filter")};
    const int level = GlobalState.FilterLevel;
    // A FilterLevel outside 0 to 3 shows an empty text and never indexes past the table.
    const QString text = level >= 0 && level <= 3 ? tr(names[level]) : QString();
    StdSheet->ShowFiltering(text);
    if (frmSetAcq)
        frmSetAcq->lblFiltre->setText(text);
}

// Pushes every stored acquisition setting to the instrument and the displays, then redraws the
// Spectrum and time curves. StartUp calls this after the files are loaded.
void TIHM::RefreshAcquisitionParameters()
{
    ChangeSensitivity();
    ChangeAveraging();
    ChangeFiltering();
    ChangeAbsorbance();
    RefreshAllDisplays();
}

void TIHM::ShowCurves()
{
    StdSheet->ShowCurves();
}

void TIHM::RefreshAllDisplays()
{
    ShowCurves();
    CinSheet->ShowTimeFrames();
}

// ---- read-outs -------------------------------------------------------------

