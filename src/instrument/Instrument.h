// The instrument wrappers (the only callers of the board library), what the
// engine knows of the instrument's state, and the way a blocking library call
// is kept off the window's thread.
//
// Every wrapper returns a status: the library's own (0 done, any other value
// one of its errors) or one of the engine's negative values below. The library
// is called one call at a time. An acquisition that may block (an integration
// time above 25 ms or not known, trigger mode, an instrument that failed the
// last frame, or an earlier call still running) goes through the blocking-call
// runner that the GUI installs: on a worker thread while the window's thread
// waits in an event loop, so that the user can abandon it. A short frame is
// taken in place: it holds the window no longer than a repaint. A setting sent
// while a call runs on the worker is kept and sent as soon as the call returns.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "instrument/Frame.h"

// ---- statuses ----------------------------------------------------------------

inline constexpr int32_t TorvaneOk = 0;
// The library itself is missing or incomplete.
inline constexpr int32_t TorvaneNotLoaded = -1;
// The user gave up waiting (AbandonInstrumentWait): nothing was taken. The
// call itself may still be running; the next call waits for it.
inline constexpr int32_t TorvaneAbandoned = -2;
// A call was still running: the setting is kept and sent when it returns
// (settings), or the call was not made (open, serial number).
inline constexpr int32_t TorvaneDeferred = -3;
// The library reported success but the frame cannot be a reading: a pixel
// word above the converter's 12-bit range (a frame damaged on the cable).
inline constexpr int32_t TorvaneBadFrame = -4;

// ---- state -------------------------------------------------------------------

enum class TInstrumentState {
    NotConnected,  // never opened, or closed
    Connected,     // opened, and the last acquisition gave a frame
    NotAnswering,  // opened, but the last acquisition failed
};

// A switch of the instrument (lamp, trigger mode) as far as the program knows.
enum class TSwitchState { Unknown, Off, On };

struct TInstrumentInfo {
    TInstrumentState State = TInstrumentState::NotConnected;
    int32_t OpenStatus = TorvaneNotLoaded;  // status of the last OpenBoard
    int32_t FrameStatus = TorvaneOk;        // status of the last acquisition that ended
    int32_t FailedFrames = 0;               // acquisitions failed in a row
    int64_t DamagedFrames = 0;              // frames dropped as TorvaneBadFrame since the open
    int32_t DamagedInARow = 0;              // frames dropped as damaged since the last good one
    // Integration time the instrument last accepted, ms; not a number while
    // none was accepted since the open (the instrument's own time is unknown).
    double TimeInForce = 0.0;
    bool TimeRefused = false;    // the last integration time sent was refused
    int32_t TimeStatus = TorvaneOk;  // status of that last send
    double RefusedTime = 0.0;    // the time refused (when TimeRefused)
    // The lamp and the trigger mode as the instrument took them: Unknown from
    // the open until a switch is accepted. A refused switch leaves the state
    // as it was and sets ...Refused until a switch is accepted again.
    TSwitchState Lamp = TSwitchState::Unknown;
    bool LampRefused = false;
    int32_t LampStatus = TorvaneOk;  // status of the last switch sent
    TSwitchState Trigger = TSwitchState::Unknown;
    bool TriggerRefused = false;
    int32_t TriggerStatus = TorvaneOk;
    // Refusals since the start, one count per refused setting: a refusal
    // repeated in a row (which changes no state, so the hook does not run)
    // is still a new one for whoever sent the setting to tell.
    int64_t TimeRefusals = 0, LampRefusals = 0, TriggerRefusals = 0;
};

// This many damaged frames in a row mean a stream of them (a bad cable), not
// a chance glitch: the observer is told when a stream starts and when it ends.
inline constexpr int32_t DamagedStreamFrames = 5;
inline bool DamagedStream(const TInstrumentInfo& info) { return info.DamagedInARow >= DamagedStreamFrames; }

// A copy of the current state (results of settings sent after a running call
// included once PollInstrument or an acquisition published them).
TInstrumentInfo InstrumentInfo();
bool InstrumentTimeKnown();  // TimeInForce is a number
// Start values (not connected, nothing known); run by InitAcquisition.
void ResetInstrumentState();

// Why a blank (wantOn: under the lamp) or a dark (lamp off) taken now would
// be taken under the wrong light: the instrument refused the last switch, or
// its lamp is not known to be in that state. Empty when it is, and when no
// instrument is open (no frame can be taken then).
std::string LampProblem(bool wantOn);

// Whenever State, TimeRefused, DamagedStream, the lamp or the trigger state
// or their refusals change (not for every failed or damaged frame, nor for a
// refusal repeated in a row: see the counts of TInstrumentInfo), the
// acquisition observer is told (instrument/AcquisitionObserver.h).

// ---- blocking calls ------------------------------------------------------------

struct TBlockingCallRunner {
    // Runs work (one blocking library call and its bookkeeping) on another
    // thread, one work at a time in the order given, and returns true once it
    // has finished, or false when the wait was abandoned first (work then
    // still runs to its end). While it waits the window keeps working.
    std::function<bool(std::function<void()> work)> RunBlocking;
    // Makes every Run that is waiting return false at once.
    std::function<void()> AbandonBlocking;
};
// Empty members: work runs in place on the caller's thread (core tests,
// console tools).
void SetBlockingCallRunner(TBlockingCallRunner runner);

// The user gives up the acquisition being waited for (STOP, Real Time
// released, window closing): the waiting acquisition returns TorvaneAbandoned.
// Nothing happens when no acquisition is waited for.
void AbandonInstrumentWait();

// An acquisition (perhaps abandoned) has not returned from the library yet.
bool InstrumentCallPending();

// Publishes the results of settings that were sent after a running call
// returned (time in force, refusal) and tells the observer when the state
// changed. The GUI runner calls it when a call ends; acquisitions call it too.
void PollInstrument();

// ---- wrappers ------------------------------------------------------------------

// Opens the instrument; 0 = opened, anything else = not connected. Loads the
// library first when no load has been attempted yet, and tries again on each
// call while it is missing (the Retry of the start-up).
int32_t OpenBoard();
int32_t CloseBoard();
// Lamp and trigger mode. The status is recorded in InstrumentInfo (Lamp,
// LampRefused ... ), and the state hook runs when that changes; a setting
// kept for after a running call (TorvaneDeferred) is recorded when sent.
int32_t SetLED(bool on);
int32_t SetTrigger(bool on);
// A refused time leaves the instrument at its old time: TimeInForce keeps it,
// TimeRefused is set. Errors raised by the library are caught and count as a
// refusal.
int32_t SendIntegrationTime(double ms);
// The library writes the number into serial; left unchanged on any failure.
int32_t ReadSerialNumber(int32_t& serial);

// One TORVANE_MakeAcquisition into raw (TorvaneFrameWords words) through the
// runner. 0: raw holds a new frame; otherwise raw holds nothing to use. Used
// by AcquireFrame; updates State, FailedFrames and DamagedFrames.
int32_t MakeAcquisition(uint16_t* raw);
