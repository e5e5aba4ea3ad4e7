// Where the printed table of Beer-Lambert standards goes: the concentration
// measured now, then the standards in groups of rows side by side, right of
// the printed graph. Positions are centimetres from the top-left corner of
// the printable area.
//
// The classic layout (groups of 50 rows, 6.2 cm apart, four groups a page)
// is kept where it fits the printable area; where it does not, groups wrap to
// the next page and hold only the rows that fit its height. Pages after the
// first carry no graph, and their groups start at the left margin.
#pragma once
#include <array>
#include <string>
#include <vector>

struct TTableText {
    int Page = 0;  // from 0
    double X = 0, Y = 0;
    std::string Text;
    bool Bold = false;
    // Row numbers end here (right-aligned), so that "100:" and beyond do not
    // run into the concentration; 0 for left-aligned texts at X.
    double RightEdge = 0;
};

struct TTableRule {  // vertical separator between two groups
    int Page = 0;
    double X = 0, Y1 = 0, Y2 = 0;
};

struct TTableLayout {
    std::vector<TTableText> Texts;
    std::vector<TTableRule> Rules;
    int Pages = 1;
};

inline constexpr double TableRowStep = 0.6;
inline constexpr double TableGroupStep = 6.2;
inline constexpr double TableRowHeight = 0.5;   // room below a row's top for its text
inline constexpr double TableGroupWidth = 3.9;  // concentration at x, absorbance at x + 2.5

// "C = 3.039E-005 mol/L": the concentration as the screen shows it.
std::string ConcentrationLine(double concentration);

// header: the texts of columns 1 and 2 of row 0; rows: columns 1 and 2 of
// each standard. width and height: the printable area in cm.
TTableLayout CalibrationTableLayout(const std::array<std::string, 2>& header,
                                    const std::vector<std::array<std::string, 2>>& rows, double concentration,
                                    bool landscape, double width, double height);
