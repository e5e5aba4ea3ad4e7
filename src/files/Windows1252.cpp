/*
 * Converts UTF-8 to Windows-1252 by walking the input. Each lead byte decides how many
 * continuation bytes to gather, and the decoded code point goes to Encode. Encode keeps code
 * points below 0x80 and in 0xA0 ... 0xFF as their own byte, looks up the rest in the 32-entry High
 * table, and gives '?' when nothing matches.
 */
#include "files/Windows1252.h"

#include <cstdint>

namespace {

// Code points of the bytes 0x80 ... 0x9F; 0 where the code page has a hole.
constexpr char32_t High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char Encode(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (High[i] != 0 && High[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

std::string ToWindows1252(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<uint8_t>(s[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0 && b >= 0xC2) {
            extra = 1, c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0 && b <= 0xF4) {
            extra = 3, c = b & 0x07;
        } else {
            out += '?';
            ++i;
            continue;
        }
        // Checks that all continuation bytes exist before any is read; for example, a lone 0xE2 at
        // the end becomes '?'.
        bool valid = i + extra < s.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto cb = static_cast<uint8_t>(s[i + k]);
            if ((cb & 0xC0) != 0x80)
                valid = false;
            else
                c = (c << 6) | (cb & 0x3F);
        }
        // Only the lead byte is consumed. Each following continuation byte is then taken as an
        // invalid lead and becomes its own '?'.
        if (!valid) {
            out += '?';
            ++i;
            continue;
        }
        out += Encode(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}
