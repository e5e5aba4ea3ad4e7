// The acquisition engine: the frame buffers every mode reads, reordering and
// repair of the raw frames, the sliding and block averages and the automatic
// integration time. The instrument wrappers are instrument/Instrument.h.
//
// Everything runs on the user-interface thread. The engine knows nothing of
// the windows: it tells what it stored through the acquisition observer
// (instrument/AcquisitionObserver.h), and whoever shows the frames converts
// them (processing/DisplaySteps.h).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "instrument/Frame.h"
#include "instrument/Instrument.h"
#include "instrument/TorvaneUSB.h"

// ---- buffers (static, for the whole run) ----------------------------------

// Handed to TORVANE_MakeAcquisition; only its first TorvaneFrameWords words are read.
extern std::array<uint16_t, MaxTimeFrames * TorvaneFrameWords> RawFrames;
// Slot 0 live curve; slots 1 ... 4 "Main curve", "Curve 2", "Curve 3", "Curve 4".
extern std::array<Frame, CurveSlotCount> CurveSlots;
extern std::array<Frame, MaxTimeFrames> TimeFrames;  // one per spectrum of a time acquisition
extern std::array<Frame, AvgRingSize> AvgRing;       // sliding-average ring
extern int32_t RingIndex;                            // ring entry written next
extern int32_t RingCount;                            // ring entries in the next mean
extern Frame RefFrame;                               // blank reference
extern std::vector<TAData> AbsWork;                  // one curve of PixelCount values (Beer-Lambert page)

// Start values: every buffer 0, AbsWork one curve of PixelCount zeros,
// RingCount 1, RingIndex 0. The buffers already hold these values at process
// start; this brings them back (tests, a new session).
void InitAcquisition();

// ---- defective pixels -------------------------------------------------------

struct TDefectPixel {
    int32_t Serial;
    int32_t Pixel;  // takes the count of Pixel + 1
};
inline constexpr int DefectPixelCount = 59;
extern const std::array<TDefectPixel, DefectPixelCount> DefectPixels;

// ---- instrument wrappers ----------------------------------------------------

// OpenBoard, CloseBoard, SetLED, SetTrigger, SendIntegrationTime,
// ReadSerialNumber, their statuses and the instrument's state: instrument/Instrument.h.

// ---- frames and averaging ---------------------------------------------------

// Pure part of AcquireFrame: raw words (reverse pixel order, then the trailing
// word) into dest in pixel order, with the repairs of that serial number.
void ReorderAndRepair(const uint16_t* raw, int32_t serial, Frame& dest);

// One frame from the instrument into dest (repairs of GlobalState.SerialNumber).
// Returns the acquisition's status (instrument/Instrument.h); dest is written
// only when it is 0: a failed, abandoned or damaged frame is never passed on.
int32_t AcquireFrame(Frame& dest);

void ResetAverage();

// Mean of the ring into CurveSlots[slot], sums in double; then RingCount and
// RingIndex advance for the given depth. depth is brought into 1 ... 20 first.
// Returns the number of frames in the mean stored; 0 (and nothing changed) for
// a slot outside 0 ... 4.
int32_t AverageIntoSlot(int slot, int depth);

// Automatic integration time for one frame: returns done. When it changes the
// time, GlobalState.IntegrationTime takes the new value, which is sent to the
// instrument. When the instrument refuses it the step is done and
// GlobalState.IntegrationTime goes back to the time in force (or, when that
// is not known, to the time before the step). Then the observer is told.
bool AutoIntegrationStep(const Frame& frame);
// The same rule for a frame whose largest raw count (at least 0) is peak: the
// real-time step judges the raw counts before the dark is subtracted.
bool AutoIntegrationPeakStep(float peak);

struct TAveragedStep {
    bool Done = true;        // false only when the automatic time gave up converging
    int32_t FrameCount = 0;  // frames in the mean just stored in the slot; 0 when nothing was stored
    int32_t Status = TorvaneOk;  // status of the last acquisition; not 0: nothing stored or shown
};

// One real-time step: acquire into the ring, subtract the dark in use
// (instrument/Dark.h; the automatic time judges the raw counts), automatic
// integration time when autoTime and not in reference mode, average into the
// slot (the observer is told), restart the average when the time changed; repeated until the time
// settles (at most AutoIntegrationMaxSteps frames, so that a source that never
// settles cannot freeze the caller's loop). A damaged frame is dropped and
// taken again within that budget; a failed or abandoned acquisition ends the
// step at once with its status, the slot and the ring untouched.
inline constexpr int AutoIntegrationMaxSteps = 32;
TAveragedStep AcquireAveraged(int slot, int depth, bool autoTime);

// Block average of GlobalState.NbMoyAcq dark-corrected frames into TimeFrames[k]; nothing for
// k outside 0 ... 399 (status 0). Returns 0 when the spectrum was taken; a
// damaged frame is taken again (at most AutoIntegrationMaxSteps times in all);
// on a failed or abandoned acquisition the status is returned at once and
// TimeFrames[k] holds zeros: the spectrum is missing, never the previous one.
// The observer is told of the spectrum, taken or missing, unless abandoned.
int32_t AcquireTimeFrame(int k);

// n > 20 becomes 20, then n <= 0 becomes 1.
void ClampAveraging(int32_t& n);
// ms > 5000 becomes 5000, then ms < 1.5 becomes 1.5 (a non-number becomes 1.5).
void ClampIntegrationTime(double& ms);
