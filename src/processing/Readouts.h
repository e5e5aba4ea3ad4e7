// Texts of values read off a graph or a measurement (cursor read-outs, the
// concentration of the Beer-Lambert page, printed values): each unit at the
// precision of the measurement, whatever the graph's axis labels show.
#pragma once
#include <string>

// A value in its unit: "nm" and "s" to 0.1 and 0.01, "pix" whole, "A" three
// decimals, "%" two, "mol/L" as a concentration with three significant
// digits; any other unit four significant digits.
std::string ReadoutText(double value, const std::string& unit);

// A concentration in mol/L as the program writes it on screen, in the grid
// of standards and on paper: four significant digits and a three-digit
// exponent, "3.039E-005".
std::string ConcentrationText(double molPerLitre);
