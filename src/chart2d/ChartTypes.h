// Colours, pen and brush styles and the record types shared by the 2D graph control
// and its settings objects. Colours are kept as TColor values (0x00BBGGRR, the layout
// the data files store) and turned into Qt colours only when drawing.
#pragma once
#include <cmath>
#include <cstdint>

#include <QBrush>
#include <QColor>
#include <QPen>

#include "processing/ColorTypes.h"

inline QColor ToQColor(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

enum TBrushStyle : uint8_t { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

inline Qt::PenStyle ToQtPenStyle(TPenStyle s) {
    switch (s) {
        case psSolid: return Qt::SolidLine;
        case psDash: return Qt::DashLine;
        case psDot: return Qt::DotLine;
        case psDashDot: return Qt::DashDotLine;
        case psDashDotDot: return Qt::DashDotDotLine;
        case psClear: return Qt::NoPen;
    }
    return Qt::SolidLine;
}

inline Qt::BrushStyle ToQtBrushStyle(TBrushStyle s) {
    switch (s) {
        case bsSolid: return Qt::SolidPattern;
        case bsClear: return Qt::NoBrush;
        case bsHorizontal: return Qt::HorPattern;
        case bsVertical: return Qt::VerPattern;
        case bsFDiagonal: return Qt::FDiagPattern;
        case bsBDiagonal: return Qt::BDiagPattern;
        case bsCross: return Qt::CrossPattern;
        case bsDiagCross: return Qt::DiagCrossPattern;
    }
    return Qt::SolidPattern;
}

enum CHART2D_TDrawMode : uint8_t { CHART2D_NORMAL, CHART2D_SPECTRAL, CHART2D_VISUAL };
enum CHART2D_TAxisMode : uint8_t { LINEAR, LOGARITMIC };
enum TLinkMode : uint8_t { LINKED, NOT_LINKED };
enum TPointForm : uint8_t { AUCUN, CERCLE, CARRE, TRIANGLE, CROIX };
enum TOrientation : uint8_t { VERTICAL, HORIZONTAL };

// One pixel column of a curve: the points whose pixel X is `Abscisse`.
struct CHART2D_TColumn {
    int Min = 0, Max = 0, Average = 0;
    int IndiceMin = 0, IndiceMax = 0, IndiceAverage = 0;
    int Abscisse = 0;
};

struct CHART2D_TCurVal {
    double Value = 0.0, SubValue = 0.0;
};

struct CHART2D_TPoints {
    double X = 0.0, Y = 0.0;
    bool operator==(const CHART2D_TPoints&) const = default;
};

// Pixel arithmetic. Values far outside any canvas (or NaN) are held to a large but
// safe integer, so a wild data value cannot overflow the conversion.
inline int TruncPixel(double v) {
    if (!(v > -1e9)) return -1000000000;
    if (v > 1e9) return 1000000000;
    return static_cast<int>(v);  // toward zero
}
// Nearest integer, halves to the even neighbour (default rounding mode).
// Inside +-1e9 adding and taking away 1.5 * 2^52 gives that integer with no library
// call (the live curves round every point of every frame).
inline int RoundPixel(double v) {
    constexpr double Shift = 6755399441055744.0;
    if (v > -1e9 && v < 1e9) return static_cast<int>((v + Shift) - Shift);
    return TruncPixel(std::nearbyint(v));
}
