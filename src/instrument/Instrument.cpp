#include "instrument/Instrument.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <optional>

#include "instrument/AcquisitionObserver.h"
#include "instrument/TorvaneLibrary.h"

namespace {

constexpr double Unknown = std::numeric_limits<double>::quiet_NaN();
// Counts are 12-bit: a larger word cannot come from the converter.
constexpr uint16_t MaxCount = 4095;
// A frame of at most this integration time, without trigger, is taken on the
// caller's thread: it holds the window no longer than a repaint, and a hand-over
// to the worker would cost more than it saves.
constexpr double InPlaceMaxMs = 25.0;

// Settings asked for while a call ran; sent when it returns (latest wins).
struct TPendingSettings {
    std::optional<double> Time;
    std::optional<bool> Trigger;
    std::optional<bool> Led;
    bool Close = false;
};

// Results of settings sent by the worker, published on the window's thread.
struct TSentSettings {
    bool TimeSent = false;
    double Time = 0.0;
    int32_t TimeStatus = TorvaneOk;
    bool Closed = false;
    bool TriggerOffSent = false;  // a trigger release was accepted
    std::optional<bool> Led, Trigger;  // switches sent, with their statuses
    int32_t LedStatus = TorvaneOk, TriggerStatus = TorvaneOk;
};

// Shared between the window's thread and the worker: guarded by Mutex.
std::mutex Mutex;
int JobsPending = 0;  // acquisitions handed to the runner and not yet returned
TPendingSettings Pending;
TSentSettings Sent;
// Acquisitions: the last handed to the runner, the last returned, and the
// library's status of that one.
uint64_t LastIssued = 0;
uint64_t LastDone = 0;
int32_t LastDoneStatus = TorvaneOk;

// The window's thread only.
TInstrumentInfo Info{.TimeInForce = Unknown, .RefusedTime = Unknown};
bool Opened = false;
// The instrument may wait for trigger edges: set by any request to turn them
// on, cleared when a release is accepted (and at the open).
bool TriggerMayBeOn = false;
bool LampAsked = false;  // the lamp state last sent, for the message of a refusal
TBlockingCallRunner Runner;

struct TSnapshot {
    TInstrumentState State;
    bool TimeRefused;
    TSwitchState Lamp, Trigger;
    bool LampRefused, TriggerRefused;
    bool DamagedStream;
    bool operator==(const TSnapshot&) const = default;
};
TSnapshot Snap()
{
    return {Info.State,   Info.TimeRefused,    Info.Lamp,           Info.Trigger,
            Info.LampRefused, Info.TriggerRefused, DamagedStream(Info)};
}

void NotifyIfChanged(const TSnapshot& before)
{
    if (!(before == Snap()))
        if (TAcquisitionObserver* o = AcquisitionObserver())
            o->InstrumentStateChanged();
}

// A lamp or trigger switch: accepted, it is the instrument's state; refused,
// the state stays what it was. Without an open instrument there is nothing
// to refuse (as for the integration time).
void RecordSwitch(TSwitchState& state, bool& refused, int32_t& lastStatus, int64_t& refusals, bool on,
                  int32_t status)
{
    if (status == TorvaneDeferred)
        return;
    lastStatus = status;
    if (status == TorvaneOk) {
        state = on ? TSwitchState::On : TSwitchState::Off;
        refused = false;
    } else if (Opened) {
        refused = true;
        ++refusals;
    }
}

void ForgetSwitches()
{
    Info.Lamp = Info.Trigger = TSwitchState::Unknown;
    Info.LampRefused = Info.TriggerRefused = false;
    Info.LampStatus = Info.TriggerStatus = TorvaneOk;
}

void RecordTimeResult(double ms, int32_t status)
{
    Info.TimeStatus = status;
    // Without an open instrument there is nothing to refuse: the time goes
    // out again once it is open.
    if (status != TorvaneOk && !Opened)
        return;
    if (status == TorvaneOk) {
        Info.TimeInForce = ms;
        Info.TimeRefused = false;
        Info.RefusedTime = Unknown;
    } else {
        Info.TimeRefused = true;
        Info.RefusedTime = ms;
        ++Info.TimeRefusals;
    }
}

void RecordClosed()
{
    Opened = false;
    Info.State = TInstrumentState::NotConnected;
    Info.TimeInForce = Unknown;
    ForgetSwitches();
}

int32_t CallSetTime(const TTorvaneLibrary& lib, double ms)
{
    int32_t status = TorvaneOk;
    try {
        lib.SetIntegrationTime(&status, ms);
    } catch (...) {
        // The instrument keeps its previous time.
        if (status == TorvaneOk)
            status = 1;
    }
    return status;
}

// Worker side, Mutex held: the settings asked for while the call ran.
void SendPendingLocked(const TTorvaneLibrary& lib)
{
    int32_t status = TorvaneOk;
    if (Pending.Time) {
        Sent.TimeSent = true;
        Sent.Time = *Pending.Time;
        Sent.TimeStatus = CallSetTime(lib, *Pending.Time);
    }
    if (Pending.Trigger) {
        status = TorvaneOk;
        lib.SetTriggerMode(&status, *Pending.Trigger ? 1 : 0);
        Sent.TriggerOffSent = !*Pending.Trigger && status == TorvaneOk;
        Sent.Trigger = *Pending.Trigger;
        Sent.TriggerStatus = status;
    }
    if (Pending.Led) {
        status = TorvaneOk;
        lib.SetLEDState(&status, *Pending.Led ? 1 : 0);
        Sent.Led = *Pending.Led;
        Sent.LedStatus = status;
    }
    if (Pending.Close) {
        status = TorvaneOk;
        lib.CloseBoard(&status);
        Sent.Closed = true;
    }
    Pending = {};
}

// True when a call is running: the caller must not call the library itself.
bool Busy()
{
    std::lock_guard<std::mutex> lock(Mutex);
    return JobsPending > 0;
}

// Runs set() now, or keeps it for after the running call.
template <class Now, class Later>
int32_t SendOrKeep(Now now, Later later)
{
    {
        std::lock_guard<std::mutex> lock(Mutex);
        if (JobsPending > 0) {
            later(Pending);
            return TorvaneDeferred;
        }
    }
    return now();
}

}  // namespace

