// The one start sequence of the core, run by every entry point (the program,
// the command line, the tools, the fuzz targets, the tests and benchmarks)
// before anything reads a table, a folder or a frame buffer.
#pragma once
#include <string>

// Start values of the whole core: "." as decimal separator for every
// conversion of this process, the global state with its folders
// (global/Folders.h: beside appDir for a portable copy, the packaged data
// and the user's folders for an installed program), empty frame buffers and averaging ring, no dark, no
// interpolation points, the default calibration and its wavelength table,
// correction factors of 1 with every curve valid, and the screen-mode tables.
// Calling it again brings everything back to these values.
void StartCore(const std::string& appDir);

// The folder of the running executable, or "." when it cannot be told.
std::string ProgramDir();
