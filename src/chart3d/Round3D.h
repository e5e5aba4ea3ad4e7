// Rounding of the drawing arithmetic: Round is to nearest with halves to even, Trunc
// toward zero. Results are held in a range that pixel arithmetic cannot overflow.
#pragma once
#include <algorithm>
#include <cmath>

namespace chart3d {

inline constexpr double PixelLimit = 1.0e9;

inline int RoundInt(double v)
{
    // Adding and taking away 1.5 * 2^52 leaves the nearest integer, halves to even,
    // exactly as nearbyint in the default rounding mode for any |v| below 2^51; free
    // of a library call, so the projection loops vectorise.
    constexpr double Shift = 6755399441055744.0;
    v = v == v ? std::clamp(v, -PixelLimit, PixelLimit) : 0.0;
    return static_cast<int>((v + Shift) - Shift);
}

inline int TruncInt(double v)
{
    if (!(v == v))
        return 0;
    return static_cast<int>(std::clamp(v, -PixelLimit, PixelLimit));
}

}  // namespace chart3d
