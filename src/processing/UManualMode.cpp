/*
 * Builds the Beer-Lambert concentration table from the user's standards. ComputeConcentrationTable
 * sorts them, loads them into the shared interpolation module, prepares a spline or a
 * least-squares line, and samples it at every hundredth of absorbance; ConcentrationOf reads the
 * table back. The remaining functions give the extremes of the table and of the standards, and
 * parse typed cells and rows into standards.
 */
#include "processing/UManualMode.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "global/PrintableText.h"
#include "processing/interpolation.h"

namespace {

// Repeated neighbour-swap passes until one swaps nothing; equal absorbances
// keep their order, so a deletion leaves the others where they were.
void SortByAbsorbance(std::vector<TManualRefPoint>& points)
{
    bool swapped = true;
    // Each pass moves the largest unsorted absorbance into place, so the loop ends after at most
    // as many passes as there are points.
    while (swapped) {
        swapped = false;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            if (points[i].Absorbance > points[i + 1].Absorbance) {
                std::swap(points[i], points[i + 1]);
                swapped = true;
            }
        }
    }
}

}  // namespace

TCalibrationFit ComputeConcentrationTable(TManualMode& m)
{
    std::vector<TManualRefPoint>& points = m.ManualRefPoints;
    // With fewer than two standards the interpolation module is left untouched.
    if (points.size() < 2) {
        m.ConcentrationTable.fill(0.0f);
        return TCalibrationFit::TooFewPoints;
    }
    // The sort reorders m.ManualRefPoints itself, not a copy.
    SortByAbsorbance(points);
    InitInterpolation();
    for (const TManualRefPoint& p : points)
        AddInterpolationPoint(p.Absorbance, p.Concentration);
    const bool spline = m.ManualInterType == ManualInterSpline;
    const bool prepared = spline ? ComputeSpline() : ComputeLinear();
    for (int i = 0; i < ConcentrationTableSize; ++i) {
        // Entry i is the curve at absorbance i × 0.01, so entry 150 is the value at 1.5. The table
        // is filled even when preparation failed, since the evaluations then give 0.
        const float a = static_cast<float>(i * ConcentrationTableStep);
        m.ConcentrationTable[size_t(i)] = spline ? GetSplineValue(a) : GetLinearValue(a);
    }
    // This is tested before prepared because ComputeSpline also refuses two standards, and that
    // case must not be reported as equal absorbances.
    if (spline && points.size() < 3)
        return TCalibrationFit::SplineNeedsThree;
    if (!prepared) {
        // The only other reason a preparation is refused: equal neighbours.
        // Its evaluations would run on coefficients of an earlier filling.
        m.ConcentrationTable.fill(0.0f);
        return TCalibrationFit::EqualAbsorbances;
    }
    return TCalibrationFit::Ok;
}

double ConcentrationOf(const TManualMode& m, double a)
{
    if (!(a < 3.0))
        return 0.0;  // also a non-number
    // std::nearbyint uses the current rounding mode, which by default is to nearest with ties to
    // even: 1.234 gives entry 123, and a negative absorbance gives entry 0.
    const double i = std::clamp(std::nearbyint(a / ConcentrationTableStep), 0.0,
                                double(ConcentrationTableSize - 1));
    const float c = m.ConcentrationTable[size_t(i)];
    return c < 0.0f ? 0.0 : double(c);
}

float MinConcentrationTable(const TManualMode& m)
{
    // The table always holds 300 entries, so 10000 is the result only when every entry is above
    // it.
    float v = 10000.0f;
    for (float c : m.ConcentrationTable)
        v = std::min(v, c);
    return v;
}

float MaxConcentrationTable(const TManualMode& m)
{
    // Starting from 0, a table of only negative entries gives 0.
    float v = 0.0f;
    for (float c : m.ConcentrationTable)
        v = std::max(v, c);
    return v;
}

namespace {

// One field of the standards folded from its start value, so that an empty
// list gives that start value.
template <typename Pick>
float FoldPoints(const TManualMode& m, float start, Pick pick)
{
    float v = start;
    for (const TManualRefPoint& p : m.ManualRefPoints)
        v = pick(v, p);
    return v;
}

}  // namespace

float MinPointConcentration(const TManualMode& m)
{
    return FoldPoints(m, 10000.0f, [](float v, const TManualRefPoint& p) { return std::min(v, p.Concentration); });
}

float MaxPointConcentration(const TManualMode& m)
{
    return FoldPoints(m, 0.0f, [](float v, const TManualRefPoint& p) { return std::max(v, p.Concentration); });
}

float MinPointAbsorbance(const TManualMode& m)
{
    return FoldPoints(m, 100000.0f, [](float v, const TManualRefPoint& p) { return std::min(v, p.Absorbance); });
}

float MaxPointAbsorbance(const TManualMode& m)
{
    return FoldPoints(m, 0.0f, [](float v, const TManualRefPoint& p) { return std::max(v, p.Absorbance); });
}

bool ParseStandardCell(std::string_view text, float& value)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // One leading '+' is dropped because from_chars refuses it; a second '+' still fails there.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // from_chars would also take "inf", "nan" and hexadecimal forms: only
    // digits, one point, an exponent and its sign may appear here.
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
        return false;
    double d = 0.0;
    // Requiring the whole text to be consumed refuses forms such as "1.2.3" or "1e", and an
    // out-of-range double sets ec.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    const float f = static_cast<float>(d);
    // A double beyond float range becomes infinite here and is refused; value is written only on
    // success.
    if (!std::isfinite(f))
        return false;
    value = f;
    return true;
}

TStandardRow ParseStandardRow(const std::string& rowLabel, std::string_view concentration,
                              std::string_view absorbance)
{
    TStandardRow r;
    // The cell as typed, quoted in the message: printable and short.
    auto quoted = [](std::string_view cell) {
        std::string q(1, '"');
        q += PrintableExcerpt(cell);
        q += '"';
        return q;
    };
    const std::string tail = " No point was stored.";
    // The cells are checked in order (concentration, absorbance, then the concentration's sign),
    // and only the first problem is reported; a negative absorbance is accepted.
    if (!ParseStandardCell(concentration, r.Point.Concentration)) {
        r.BadColumn = 1;
        r.Message = "Row " + rowLabel + ": the concentration " + quoted(concentration) +
                    " is not a number. Write it with a point, as in 1.0E-03 or 0.25." + tail;
    } else if (!ParseStandardCell(absorbance, r.Point.Absorbance)) {
        r.BadColumn = 2;
        r.Message = "Row " + rowLabel + ": the absorbance " + quoted(absorbance) +
                    " is not a number. Write it with a point, as in 1.0E-03 or 0.25." + tail;
    } else if (r.Point.Concentration < 0.0f) {
        r.BadColumn = 1;
        r.Message = "Row " + rowLabel + ": the concentration " + quoted(concentration) +
                    " is negative; a standard's concentration is 0 or more." + tail;
    } else {
        r.Ok = true;
    }
    return r;
}
