// Spectrum files, current and older layouts: every input is loaded in full
// and, from a fresh state, appended as the next curve.
#include <memory>

#include "fuzz_common.h"

namespace {

void Check(const TFileResult& r, const TSpectrumFileView& view)
{
    if (r.IsDone()) {
        fuzz::CheckSettings();
        for (int q = 0; q < CurveSlotCount; ++q)
            if (view.XCount[q] < 0 || view.XCount[q] > PixelCount || view.YCount[q] < 0 ||
                view.YCount[q] > PixelCount)
                std::abort();
    } else if (r.Message.empty()) {
        std::abort();  // a refusal always says why
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static auto view = std::make_unique<TSpectrumFileView>();
    for (bool append : {false, true}) {
        TFileHost host;
        fuzz::ResetState();
        GlobalState.AppendCurve = append;
        // The next curve is chosen from the input, so every slot is reached.
        GlobalState.ActiveCurve = 1 + int32_t(size % 4);
        Check(ReadSpdImage("fuzz.spd", fuzz::Image(data, size), *view, host), *view);
    }
    return 0;
}
