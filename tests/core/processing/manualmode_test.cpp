// Beer-Lambert calibration: the table of 300 concentrations from the
// standards, the lookup, the extremes, the cells of the table of standards
// and the .cfa file of a calibration.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/CfaFile.h"
#include "global/Global.h"
#include "processing/UManualMode.h"
#include "startup/CoreStart.h"

namespace {

TManualMode Calibration(int32_t type, std::vector<TManualRefPoint> points)
{
    TManualMode m;
    m.ManualInterType = type;
    m.ManualRefPoints = std::move(points);
    return m;
}

// TwoStandards has concentration equal to 5e-3 times absorbance in both points, so the line
// through them passes through the origin; for example, 0.30 reads 1.5e-3.
const std::vector<TManualRefPoint> TwoStandards = {{0.2f, 1.0e-3f}, {0.4f, 2.0e-3f}};

TEST(ManualMode, TwoStandardsOnALineThroughTheOrigin)
{
    // Type 0 is the straight line here, since a type-1 fit of these same two standards is expected
    // to fail with SplineNeedsThree.
    TManualMode m = Calibration(0, TwoStandards);
    EXPECT_EQ(ComputeConcentrationTable(m), TCalibrationFit::Ok);
    EXPECT_NEAR(ConcentrationOf(m, 0.30), 1.5e-3, 1e-9);
    EXPECT_NEAR(ConcentrationOf(m, 0.0), 0.0, 1e-9);
    // This is 2.0 × 5e-3 = 1.0e-2, read from the table far past the last standard at 0.4.
    EXPECT_NEAR(ConcentrationOf(m, 2.0), 1.0e-2, 1e-8);  // the line goes on past the standards
    // Absorbances of 3.0 and above read zero rather than extending the line, because the table of
    // concentrations ends just below 3.0.
    EXPECT_EQ(ConcentrationOf(m, 3.2), 0.0);
    EXPECT_EQ(ConcentrationOf(m, 3.0), 0.0);
}

TEST(ManualMode, TablesOfZerosAndWhy)
{
    struct TCase {
        const char* Name;
        int32_t Type;
        std::vector<TManualRefPoint> Points;
        TCalibrationFit Fit;
    };
    const TCase cases[] = {
        {"no standard", 0, {}, TCalibrationFit::TooFewPoints},
        {"one standard", 0, {{0.5f, 1e-3f}}, TCalibrationFit::TooFewPoints},
        {"one standard, spline", 1, {{0.5f, 1e-3f}}, TCalibrationFit::TooFewPoints},
        {"two standards, spline", 1, TwoStandards, TCalibrationFit::SplineNeedsThree},
        {"equal absorbances", 0, {{0.3f, 1e-3f}, {0.3f, 2e-3f}, {0.6f, 3e-3f}}, TCalibrationFit::EqualAbsorbances},
        {"equal absorbances, spline", 1, {{0.3f, 1e-3f}, {0.3f, 2e-3f}, {0.6f, 3e-3f}},
         TCalibrationFit::EqualAbsorbances},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TManualMode m = Calibration(c.Type, c.Points);
        // Filling with 7 before a failing fit shows that the fit clears the old entries to zero
        // rather than keeping the earlier calibration.
        m.ConcentrationTable.fill(7.0f);  // an earlier calibration
        EXPECT_EQ(ComputeConcentrationTable(m), c.Fit);
        // ASSERT stops at the first nonzero entry, so a broken table gives one failure instead of
        // hundreds.
        for (float v : m.ConcentrationTable)
            ASSERT_EQ(v, 0.0f);
        EXPECT_EQ(ConcentrationOf(m, 0.5), 0.0);
    }
}

// At A = 0.10 the line gives 4e-3 × 0.1 - 1e-3 = -6e-4: the table stores that negative value at
// entry 10, but the lookup turns it into zero.
TEST(ManualMode, NegativeConcentrationsOfTheLineReadZero)
{
    // c = 4e-3 A - 1e-3: negative below A = 0.25.
    TManualMode m = Calibration(0, {{0.5f, 1.0e-3f}, {1.0f, 3.0e-3f}});
    ASSERT_EQ(ComputeConcentrationTable(m), TCalibrationFit::Ok);
    EXPECT_LT(m.ConcentrationTable[10], 0.0f);  // the table keeps the line
    EXPECT_EQ(ConcentrationOf(m, 0.10), 0.0);
    // This is 4e-3 × 0.75 - 1e-3 = 2.0e-3, positive and passed through unchanged.
    EXPECT_NEAR(ConcentrationOf(m, 0.75), 2.0e-3, 1e-9);
    EXPECT_LT(MinConcentrationTable(m), 0.0f);
}

// Entry i holds i, so each lookup returns the index it picked. 0.304 rounds to 30 and 0.306 to 31.
// Values from 2.994 up to 2.9999 all give 299, the last entry, even when the rounded index would
// be 300. Values of 3.0, 7.5 and NaN give 0, and negative absorbances give entry 0.
TEST(ManualMode, LookupTakesTheNearestHundredthWithinTheTable)
{
    TManualMode m;
    for (int i = 0; i < ConcentrationTableSize; ++i)
        m.ConcentrationTable[size_t(i)] = float(i);
    struct TCase {
        double A;
        double Entry;
    };
    const TCase cases[] = {
        {2.996, 299}, {2.994, 299}, {2.99, 299}, {0.304, 30}, {0.306, 31}, {0.0, 0},
        {-0.2, 0},  // below the table: its first entry
        {2.9999, 299}, {3.0, 0}, {7.5, 0}, {std::nan(""), 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ConcentrationOf(m, c.A), c.Entry) << c.A;
}

TEST(ManualMode, SplineThroughThreeStandardsMeetsThem)
{
    // The standards are given out of order; the fit sorts them by absorbance before the spline
    // runs through them.
    TManualMode m = Calibration(1, {{1.0f, 5.0e-3f}, {0.2f, 1.0e-3f}, {0.5f, 2.2e-3f}});
    ASSERT_EQ(ComputeConcentrationTable(m), TCalibrationFit::Ok);
    EXPECT_NEAR(ConcentrationOf(m, 0.2), 1.0e-3, 1e-8);
    EXPECT_NEAR(ConcentrationOf(m, 0.5), 2.2e-3, 1e-8);
    EXPECT_NEAR(ConcentrationOf(m, 1.0), 5.0e-3, 1e-8);
    // Bent, unlike the line through the same standards.
    TManualMode line = m;
    line.ManualInterType = 0;
    ComputeConcentrationTable(line);
    // Entry 75 is A = 0.75, between the standards at 0.5 and 1.0, where the spline is expected to
    // differ from the line by more than 1e-5.
    EXPECT_GT(std::abs(m.ConcentrationTable[75] - line.ConcentrationTable[75]), 1e-5f);
}

TEST(ManualMode, StandardsSortedByAbsorbanceKeepTheOrderOfEqualOnesAndAfterADeletion)
{
    // The two standards at A = 0.2 come in the order 1e-3, then 1.1e-3, and must stay that way
    // after sorting, so the sort is stable for equal absorbances.
    TManualMode m = Calibration(0, {{0.8f, 4e-3f}, {0.2f, 1e-3f}, {0.5f, 2e-3f}, {0.2f, 1.1e-3f}, {0.6f, 3e-3f}});
    ComputeConcentrationTable(m);
    const std::vector<float> a = {0.2f, 0.2f, 0.5f, 0.6f, 0.8f};
    const std::vector<float> c = {1e-3f, 1.1e-3f, 2e-3f, 3e-3f, 4e-3f};
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(m.ManualRefPoints[i].Absorbance, a[i]) << i;
        EXPECT_EQ(m.ManualRefPoints[i].Concentration, c[i]) << i;
    }
    // Index 2 in sorted order is the 0.5 standard; after refitting, the remaining four keep their
    // sorted order.
    m.ManualRefPoints.erase(m.ManualRefPoints.begin() + 2);
    ComputeConcentrationTable(m);
    const std::vector<float> left = {1e-3f, 1.1e-3f, 3e-3f, 4e-3f};
    for (size_t i = 0; i < left.size(); ++i)
        EXPECT_EQ(m.ManualRefPoints[i].Concentration, left[i]) << i;
}

// With no standards, each extreme reports the value it starts from: 10000 for the minimum
// concentration, 100000 for the minimum absorbance, and 0 for the maxima. The table minimum stays
// 10000 because every entry (20000) is above it.
TEST(ManualMode, ExtremesStartFromTheirStartValues)
{
    TManualMode empty;
    empty.ConcentrationTable.fill(20000.0f);
    EXPECT_EQ(MinConcentrationTable(empty), 10000.0f);
    EXPECT_EQ(MaxConcentrationTable(empty), 20000.0f);
    EXPECT_EQ(MinPointConcentration(empty), 10000.0f);
    EXPECT_EQ(MaxPointConcentration(empty), 0.0f);
    EXPECT_EQ(MinPointAbsorbance(empty), 100000.0f);
    EXPECT_EQ(MaxPointAbsorbance(empty), 0.0f);

    TManualMode m = Calibration(0, {{0.4f, -2e-3f}, {0.1f, -1e-3f}});
    m.ConcentrationTable.fill(-1.0f);
    // Every entry and both concentrations are negative, so no value beats the maxima's start of 0.
    EXPECT_EQ(MaxConcentrationTable(m), 0.0f);  // no entry above the start value
    EXPECT_EQ(MinConcentrationTable(m), -1.0f);
    EXPECT_EQ(MaxPointConcentration(m), 0.0f);
    EXPECT_EQ(MinPointConcentration(m), -2e-3f);
    EXPECT_EQ(MinPointAbsorbance(m), 0.1f);
    EXPECT_EQ(MaxPointAbsorbance(m), 0.4f);
}

TEST(ManualMode, CellsOfTheTableOfStandards)
{
    struct TCase {
        const char* Text;
        bool Ok;
        float Value;
    };
    // Decimal and exponent forms are accepted, with or without a sign or surrounding spaces.
    // Rejected texts include empty or blank cells, a decimal comma, trailing text, inf, nan, hex,
    // values outside float range such as 1e39, and incomplete exponents.
    const TCase cases[] = {
        {"1.0E-03", true, 1.0e-3f}, {"1e-3", true, 1.0e-3f}, {" 0.25 ", true, 0.25f}, {"+2", true, 2.0f},
        {"-2.5e-4", true, -2.5e-4f}, {".5", true, 0.5f},    {"3", true, 3.0f},      {"1E+02", true, 100.0f},
        {"", false, 0},              {"  ", false, 0},      {"1,5", false, 0},      {"1.2.3", false, 0},
        {"abc", false, 0},           {"0.2a", false, 0},    {"inf", false, 0},      {"nan", false, 0},
        {"0x10", false, 0},          {"1e39", false, 0},    {"1e", false, 0},       {"--1", false, 0},
        {"1 2", false, 0},
    };
    for (const TCase& c : cases) {
        float v = -99.0f;
        EXPECT_EQ(ParseStandardCell(c.Text, v), c.Ok) << '"' << c.Text << '"';
        // A rejected text leaves v untouched at -99.
        EXPECT_EQ(v, c.Ok ? c.Value : -99.0f) << '"' << c.Text << '"';
    }
}

// A row of standards becomes a point only when both cells are numbers and
// the concentration is not negative; otherwise the message names the row and
// the cell, quoting it as short printable text.
TEST(ManualMode, StandardRowNamesTheRowAndTheBadCell)
{
    const struct {
        const char* C;
        const char* A;
        // BadColumn is 1 for the concentration cell and 2 for the absorbance cell. Says is a
        // message prefix checked with rfind at 0, and an empty Says matches any message. "-0.0" is
        // accepted as not negative, and the escape byte is quoted as '?'.
        int BadColumn;  // 0: a standard
        const char* Says;
    } cases[] = {
        {"1.0E-03", "0.25", 0, ""},
        {"0", "0.01", 0, ""},
        {"-1e-4", "0.25", 1, "Row 7: the concentration \"-1e-4\" is negative"},
        {"-0.0", "0.25", 0, ""},
        {"abc", "0.25", 1, "Row 7: the concentration \"abc\" is not a number."},
        {"1e-3", "", 2, "Row 7: the absorbance \"\" is not a number."},
        {"1e-3", "\x1b[2J0.5", 2, "Row 7: the absorbance \"?[2J0.5\" is not a number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.C);
        // The row is passed as the text "7", which the message shows as "Row 7".
        const TStandardRow r = ParseStandardRow("7", c.C, c.A);
        EXPECT_EQ(r.Ok, c.BadColumn == 0);
        EXPECT_EQ(r.BadColumn, c.BadColumn);
        EXPECT_EQ(r.Message.rfind(c.Says, 0), 0u) << r.Message;
        if (r.Ok) {
            // The stored concentration is exactly the cell's value as strtof reads it.
            EXPECT_EQ(r.Point.Concentration, std::strtof(c.C, nullptr));
        } else {
            EXPECT_NE(r.Message.find("No point was stored."), std::string::npos);
        }
    }
}

class ManualModeFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own temporary directory, named after the random seed and the test, so
        // tests neither share nor leave files behind.
        Dir = std::filesystem::temp_directory_path() /
              ("vesk_cfa_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(Dir);
        StartCore(Dir.string());
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }
    std::string Path(const char* name) const { return (Dir / name).string(); }
    std::filesystem::path Dir;
};

TEST_F(ManualModeFile, CalibrationComesBackWithItsTableAndWavelength)
{
    TManualMode saved = Calibration(1, {{0.9f, 4.5e-3f}, {0.2f, 1e-3f}, {0.4f, 2e-3f}});
    ComputeConcentrationTable(saved);
    GlobalState.WorkWavelength = 612.25;
    ASSERT_TRUE(SaveCalibrationCfa(Path("c.cfa"), saved).IsDone());
    // The file is a fixed part plus one record for each standard, three here.
    EXPECT_EQ(std::filesystem::file_size(Path("c.cfa")), CfaFixedSize + 3 * CfaPointSize);

    // WorkWavelength is changed before the load, so reading back 612.25 shows that the load
    // restored it from the file.
    GlobalState.WorkWavelength = 530.0;
    TManualMode back;
    // fit is preset to a failing value, so Ok shows the load wrote the fit result.
    TCalibrationFit fit = TCalibrationFit::TooFewPoints;
    ASSERT_TRUE(LoadCalibrationCfa(Path("c.cfa"), back, &fit).IsDone());
    EXPECT_EQ(fit, TCalibrationFit::Ok);
    EXPECT_EQ(GlobalState.WorkWavelength, 612.25);
    EXPECT_EQ(back.ManualInterType, 1);
    ASSERT_EQ(back.ManualRefPoints.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.ManualRefPoints[i].Absorbance, saved.ManualRefPoints[i].Absorbance);
        EXPECT_EQ(back.ManualRefPoints[i].Concentration, saved.ManualRefPoints[i].Concentration);
    }
    // The whole concentration table must come back equal, entry for entry.
    EXPECT_EQ(back.ConcentrationTable, saved.ConcentrationTable);
}

TEST_F(ManualModeFile, MissingOrBrokenFileChangesNothing)
{
    TManualMode m = Calibration(0, TwoStandards);
    ComputeConcentrationTable(m);
    const TManualMode before = m;
    EXPECT_TRUE(LoadCalibrationCfa(Path("none.cfa"), m).IsMissing());
    {
        std::ofstream f(Path("short.cfa"), std::ios::binary);
        // A 2050-byte file of zero bytes is expected to be rejected as failed, not as missing.
        f << std::string(2050, '\0');
    }
    const TFileResult r = LoadCalibrationCfa(Path("short.cfa"), m);
    EXPECT_TRUE(r.IsFailed());
    EXPECT_FALSE(r.Message.empty());
    EXPECT_EQ(m.ManualInterType, before.ManualInterType);
    ASSERT_EQ(m.ManualRefPoints.size(), before.ManualRefPoints.size());
    EXPECT_EQ(m.ConcentrationTable, before.ConcentrationTable);
    // WorkWavelength is expected to still hold 530.0 after the failed load, as it is left after
    // setup.
    EXPECT_EQ(GlobalState.WorkWavelength, 530.0);
}

}  // namespace
