// The 8-bit Western Windows code page that the text exports are written in.
// Qt's converters and iconv are not dependable for it everywhere, so the
// program carries its own table.
#pragma once
#include <string>
#include <string_view>

// UTF-8 text to Windows-1252 bytes. A character the code page lacks (or a
// byte that is not valid UTF-8) becomes '?'.
std::string ToWindows1252(std::string_view utf8);
