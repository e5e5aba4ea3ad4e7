// An acquisition observer for the engine's tests: it records what the engine
// tells and, like the window, converts each stored mean into the curves it is
// given.
#pragma once
#include <functional>
#include <span>
#include <vector>

#include "instrument/AcquisitionObserver.h"
#include "instrument/Frame.h"
#include "processing/DisplaySteps.h"

struct TRecordingObserver : TAcquisitionObserver {
    std::vector<int> Stored;    // slots, in the order the means were stored
    std::vector<int> TimeRows;  // spectra of a series told
    int TimeChanges = 0;
    int StateChanges = 0;
    std::vector<TAData>* Curves = nullptr;  // converted after each stored mean
    std::function<void()> OnTimeChange;

    void FrameStored(int slot) override
    {
        Stored.push_back(slot);
        if (Curves)
            ShowCurves(std::span<TAData>(*Curves));
    }
    void IntegrationTimeChanged() override
    {
        ++TimeChanges;
        if (OnTimeChange)
            OnTimeChange();
    }
    void TimeFrameStored(int k) override { TimeRows.push_back(k); }
    void InstrumentStateChanged() override { ++StateChanges; }
};

// Installs an observer for the life of a scope.
class TObserverScope {
public:
    explicit TObserverScope(TAcquisitionObserver& o) { SetAcquisitionObserver(&o); }
    ~TObserverScope() { SetAcquisitionObserver(nullptr); }
    TObserverScope(const TObserverScope&) = delete;
    TObserverScope& operator=(const TObserverScope&) = delete;
};
