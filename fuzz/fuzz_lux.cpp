// Light-meter factor files (.lux).
#include <string_view>

#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ResetState();
    // 7.0 marks the factor before loading: a refused file must leave it unchanged, so any other
    // value after a failure aborts.
    GlobalState.LuxFactor = 7.0;
    const TFileResult r = LoadLuxImage(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.lux");
    if (r.IsDone()) {
        if (!std::isfinite(GlobalState.LuxFactor))
            std::abort();
    } else if (r.Message.empty() || GlobalState.LuxFactor != 7.0) {
        std::abort();
    }
    return 0;
}
