/*
 * Gives each pixel the highest absorbance worth reading: log10 of the blank over ten times the
 * dark noise, where that noise is divided by the square root of averaged frames times
 * smoothing-window points.
 */
#include "processing/TrustedAbsorbance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "processing/SignalProcessing.h"

void TrustedAbsorbance(const Frame& blank, const TDarkModel& dark, int32_t averaging, int32_t filterLevel,
                       float* out)
{
    if (!dark.Valid) {
        std::fill(out, out + PixelCount, std::numeric_limits<float>::quiet_NaN());
        return;
    }
    const double window = 2.0 * FilterHalfWidth(filterLevel) + 1.0;
    const double frames = std::max<int32_t>(averaging, 1) * window;
    for (int i = 0; i < PixelCount; ++i) {
        const double floor = TrustedSignalToNoise * dark.Noise[i] / std::sqrt(frames);
        const double b = blank[i];
        // For example, noise 4 with averaging 4 at level 1 gives 20 frames and a floor of about
        // 8.94, so a blank of 8940 gives about 3; zero or negative noise gives infinity.
        out[i] = floor > 0.0 && b > floor ? static_cast<float>(std::log10(b / floor))
                 : floor > 0.0           ? 0.0f
                                         : std::numeric_limits<float>::infinity();
    }
}

bool BeyondTrusted(double absorbance, float trusted) { return !std::isnan(trusted) && absorbance > trusted; }
