// The Excel export written as an .xlsx workbook directly (no spreadsheet
// program needed): sheet "Données VESK-HR", bold headers in row 1, the
// numbers from row 2, and for the Beer-Lambert points a scatter chart with
// lines beside them.
#pragma once
#include <string>

#include "files/Exports.h"
#include "processing/FileResult.h"

// Writes the workbook to name through WriteFileImage (a failure leaves any
// old file as it was and says why).
TFileResult WriteXlsx(const TExportSeries& s, const std::string& name);

// Chart placement of the Beer-Lambert workbook, in points from the sheet's
// top-left corner.
inline constexpr double XlsxChartLeft = 250, XlsxChartTop = 10, XlsxChartWidth = 400, XlsxChartHeight = 300;
