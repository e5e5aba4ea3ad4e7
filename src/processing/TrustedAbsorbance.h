// The absorbance the instrument can trust, per pixel. A sample of absorbance
// A lets blank × 10^-A counts through; once that is no more than a few times
// the noise of the displayed value, the reading is noise, not a result. The
// noise is the dark's noise of one frame, lowered by the frames averaged and
// the points of the smoothing window.
#pragma once
#include <cstdint>

#include "instrument/Dark.h"
#include "instrument/Frame.h"

// The sample's light must stay this many times above the noise.
inline constexpr double TrustedSignalToNoise = 10.0;

// out[i] := log10(blank[i] / (10 × noise[i])), 0 where the blank itself is
// within that noise; not a number on every pixel without a dark (the noise
// is then not known). blank holds dark-corrected counts.
void TrustedAbsorbance(const Frame& blank, const TDarkModel& dark, int32_t averaging, int32_t filterLevel,
                       float* out);

// An absorbance read where the trusted limit is trusted (a limit that is not a
// number trusts everything).
bool BeyondTrusted(double absorbance, float trusted);
