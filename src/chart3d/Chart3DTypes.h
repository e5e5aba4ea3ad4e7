// Types of the waterfall graph control shared by the chart and its settings objects:
// colours (TColor, 0x00BBGGRR as the data files store them), pen styles, the data
// arrays and the wavelength-to-colour table entry. Kept in their own namespace so a
// window can include both graph controls.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "processing/ColorTypes.h"

namespace chart3d {

// The program's colour vocabulary, under this control's names.
using ::clBlack;
using ::clBlue;
using ::clBtnHighlight;
using ::clRed;
using ::clSilver;
using ::clWhite;
using ::clYellow;
using ::FromRgb32;
using ::ToRgb32;
using ::TPenStyle;
using ::psClear;
using ::psDash;
using ::psDashDot;
using ::psDashDotDot;
using ::psDot;
using ::psSolid;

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
