// The Beer-Lambert line from the standards: the same line as the
// calibration's "Linear" table, its equation and residuals, and the
// concentration of an unknown with an uncertainty that covers the truth as
// often as a standard uncertainty should, flagged outside the standards.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "processing/BeerLambertStats.h"

TEST(BeerLambertStats, LineOfTheStandardsIsTheCalibrationLine)
{
    const std::vector<TManualRefPoint> exact = {{0.40f, 8.1e-4f}, {0.10f, 2.1e-4f}, {0.25f, 5.1e-4f}, {0.55f, 1.11e-3f}};
    const TBeerLambertLine line = FitBeerLambertLine(exact);
    ASSERT_TRUE(line.Ok) << line.Problem;
    EXPECT_NEAR(line.Slope, 2e-3, 1e-9);
    EXPECT_NEAR(line.Intercept, 1e-5, 1e-9);
    EXPECT_NEAR(line.R2, 1.0, 1e-9);
    ASSERT_EQ(line.Residuals.size(), 4u);
    for (double r : line.Residuals)
        EXPECT_NEAR(r, 0.0, 1e-9);
    EXPECT_EQ(BeerLambertEquation(line), "C = 2.000E-003 \u00D7 A + 1.000E-005 mol/L");

    // Scattered standards: the table of the "Linear" choice lies on the same line.
    TManualMode m;
    m.ManualRefPoints = {{0.12f, 2.3e-4f}, {0.31f, 6.6e-4f}, {0.48f, 9.4e-4f}, {0.70f, 1.45e-3f}, {0.93f, 1.83e-3f}};
    const TBeerLambertLine fitted = FitBeerLambertLine(m.ManualRefPoints);
    ASSERT_EQ(ComputeConcentrationTable(m), TCalibrationFit::Ok);
    for (int i = 0; i < ConcentrationTableSize; i += 37)
        EXPECT_NEAR(m.ConcentrationTable[size_t(i)], fitted.Intercept + fitted.Slope * i * 0.01, 2e-8) << i;
    double sum = 0.0;
    for (size_t k = 0; k < m.ManualRefPoints.size(); ++k) {
        const TManualRefPoint& p = m.ManualRefPoints[k];
        EXPECT_NEAR(fitted.Residuals[k], p.Concentration - (fitted.Intercept + fitted.Slope * p.Absorbance), 1e-12);
        sum += fitted.Residuals[k];
    }
    EXPECT_NEAR(sum, 0.0, 1e-12);
    EXPECT_GT(fitted.R2, 0.99);
    EXPECT_LT(fitted.R2, 1.0);
}

// Standards with scatter in their concentrations, unknowns read at one or
// several absorbances, inside and beyond the standards: the error of the
// concentration read lies within u(c) about two times in three.
TEST(BeerLambertStats, UncertaintyCoversTheTruthAsOftenAsItShould)
{
    const double slope = 2e-3, sigma = 2e-5;
    const std::vector<double> standards = {0.1, 0.2, 0.3, 0.45, 0.6};
    std::mt19937 gen(3);
    std::normal_distribution<double> noise(0.0, sigma);
    for (int replicates : {1, 4}) {
        for (double a : {0.35, 0.9}) {
            SCOPED_TRACE("replicates " + std::to_string(replicates) + ", A = " + std::to_string(a));
            const int runs = 3000;
            int covered = 0;
            for (int run = 0; run < runs; ++run) {
                std::vector<TManualRefPoint> pts;
                for (double s : standards)
                    pts.push_back({float(s), float(slope * s + noise(gen))});
                // The unknown: its own concentration scatters like a standard's, averaged over the replicates.
                double unknown = 0.0;
                for (int k = 0; k < replicates; ++k)
                    unknown += (slope * a + noise(gen)) / replicates;
                const TConcentrationReading r = ReadConcentration(FitBeerLambertLine(pts), a, replicates);
                ASSERT_TRUE(r.HasUncertainty);
                covered += std::fabs(r.C - unknown) <= r.U;
            }
            // u comes from 3 degrees of freedom: a t-distribution covers less than 68 %.
            EXPECT_NEAR(double(covered) / runs, 0.61, 0.04);
        }
    }
}

