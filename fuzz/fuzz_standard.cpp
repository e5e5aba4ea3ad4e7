// The cells of the Beer-Lambert table of standards: a cell is a finite
// number or refused; a row is a standard only with both cells numbers and a
// concentration not below zero, else the message names the row and the cell
// in printable text. The input is split into the two cells at its first tab.
#include <cmath>
#include <string>

#include "fuzz_common.h"
#include "processing/UManualMode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const size_t tab = text.find('\t');
    const std::string_view c = text.substr(0, tab);
    const std::string_view a = tab == std::string_view::npos ? std::string_view{} : text.substr(tab + 1);

    float v = 7.0f;
    const bool ok = ParseStandardCell(c, v);
    if (ok ? !std::isfinite(v) : v != 7.0f)
        std::abort();
    // Blanks around a cell change nothing.
    float padded = 7.0f;
    if (ParseStandardCell(" \t" + std::string(c) + " ", padded) != ok || (ok && !(padded == v)))
        std::abort();

    const TStandardRow r = ParseStandardRow("12", c, a);
    if (r.Ok) {
        if (!ok || !(r.Point.Concentration >= 0.0f) || !std::isfinite(r.Point.Absorbance) || !r.Message.empty())
            std::abort();
    } else if (r.Message.rfind("Row 12: the ", 0) != 0 || !fuzz::PrintableMessage(r.Message) ||
               (r.BadColumn != 1 && r.BadColumn != 2) || (r.BadColumn == 1 && ok && v >= 0.0f) ||
               (r.BadColumn == 2 && !ok)) {
        std::abort();  // the concentration cell is named first when both are bad
    }
    return 0;
}
