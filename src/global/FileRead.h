// The one way the program reads a data file: what the name is when it is no
// file (a folder, a pipe ...) is said as such and nothing is opened that
// could block; a file larger than any of its kind is refused before a byte is
// read; its first bytes are checked before the rest; and a shortage of memory
// is a refusal like any other, never the end of the program.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "global/PrintableText.h"

struct TFileRead {
    enum TStatus { Done, Missing, Refused };
    TStatus Status = Done;
    std::string Why;  // for Refused: the cause, a sentence ending with "."
};

// What a file of one kind may be.
struct TFileLimits {
    std::string Kind;       // for messages: "spectrum file", "calibration file" ...
    uint64_t MaxBytes = 0;  // the largest file of that kind
    // The first HeadBytes bytes (fewer when the file is shorter) are handed
    // to CheckHead with the file's size before the rest is read; it returns
    // why they cannot start a file of that kind, or an empty text.
    size_t HeadBytes = 0;
    std::function<std::string(std::string_view head, uint64_t fileSize)> CheckHead;
};

// Missing when nothing is there. Refused for anything but a regular file,
// a file over MaxBytes, a head that CheckHead refuses, a read error or too
// little memory; data is then left empty.
TFileRead ReadFileChecked(const std::string& name, const TFileLimits& limits, std::string& data);
TFileRead ReadFileChecked(const std::string& name, const TFileLimits& limits, std::vector<uint8_t>& data);

// Head check of the text files (correction, light meter, known lines,
// colour-matching table): a NUL byte in the first TextHeadBytes bytes means
// some other kind of file.
inline constexpr size_t TextHeadBytes = 4096;
std::string CheckTextHead(std::string_view head, uint64_t fileSize);

// "a folder", "a named pipe", "a device", "a socket" or "not a regular
// file" for what is at name when it is no regular file; empty for a regular
// file or nothing at all.
std::string WhatIsThere(const std::string& name);

// A size for people: "812 bytes", "116.9 kB", "1.07 GB".
std::string SizeText(uint64_t bytes);
