// What the acquisition engine tells whoever shows its results. The engine
// knows nothing of windows: the GUI sets one observer and turns these calls
// into its own events. Every call comes on the thread that runs the engine,
// in the middle of the engine call that caused it; an observer must not start
// another acquisition from inside it.
#pragma once
#include <cstdint>

class TAcquisitionObserver {
public:
    virtual ~TAcquisitionObserver() = default;

    // A mean was stored in CurveSlots[slot]. One averaged step may store
    // several while the automatic integration time settles.
    virtual void FrameStored(int /*slot*/) {}
    // The automatic integration time put a new GlobalState.IntegrationTime
    // (already sent to the instrument, and taken back when it was refused).
    virtual void IntegrationTimeChanged() {}
    // TimeFrames[k] holds spectrum k of a time series: a block average, or
    // zero counts when the instrument did not deliver it. Not told for an
    // acquisition the user abandoned.
    virtual void TimeFrameStored(int /*k*/) {}
    // The instrument's state or the refusal of the integration time changed
    // (InstrumentInfo()): it stopped answering, answers again, was opened or
    // closed. Not told for every failed frame.
    virtual void InstrumentStateChanged() {}
};

// The one observer; null (the start value) tells nobody. The caller keeps the
// observer alive until it sets another one or null.
void SetAcquisitionObserver(TAcquisitionObserver* observer);
TAcquisitionObserver* AcquisitionObserver();
