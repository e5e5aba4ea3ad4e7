#include "processing/FloatFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Decimal form of |value|: digits "d1d2..." (no leading zeros, trailing zeros removed)
// meaning 0.d1d2... × 10^exponent. Empty digits mean zero.
struct TDecimal {
    std::string digits;
    int exponent = 0;
    bool negative = false;
};

// Significant digits of the exact decimal expansion of a positive finite double (at
// most 767 of them). Printed only when the short form looks like an exact half.
std::string ExactDigits(double a) {
    static thread_local char big[800];
    std::snprintf(big, sizeof big, "%.770e", a);
    std::string out;
    for (const char* p = big; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') out.push_back(*p);
    return out;
}

// Rounds |value| to at most `precision` significant digits and, when decimals >= 0, to at
// most `decimals` digits after the point; an exact half goes to the even neighbour, as
// every rounding of the program does.
TDecimal ToDecimal(double value, int precision, int decimals) {
    TDecimal d;
    d.negative = std::signbit(value);
    double a = std::fabs(value);
    if (a == 0.0) {
        d.negative = false;
        return d;
    }
    char buf[80];
    std::snprintf(buf, sizeof buf, "%.39e", a);
    std::string all;
    all.push_back(buf[0]);
    const char* p = buf + 2;  // skip "d."
    while (*p >= '0' && *p <= '9') all.push_back(*p++);
    int exp10 = std::atoi(p + 1);  // after 'e'
    int exponent = exp10 + 1;      // 0.d1d2... form

    int keep = precision;
    if (decimals >= 0) keep = std::min(keep, exponent + decimals);
    if (keep < 0) {
        d.negative = false;
        return d;
    }
    bool roundUp = keep < static_cast<int>(all.size()) && all[keep] >= '5';
    if (roundUp && all[keep] == '5' && all.find_first_not_of('0', static_cast<size_t>(keep) + 1) == std::string::npos) {
        // Looks like a half in 40 digits: decide on the exact expansion, and send an
        // exact half to the even neighbour (the digit before it, 0 when there is none).
        const std::string exact = ExactDigits(a);
        if (exact[static_cast<size_t>(keep)] != '5') {
            roundUp = exact[static_cast<size_t>(keep)] > '5';
        } else if (exact.find_first_not_of('0', static_cast<size_t>(keep) + 1) == std::string::npos) {
            roundUp = keep > 0 && (exact[static_cast<size_t>(keep) - 1] - '0') % 2 == 1;
        }
    }
    std::string kept = all.substr(0, static_cast<size_t>(keep));
    if (roundUp) {
        int i = keep - 1;
        while (i >= 0 && kept[i] == '9') kept[i--] = '0';
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            ++exponent;
        } else {
            ++kept[i];
        }
    }
    while (!kept.empty() && kept.back() == '0') kept.pop_back();
    if (kept.empty()) {
        d.negative = false;
        return d;
    }
    d.digits = kept;
    d.exponent = exponent;
    return d;
}

char DigitAt(const TDecimal& d, int i) {
    return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
}

std::string ExponentText(int e, int minDigits, bool alwaysSign) {
    std::string s = "E";
    if (e < 0) s += '-';
    else if (alwaysSign) s += '+';
    std::string n = std::to_string(std::abs(e));
    if (static_cast<int>(n.size()) < minDigits) n.insert(0, minDigits - n.size(), '0');
    return s + n;
}

std::string General(const TDecimal& d, int precision, int digits) {
    if (d.digits.empty()) return "0";
    std::string s = d.negative ? "-" : "";
    int n = static_cast<int>(d.digits.size());
    if (d.exponent <= precision && d.exponent >= -4) {  // |value| >= 0.00001
        if (d.exponent <= 0) {
            s += "0.";
            s.append(static_cast<size_t>(-d.exponent), '0');
            s += d.digits;
        } else {
            for (int i = 0; i < d.exponent; ++i) s += DigitAt(d, i);
            if (n > d.exponent) {
                s += '.';
                s.append(d.digits, static_cast<size_t>(d.exponent), std::string::npos);
            }
        }
        return s;
    }
    s += d.digits[0];
    if (n > 1) {
        s += '.';
        s.append(d.digits, 1, std::string::npos);
    }
    return s + ExponentText(d.exponent - 1, digits, false);
}

std::string Exponent(const TDecimal& d, int precision, int digits) {
    std::string s = d.negative ? "-" : "";
    s += DigitAt(d, 0);
    if (precision > 1) {
        s += '.';
        for (int i = 1; i < precision; ++i) s += DigitAt(d, i);
    }
    return s + ExponentText(d.digits.empty() ? 0 : d.exponent - 1, digits, true);
}

std::string Fixed(const TDecimal& d, int digits, bool groups) {
    std::string intPart;
    for (int i = 0; i < d.exponent; ++i) intPart += DigitAt(d, i);
    if (intPart.empty()) intPart.push_back('0');
    if (groups) {
        for (int i = static_cast<int>(intPart.size()) - 3; i > 0; i -= 3) intPart.insert(static_cast<size_t>(i), 1, ',');
    }
    std::string s = d.negative ? "-" : "";
    s += intPart;
    if (digits > 0) {
        s += '.';
        for (int i = 0; i < digits; ++i) s += DigitAt(d, d.exponent + i);
    }
    return s;
}

}  // namespace

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    precision = std::clamp(precision, 1, 18);
    switch (format) {
        case TFloatFormat::General:
            return General(ToDecimal(value, precision, -1), precision, std::clamp(digits, 0, 4));
        case TFloatFormat::Exponent:
            return Exponent(ToDecimal(value, precision, -1), precision, std::clamp(digits, 0, 4));
        case TFloatFormat::Fixed:
        case TFloatFormat::Number:
        case TFloatFormat::Currency: {
            digits = std::clamp(digits, 0, 18);
            TDecimal whole = ToDecimal(value, precision, -1);
            if (!whole.digits.empty() && whole.exponent > precision) {
                return General(whole, precision, std::clamp(digits, 0, 4));
            }
            return Fixed(ToDecimal(value, precision, digits), digits, format != TFloatFormat::Fixed);
        }
    }
    return {};
}
