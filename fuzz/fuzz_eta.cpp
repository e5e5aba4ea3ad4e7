// Wavelength calibration files (.eta).
#include <string_view>

#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ResetState();
    const std::vector<TCalRefPoint> before = CalRefPoints;
    const auto table = WaveLengthTable;
    const TFileResult r = LoadEtaImage(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.eta");
    if (r.IsDone()) {
        // Points beyond the detector's pixels are taken (they still define a
        // line); the table they give must stay finite.
        for (const TCalRefPoint& p : CalRefPoints)
            if (!std::isfinite(p.Lbda))
                std::abort();
        for (float w : WaveLengthTable)
            if (!std::isfinite(w))
                std::abort();
        (void)NearestPixel(550.0);
    } else if (r.Message.empty() || CalRefPoints.size() != before.size() || WaveLengthTable != table) {
        std::abort();  // a refusal says why and changes nothing
    }
    return 0;
}
