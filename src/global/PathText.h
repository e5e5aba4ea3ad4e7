// The program keeps file names as UTF-8 text on every platform; these turn
// them into file-system paths and back. On Windows that is the wide-character
// form the system calls take, so any name the user can type is reachable,
// not only those of the local code page.
#pragma once
#include <filesystem>
#include <string>

std::filesystem::path PathOf(const std::string& utf8);
std::string TextOf(const std::filesystem::path& path);
