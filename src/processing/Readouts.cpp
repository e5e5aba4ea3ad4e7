/*
 * Turns a value into text by matching its unit exactly against a small table of format rules, with
 * a general four-digit fallback; concentrations get their own exponent format.
 */
#include "processing/Readouts.h"

#include "processing/FloatFormat.h"

std::string ReadoutText(double value, const std::string& unit)
{
    struct TRule {
        const char* Unit;
        TFloatFormat Format;
        int Precision, Digits;
    };
    static constexpr TRule Rules[] = {
        {"nm", TFloatFormat::Fixed, 15, 1},   {"s", TFloatFormat::Fixed, 15, 2},
        {"pix", TFloatFormat::Fixed, 15, 0},  {"A", TFloatFormat::Fixed, 15, 3},
        {"%", TFloatFormat::Fixed, 15, 2},    {"mol/L", TFloatFormat::Exponent, 3, 3},
    };
    // Units are compared case-sensitively and whole, so "NM" or "nm " falls through to the general
    // format.
    for (const TRule& r : Rules)
        if (unit == r.Unit)
            return FloatToStrF(value, r.Format, r.Precision, r.Digits);
    return FloatToStrF(value, TFloatFormat::General, 4, 0);
}

std::string ConcentrationText(double molPerLitre)
{
    return FloatToStrF(molPerLitre, TFloatFormat::Exponent, 4, 3);
}
