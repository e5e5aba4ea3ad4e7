/*
 * Converts between the program's UTF-8 names and std::filesystem paths: through the system's UTF-8
 * conversion on Windows, and elsewhere by passing the bytes through unchanged.
 */
#include "global/PathText.h"

#ifdef _WIN32
#include <windows.h>

std::filesystem::path PathOf(const std::string& utf8)
{
    // Empty text gives an empty path without calling the system.
    if (utf8.empty())
        return {};
    // The first call, with no buffer, only asks for the wide length; the second fills a string of
    // exactly that size.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0)  // not UTF-8: take it as text of the local code page
        return std::filesystem::path(utf8);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return std::filesystem::path(wide);
}

std::string TextOf(const std::filesystem::path& path)
{
    const std::wstring& wide = path.native();
    if (wide.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                      nullptr);
    // A failed size query gives an empty string rather than a negative size.
    std::string utf8(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}
#else
std::filesystem::path PathOf(const std::string& utf8) { return std::filesystem::path(utf8); }
std::string TextOf(const std::filesystem::path& path) { return path.string(); }
#endif
