// The text exports written to a file, each format by its own writer.
#pragma once
#include <string>

#include "files/Exports.h"
#include "processing/FileResult.h"

// Writes s in the chosen text format (not Bitmap/Png/Excel) to name.
TFileResult WriteExport(TExportWriter writer, const TExportSeries& s, const std::string& name);
