/*
 * Derives the step limits and the number of spectra of a timed series from its parameters, and
 * marks a spectrum that was never taken by zeroing its frame; the functions share no state.
 */
#include "instrument/TimeSeries.h"

#include <algorithm>
#include <cmath>

double AcqMinTime(double totalSeconds, double integrationTimeMs, int32_t nbMoyAcq)
{
    const double totalMs = totalSeconds * 1000.0;
    const double perSpectrum = (integrationTimeMs + 100.0) * nbMoyAcq + 50.0;
    // Example: 100 ms integration, 3 frames averaged, 60 s total: max(650, 150) ms times 1.1 gives
    // 0.715 s.
    return std::max(perSpectrum, totalMs / 400.0) * 1.1 / 1000.0;
}

double AcqMaxTime(double minTime, double totalSeconds) { return std::max(minTime, totalSeconds / 3.0); }

bool UsableTimeStep(double step) { return std::isfinite(step) && step > 0.0; }

TSeriesPlan PlanSeries(double totalTime, double timeStep)
{
    TSeriesPlan plan;
    if (!UsableTimeStep(timeStep))
        return plan;
    // Bounded before the conversion so that a huge or odd total cannot overflow.
    double steps = std::nearbyint(totalTime / timeStep);  // the default rounding: halves to even
    // The negated test also sends a NaN quotient, which fails every comparison, to zero spectra
    // past the first.
    if (!(steps >= 0.0))
        steps = 0.0;
    steps = std::min(steps + 1.0, static_cast<double>(MaxTimeFrames));
    plan.NbSpectra = static_cast<int32_t>(steps);
    // Example: a total of 10 at a step of 3 rounds 3.33 to 3, gives 4 spectra and a total of 9.
    plan.TotalTime = (plan.NbSpectra - 1) * timeStep;
    return plan;
}

bool IsMissingSpectrum(const Frame& f)
{
    return std::all_of(f.begin(), f.begin() + PixelCount, [](float v) { return v == 0.0f; });
}

void MarkMissingSpectrum(Frame& f) { f.fill(0.0f); }
