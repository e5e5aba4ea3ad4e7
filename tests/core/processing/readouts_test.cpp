// Read-outs at the precision of the measurement: the unit decides, not the
// decimals of the graph's axis labels (one decimal in absorbance would show
// 0.631 A as 0.6 A).
#include <gtest/gtest.h>

#include "processing/Readouts.h"

TEST(Readouts, EachUnitAtThePrecisionOfItsMeasurement)
{
    struct {
        double Value;
        const char* Unit;
        const char* Text;
    } cases[] = {
        {0.6314, "A", "0.631"},        {-0.0004, "A", "0.000"},     {2.5, "A", "2.500"},
        {45.127, "%", "45.13"},        {100.0, "%", "100.00"},      {404.6563, "nm", "404.7"},
        {1023.4, "pix", "1023"},       {12.345, "s", "12.35"},      {3.0391e-5, "mol/L", "3.04E-005"},
        {0.00125, "mol/L", "1.25E-003"}, {1234.5678, "counts", "1235"}, {0.000123456, "", "0.0001235"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadoutText(c.Value, c.Unit), c.Text) << c.Value << " " << c.Unit;
}

TEST(Readouts, ConcentrationHasOneNotationEverywhere)
{
    struct {
        double Value;
        const char* Text;
    } cases[] = {{3.039e-5, "3.039E-005"}, {6e-5, "6.000E-005"}, {2e-5, "2.000E-005"}, {0.0, "0.000E+000"},
                 {1.25, "1.250E+000"}};
    for (const auto& c : cases)
        EXPECT_EQ(ConcentrationText(c.Value), c.Text) << c.Value;
}
