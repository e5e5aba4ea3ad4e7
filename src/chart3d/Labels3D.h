// Texts of the tick labels, in fixed notation with the program's float formatter.
#pragma once
#include <string>

#include "processing/FloatFormat.h"

namespace chart3d {

// Perspective view: wavelengths without decimals, times and heights with two; each
// followed by the axis's unit text.
inline std::string PerspectiveLabel(double v, int decimals, const std::string& units)
{
    return FloatToStrF(v, TFloatFormat::Fixed, 6, decimals) + units;
}
inline std::string MapXLabel(double v) { return FloatToStrF(v, TFloatFormat::Fixed, 6, 1); }
inline std::string MapYLabel(double v) { return FloatToStrF(v, TFloatFormat::Fixed, 5, 2); }

}  // namespace chart3d
