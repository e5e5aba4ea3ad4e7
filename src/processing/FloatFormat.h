// The program's float formatter, used for every number shown on screen and on paper
// (axis labels, cursor read-outs, tables). Independent of the locale: the decimal
// separator is always ".".
//
//   std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits);
//
//   precision: significant digits (clamped to 1 ... 18).
//   General  : shortest of fixed and scientific; trailing zeros removed, a decimal point
//              only when needed. Fixed notation when the decimal exponent is at most
//              `precision` and |value| >= 0.00001, otherwise scientific "1.5E-7" / "2E20"
//              with at least `digits` exponent digits (0 ... 4) and a sign only if negative.
//   Exponent : "-d.ddd...E+xx": `precision` significant digits, an exponent sign always,
//              at least `digits` exponent digits (0 ... 4).
//   Fixed    : "-ddd.ddd": at least one integer digit and exactly `digits` decimals
//              (0 ... 18), the value being rounded both to `precision` significant digits
//              and to `digits` decimals. When the value has more integer digits than
//              `precision`, the General form is used instead.
//   Number   : as Fixed, with "," between groups of three integer digits.
//   Currency : as Number (the program shows no currency symbol).
// Rounding of the decimal digits is to nearest, an exact half to the even neighbour. A result whose
// digits all round to zero carries no minus sign. NaN and infinities give "NAN", "INF", "-INF".
#pragma once
#include <cstdint>
#include <string>

enum class TFloatFormat : uint8_t { General, Exponent, Fixed, Number, Currency };

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits);
