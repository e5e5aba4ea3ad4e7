// The detector's dark signal and its correction. Every count the CCD gives
// holds, besides the light, a converter offset and a dark current that grows
// with the integration time. Two averaged darks, taken with the light blocked
// at two clearly different times, give per pixel D(t) = offset + current × t,
// so that a later change of time (the automatic time included) needs no new
// dark. While a dark is in use the engine subtracts D(t) from every frame it
// takes, once, where frames are acquired: everything downstream sees
// dark-corrected counts. The automatic time and the saturation mark still
// judge the raw counts.
//
// A dark belongs to one instrument (serial number). Changing the dark in use
// (taken, cleared, another instrument) brings every buffer the engine filled
// into the new state, the blank first, so that a sample is never read
// against a blank corrected otherwise. Counts that came from a file are left
// as they are: each buffer's record holds a fingerprint of the counts it
// describes, and counts written by anyone else no longer match it.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "global/Global.h"
#include "instrument/Frame.h"

// ---- the model ------------------------------------------------------------------

struct TDarkModel {
    bool Valid = false;
    int32_t Serial = 0;
    int64_t TakenAtMs = 0;    // wall clock, ms since 1970-01-01 UTC
    double FirstMs = 0.0;     // integration times of the two darks
    double SecondMs = 0.0;
    int32_t Frames = 0;       // frames averaged at each time
    std::array<float, PixelCount> Offset{};   // counts at 0 ms
    std::array<float, PixelCount> Current{};  // counts per ms
    std::array<float, PixelCount> Noise{};    // rms of one frame, counts
};

// Dark level of pixel i after t ms of integration.
inline double DarkLevel(const TDarkModel& m, int i, double t)
{
    return static_cast<double>(m.Offset[i]) + static_cast<double>(m.Current[i]) * t;
}

// Names one measured dark: a fingerprint of its arrays and serial.
uint64_t DarkIdentity(const TDarkModel& m);

// One averaged dark: mean and variance (of a single frame) per pixel.
struct TDarkFrames {
    double TimeMs = 0.0;
    int32_t Frames = 0;
    std::array<double, PixelCount> Mean{};
    std::array<double, PixelCount> Variance{};
};

// The straight line through the two darks, per pixel; the noise is the
// pooled rms of one frame. The two times must differ.
TDarkModel FitDarkModel(const TDarkFrames& a, const TDarkFrames& b, int32_t serial, int64_t takenAtMs);

// ---- taking a dark ----------------------------------------------------------------

// Frames averaged at each of the two times: enough that the dark's own noise
// stays well below a sample's near 2.5 A, fewer only when the two times are
// long (a minute of exposure at most), never fewer than the averaging in force.
inline constexpr int32_t DarkFramesWanted = 64;
inline constexpr int32_t DarkFramesFewest = 16;
inline constexpr double DarkExposureBudgetMs = 60000.0;

struct TDarkPlan {
    double FirstMs = 0.0;   // the time in force
    double SecondMs = 0.0;  // the other time
    int32_t Frames = 0;
};
// The second time is four times the first, but at least 100 ms and at most
// 500 ms (the automatic time's range, which the model then spans); from
// 125 ms up it is a quarter of the first instead.
TDarkPlan PlanDark(double timeMs, int32_t averaging);

// A "dark" with light in it: a run of neighbouring pixels clearly above the
// dark level (a spectrum, even a single line), a level rising with time far
// faster than any dark current, counts at full scale, or a level clearly
// above previous (the instrument's dark in use, when given). Empty when it is
// a dark; otherwise the sentence to show.
std::string LitDarkReason(const TDarkModel& m, const TDarkModel* previous = nullptr);

struct TDarkResult {
    bool Taken = false;
    int32_t Status = 0;   // instrument status when an acquisition or a setting failed
    std::string Message;  // why nothing was taken
    TDarkModel Model;     // when taken
};

// Measures a dark on the open instrument: lamp off, PlanDark's two averaged
// darks, then the time in force (GlobalState.IntegrationTime) and the lamp
// (lampOnAfter) restored, whatever happened. The dark in use does not change:
// the caller stores and uses the result. A lit "dark", a refused setting, a
// failed or abandoned frame give Taken = false and a message.
TDarkResult MeasureDark(int32_t averaging, bool lampOnAfter);

// ---- the dark in use --------------------------------------------------------------

// No dark, no record of any buffer (process start, tests).
void InitDark();

const TDarkModel& DarkInUse();

// What changing the dark did to the buffers the engine filled.
struct TDarkChange {
    int Recorrected = 0;           // buffers brought into the new state
    bool BlankRecorrected = false; // the blank among them
    // A blank is in force whose counts did not come from this engine (a
    // file, or an older program): it could not be brought along; ask for a
    // new blank.
    bool BlankUnknown = false;
};

// Makes model the dark in use (an invalid model: none) and re-corrects every
// buffer filled by the engine on the same instrument: slots, blank, time
// spectra. The sliding average restarts. Header text DarkHeaderText of the
// files written from now on names the dark (empty without one).
TDarkChange UseDark(const TDarkModel& model);
inline constexpr int DarkHeaderText = 4;

// "Dark <serial> #<identity in hex>", and reading it back from a file's header text.
std::string DarkNote(const TDarkModel& m);
bool ReadDarkNote(const std::string& text, int32_t& serial, uint64_t& identity);

// The state area: "Dark 10:42" (another day: "Dark 2024-05-01 10:42", local
// time) or "No dark".
std::string DarkStateText(int64_t nowMs);
// Without a dark, beside a blank in absorbance: why high absorbances read low.
inline constexpr const char* NoDarkAbsorbanceNote = "No dark: absorbances above 1 read low until a dark is taken";

// ---- where frames are acquired --------------------------------------------------

// Integration time of the frames now taken: the time the instrument accepted
// last, else the program's.
double FrameTimeMs();

// Subtracts the dark in use at FrameTimeMs() from the pixels (the trailing
// value is left). Returns the largest of 0 and the raw pixels, for the rules
// that judge the raw counts.
float SubtractDark(Frame& frame);

// Records how the counts just stored were corrected: slot after its average,
// time spectrum k after its block (taken false: a missing spectrum, which
// stays zeros).
void NoteSlotCounts(int slot);
void NoteTimeFrameCounts(int k, bool taken);

// The blank := curve slot's counts, with their record (in place of a plain copy).
void TakeReferenceFromSlot(int slot);

// The blank was read from a spectrum file into RefFrame: header of that file
// and its integration time. Brings it into the state of the dark in use: a
// blank without a dark note is corrected with the dark in use; one corrected
// with the dark in use is kept; one corrected with stored (the instrument's
// stored dark, or null) is first returned to raw counts. Empty when done;
// otherwise the message (the blank was corrected with a dark no longer
// known), RefFrame holding the file's counts unrecorded.
std::string AdoptFileReference(const THeaderBlock& header, double blankTimeMs, const TDarkModel* stored);

// The blank is in the state of the dark in use (or no blank record is known
// and no dark is in use).
bool ReferenceMatchesDark();

// A slot whose raw mean reached full scale (4095) somewhere, dark added back.
bool SlotSaturated(int slot);
