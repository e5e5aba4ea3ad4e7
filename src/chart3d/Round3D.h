// Rounding of the drawing arithmetic: Round is to nearest with halves to even, Trunc
// toward zero. Results are held in a range that pixel arithmetic cannot overflow.
#pragma once
#include <algorithm>
#include <cmath>

namespace chart3d {

inline constexpr double PixelLimit = 1.0e9;

inline int RoundInt(double v)
{
    if (!(v == v))
        return 0;
    return static_cast<int>(std::nearbyint(std::clamp(v, -PixelLimit, PixelLimit)));
}

inline int TruncInt(double v)
{
    if (!(v == v))
        return 0;
    return static_cast<int>(std::clamp(v, -PixelLimit, PixelLimit));
}

}  // namespace chart3d
