// The number parser of typed numbers and correction-file lines, and the typed
// integration time built on it.
#include <cmath>
#include <string>

#include "fuzz_common.h"
#include "processing/Saisie.h"
#include "processing/TypedValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    double v8 = 1.0;
    const int32_t s8 = ParseEntry(bytes, v8);
    // The same text as UTF-16, one code unit per byte: the same answer.
    const std::u16string wide(data, data + size);
    double v16 = 1.0;
    const int32_t s16 = ParseEntry(std::u16string_view(wide), v16);
    if (s8 != s16 || !(v8 == v16) || !std::isfinite(v8))
        std::abort();
    if (s8 < 0 ? (v8 != 0.0 || EntryMessage(s8).IsEmpty()) : s8 != EntryOk)
        std::abort();
    if (std::fabs(v8) >= 2147483648.0)
        std::abort();

    // Pairs of bytes as UTF-16 code units, so characters above 255 are met too.
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i + 1 < size; i += 2)
        units[i / 2] = char16_t(data[i] | data[i + 1] << 8);
    for (const std::u16string& text : {wide, units}) {
        double typed = 3.0;
        TEntryMessage message;
        const int32_t st = ReadTypedNumber(text, typed, message);
        if (st < 0 ? (message.IsEmpty() || typed != 0.0) : (!message.IsEmpty() || !std::isfinite(typed)))
            std::abort();
        // Blanks around a number change nothing.
        double padded = 3.0;
        TEntryMessage m2;
        if (ReadTypedNumber(u" \t" + text + u"  ", padded, m2) != st || !(padded == typed))
            std::abort();
        double ms = 58.0;
        if (ReadIntegrationTime(text, ms, message)) {
            if (!(ms >= 1.5 && ms <= 5000.0))
                std::abort();
        } else if (ms != 58.0 || message.IsEmpty()) {
            std::abort();
        }
    }
    return 0;
}
