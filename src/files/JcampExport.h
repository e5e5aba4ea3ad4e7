// JCAMP-DX 5.01: a curve as ##XYDATA=(X++(Y..Y)) on an equidistant grid no
// coarser than its closest points, the measured points kept in the private
// label ##$MEASURED POINTS; Beer-Lambert points as a ##PEAK TABLE.
#pragma once
#include <string>

#include "files/Exports.h"

std::string JcampBytes(const TExportSeries& s);
