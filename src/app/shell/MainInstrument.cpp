// The instrument's state in the window: a status label and a saturation mark
// right of the page tabs (seen on every page), one message for each
// change of state rather than one per frame, and opening the instrument again
// from Real Time when none is open.
#include <cmath>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include "app/spectrum/SpectrumPage.h"
#include "app/shell/AcqParams.h"
#include "app/engine/AcquisitionEvents.h"
#include "app/engine/InstrumentRunner.h"
#include "app/shell/Main.h"
#include "app/dark/DarkActions.h"
#include "app/faults/FaultNotices.h"
#include "gui/MessageBox.h"
#include "language/CoreTexts.h"
#include "app/time/TimeAcq.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "instrument/Dark.h"
#include "processing/Calibration.h"
#include "processing/DisplaySteps.h"
#include "processing/FloatFormat.h"
#include "processing/SignalProcessing.h"

namespace {

const QString SaturationStyle = "QLabel { color: white; background: #c00000; font-weight: bold; padding: 0px 6px; }";

QString Ms(double v)
{
    return QString::fromStdString(FloatToStrF(v, TFloatFormat::Fixed, 15, 1)) + " ms";
}

}  // namespace

void TIHM::BuildInstrumentStatus()
{
    // Right of the page tabs: seen on every page, and the pages keep their size.
    auto* corner = new QWidget(pnlPageControl);
    auto* row = new QHBoxLayout(corner);
    row->setContentsMargins(0, 0, 4, 0);
    row->setSpacing(8);
    lblTypedNote = new QLabel(corner);
    lblTypedNote->setObjectName("lblTypedNote");
    lblTypedNote->setStyleSheet("QLabel { color: #805000; }");
    lblTypedNote->hide();
    row->addWidget(lblTypedNote);
    lblSaturation = new QLabel(corner);
    lblSaturation->setObjectName("lblSaturation");
    row->addWidget(lblSaturation);
    lblInstrument = new QLabel(corner);
    lblInstrument->setObjectName("lblInstrument");
    row->addWidget(lblInstrument);
    pnlPageControl->setCornerWidget(corner, Qt::TopRightCorner);

    TAcquisitionEvents* Events = Session->Events;
    connect(Session, &TSession::InstrumentOpened, this, [this] { InstrumentOpened(); });
    // A frame long awaited in trigger mode: the state says what is awaited.
    Session->Runner->OnLongWait = [this](bool waiting) {
        FAwaitingFrame = waiting;
        UpdateInstrumentStatus();
    };
    // A refusal repeated in a row changes no state: the status is read again
    // after each call.
    Session->Runner->OnWorkDone = [this] {
        PollInstrument();
        UpdateInstrumentStatus();
    };
    connect(Events, &TAcquisitionEvents::InstrumentStateChanged, this, [this] { UpdateInstrumentStatus(); });
    connect(Events, &TAcquisitionEvents::IntegrationTimeChanged, this, [this] { ShowSensitivity(); });
    // One display frame of the screen the window is on (60 Hz when unknown).
    const QScreen* screen = this->screen();
    const double hz = screen && screen->refreshRate() >= 20 ? screen->refreshRate() : 60.0;
    StdSheet->ShowLiveFrames(hz);
    UpdateInstrumentStatus();
    UpdateSaturationMark();
}

void TIHM::ShowTypedNote(const QString& note)
{
    lblTypedNote->setText(note);
    lblTypedNote->setVisible(!note.isEmpty());
    if (note.isEmpty())
        return;
    // The note tells of one value typed: it goes once it is no longer news.
    static constexpr int ShownMs = 20000;
    QTimer::singleShot(ShownMs, lblTypedNote, [label = lblTypedNote, note] {
        if (label->text() == note)
            label->hide();
    });
}

