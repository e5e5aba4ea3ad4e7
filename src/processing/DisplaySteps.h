// The display steps: stored counts (the curve slots and the time frames of
// the acquisition engine) turned into the values a graph shows, by the
// conversion settings in force (percent, transmission or absorbance against
// RefFrame, correction, smoothing). Run after every stored frame and after
// any change of a conversion setting; the caller redraws.
#pragma once
#include <span>

#include "instrument/Frame.h"

// Curve value arrays the steps write: entry n receives curve n (PixelCount
// doubles); a null entry or an entry past the end is not written.
using TCurveTargets = std::span<double* const>;

// Every curve n with SlotValid[n] = 1 recomputed from CurveSlots[n] by
// ProcessFrame (against RefFrame) into curves[n].
void ShowCurves(TCurveTargets curves);
// The same writing into whole curves (a curve shorter than PixelCount is skipped).
void ShowCurves(std::span<TAData> curves);

// Row k (0 ... 399) of a waterfall from TimeFrames[k] by ProcessFrameToFloat:
// PixelCount values; a spectrum that could not be taken is a row of zeros.
void TimeFrameRow(int k, float* row);