TInstrumentInfo InstrumentInfo() { return Info; }

std::string LampProblem(bool wantOn)
{
    if (!Opened || Info.Lamp == (wantOn ? TSwitchState::On : TSwitchState::Off))
        return {};
    const char* want = wantOn ? "on" : "off";
    if (Info.LampRefused && LampAsked == wantOn)
        return std::string("The instrument refused to switch its lamp ") + want + " (error " +
               std::to_string(Info.LampStatus) + "): nothing was measured under the wrong light.";
    return std::string("The lamp of the instrument is not known to be ") + want +
           ": nothing was measured under the wrong light.";
}

bool InstrumentTimeKnown() { return !std::isnan(Info.TimeInForce); }

void ResetInstrumentState()
{
    Info = TInstrumentInfo{.TimeInForce = Unknown, .RefusedTime = Unknown};
    Opened = false;
    TriggerMayBeOn = false;
    std::lock_guard<std::mutex> lock(Mutex);
    Pending = {};
    Sent = {};
}

void SetBlockingCallRunner(TBlockingCallRunner runner) { Runner = std::move(runner); }

void AbandonInstrumentWait()
{
    if (Runner.AbandonBlocking)
        Runner.AbandonBlocking();
}

bool InstrumentCallPending() { return Busy(); }

void PollInstrument()
{
    TSentSettings sent;
    {
        std::lock_guard<std::mutex> lock(Mutex);
        sent = Sent;
        Sent = {};
    }
    const TSnapshot before = Snap();
    if (sent.TimeSent)
        RecordTimeResult(sent.Time, sent.TimeStatus);
    if (sent.Closed)
        RecordClosed();
    if (sent.TriggerOffSent)
        TriggerMayBeOn = false;
    if (sent.Led) {
        LampAsked = *sent.Led;
        RecordSwitch(Info.Lamp, Info.LampRefused, Info.LampStatus, Info.LampRefusals, *sent.Led, sent.LedStatus);
    }
    if (sent.Trigger)
        RecordSwitch(Info.Trigger, Info.TriggerRefused, Info.TriggerStatus, Info.TriggerRefusals, *sent.Trigger,
                     sent.TriggerStatus);
    NotifyIfChanged(before);
}

// ---- wrappers ------------------------------------------------------------------

int32_t OpenBoard()
{
    if (Busy())
        return TorvaneDeferred;
    const TTorvaneLibrary& lib = TorvaneLibrary();
    if (!lib.Loaded())
        LoadTorvaneLibrary();
    const TSnapshot before = Snap();
    int32_t status = TorvaneNotLoaded;
    if (lib.Loaded()) {
        status = TorvaneOk;
        lib.InitBoard(&status);
    }
    Info.OpenStatus = status;
    if (status == TorvaneOk) {
        Opened = true;
        Info.State = TInstrumentState::Connected;
        Info.FailedFrames = 0;
        Info.DamagedFrames = 0;
        Info.DamagedInARow = 0;
        Info.FrameStatus = TorvaneOk;
        // The instrument's own time until one is accepted.
        Info.TimeInForce = Unknown;
        Info.TimeRefused = false;
        ForgetSwitches();
        TriggerMayBeOn = false;
    } else if (!Opened) {
        Info.State = TInstrumentState::NotConnected;
    }
    NotifyIfChanged(before);
    return status;
}

int32_t CloseBoard()
{
    const TTorvaneLibrary& lib = TorvaneLibrary();
    if (!lib.Loaded())
        return TorvaneNotLoaded;
    const TSnapshot before = Snap();
    const int32_t status = SendOrKeep(
        [&] {
            int32_t s = TorvaneOk;
            lib.CloseBoard(&s);
            return s;
        },
        [](TPendingSettings& p) { p.Close = true; });
    // The program counts the instrument closed at once either way.
    RecordClosed();
    NotifyIfChanged(before);
    return status;
}

