// Results the program works out, saved as small files of their own beside
// the exports: the peak table of a spectrum and the rate law of a time
// section. A name ending in ".csv" (either case) gives comma-separated values,
// any other name tab-separated text; UTF-8, CR LF line ends, written whole
// through the one safe writer.
#pragma once
#include <string>
#include <vector>

#include "processing/FileResult.h"
#include "processing/KineticsFit.h"
#include "processing/Peaks.h"

bool IsCsvName(const std::string& name);

TFileResult SavePeakTable(const std::string& name, const std::vector<TSpectrumPeak>& peaks,
                          const std::string& valueUnit);

// The fit's name and value lines (KineticsResultFields) after a heading line
// "name", "value"; nothing to save for a fit that failed.
std::string KineticsResultText(const TKineticsFit& fit, bool csv);
TFileResult SaveKineticsResult(const std::string& name, const TKineticsFit& fit);
