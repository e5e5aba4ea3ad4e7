// Spectrum page: the real-time loop, single acquisitions, curve choice and
// visibility, acquisition parameters and read-outs.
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
#include "app/common/MessageBox.h"
#include "app/MainGraphs.h"
#include "app/common/MessageBox.h"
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

QString Fixed(double v, int decimals, int precision = 15)
{
    return QString::fromStdString(FloatToStrF(v, TFloatFormat::Fixed, precision, decimals));
}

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
            mg::ShowCurve(uSimple, 0, true);
            mg::SetCurveColor(uSimple, 0, LiveGrey);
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
            UpdateLuxReadout(slot);
        QCoreApplication::processEvents();
        Session->LoopPass();
    }
    mg::SetCurveColor(uSimple, 1, 0x000000);
    mg::ShowCurve(uSimple, 0, false);
    mg::Paint(uSimple);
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
    if (mg::CurveShown(uSimple, 0)) {
        mg::ShowCurve(uSimple, 0, false);
        mg::Paint(uSimple);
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
    mg::SetVisualCurve(uSimple, GlobalState.ActiveCurve - 1);
    menSelectCurveL[tag]->setChecked(true);
    mg::Paint(uSimple);
}

void TIHM::ToggleCurve(int tag)
{
    if (tag < 1 || tag > 4)
        return;
    mg::ShowCurve(uSimple, tag, !mg::CurveShown(uSimple, tag));
    // The check mark follows the click (QAction toggles it itself).
    mg::Paint(uSimple);
    UpdateSaturationMark();
}

void TIHM::DisplayNextCurve()
{
    GlobalState.ActiveCurve = GlobalState.ActiveCurve + 1;
    if (GlobalState.ActiveCurve > 4) {
        GlobalState.ActiveCurve = 4;
        return;
    }
    mg::ShowCurve(uSimple, GlobalState.ActiveCurve, true);
    mg::Paint(uSimple);
}

void TIHM::SetCurveXValue(int n)
{
    if (CalibrationMode())
        return;
    mg::SetCurveX(uSimple, n, WaveLengthTable.data(), PixelCount);
    CinSheet->SetWavelengthTable();
}

void TIHM::RefreshXValues()
{
    for (int n = 0; n < CurveSlotCount; ++n)
        SetCurveXValue(n);
}

// ---- acquisition parameters ------------------------------------------------

void TIHM::ebxSensitivityEnter()
{
    if (ebxSensitivity->isReadOnly())
        return;
    // A number is clamped into range and shown as taken; anything else is
    // refused with the parser's message and the time in force is shown again.
    TFaultNotices::For(*this).TimeTyped();
    TEntryMessage refused;
    if (!ReadIntegrationTime(ebxSensitivity->text().toStdU16String(), GlobalState.IntegrationTime, refused))
        ShowMessage(nullptr, QString::fromStdString(refused.Text), QString::fromStdString(refused.Caption),
                    TMsgIcon::Error, mbOk);
    ChangeSensitivity();
}

void TIHM::chkAutoGainClick()
{
    GlobalState.AutoGain = chkAutoGain->isChecked();
    ChangeSensitivity();
}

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
    QPalette pal = ebxSensitivity->palette();
    if (GlobalState.AutoGain) {
        pal.setColor(QPalette::Base, palette().color(QPalette::Button));
        ebxSensitivity->setReadOnly(true);
        if (frmSetAcq)
            frmSetAcq->lblAutoGain->setText("Auto Gain");
    } else {
        pal.setColor(QPalette::Base, palette().color(QPalette::Base));
        ebxSensitivity->setReadOnly(false);
        if (frmSetAcq)
            frmSetAcq->lblAutoGain->setText("-");
    }
    ebxSensitivity->setPalette(pal);
    ShowIntegrationTime();
    UpdateInstrumentStatus();
    chkAutoGain->setChecked(GlobalState.AutoGain);
}

void TIHM::ChangeAveraging()
{
    const QString text = QString::asprintf("Averaging : %d acq.", GlobalState.NbMoyAcq);
    lblMoyenne->setText(text);
    if (frmSetAcq)
        frmSetAcq->lblMoyenne->setText(text);
}

void TIHM::ChangeFiltering()
{
    static const char* const names[4] = {"No filter", "Low filter", "Medium filter", "High filter"};
    const int level = GlobalState.FilterLevel;
    const QString text = level >= 0 && level <= 3 ? names[level] : "";
    lblFiltre->setText(text);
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
    std::array<double*, CurveSlotCount> curves;
    for (int n = 0; n < CurveSlotCount; ++n)
        curves[n] = mg::CurveY(uSimple, n);
    ::ShowCurves(TCurveTargets(curves));
    if (Dark)
        Dark->Refresh();
    mg::Paint(uSimple);
    UpdateSaturationMark();
}

void TIHM::RefreshAllDisplays()
{
    ShowCurves();
    CinSheet->ShowTimeFrames();
}

// ---- read-outs -------------------------------------------------------------

void TIHM::UpdateLuxReadout(int slot)
{
    const int p = NearestPixel(583.0);
    const double* y = mg::CurveY(uSimple, slot);
    const double shown = y && p >= 0 && p < PixelCount ? y[p] : 0.0;
    const double v = shown * GlobalState.LuxFactor / 50.0 * (100.0 / GlobalState.IntegrationTime);
    lblLuxmetre->setText(Fixed(v, 0, 7) + " " + "lux");
}

void TIHM::UpdateCursorReadouts()
{
    TCursorReadoutKey key;
    for (int i = 0; i < 4; ++i)
        key.Values[i] = mg::CursorValue(uSimple, i);
    key.XDigits = mg::XDigits(uSimple);
    key.YDigits = mg::YDigits(uSimple);
    key.XUnit = GlobalState.XUnitText;
    key.YUnit = GlobalState.YUnitText;
    // Same numbers, digits and units give the same six texts.
    if (FCursorReadoutValid && key == FCursorReadout)
        return;
    FCursorReadout = key;
    FCursorReadoutValid = true;
    const int xd = key.XDigits, yd = key.YDigits;
    const QString xu = QString::fromStdString(key.XUnit);
    const QString yu = QString::fromStdString(key.YUnit);
    const double c0 = key.Values[0], c1 = key.Values[1], c2 = key.Values[2], c3 = key.Values[3];
    auto line = [](const char* fmt, const QString& num, const QString& unit) {
        return QString::asprintf(fmt, num.toUtf8().constData(), unit.toUtf8().constData());
    };
    CursV3->setText(line("x1= %s %s", Fixed(c0, xd), xu));
    CursV4->setText(line("x2= %s %s", Fixed(c1, xd), xu));
    CursV5->setText(line("x2-x1= %s %s", Fixed(c1 - c0, xd), xu));
    CursH3->setText(line("y1= %s %s", Fixed(c2, yd), yu));
    CursH4->setText(line("y2= %s %s", Fixed(c3, yd), yu));
    CursH5->setText(line("y2-y1= %s %s", Fixed(c3 - c2, yd), yu));
}