int32_t SetLED(bool on)
{
    const TTorvaneLibrary& lib = TorvaneLibrary();
    if (!lib.Loaded())
        return TorvaneNotLoaded;
    const TSnapshot before = Snap();
    const int32_t status = SendOrKeep(
        [&] {
            int32_t s = TorvaneOk;
            lib.SetLEDState(&s, on ? 1 : 0);
            return s;
        },
        [on](TPendingSettings& p) { p.Led = on; });
    if (status != TorvaneDeferred)
        LampAsked = on;
    RecordSwitch(Info.Lamp, Info.LampRefused, Info.LampStatus, Info.LampRefusals, on, status);
    NotifyIfChanged(before);
    return status;
}

int32_t SetTrigger(bool on)
{
    const TTorvaneLibrary& lib = TorvaneLibrary();
    if (!lib.Loaded())
        return TorvaneNotLoaded;
    const TSnapshot before = Snap();
    const int32_t status = SendOrKeep(
        [&] {
            int32_t s = TorvaneOk;
            lib.SetTriggerMode(&s, on ? 1 : 0);
            return s;
        },
        [on](TPendingSettings& p) { p.Trigger = on; });
    if (on)
        TriggerMayBeOn = true;
    else if (status == TorvaneOk)
        TriggerMayBeOn = false;
    RecordSwitch(Info.Trigger, Info.TriggerRefused, Info.TriggerStatus, Info.TriggerRefusals, on, status);
    NotifyIfChanged(before);
    return status;
}

int32_t SendIntegrationTime(double ms)
{
    const TTorvaneLibrary& lib = TorvaneLibrary();
    if (!lib.Loaded())
        return TorvaneNotLoaded;
    const TSnapshot before = Snap();
    const int32_t status = SendOrKeep([&] { return CallSetTime(lib, ms); },
                                      [ms](TPendingSettings& p) { p.Time = ms; });
    if (status != TorvaneDeferred) {
        RecordTimeResult(ms, status);
        NotifyIfChanged(before);
    }
    return status;
}

int32_t ReadSerialNumber(int32_t& serial)
{
    if (Busy())
        return TorvaneDeferred;
    const TTorvaneLibrary& lib = TorvaneLibrary();
    if (!lib.Loaded())
        return TorvaneNotLoaded;
    int32_t status = TorvaneOk;
    int32_t value = serial;
    lib.GetSerialNumber(&status, &value);
    if (status == TorvaneOk)
        serial = value;
    return status;
}

int32_t MakeAcquisition(uint16_t* raw)
{
    const TTorvaneLibrary& lib = TorvaneLibrary();
    if (!lib.Loaded())
        return TorvaneNotLoaded;

    // The result travels through the shared state, not this frame of the
    // stack: after an abandon the work outlives this call.
    uint64_t id;
    bool idle;  // no call given up earlier still runs
    {
        std::lock_guard<std::mutex> lock(Mutex);
        idle = JobsPending == 0;
        id = ++LastIssued;
        ++JobsPending;
    }
    auto work = [&lib, raw, id] {
        int32_t status = TorvaneOk;
        lib.MakeAcquisition(&status, raw);
        std::lock_guard<std::mutex> lock(Mutex);
        LastDoneStatus = status;
        LastDone = id;
        SendPendingLocked(lib);
        --JobsPending;
    };
    const bool inPlace = !Runner.RunBlocking || (idle && !TriggerMayBeOn && Info.FailedFrames == 0 &&
                                         InstrumentTimeKnown() && Info.TimeInForce <= InPlaceMaxMs);
    const bool finished = inPlace ? (work(), true) : Runner.RunBlocking(work);

    int32_t status = TorvaneAbandoned;
    {
        std::lock_guard<std::mutex> lock(Mutex);
        // A later acquisition (a loop started while this one waited) may
        // have overwritten raw since: then this frame is gone.
        if (finished && LastDone == id && LastIssued == id)
            status = LastDoneStatus;
    }
    PollInstrument();
    if (status == TorvaneAbandoned)
        return status;

    if (status == TorvaneOk)
        for (int i = 0; i < PixelCount; ++i)
            if (raw[i] > MaxCount) {
                status = TorvaneBadFrame;
                break;
            }

    const TSnapshot before = Snap();
    Info.FrameStatus = status;
    if (status == TorvaneOk) {
        Info.FailedFrames = 0;
        Info.DamagedInARow = 0;
        if (Opened)
            Info.State = TInstrumentState::Connected;
    } else if (status == TorvaneBadFrame) {
        ++Info.DamagedFrames;
        ++Info.DamagedInARow;
    } else {
        ++Info.FailedFrames;
        if (Opened)
            Info.State = TInstrumentState::NotAnswering;
    }
    NotifyIfChanged(before);
    return status;
}
