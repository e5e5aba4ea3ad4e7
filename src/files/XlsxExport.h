// The Excel export written as an .xlsx workbook directly (no spreadsheet
// program needed): one sheet named in the export's language ("VESK-HR data",
// "Données VESK-HR"), bold headers in row 1, the numbers from row 2, and a
// scatter chart with lines beside them (the curve, or the Beer-Lambert
// calibration points).
#pragma once
#include <string>

#include "files/Exports.h"
#include "processing/FileResult.h"

// Writes the workbook to name through WriteFileImage (a failure leaves any
// old file as it was and says why).
TFileResult WriteXlsx(const TExportSeries& s, const std::string& name);

// Placement of the workbook's chart, in points from the sheet's
// top-left corner.
inline constexpr double XlsxChartLeft = 250, XlsxChartTop = 10, XlsxChartWidth = 400, XlsxChartHeight = 300;
