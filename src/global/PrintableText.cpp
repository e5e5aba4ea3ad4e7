/*
 * Renders arbitrary bytes as a short, printable excerpt.
 */
#include "global/PrintableText.h"

std::string PrintableExcerpt(std::string_view bytes, size_t maxChars)
{
    std::string out;
    for (char c : bytes) {
        // Checked before each byte: 40 bytes with maxChars 32 give 32 characters plus "...".
        if (out.size() >= maxChars)
            return out + "...";
        const unsigned char u = static_cast<unsigned char>(c);
        out += u >= 0x20 && u < 0x7F ? c : '?';
    }
    return out;
}
