// The colour-matching table "1nm.txt", then the colorimetry of one curve with
// whatever table was accepted.
#include <string_view>

#include "colorimetry/Colorimetrie.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TColourMatchTable table{};
    // A marker value: a refused file must leave the table untouched, checked against this copy.
    table[0].X = 5.0;
    const TColourMatchTable before = table;
    const TFileResult r =
        ReadColourMatchText(std::string_view(reinterpret_cast<const char*>(data), size), "1nm.txt", table);
    if (!r.IsDone()) {
        if (r.Message.empty() || table[0].X != before[0].X)
            std::abort();
        return 0;
    }
    static double lambdas[PixelCount], values[PixelCount];
    for (int i = 0; i < PixelCount; ++i) {
        // Synthetic curve starting at 350 nm in 0.27 nm steps; values run as a sawtooth from 50 to
        // 146 with period 97.
        lambdas[i] = 350.0 + 0.27 * i;
        values[i] = 50.0 + (i % 97);
    }
    const TTristimulus t = ComputeTristimulus(table, lambdas, values, PixelCount);
    const TChromaMark m = ChromaticityMark(t);
    // Only an available mark has a centre to convert to pixels.
    if (m.Available)
        (void)MarkPixels(m.Centre);
    (void)ColorTemperatureText(t);
    static double xbar[PixelCount], ybar[PixelCount], zbar[PixelCount];
    ColourMatchCurves(table, lambdas, PixelCount, xbar, ybar, zbar);
    return 0;
}
