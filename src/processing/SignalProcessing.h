// Converts raw frames into displayed values: percent of full scale with the
// optional spectrometer correction, or transmittance / absorbance against the
// blank reference, then smoothing by the filter level.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "instrument/Frame.h"
#include "processing/FileResult.h"

extern std::array<float, PixelCount> CorrectionTable;     // per-pixel factor, 1.0 at start
extern std::array<int32_t, CurveSlotCount> SlotValid;     // 1: curve n is recomputed from its slot

// Start values: every factor 1.0, every SlotValid 1.
void InitSignalProcessing();

// Half-width of the moving average for a filter level (0: none).
int FilterHalfWidth(int level);

// Converts raw into PixelCount values according to GlobalState (ReferenceMode,
// AbsorbanceDisplay, CorrectionOn, FilterLevel); ref is the blank reference,
// read only in reference mode. values must hold PixelCount entries.
// Allocates nothing.
void ProcessFrame(const Frame& raw, const Frame& ref, double* values);
void ProcessFrameToFloat(const Frame& raw, const Frame& ref, float* values);

void CopyRawFrame(const Frame& source, Frame& dest);

// Moving average of 2h+1 points in place; the h points at each edge continue
// the local slope. A signal shorter than 4h+1 points is smoothed with the
// largest half-width that fits (unchanged below 5 points).
void SmoothSignal(double* values, int count, int level);

// .ufs: 2048 text lines, one factor per pixel. Missing when absent; Failed
// (table unchanged) for a short file or a line that is not a number.
TFileResult LoadUfsFile(const std::string& name);
// The same check and load on a file image already in memory (name is for messages).
TFileResult LoadUfsImage(std::string_view data, const std::string& name);
// system/<serial>.ufs, else system/default.ufs, else the factors stay.
TFileResult LoadCorrectionFile();
