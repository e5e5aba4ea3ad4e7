// Whole-file reading and safe replacement of the program's data files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "processing/FileResult.h"

// Reads the whole file. Missing when it does not exist (or is not a regular
// file); Failed, with a message naming the file, when it cannot be read.
TFileResult ReadFileImage(const std::string& name, std::vector<uint8_t>& data);

// Writes bytes to a temporary file beside name and renames it over name once
// it is complete and on the disk (WriteFileAtomically), so that an error never
// leaves a half-written file in place of a good one. On failure nothing is
// left behind, the old file is left as it was, and the message names the file
// and the cause.
TFileResult WriteFileImage(const std::string& name, const std::vector<uint8_t>& data);

// "The file "name" cannot be read: why"
TFileResult FileFormatFailure(const std::string& name, const std::string& why);
