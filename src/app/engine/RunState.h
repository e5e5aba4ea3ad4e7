// The window's run flags: how its loops, buttons and pages tell each other
// what runs now. A loop tests its flag at each pass; a button or a page
// change lowers it to end the loop. Nothing of it is stored in a file (that
// is GlobalState's part); a new window starts idle.
#pragma once
#include <cstdint>

struct TRunState {
    bool RealTimeRunning = false;    // the real-time loop of the Spectrum page runs
    bool SingleShotPending = false;  // that loop makes one averaged acquisition into the active curve, then stops
    bool AbsorbancePending = false;  // the reference is being taken: the switch completes when that acquisition ends
    bool TimeAcqRunning = false;     // a time series runs; STOP lowers it
    int32_t TimeAcqIndex = 0;        // spectrum of the running series being acquired
    bool TimeAcqReady = false;       // the series' settings dialog computed its limits: a series may start
    bool ManualRunning = false;      // the acquisition loop of the Beer-Lambert page runs
    bool ManualSingleShot = false;   // that loop makes one measurement and stops
    bool ConcentrationMode = false;  // the time section shows concentration (mol/L) by the Beer-Lambert calibration
};
