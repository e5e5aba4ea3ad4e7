/*
 * Tells each refusal once by comparing the instrument's refusal counters with the counts already
 * told: a notice appears only when a counter has moved since. The constructor starts from the
 * counters as they stand. For keeps one instance per window as a named direct child. Update,
 * NewTimeRefusal and the blank helpers all advance the same told counts, so a refusal told by one
 * path is not told again by another.
 */
#include "app/faults/FaultNotices.h"

#include <QWidget>

#include "app/engine/RunState.h"
#include "gui/MessageBox.h"
#include "instrument/Acquisition.h"
#include "language/CoreTexts.h"

namespace {

// Unknown, and any value the switch does not name, falls through to the last return, so every
// state yields a sentence.
QString LampText(TSwitchState s)
{
    switch (s) {
    case TSwitchState::On:
        return TFaultNotices::tr("The lamp is on.");
    case TSwitchState::Off:
        return TFaultNotices::tr("The lamp is off.");
    case TSwitchState::Unknown:
        break;
    }
    return TFaultNotices::tr("The state of the lamp is not known.");
}

QString TriggerText(TSwitchState s)
{
    switch (s) {
    case TSwitchState::On:
        return TFaultNotices::tr("The external trigger is on.");
    case TSwitchState::Off:
        return TFaultNotices::tr("The external trigger is off.");
    case TSwitchState::Unknown:
        break;
    }
    return TFaultNotices::tr("The trigger mode is not known.");
}

}  // namespace

TFaultNotices::TFaultNotices(QWidget& window, const TRunState& run) : QObject(&window), W(window), Run(run)
{
    setObjectName("FaultNotices");
    // Refusals before the window existed were nobody's news.
    const TInstrumentInfo info = InstrumentInfo();
    FToldTime = info.TimeRefusals;
    FToldLamp = info.LampRefusals;
    FToldTrigger = info.TriggerRefusals;
}

TFaultNotices& TFaultNotices::For(QWidget& window, const TRunState& run)
{
    // The lookup is by object name among direct children only, so a second call for the same
    // window returns the first instance rather than making another. The window owns it as its
    // QObject parent.
    if (auto* f = window.findChild<TFaultNotices*>("FaultNotices", Qt::FindDirectChildrenOnly))
        return *f;
    return *new TFaultNotices(window, run);
}

bool TFaultNotices::NewTimeRefusal(const TInstrumentInfo& info)
{
    // A new refusal is marked by a change in the refusal counter, not by TimeRefused. The flag
    // stays true across polls, while the counter moves only when the instrument refuses again.
    // Example: told 3, info shows 4 with the same refused time and nothing typed: fresh, but not
    // told.
    const bool fresh = info.TimeRefusals != FToldTime;
    FToldTime = info.TimeRefusals;
    bool tell = false;
    if (fresh && info.TimeRefused) {
        // Told when the previous poll saw no refusal, when the refused time differs from the last
        // one, or when the user typed it. The typed mark is used up by this refusal either way.
        tell = !FWasRefused || info.RefusedTime != FLastRefused || FTyped;
        FTyped = false;
    }
    // Once the time is accepted, a pending typed mark is dropped, so a later automatic refusal is
    // not told as typed.
    if (!info.TimeRefused)
        FTyped = false;  // taken
    else
        FLastRefused = info.RefusedTime;
    FWasRefused = info.TimeRefused;
    return tell;
}

void TFaultNotices::Update(const TInstrumentInfo& info)
{
    const bool notAnswering = info.State == TInstrumentState::NotAnswering;
    // The notice is shown only on entry into the state. FNotAnswering is a QPointer, so a notice
    // the user already closed reads as null and is not closed again.
    if (notAnswering && !FShownNotAnswering)
        FNotAnswering = ShowNotice(&W,
                                   tr("The instrument is not answering.\nNo new spectrum is taken or stored until it "
                                      "answers again; the program keeps trying."),
                                   "VESK HR", TMsgIcon::Warning);
    else if (!notAnswering && FNotAnswering)
        FNotAnswering->close();  // the news is over: the state text tells the rest
    // Remembered for the next Update, so the notice comes once per entry rather than once per
    // poll.
    FShownNotAnswering = notAnswering;

    // Without an instrument, counter changes are taken as told without a notice, so they are not
    // reported after a reconnect.
    if (info.State == TInstrumentState::NotConnected) {
        FToldLamp = info.LampRefusals;
        FToldTrigger = info.TriggerRefusals;
        return;
    }
    // A blank being taken tells its own lamp refusal, with what it means.
    if (info.LampRefusals != FToldLamp && !Run.AbsorbancePending && !FBlankSwitching) {
        // While a blank is pending or switching, FToldLamp is left behind. The refusal is then
        // told here later, unless TellBlankRefused catches the counter up first.
        FToldLamp = info.LampRefusals;
        ShowNotice(&W,
                   tr("The instrument refused to switch its lamp (error %1).").arg(info.LampStatus) + " " +
                       LampText(info.Lamp),
                   "VESK HR", TMsgIcon::Warning);
    }
    if (info.TriggerRefusals != FToldTrigger) {
        FToldTrigger = info.TriggerRefusals;
        ShowNotice(&W,
                   tr("The instrument refused to change its trigger mode (error %1).").arg(info.TriggerStatus) +
                       " " + TriggerText(info.Trigger),
                   "VESK HR", TMsgIcon::Warning);
    }
}

int32_t TFaultNotices::LampOnForBlank()
{
    // The flag is raised only for the length of the SetLED call. Any Update that runs during that
    // call skips the lamp refusal.
    FBlankSwitching = true;
    const int32_t status = SetLED(true);
    FBlankSwitching = false;
    return status;
}

void TFaultNotices::TellBlankRefused(const std::string& why)
{
    // Catches the told lamp count up to the instrument's current count, so Update does not report
    // the same refusal again as a plain lamp refusal.
    FToldLamp = InstrumentInfo().LampRefusals;
    ShowMessage(&W, CoreText(why), "VESK HR", TMsgIcon::Warning, mbOk);
}

QString TFaultNotices::StateSuffix(const TInstrumentInfo& info)
{
    // No suffix without an instrument, even when the refused flags are still set.
    if (info.State == TInstrumentState::NotConnected)
        return {};
    QString s;
    if (info.LampRefused)
        s += tr(", lamp refused");
    if (info.TriggerRefused)
        s += tr(", trigger refused");
    return s;
}
