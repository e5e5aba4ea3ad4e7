// Text from outside (a file's bytes, a pasted cell) quoted in a message.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Printable ASCII kept, anything else (control characters, 8-bit bytes) shown
// as '?', cut to maxChars with "...": no control character reaches a
// terminal, no stray byte becomes mojibake in the window.
std::string PrintableExcerpt(std::string_view bytes, size_t maxChars = 32);