void TIHM::UpdateInstrumentStatus()
{
    if (!lblInstrument)
        return;
    const TInstrumentInfo info = InstrumentInfo();
    QString text;
    QString colour;
    switch (info.State) {
    case TInstrumentState::Connected:
        text = tr("Instrument %1").arg(GlobalState.SerialNumber);
        colour = "#006000";
        break;
    case TInstrumentState::NotConnected:
        text = tr("No instrument");
        colour = "#a00000";
        break;
    case TInstrumentState::NotAnswering:
        text = tr("Instrument not answering");
        colour = "#a00000";
        break;
    }
    if (FAwaitingFrame && info.State == TInstrumentState::Connected && info.Trigger == TSwitchState::On) {
        text += ": " + tr("Waiting for trigger");
        colour = "#805000";
    }
    // A bad cable: the display stays on the last good spectrum, so the state says why.
    if (DamagedStream(info) && info.State != TInstrumentState::NotConnected) {
        text = tr("Damaged frames from the instrument: check the cable");
        colour = "#a00000";
    }
    if (info.TimeRefused && info.State != TInstrumentState::NotConnected) {
        text += InstrumentTimeKnown() ? tr(", time refused: %1 in force").arg(Ms(info.TimeInForce))
                                      : tr(", time refused: the instrument's own time in force");
        colour = "#a00000";
    }
    TFaultNotices& faults = TFaultNotices::For(*this, Run);
    if (const QString refused = TFaultNotices::StateSuffix(info); !refused.isEmpty()) {
        text += refused;
        colour = "#a00000";
    }
    const QString style = "QLabel { color: " + colour + "; font-weight: bold; }";
    if (lblInstrument->text() != text)
        lblInstrument->setText(text);
    if (lblInstrument->styleSheet() != style)
        lblInstrument->setStyleSheet(style);  // costly: only on a change

    // One message for each change or refusal, never one per frame.
    faults.Update(info);
    const bool newRefusal = faults.NewTimeRefusal(info);
    if (newRefusal && info.State != TInstrumentState::NotConnected) {
        // The box shows the time in force, not the one refused.
        if (InstrumentTimeKnown())
            GlobalState.IntegrationTime = info.TimeInForce;
        ShowNotice(this,
                   tr("The instrument refused the integration time of %1.\nIt keeps %2.")
                       .arg(Ms(info.RefusedTime), InstrumentTimeKnown() ? Ms(info.TimeInForce) : tr("its own time")),
                   "VESK HR", TMsgIcon::Warning);
    }
    const bool timeNews = info.TimeRefused != FShownTimeRefused || newRefusal;
    FShownTimeRefused = info.TimeRefused;
    if (timeNews)
        ShowIntegrationTime();
}

void TIHM::ShowIntegrationTime()
{
    // The time the instrument works with: after a refusal with no time ever
    // accepted, that time is not known.
    const TInstrumentInfo info = InstrumentInfo();
    const bool unknown = info.TimeRefused && !InstrumentTimeKnown() && info.State != TInstrumentState::NotConnected;
    const QString text =
        unknown ? QString("?")
                : QString::fromStdString(FloatToStrF(GlobalState.IntegrationTime, TFloatFormat::Fixed, 15, 1));
    StdSheet->ShowIntegrationTime(text);
    if (frmSetAcq)
        frmSetAcq->lblSensi->setText(tr("Integration time: %1 ms").arg(text));
}

void TIHM::UpdateSaturationMark()
{
    if (!lblSaturation)
        return;
    static const char* const names[CurveSlotCount] = {"live", "Main curve", "Curve 2", "Curve 3", "Curve 4"};
    QStringList which;
    for (int n = 0; n < CurveSlotCount; ++n)
        if (SlotValid[n] == 1 && StdSheet->CurveShown(n) && SlotSaturated(n))
            which << names[n];
    const QString text = which.isEmpty() ? QString() : "Saturated: " + which.join(", ");
    if (lblSaturation->text() == text)
        return;
    lblSaturation->setText(text);
    // An empty mark takes no room and no colour.
    lblSaturation->setStyleSheet(text.isEmpty() ? QString() : SaturationStyle);
}

bool TIHM::InstrumentReady() { return Session->InstrumentReady(this); }

void TIHM::InstrumentOpened()
{
    // As at start-up: the instrument's number chooses its files and repairs.
    NSerie->setText(tr("Serial ") + QString::fromStdString(FloatToStrF(GlobalState.SerialNumber, TFloatFormat::Fixed, 15, 0)));
    auto report = [this](const TFileResult& r) {
        if (r.IsFailed())
            ShowMessage(this, CoreText(r.Message), "VESK HR", TMsgIcon::Error, mbOk);
    };
    const bool lux = InstrumentHasLuxMeter(GlobalState.SerialNumber);
    if (lux)
        report(LoadLuxFile());
    report(LoadStartupCalibration());
    if (!CalibrationMode()) {
        SetInstrumentWindow();
        RefreshXValues();
    }
    report(LoadCorrectionFile());
    Dark->InstrumentOpened();
    StdSheet->ShowLuxMeter(lux);
    SetLED(tbnAbsorp->isChecked());
    ChangeTrigger();
    RefreshAcquisitionParameters();
    UpdateInstrumentStatus();
}
