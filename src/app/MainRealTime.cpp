// The Spectrum page's live display: the real-time loop, single acquisitions,
// curve choice and visibility, and the acquisition parameters sent and shown.
#include <cmath>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include "global/Global.h"
#include "app/engine/InstrumentRunner.h"
#include "app/Main.h"
#include "app/beerlambert/BeerLambertPage.h"
#include "app/dark/DarkActions.h"
#include "app/faults/FaultNotices.h"
#include "gui/MessageBox.h"
#include "app/MainGraphs.h"
#include "app/display/LiveCurves.h"
#include "gui/MessageBox.h"
#include "app/spectrum/SpectrumPage.h"
#include "app/time/TimeAcq.h"
#include "app/time/TimePage.h"
#include "instrument/Acquisition.h"
#include "processing/Calibration.h"
#include "processing/DisplaySteps.h"
#include "processing/FloatFormat.h"
#include "processing/Saisie.h"
#include "processing/SignalProcessing.h"
#include "processing/TypedValues.h"

namespace {

constexpr uint32_t LiveGrey = 0x808080;

}  // namespace

// ---- the loop --------------------------------------------------------------

void TIHM::StartRealTime()
{
    if (FClosed)
        return;  // the instrument is closed with the window
    Run.RealTimeRunning = true;
    ResetAverage();
    unsigned epoch = FLightEpoch;
    while (Run.RealTimeRunning) {
        if (epoch != FLightEpoch) {
            // The light changed (the lamp went on for a blank): no frame taken
            // before counts in the mean.
            epoch = FLightEpoch;
            ResetAverage();
        }
        int slot;
        if (Run.SingleShotPending) {
            slot = GlobalState.ActiveCurve;
        } else {
            mg::ShowCurve(StdSheet->uSimple, 0, true);
            mg::SetCurveColor(StdSheet->uSimple, 0, LiveGrey);
            slot = 0;
        }
        SetCurveXValue(slot);
        SlotValid[slot] = 1;
        const TAveragedStep step = AcquireAveraged(slot, GlobalState.NbMoyAcq, GlobalState.AutoGain);
        if (step.Status != TorvaneOk && step.Status != TorvaneAbandoned) {
            NoNewFrame(step.Status);
        } else if (Run.SingleShotPending && step.FrameCount >= GlobalState.NbMoyAcq && epoch == FLightEpoch) {
            // (A step during which the light changed holds an older frame.)
            Run.RealTimeRunning = false;
            if (Run.AbsorbancePending)
                FReferenceTaken = true;
        }
        if (step.Status == TorvaneOk)
            StdSheet->UpdateLuxReadout(slot);
        QCoreApplication::processEvents();
        Session->LoopPass();
    }
    // The last frames taken are shown before the loop's curve is put away.
    FLiveRedraw->Flush();
    mg::SetCurveColor(StdSheet->uSimple, 1, 0x000000);
    mg::ShowCurve(StdSheet->uSimple, 0, false);
    mg::Paint(StdSheet->uSimple);
    UpdateSaturationMark();
    tbtnRealTime->setChecked(Run.RealTimeRunning);
    SetTbPressed(ToolbarTableOf(TScreenMode::Spectrum), TToolbarEntry::tbtnRealTime, Run.RealTimeRunning);
    if (Run.AbsorbancePending)
        ChangeAbsorption();
}

void TIHM::NoNewFrame(int32_t status)
{
    // Nothing new came: the live curve is not left on screen as if it were
    // live, a single acquisition ends with its curve as it was, and the live
    // loop keeps trying at a calm pace until frames come again.
    if (status == TorvaneBadFrame)
        return;
    if (Run.SingleShotPending) {
        Run.RealTimeRunning = false;
        return;
    }
    if (mg::CurveShown(StdSheet->uSimple, 0)) {
        mg::ShowCurve(StdSheet->uSimple, 0, false);
        mg::Paint(StdSheet->uSimple);
        UpdateSaturationMark();
    }
    Session->Runner->Pause(RetryPauseMs, [this] { return !Run.RealTimeRunning; });
}

void TIHM::tbtnRealTimeClick()
{
    const bool pressed = tbtnRealTime->isChecked();
    if (!pressed)
        AbandonInstrumentWait();  // a frame being waited for (a trigger that may never come) is given up
    else if (!Run.RealTimeRunning && !Run.ManualRunning && !InstrumentReady()) {
        tbtnRealTime->setChecked(false);
        return;
    }
    if (pnlPageControl->currentWidget() == shtCFA) {
        // The Beer-Lambert page drives its own acquisition loop.
        SetTbPressed(ToolbarTableOf(TScreenMode::BeerLambert), TToolbarEntry::tbtnRealTime, pressed);
        shtCFA->RealTimeClicked(pressed);
        return;
    }
    SetTbPressed(ToolbarTableOf(TScreenMode::Spectrum), TToolbarEntry::tbtnRealTime, pressed);
    SetTbPressed(ToolbarTableOf(TScreenMode::Calibration), TToolbarEntry::tbtnRealTime, pressed);
    if (pressed) {
        Run.SingleShotPending = false;
        StartRealTime();
    } else {
        Run.RealTimeRunning = false;
    }
}

