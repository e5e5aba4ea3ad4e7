// Rate law of a time section: the values of one wavelength against time
// fitted by least squares on the values themselves (not their logarithms or
// inverses, so that the noisy end of a decay does not bias the rate):
//   order 0: V = V0 - k t
//   order 1: V = Vinf + (V0 - Vinf) exp(-k t)
//   order 2: 1 / (V - Vinf) = 1 / (V0 - Vinf) + k t
// with Vinf, the final value, fitted or held at 0. "Best" fits all three and
// keeps the one with the best fit quality for its number of parameters.
// t runs from the first point of the time window, so V0 is the value there.
#pragma once
#include <array>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

enum class TKineticsChoice { Order0, Order1, Order2, Best };

// What the values are, for the units of k.
enum class TKineticsQuantity { Absorbance, Transmission, Concentration, Percent };

struct TKineticsSettings {
    TKineticsChoice Choice = TKineticsChoice::Best;
    bool FreeFinalValue = true;  // false: Vinf = 0 (orders 1 and 2)
    double From = -std::numeric_limits<double>::infinity();  // s, first time of the window
    double To = std::numeric_limits<double>::infinity();     // s, last time of the window
};

// One rate law fitted to the points of the window.
struct TKineticsModelFit {
    int Order = 0;
    bool Ok = false;
    std::string Problem;       // why it could not be fitted, for the user
    double V0 = 0.0, VInf = 0.0;
    double K = 0.0, KUncertainty = 0.0;  // standard uncertainty
    bool HasHalfLife = false;            // order 0 rising or starting at or below 0: none
    double HalfLife = 0.0, HalfLifeUncertainty = 0.0;  // s, from the start of the window
    double R2 = 0.0;
    double ResidualSd = 0.0;             // residual standard deviation, in the values' unit
    int Parameters = 0;
    double Score = 0.0;                  // Bayesian information criterion: lower is better
};

struct TKineticsFit {
    bool Ok = false;
    std::string Problem;          // why nothing could be fitted (the window, the values)
    TKineticsModelFit Model;      // the fit shown
    bool ChosenAsBest = false;    // "Best" chose it among the orders in Orders
    std::array<TKineticsModelFit, 3> Orders;  // every order tried (Best), else the one asked
    TKineticsQuantity Quantity = TKineticsQuantity::Absorbance;
    double T0 = 0.0;              // s, time of the first point of the window (t = 0 of the models)
    double TEnd = 0.0;            // s, time of its last point
    int Points = 0;
    int SkippedPoints = 0;        // in the window but not numbers
};

// Fits v against t (seconds, same length). Points outside the window are left
// out; a point whose time or value is not a number is left out and counted.
// Fewer than 3 points, values that do not change, and for order 1 or 2 with
// Vinf = 0 values at or below 0, give Ok = false with a message, never a NaN.
TKineticsFit FitKinetics(std::span<const double> t, std::span<const double> v, const TKineticsSettings& settings,
                         TKineticsQuantity quantity);

// The fitted curve at time t (seconds, on the series' clock).
double KineticsValue(const TKineticsFit& fit, double t);

// Unit of k: s^-1 for order 1; the value's unit per second for order 0; its
// inverse per second for order 2 (L mol^-1 s^-1 on concentrations, A^-1 s^-1
// on absorbance). ascii: "1/s", "A/s", "L/(mol*s)" ...
std::string KineticsUnit(int order, TKineticsQuantity quantity, bool ascii);

// The result as name and value texts, '.' as decimal point: order, k,
// k_uncertainty, unit (ascii), half_life_s ("none" when there is none), r2,
// then residual_sd, v0, v_inf, points, from_s, to_s, choice.
std::vector<std::pair<std::string, std::string>> KineticsResultFields(const TKineticsFit& fit);

// Lines for the window and the print: the model, k +- u(k) with its unit,
// the half-life, R2, the residual spread, the window.
std::vector<std::string> KineticsSummaryLines(const TKineticsFit& fit);

// The linearised view of the fitted order: ln|V - Vinf| (order 1), 1 / (V -
// Vinf) (order 2) or V itself (order 0), against t. False with a message when
// a value lies at or beyond Vinf for the logarithm or at Vinf for the inverse.
bool LinearisedPoints(const TKineticsFit& fit, std::span<const double> t, std::span<const double> v,
                      std::vector<double>& x, std::vector<double>& y, std::string& why);
