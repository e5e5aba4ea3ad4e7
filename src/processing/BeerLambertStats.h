// Statistics of a Beer-Lambert calibration C = f(A) from its standards: the
// least-squares line with its equation, R2 and the residual of each
// standard, and the concentration of an unknown with its standard
// uncertainty (the standard error of prediction of the line at the unknown's
// absorbance), flagged when the absorbance lies outside the standards or
// above what the instrument can trust.
#pragma once
#include <string>
#include <vector>

#include "processing/UManualMode.h"

// Above this absorbance less than 3 % of the light comes through: a few
// counts of dark offset or stray light change the reading by more than the
// standards' scatter.
inline constexpr double DefaultMaxTrustedAbsorbance = 1.5;

struct TBeerLambertLine {
    bool Ok = false;
    std::string Problem;           // why there is no line (fewer than 2 standards, equal absorbances)
    double Slope = 0.0;            // mol/L per absorbance unit
    double Intercept = 0.0;        // mol/L
    int Points = 0;
    double R2 = 0.0;               // 1 for two standards
    bool HasSpread = false;        // 3 standards or more: the residual spread is known
    double ResidualSd = 0.0;       // mol/L, sqrt(sum of squared residuals / (n - 2))
    double MeanAbsorbance = 0.0;
    double Sxx = 0.0;              // sum of (A - mean A)^2
    double MinAbsorbance = 0.0, MaxAbsorbance = 0.0;
    std::vector<double> Residuals; // C - line(A) of each standard, in the order given
};

// The least-squares line of the concentrations on the absorbances (the line
// of the calibration's "Linear" choice).
TBeerLambertLine FitBeerLambertLine(const std::vector<TManualRefPoint>& points);

struct TConcentrationReading {
    bool Ok = false;
    double C = 0.0;                // mol/L, the line at the absorbance
    bool HasUncertainty = false;   // 3 standards or more
    double U = 0.0;                // mol/L, standard uncertainty
    bool Extrapolated = false;     // the absorbance lies outside the standards
    bool AboveTrusted = false;     // above maxTrusted
    std::string Note;              // what the flags mean, for the user; empty when none applies
};

// The unknown's concentration at absorbance a, read replicates times (1 or
// more): u(C) = s sqrt(1/m + 1/n + (a - mean A)^2 / Sxx). maxTrusted is the
// trusted absorbance at the working wavelength (TrustedAbsorbance, known with
// a dark); not a number: DefaultMaxTrustedAbsorbance.
TConcentrationReading ReadConcentration(const TBeerLambertLine& line, double a, int replicates = 1,
                                        double maxTrusted = DefaultMaxTrustedAbsorbance);

// "C = 3.226E-05 x A + 1.000E-07 mol/L" (the platform's exponent form).
std::string BeerLambertEquation(const TBeerLambertLine& line);
// "C = (1.52 ± 0.04)E-003 mol/L", or "C = 1.520E-03 mol/L" without an
// uncertainty; the flags' note follows in parentheses.
std::string ConcentrationText(const TConcentrationReading& reading);