TEST(BeerLambertStats, FlagsAndTexts)
{
    const std::vector<TManualRefPoint> pts = {{0.2f, 4.1e-4f}, {0.4f, 7.9e-4f}, {0.6f, 1.21e-3f}, {0.8f, 1.6e-3f}};
    const TBeerLambertLine line = FitBeerLambertLine(pts);
    struct TCase {
        double A;
        bool Extrapolated, AboveTrusted;
    };
    for (const TCase& c : {TCase{0.5, false, false}, TCase{0.2, false, false}, TCase{0.1, true, false},
                           TCase{1.2, true, false}, TCase{1.8, true, true}}) {
        const TConcentrationReading r = ReadConcentration(line, c.A);
        EXPECT_TRUE(r.Ok);
        EXPECT_EQ(r.Extrapolated, c.Extrapolated) << c.A;
        EXPECT_EQ(r.AboveTrusted, c.AboveTrusted) << c.A;
        EXPECT_EQ(r.Note.find("extrapolated") != std::string::npos, c.Extrapolated) << r.Note;
        EXPECT_EQ(r.Note.find("1.50") != std::string::npos, c.AboveTrusted) << r.Note;
    }
    // The instrument's own limit where it is known, the default where it is not.
    EXPECT_TRUE(ReadConcentration(line, 0.7, 1, 0.6).AboveTrusted);
    EXPECT_NE(ReadConcentration(line, 0.7, 1, 0.6).Note.find("0.60"), std::string::npos);
    EXPECT_FALSE(ReadConcentration(line, 0.7, 1, std::nan("")).AboveTrusted);
    EXPECT_TRUE(ReadConcentration(line, 1.6, 1, std::nan("")).AboveTrusted);
    // The uncertainty grows away from the standards' middle and falls with replicates.
    EXPECT_LT(ReadConcentration(line, 0.5).U, ReadConcentration(line, 1.2).U);
    EXPECT_LT(ReadConcentration(line, 0.5, 5).U, ReadConcentration(line, 0.5, 1).U);
    EXPECT_EQ(ReadConcentration(line, 0.5, 0).U, ReadConcentration(line, 0.5, 1).U);

    TConcentrationReading r;
    r.Ok = r.HasUncertainty = true;
    r.C = 1.5234e-3;
    r.U = 4.1e-5;
    EXPECT_EQ(ConcentrationText(r), "C = (1.523 \u00B1 0.041)E-003 mol/L");
    r.Extrapolated = true;
    r.Note = "extrapolated: outside the standards' absorbances";
    EXPECT_EQ(ConcentrationText(r), "C = (1.523 \u00B1 0.041)E-003 mol/L (extrapolated: outside the standards' absorbances)");

    // Two standards: a line without a spread; one or equal absorbances: no line.
    const TBeerLambertLine two = FitBeerLambertLine({{0.2f, 1e-3f}, {0.4f, 2e-3f}});
    ASSERT_TRUE(two.Ok);
    const TConcentrationReading r2 = ReadConcentration(two, 0.3);
    EXPECT_FALSE(r2.HasUncertainty);
    EXPECT_NEAR(r2.C, 1.5e-3, 1e-9);
    EXPECT_EQ(ConcentrationText(r2), "C = 1.500E-003 mol/L (no uncertainty with 2 standards)");
    for (const std::vector<TManualRefPoint>& bad :
         {std::vector<TManualRefPoint>{}, {{0.2f, 1e-3f}}, {{0.3f, 1e-3f}, {0.3f, 2e-3f}, {0.3f, 3e-3f}}}) {
        const TBeerLambertLine l = FitBeerLambertLine(bad);
        EXPECT_FALSE(l.Ok);
        EXPECT_FALSE(l.Problem.empty());
        EXPECT_FALSE(ReadConcentration(l, 0.3).Ok);
        EXPECT_EQ(ConcentrationText(ReadConcentration(l, 0.3)), "C = --------");
    }
}
