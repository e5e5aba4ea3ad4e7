/*
 * Turns the stored counts of the curve slots and time frames into display values with ProcessFrame
 * and ProcessFrameToFloat, always against RefFrame. The span overload only gathers data pointers
 * for the pointer overload.
 */
#include "processing/DisplaySteps.h"

#include <algorithm>
#include <array>

#include "instrument/Acquisition.h"
#include "instrument/TimeSeries.h"
#include "processing/SignalProcessing.h"

void ShowCurves(TCurveTargets curves)
{
    for (int n = 0; n < CurveSlotCount; ++n) {
        // Only slots marked exactly 1 are drawn.
        if (SlotValid[n] != 1)
            continue;
        double* target = static_cast<size_t>(n) < curves.size() ? curves[n] : nullptr;
        if (target)
            ProcessFrame(CurveSlots[n], RefFrame, target);
    }
}

void ShowCurves(std::span<TAData> curves)
{
    std::array<double*, CurveSlotCount> ptrs{};
    // Curves past the slot count are ignored; a short curve keeps a null pointer and is skipped.
    const size_t n = std::min<size_t>(curves.size(), CurveSlotCount);
    for (size_t i = 0; i < n; ++i)
        if (curves[i].size() >= static_cast<size_t>(PixelCount))
            ptrs[i] = curves[i].data();
    ShowCurves(TCurveTargets(ptrs));
}

void TimeFrameRow(int k, float* row)
{
    // An index outside the time frames leaves the row as it was.
    if (k < 0 || k >= MaxTimeFrames)
        return;
    if (IsMissingSpectrum(TimeFrames[size_t(k)]))
        std::fill_n(row, PixelCount, 0.0f);
    else
        ProcessFrameToFloat(TimeFrames[size_t(k)], RefFrame, row);
}
