// Beer-Lambert calibration C = f(A): the user's standards, the way they are
// joined (least-squares line or clamped spline), the table of concentrations
// for the absorbances 0.00 ... 2.99 and the lookup in it.
//
// Plain data owned by whoever shows the calibration (the Beer-Lambert page);
// the table is rebuilt through the shared interpolation table in one go.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One standard, in this order (it is also the layout of a .cfa point).
struct TManualRefPoint {
    float Absorbance = 0.0f;
    float Concentration = 0.0f;  // mol/L
};

inline constexpr int ConcentrationTableSize = 300;  // absorbances 0.00 ... 2.99
inline constexpr double ConcentrationTableStep = 0.01;
inline constexpr int32_t ManualInterSpline = 1;  // any other value: least-squares line

// What a table rebuild found about the standards; the table is computed the
// same way in every case, the result only tells the user why it may be all 0.
enum class TCalibrationFit {
    Ok,
    TooFewPoints,      // fewer than 2 standards: every entry 0
    SplineNeedsThree,  // spline chosen with 2 standards: every entry 0
    EqualAbsorbances,  // two standards share an absorbance: nothing can be fitted, every entry 0
};

struct TManualMode {
    std::vector<TManualRefPoint> ManualRefPoints;
    int32_t ManualInterType = 0;
    std::array<float, ConcentrationTableSize> ConcentrationTable{};
};

// Sorts the points by absorbance (stable) and rebuilds the table.
TCalibrationFit ComputeConcentrationTable(TManualMode& m);

// Concentration for an absorbance: 0 at 3 or more (and for a non-number),
// else the table entry of the nearest hundredth (halves to even, limited to
// 0 ... 299), 0 when that entry is negative.
double ConcentrationOf(const TManualMode& m, double a);

// Extremes, each folded from its start value (so an empty list gives the start value).
float MinConcentrationTable(const TManualMode& m);  // start 10000
float MaxConcentrationTable(const TManualMode& m);  // start 0
float MinPointConcentration(const TManualMode& m);  // start 10000
float MaxPointConcentration(const TManualMode& m);  // start 0
float MinPointAbsorbance(const TManualMode& m);     // start 100000
float MaxPointAbsorbance(const TManualMode& m);     // start 0

// A cell of the table of standards: a decimal number with '.' as separator,
// exponent form accepted ("1.0E-03", "0.25", "-2e-4"), blanks around it
// ignored. False for anything else, and for a value that is not a finite
// 32-bit float; value is the number rounded to a 32-bit float.
bool ParseStandardCell(std::string_view text, float& value);

// A row of the table of standards, its two cells read with ParseStandardCell.
// A concentration below zero is no standard. Message (empty when the row is
// a standard) names the row by rowLabel and the cell, and BadColumn says which
// cell to show: 1 concentration, 2 absorbance (the grid's columns).
struct TStandardRow {
    bool Ok = false;
    TManualRefPoint Point;
    int BadColumn = 0;
    std::string Message;
};
TStandardRow ParseStandardRow(const std::string& rowLabel, std::string_view concentration,
                              std::string_view absorbance);
