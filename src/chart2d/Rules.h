// Axis styles, tick settings and unit texts of a 2D graph.
#pragma once
#include <string>

#include "chart2d/ChartTypes.h"
#include "processing/FloatFormat.h"

class TChart2D;

// Pen of the axis lines themselves.
struct TAxis {
    int Thickness = 1;
    TPenStyle Style = psSolid;
    TColor Color = clBlack;
    bool operator==(const TAxis&) const = default;
};

// Tick spacing pair, X for the horizontal axis and Y for the vertical ones.
struct TStep {
    double X = 0.0, Y = 0.0;
    bool operator==(const TStep&) const = default;
};

// Major (Principal) and minor (Second) ticks: Height is the length below the X axis,
// Width the length left of the Y axes.
struct TPrincipal {
    int Thickness = 1;
    TColor Color = clRed;
    int Height = 6, Width = 6;
    // Major ticks default to every 10 units across and 20 up; with the minor steps of 2 and 4 that
    // gives five minor intervals per major one on each axis.
    TStep Step{10.0, 20.0};
    bool operator==(const TPrincipal&) const = default;
};

struct TSecond {
    int Thickness = 1;
    TColor Color = clBlue;
    int Height = 3, Width = 3;
    TStep Step{2.0, 4.0};
    bool operator==(const TSecond&) const = default;
};

struct TText {
    int HStep = 1, VStep = 1;  // label every HStep-th / VStep-th major tick
    int HSize = 5, VSize = 5;  // label font sizes, points
    // Unit-label sizes, kept with the other text settings so a change to them is seen by the
    // comparison.
    int HUnitWidth = 1, VUnitHeight = 10;
    uint8_t HPosition = 0, VPosition = 0, UnitPosition = 0;  // kept for the stored layout only
    bool operator==(const TText&) const = default;
};

// Scale settings of one graph: axis pen, tick lengths, colours and steps, label spacing, digits
// and unit texts. The accessors only read or write a field, with no checks or side effects.
class TRules {
public:
    explicit TRules(TChart2D* owner) : FOwner(owner) {}
    // Every field, so that a repaint can tell whether the scales may have changed.
    bool operator==(const TRules&) const = default;

    // Pointer to the graph that owns these settings; it takes part in the comparison, so rules of
    // different graphs are never equal.
    TChart2D* FOwner;
    std::string FHUnitText = "Unités X";
    // Empty by default, unlike the other unit texts.
    std::string FHDUnitText;
    std::string FVUnitText = "Unités Y";
    std::string FVbUnitText = "Unités Yb";
    TAxis Axis;
    TPrincipal Principal;
    TSecond Second;
    TText Text;
    // Line counts per axis: P for major, S for minor; the Yb pair is for the third axis.
    int nNbXPLine = 4, nNbYPLine = 4;
    int nNbXSLine = 4, nNbYSLine = 4;
    int nNbYbPLine = 4, nNbYbSLine = 4;
    // Digits per axis used when labels are formatted; the float formats below exist for X and Y.
    int XDigits = 2, YDigits = 2, YbDigits = 2;
    TFloatFormat XFloatFormat = TFloatFormat::General;
    TFloatFormat YFloatFormat = TFloatFormat::General;
    bool bVisible = true;

    const std::string& HUnitText() const { return FHUnitText; }
    void SetHUnitText(const std::string& s) { FHUnitText = s; }
    const std::string& HDUnitText() const { return FHDUnitText; }
    void SetHDUnitText(const std::string& s) { FHDUnitText = s; }
    const std::string& VUnitText() const { return FVUnitText; }
    void SetVUnitText(const std::string& s) { FVUnitText = s; }
    const std::string& VbUnitText() const { return FVbUnitText; }
    void SetVbUnitText(const std::string& s) { FVbUnitText = s; }
    bool Visible() const { return bVisible; }
    void SetVisible(bool v) { bVisible = v; }
    TColor AxisColor() const { return Axis.Color; }
    void SetAxisColor(TColor c) { Axis.Color = c; }
    TColor PrincipalColor() const { return Principal.Color; }
    void SetPrincipalColor(TColor c) { Principal.Color = c; }
    TColor SecondColor() const { return Second.Color; }
    void SetSecondColor(TColor c) { Second.Color = c; }
    int DigitsX() const { return XDigits; }
    void SetDigitsX(int v) { XDigits = v; }
    int DigitsY() const { return YDigits; }
    void SetDigitsY(int v) { YDigits = v; }
    TFloatFormat FloatFormatX() const { return XFloatFormat; }
    void SetFloatFormatX(TFloatFormat f) { XFloatFormat = f; }
    TFloatFormat FloatFormatY() const { return YFloatFormat; }
    void SetFloatFormatY(TFloatFormat f) { YFloatFormat = f; }
    // Only the major-line counts of X and Y have accessors; the minor and Yb counts are read and
    // written through the public fields.
    int XPLine() const { return nNbXPLine; }
    void SetXPLine(int v) { nNbXPLine = v; }
    int YPLine() const { return nNbYPLine; }
    void SetYPLine(int v) { nNbYPLine = v; }
};
