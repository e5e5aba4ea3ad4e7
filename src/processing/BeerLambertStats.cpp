/*
 * Fits a least-squares line of concentration against absorbance through calibration standards,
 * then reads a sample's concentration from that line. FitBeerLambertLine produces a
 * TBeerLambertLine that carries the sums ReadConcentration needs for its uncertainty.
 * ReadConcentration returns a TConcentrationReading holding the value, the uncertainty and warning
 * notes. BeerLambertEquation and ConcentrationText turn the line and the reading into the texts
 * shown. A line that is not Ok carries its Problem text and yields readings that are not Ok.
 */
#include "processing/BeerLambertStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "processing/FloatFormat.h"

namespace {

// The platform's exponent form, three exponent digits: 1.250E-003.
std::string Exponent(double v, int decimals) { return FloatToStrF(v, TFloatFormat::Exponent, decimals + 1, 3); }

}  // namespace

TBeerLambertLine FitBeerLambertLine(const std::vector<TManualRefPoint>& points)
{
    TBeerLambertLine line;
    line.Points = int(points.size());
    // Points is set even on failure, and Ok stays at its default.
    if (points.size() < 2) {
        line.Problem = "A line needs at least 2 standards.";
        return line;
    }
    double sa = 0, sc = 0;
    line.MinAbsorbance = line.MaxAbsorbance = points.front().Absorbance;
    for (const TManualRefPoint& p : points) {
        sa += p.Absorbance;
        sc += p.Concentration;
        line.MinAbsorbance = std::min<double>(line.MinAbsorbance, p.Absorbance);
        line.MaxAbsorbance = std::max<double>(line.MaxAbsorbance, p.Absorbance);
    }
    const double n = double(points.size());
    line.MeanAbsorbance = sa / n;
    const double meanC = sc / n;
    double sxy = 0, syy = 0;
    for (const TManualRefPoint& p : points) {
        const double da = p.Absorbance - line.MeanAbsorbance, dc = p.Concentration - meanC;
        line.Sxx += da * da;
        sxy += da * dc;
        syy += dc * dc;
    }
    // The negated test also rejects a NaN sum.
    if (!(line.Sxx > 0.0)) {
        line.Problem = "The standards all have the same absorbance: no line goes through them.";
        return line;
    }
    // Worked example: the points (0.1, 1e-4), (0.2, 2e-4) and (0.3, 3e-4) give Sxx 0.02 and sxy
    // 2e-5. That makes the slope 1e-3 and the intercept 2e-4 - 1e-3 × 0.2 = 0.
    line.Slope = sxy / line.Sxx;
    line.Intercept = meanC - line.Slope * line.MeanAbsorbance;
    double ssr = 0.0;
    for (const TManualRefPoint& p : points) {
        const double r = p.Concentration - (line.Intercept + line.Slope * p.Absorbance);
        line.Residuals.push_back(r);
        ssr += r * r;
    }
    // When every standard has the same concentration, syy is 0 and R2 is taken as 1. Otherwise R2
    // is clamped into [0, 1].
    line.R2 = syy > 0.0 ? std::clamp(1.0 - ssr / syy, 0.0, 1.0) : 1.0;
    line.HasSpread = points.size() >= 3;
    // The residual spread uses n - 2 degrees of freedom, so it needs 3 standards. Two standards
    // lie exactly on their line.
    line.ResidualSd = line.HasSpread ? std::sqrt(ssr / (n - 2.0)) : 0.0;
    line.Ok = true;
    return line;
}

TConcentrationReading ReadConcentration(const TBeerLambertLine& line, double a, int replicates, double maxTrusted)
{
    TConcentrationReading r;
    // The reading is returned as default-constructed, so it is not Ok.
    if (!line.Ok || !std::isfinite(a))
        return r;
    r.Ok = true;
    r.C = line.Intercept + line.Slope * a;
    if (line.HasSpread) {
        // A replicate count below 1 counts as 1. U grows with the distance of a from the
        // standards' mean absorbance.
        const double m = std::max(1, replicates), n = line.Points;
        const double d = a - line.MeanAbsorbance;
        r.U = line.ResidualSd * std::sqrt(1.0 / m + 1.0 / n + d * d / line.Sxx);
        r.HasUncertainty = true;
    }
    // The standards' absorbances are 32-bit floats: a reading equal to one
    // of them in that precision is within their range.
    r.Extrapolated = float(a) < float(line.MinAbsorbance) || float(a) > float(line.MaxAbsorbance);
    // A NaN or infinite limit falls back to DefaultMaxTrustedAbsorbance.
    const double limit = std::isfinite(maxTrusted) ? maxTrusted : DefaultMaxTrustedAbsorbance;
    r.AboveTrusted = a > limit;
    if (r.AboveTrusted) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", limit);
        r.Note = std::string("absorbance above ") + buf + ": too little light to trust the reading";
    }
    // Notes are joined with "; " in a fixed order: above trusted, extrapolated, then no
    // uncertainty.
    if (r.Extrapolated)
        r.Note += std::string(r.Note.empty() ? "" : "; ") + "extrapolated: outside the standards' absorbances";
    if (!r.HasUncertainty)
        r.Note += std::string(r.Note.empty() ? "" : "; ") + "no uncertainty with 2 standards";
    return r;
}

std::string BeerLambertEquation(const TBeerLambertLine& line)
{
    if (!line.Ok)
        return line.Problem;
    // The sign is written by hand before the absolute value, so the text never shows "+ -".
    const bool minus = line.Intercept < 0.0;
    return "C = " + Exponent(line.Slope, 3) + " \u00D7 A " + (minus ? "- " : "+ ") +
           Exponent(std::fabs(line.Intercept), 3) + " mol/L";
}

std::string ConcentrationText(const TConcentrationReading& reading)
{
    if (!reading.Ok)
        return "C = --------";
    std::string s;
    if (reading.HasUncertainty && reading.U > 0.0) {
        // Two significant digits of the uncertainty fix the digits of both.
        const double big = std::max(std::fabs(reading.C), reading.U);
        // Example: C = 1.234e-4 and U = 3.2e-6 give exp3 = -4 and decimals = -4 - (-6) + 1 = 3.
        // The output is "C = (1.234 ± 0.032)E-004 mol/L".
        const int exp3 = int(std::floor(std::log10(big)));
        const double scale = std::pow(10.0, exp3);
        const int decimals = std::clamp(exp3 - int(std::floor(std::log10(reading.U))) + 1, 0, 9);
        char buf[96];
        // The exponent is written with its sign and three digits, matching the Exponent helper's
        // form.
        std::snprintf(buf, sizeof buf, "C = (%.*f \u00B1 %.*f)E%s%03d mol/L", decimals, reading.C / scale, decimals,
                      reading.U / scale, exp3 < 0 ? "-" : "+", std::abs(exp3));
        s = buf;
    } else {
        // This form is used when there is no uncertainty or when U is zero.
        s = "C = " + Exponent(reading.C, 3) + " mol/L";
    }
    if (!reading.Note.empty())
        s += " (" + reading.Note + ")";
    return s;
}