void TIHM::tbtnAcquisitionClick()
{
    QWidget* page = pnlPageControl->currentWidget();
    if (page == CinSheet) {
        InactiveRealTime();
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
    Run.SingleShotPending = true;
    if (!Run.RealTimeRunning)
        StartRealTime();
}

void TIHM::tbnTriggerClick()
{
    if (pnlPageControl->currentWidget() == StdSheet) {
        SetTbPressed(ToolbarTableOf(TScreenMode::Spectrum), TToolbarEntry::tbnTrigger, tbnTrigger->isChecked());
        SetTbPressed(ToolbarTableOf(TScreenMode::Calibration), TToolbarEntry::tbnTrigger,
                     tbnTrigger->isChecked());
    } else {
        SetTbPressed(ToolbarTableOf(TScreenMode::BeerLambert), TToolbarEntry::tbtnRealTime,
                     tbtnRealTime->isChecked());
    }
    SetTrigger(tbnTrigger->isChecked());
    // A refused mode is told, and the button shows the mode in force.
    const TInstrumentInfo info = InstrumentInfo();
    if (info.TriggerRefused && info.State != TInstrumentState::NotConnected) {
        tbnTrigger->setChecked(info.Trigger == TSwitchState::On);
        SetTbPressed(ToolbarTableOf(TScreenMode::Spectrum), TToolbarEntry::tbnTrigger, tbnTrigger->isChecked());
        SetTbPressed(ToolbarTableOf(TScreenMode::Calibration), TToolbarEntry::tbnTrigger, tbnTrigger->isChecked());
    }
    UpdateInstrumentStatus();
}

void TIHM::ChangeTrigger()
{
    SetTrigger(TbPressed(ToolbarTableOf(TScreenMode::Spectrum), TToolbarEntry::tbnTrigger));
}

// ---- curves ----------------------------------------------------------------

void TIHM::SelectCurve(int tag)
{
    if (tag < 1 || tag > 4)
        return;
    GlobalState.ActiveCurve = tag;
    mg::SetVisualCurve(StdSheet->uSimple, GlobalState.ActiveCurve - 1);
    menSelectCurveL[tag]->setChecked(true);
    mg::Paint(StdSheet->uSimple);
}

void TIHM::ToggleCurve(int tag)
{
    if (tag < 1 || tag > 4)
        return;
    mg::ShowCurve(StdSheet->uSimple, tag, !mg::CurveShown(StdSheet->uSimple, tag));
    // The check mark follows the click (QAction toggles it itself).
    mg::Paint(StdSheet->uSimple);
    UpdateSaturationMark();
}

void TIHM::DisplayNextCurve()
{
    GlobalState.ActiveCurve = GlobalState.ActiveCurve + 1;
    if (GlobalState.ActiveCurve > 4) {
        GlobalState.ActiveCurve = 4;
        return;
    }
    mg::ShowCurve(StdSheet->uSimple, GlobalState.ActiveCurve, true);
    mg::Paint(StdSheet->uSimple);
}

void TIHM::SetCurveXValue(int n)
{
    if (CalibrationMode())
        return;
    mg::SetCurveX(StdSheet->uSimple, n, WaveLengthTable.data(), PixelCount);
    CinSheet->SetWavelengthTable();
}

void TIHM::RefreshXValues()
{
    for (int n = 0; n < CurveSlotCount; ++n)
        SetCurveXValue(n);
}

// ---- acquisition parameters ------------------------------------------------

void TIHM::ChangeSensitivity()
{
    const int32_t status = SendIntegrationTime(GlobalState.IntegrationTime);
    // A refused time: the instrument keeps its old one, and the box shows it.
    if (status != TorvaneDeferred && InstrumentInfo().TimeRefused && InstrumentTimeKnown())
        GlobalState.IntegrationTime = InstrumentInfo().TimeInForce;
    ShowSensitivity();
}

void TIHM::ShowSensitivity()
{
    StdSheet->ShowAutoGain(GlobalState.AutoGain);
    if (frmSetAcq)
        frmSetAcq->lblAutoGain->setText(GlobalState.AutoGain ? "Auto Gain" : "-");
    ShowIntegrationTime();
    UpdateInstrumentStatus();
}

void TIHM::ChangeAveraging()
{
    const QString text = QString::asprintf("Averaging : %d acq.", GlobalState.NbMoyAcq);
    StdSheet->ShowAveraging(text);
    if (frmSetAcq)
        frmSetAcq->lblMoyenne->setText(text);
}

void TIHM::ChangeFiltering()
{
    static const char* const names[4] = {"No filter", "Low filter", "Medium filter", "High filter"};
    const int level = GlobalState.FilterLevel;
    const QString text = level >= 0 && level <= 3 ? names[level] : "";
    StdSheet->ShowFiltering(text);
    if (frmSetAcq)
        frmSetAcq->lblFiltre->setText(text);
}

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
    ConvertLiveCurves(*this);
    mg::Paint(StdSheet->uSimple);
}

void TIHM::RefreshAllDisplays()
{
    ShowCurves();
    CinSheet->ShowTimeFrames();
}

// ---- read-outs -------------------------------------------------------------

