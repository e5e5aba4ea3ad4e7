// Spectrum files, current and older layouts, full and appended loads.
#include <memory>

#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static auto view = std::make_unique<TSpectrumFileView>();
    TFileHost host;
    fuzz::ResetState();
    // The last byte chooses between a full load and appending a curve.
    GlobalState.AppendCurve = size > 0 && (data[size - 1] & 1);
    const TFileResult r = ReadSpdImage("fuzz.spd", fuzz::Image(data, size), *view, host);
    if (r.IsDone()) {
        fuzz::CheckSettings();
        for (int q = 0; q < CurveSlotCount; ++q)
            if (view->XCount[q] < 0 || view->XCount[q] > PixelCount || view->YCount[q] < 0 ||
                view->YCount[q] > PixelCount)
                std::abort();
    } else if (r.Message.empty()) {
        std::abort();  // a refusal always says why
    }
    return 0;
}
