// Whole-file reading and safe replacement of the program's data files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "global/FileRead.h"
#include "processing/FileResult.h"

// Reads a data file whole through ReadFileChecked: Missing when nothing is
// there; Failed, with a message naming the file and the cause, for a folder
// or a pipe, a file larger than any of its kind, a head that cannot start
// one, a read error or too little memory.
TFileResult ReadFileImage(const std::string& name, const TFileLimits& limits, std::vector<uint8_t>& data);
// The same for a file the program itself has just made (a picture, a
// workbook): only the largest such file is checked.
TFileResult ReadFileImage(const std::string& name, std::vector<uint8_t>& data);

// Writes bytes to a temporary file beside name and renames it over name once
// it is complete and on the disk (WriteFileAtomically), so that an error never
// leaves a half-written file in place of a good one. On failure nothing is
// left behind, the old file is left as it was, and the message names the file
// and the cause.
TFileResult WriteFileImage(const std::string& name, const std::vector<uint8_t>& data);

// "The file "name" cannot be read: why"
TFileResult FileFormatFailure(const std::string& name, const std::string& why);
