#include "processing/FloatFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

struct Case {
    double value;
    TFloatFormat format;
    int precision;
    int digits;
    const char* expected;
};

constexpr auto G = TFloatFormat::General;
constexpr auto E = TFloatFormat::Exponent;
constexpr auto F = TFloatFormat::Fixed;
constexpr auto N = TFloatFormat::Number;

const Case kCases[] = {
    // General: shortest form, trailing zeros dropped, scientific beyond the precision
    {0.0, G, 15, 0, "0"},
    {400.0, G, 4, 1, "400"},
    {412.5, G, 4, 2, "412.5"},
    {0.1, G, 15, 0, "0.1"},
    {1.0 / 3.0, G, 4, 2, "0.3333"},
    {-2.5, G, 15, 0, "-2.5"},
    {12345.0, G, 4, 0, "1.234E4"},  // an exact half: to even
    {12346.0, G, 4, 2, "1.235E04"},
    {0.00001, G, 4, 0, "0.00001"},
    {0.000001234, G, 4, 2, "1.234E-06"},
    {1e20, G, 15, 0, "1E20"},
    {9.9996, G, 4, 0, "10"},
    // Exponent: fixed digit count, exponent sign always
    {1234.5, E, 4, 2, "1.234E+03"},
    {1235.5, E, 4, 2, "1.236E+03"},
    {0.0, E, 3, 2, "0.00E+00"},
    {-0.00123, E, 3, 0, "-1.23E-3"},
    {5.0, E, 1, 3, "5E+000"},
    // Fixed: both precision and decimals limit the digits, zero padding to `digits`
    {400.0, F, 4, 1, "400.0"},
    {100.0, F, 3, 1, "100.0"},
    {3.14159, F, 3, 4, "3.1400"},
    // An exact half goes to the even neighbour; a decimal "half" that binary stores
    // just below or above the half goes to the nearer side.
    {2.5, F, 15, 0, "2"},
    {-2.5, F, 15, 0, "-2"},
    {3.5, F, 15, 0, "4"},
    {0.125, F, 15, 2, "0.12"},
    {0.375, F, 15, 2, "0.38"},
    {412.25, F, 10, 1, "412.2"},
    {2.675, F, 15, 2, "2.67"},   // stored as 2.67499999...
    {0.45, F, 15, 1, "0.5"},     // stored as 0.45000000...01
    {1.005, F, 15, 2, "1.00"},   // stored as 1.00499999...
    {0.5, F, 15, 0, "0"},
    {1.5, F, 15, 0, "2"},
    {12.5, G, 2, 0, "12"},
    {13.5, G, 2, 0, "14"},
    {1.25, E, 2, 2, "1.2E+00"},
    {1.75, E, 2, 2, "1.8E+00"},
    {2.5e20, G, 1, 0, "2E20"},
    {2.5e20 + 32768.0, G, 1, 0, "3E20"},  // the next double above the half
    {1250.0, N, 15, -1, "1,250"},
    {1234.5, N, 15, 0, "1,234"},
    {0.04, F, 15, 1, "0.0"},
    {0.06, F, 15, 1, "0.1"},
    {-0.01, F, 15, 1, "0.0"},  // no "-0.0"
    {99.96, F, 15, 1, "100.0"},
    {12345.0, F, 3, 2, "1.23E04"},  // more integer digits than the precision
    {557.123456789, F, 10, 2, "557.12"},
    // Number: groups of three
    {1234567.891, N, 15, 2, "1,234,567.89"},
    {-123456.0, N, 15, 0, "-123,456"},
    {999.0, N, 15, 1, "999.0"},
};

TEST(FloatFormat, TableOfCases) {
    for (const Case& c : kCases) {
        EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits), c.expected)
            << "value " << c.value << " format " << int(c.format) << " precision " << c.precision
            << " digits " << c.digits;
    }
}

TEST(FloatFormat, SpecialValuesAndClamps) {
    EXPECT_EQ(FloatToStrF(std::numeric_limits<double>::quiet_NaN(), F, 4, 1), "NAN");
    EXPECT_EQ(FloatToStrF(std::numeric_limits<double>::infinity(), G, 4, 1), "INF");
    EXPECT_EQ(FloatToStrF(-std::numeric_limits<double>::infinity(), E, 4, 1), "-INF");
    // precision below 1 counts as 1; negative digits count as 0
    EXPECT_EQ(FloatToStrF(47.0, G, 0, 0), "5E1");
    EXPECT_EQ(FloatToStrF(4.7, F, 15, -3), "5");
}

TEST(FloatFormat, DecimalPointWhateverTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        GTEST_SKIP() << "no locale with a comma decimal separator installed";
    }
    EXPECT_EQ(FloatToStrF(3.25, F, 15, 2), "3.25");
    EXPECT_EQ(FloatToStrF(3.25e-9, G, 15, 0), "3.25E-9");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
