// One-curve spectrum files with their re-mapping onto the calibration.
#include <memory>

#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static auto view = std::make_unique<TSpectrumFileView>();
    TFileHost host;
    fuzz::ResetState();
    // The active curve is taken from the input length, so every value from 1 to 4 is exercised
    // across a run.
    GlobalState.ActiveCurve = 1 + int(size % 4);
    const TFileResult r = ReadSpduImage("fuzz.spdu", fuzz::Image(data, size), *view, host);
    if (!r.IsDone() && r.Message.empty())
        std::abort();
    return 0;
}
