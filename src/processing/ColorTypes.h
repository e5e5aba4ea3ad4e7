// Colours as the program keeps them: TColor values in the 0x00BBGGRR layout that the
// data files store, the named colours both graph controls use, their pen styles, and
// the conversion to and from the 0xAARRGGBB pixels of an off-screen image.
#pragma once
#include <cstdint>

using TColor = uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clYellow = 0x00FFFF;
// System colours resolved to the platform's standard values.
inline constexpr TColor clWindow = 0xFFFFFF;
inline constexpr TColor clBtnHighlight = 0xFFFFFF;
inline constexpr TColor clBtnFace = 0xF0F0F0;

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

// 0xAARRGGBB pixel of an image in 32-bit RGB format, and back.
inline constexpr uint32_t ToRgb32(TColor c)
{
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline constexpr TColor FromRgb32(uint32_t rgb)
{
    return ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
}
