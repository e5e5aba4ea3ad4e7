// Types of the waterfall graph control shared by the chart and its settings objects:
// colours (TColor, 0x00BBGGRR as the data files store them), pen styles, the data
// arrays and the wavelength-to-colour table entry. Kept in their own namespace so a
// window can include both graph controls.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

using TColor = uint32_t;

namespace chart3d {

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clYellow = 0x00FFFF;
// System colour resolved to the platform's standard value.
inline constexpr TColor clBtnHighlight = 0xFFFFFF;

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

// 0xAARRGGBB pixel of a QImage in Format_RGB32, and back.
inline constexpr uint32_t ToRgb32(TColor c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline constexpr TColor FromRgb32(uint32_t rgb) {
    return ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
}

using TXData = std::vector<float>;
using TZData = std::vector<std::vector<float>>;

struct TColorLambda {
    TColor Color = 0;
    double Lambda = 0.0;  // nm
};

// Number of entries of the wavelength-to-colour table and the wavelength of entry i.
inline constexpr int ColorTableSize = 3238;
inline double ColorTableLambda(int i) { return 300.0 + i * 601.0 / 3238.0; }

}  // namespace chart3d
