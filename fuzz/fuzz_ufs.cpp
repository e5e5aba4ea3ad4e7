// Spectrometer correction files (.ufs): 2048 lines read by the number parser.
#include <string_view>

#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ResetState();
    // This copy is taken before loading: a refused file must leave every factor as it was, and an
    // accepted one must hold only finite numbers.
    const auto before = CorrectionTable;
    const TFileResult r = LoadUfsImage(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.ufs");
    if (r.IsDone()) {
        for (float f : CorrectionTable)
            if (!std::isfinite(f))
                std::abort();
    } else if (r.Message.empty() || CorrectionTable != before) {
        std::abort();
    }
    return 0;
}
