// File names are UTF-8 text throughout the program; they take the
// platform's own form (wide characters on Windows) only at the file calls.
#pragma once
#include <filesystem>
#include <string>

inline std::filesystem::path NativePath(const std::string& utf8)
{
#ifdef _WIN32
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
#else
    return std::filesystem::path(utf8);
#endif
}

inline std::string Utf8OfPath(const std::filesystem::path& p)
{
#ifdef _WIN32
    const std::u8string text = p.u8string();
    return std::string(text.begin(), text.end());
#else
    return p.string();
#endif
}
