// Rate laws fitted to time sections: exact data give k exactly and "best"
// the right order; on noisy data k lies within its uncertainty as often as a
// standard uncertainty says; degenerate series are told, never a NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "processing/KineticsFit.h"

namespace {

// Times and values of one series, index for index.
struct TSeries {
    std::vector<double> T, V;
};

// Samples f at t = k · step for k from 0 to n - 1 and adds normal noise of standard deviation
// noise from a generator seeded with seed, so one seed always gives the same series; at noise 0 no
// draw is made and the values are exact.
TSeries Make(const std::function<double(double)>& f, int n = 61, double step = 1.0, double noise = 0.0,
             unsigned seed = 1)
{
    std::mt19937 gen(seed);
    std::normal_distribution<double> d(0.0, noise);
    TSeries s;
    for (int k = 0; k < n; ++k) {
        s.T.push_back(k * step);
        s.V.push_back(f(k * step) + (noise > 0.0 ? d(gen) : 0.0));
    }
    return s;
}

// Exponential approach from v0 at t = 0 towards vinf at rate k.
double Order1(double v0, double vinf, double k, double t) { return vinf + (v0 - vinf) * std::exp(-k * t); }
// Second order: 1 / (V - vinf) grows linearly from 1 / (v0 - vinf) with slope k.
double Order2(double v0, double vinf, double k, double t) { return vinf + 1.0 / (1.0 / (v0 - vinf) + k * t); }

// True only when the chosen model, all three per-order fits and both window ends hold finite
// numbers; failed fits must pass this too.
bool AllFinite(const TKineticsFit& f)
{
    for (const TKineticsModelFit& m : {f.Model, f.Orders[0], f.Orders[1], f.Orders[2]})
        for (double x : {m.V0, m.VInf, m.K, m.KUncertainty, m.HalfLife, m.HalfLifeUncertainty, m.R2, m.ResidualSd,
                         m.Score})
            if (!std::isfinite(x))
                return false;
    return std::isfinite(f.T0) && std::isfinite(f.TEnd);
}

}  // namespace

TEST(KineticsFit, ExactDataGiveKExactlyAndBestFindsTheOrder)
{
    struct TCase {
        const char* What;
        std::function<double(double)> F;
        TKineticsChoice Asked;
        bool Free;
        int Order;
        double V0, VInf, K, HalfLife;
    };
    // Expected half-lives: zero order takes 0.8 to 0.4 at 0.01 per second in 40 s; first order ln
    // 2 / k; second order 1 / (k (v0 - vinf)), e.g. 1 / (0.2 · 0.7) ≈ 7.14 s. Cases with Free
    // false expect a final value of 0.
    const std::vector<TCase> cases = {
        {"zero order", [](double t) { return 0.8 - 0.01 * t; }, TKineticsChoice::Order0, true, 0, 0.8, 0, 0.01, 40},
        {"first order to a final value", [](double t) { return Order1(0.7, 0.1, 0.05, t); }, TKineticsChoice::Order1,
         true, 1, 0.7, 0.1, 0.05, std::log(2.0) / 0.05},
        {"first order to 0", [](double t) { return Order1(0.6, 0, 0.08, t); }, TKineticsChoice::Order1, false, 1, 0.6,
         0, 0.08, std::log(2.0) / 0.08},
        {"first order rising", [](double t) { return Order1(0.1, 0.9, 0.1, t); }, TKineticsChoice::Order1, true, 1, 0.1,
         0.9, 0.1, std::log(2.0) / 0.1},
        {"second order to a final value", [](double t) { return Order2(0.75, 0.05, 0.2, t); },
         TKineticsChoice::Order2, true, 2, 0.75, 0.05, 0.2, 1.0 / (0.2 * 0.7)},
        {"second order to 0", [](double t) { return Order2(1.2, 0, 0.05, t); }, TKineticsChoice::Order2, false, 2, 1.2,
         0, 0.05, 1.0 / (0.05 * 1.2)},
    };
    for (const TCase& c : cases) {
        // Each case is fitted once with its own order asked and once with Best, which must pick
        // the same order and report that it chose.
        for (TKineticsChoice choice : {c.Asked, TKineticsChoice::Best}) {
            SCOPED_TRACE(std::string(c.What) + (choice == TKineticsChoice::Best ? ", best" : ", asked"));
            const TSeries s = Make(c.F);
            TKineticsSettings set;
            set.Choice = choice;
            set.FreeFinalValue = c.Free;
            const TKineticsFit f = FitKinetics(s.T, s.V, set, TKineticsQuantity::Absorbance);
            ASSERT_TRUE(f.Ok) << f.Problem;
            EXPECT_EQ(f.Model.Order, c.Order);
            EXPECT_EQ(f.ChosenAsBest, choice == TKineticsChoice::Best);
            EXPECT_NEAR(f.Model.K, c.K, 1e-7 * c.K);
            EXPECT_NEAR(f.Model.V0, c.V0, 1e-7);
            EXPECT_NEAR(f.Model.VInf, c.VInf, 1e-7);
            EXPECT_TRUE(f.Model.HasHalfLife);
            EXPECT_NEAR(f.Model.HalfLife, c.HalfLife, 1e-6 * c.HalfLife);
            EXPECT_NEAR(f.Model.R2, 1.0, 1e-12);
            EXPECT_LT(f.Model.KUncertainty, 1e-6 * c.K);
            // 33.3 s is not a sample time, so this checks the fitted curve between points.
            EXPECT_NEAR(KineticsValue(f, 33.3), c.F(33.3), 1e-7);
            EXPECT_TRUE(AllFinite(f));
        }
    }
}

// On noise k falls within one standard uncertainty about two times in
// three, and within three nearly always: the uncertainty is neither too
// large nor too small. "Best" recognises each order.
TEST(KineticsFit, NoisyDataKWithinItsUncertaintyAndOrderRecognised)
{
    struct TCase {
        const char* What;
        std::function<double(double)> F;
        int Order;
        double K;
    };
    const std::vector<TCase> cases = {
        {"zero order", [](double t) { return 0.9 - 0.012 * t; }, 0, 0.012},
        {"first order", [](double t) { return Order1(0.65, 0.02, 0.05, t); }, 1, 0.05},
        {"second order", [](double t) { return Order2(0.8, 0.03, 0.15, t); }, 2, 0.15},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // 150 asked fits give the coverage fractions; only the first 50 seeds also run the Best
        // fit, whose recognition rate is measured over those 50.
        const int runs = 150, bestRuns = 50;
        int within1 = 0, within3 = 0, recognised = 0;
        for (int seed = 1; seed <= runs; ++seed) {
            const TSeries s = Make(c.F, 61, 1.0, 0.004, unsigned(seed));
            if (seed <= bestRuns) {
                // Default settings choose Best, as the choice field of a default fit reads best
                // further down.
                const TKineticsFit best = FitKinetics(s.T, s.V, {}, TKineticsQuantity::Absorbance);
                ASSERT_TRUE(best.Ok) << best.Problem;
                recognised += best.Model.Order == c.Order;
            }
            TKineticsSettings asked;
            // The order number is cast straight to the choice, so this relies on Order0, Order1
            // and Order2 having the values 0, 1 and 2.
            asked.Choice = TKineticsChoice(c.Order);
            const TKineticsFit f = FitKinetics(s.T, s.V, asked, TKineticsQuantity::Absorbance);
            ASSERT_TRUE(f.Ok) << f.Problem;
            const double err = std::fabs(f.Model.K - c.K);
            within1 += err <= f.Model.KUncertainty;
            within3 += err <= 3.0 * f.Model.KUncertainty;
        }
        // For a true standard uncertainty about 68.3 % of runs fall within one and about 99.7 %
        // within three; 0.08 allows for the spread of 150 runs.
        EXPECT_NEAR(double(within1) / runs, 0.683, 0.08);
        EXPECT_GE(double(within3) / runs, 0.98);
        EXPECT_GE(double(recognised) / bestRuns, 0.95);
    }
}

TEST(KineticsFit, TheWindowChoosesThePointsAndTheClock)
{
    // Flat for 10 s (mixing), then a first-order decay starting there.
    const TSeries s = Make([](double t) { return t < 10 ? 0.7 : Order1(0.7, 0.05, 0.04, t - 10); }, 81, 0.5);
    TKineticsSettings set;
    set.From = 10.0;
    set.To = 35.0;
    const TKineticsFit f = FitKinetics(s.T, s.V, set, TKineticsQuantity::Absorbance);
    ASSERT_TRUE(f.Ok) << f.Problem;
    EXPECT_EQ(f.Model.Order, 1);
    EXPECT_NEAR(f.Model.K, 0.04, 1e-8);
    // The clock restarts at the window start, so KineticsValue at 20 s equals the decay 10 s after
    // its start.
    EXPECT_DOUBLE_EQ(f.T0, 10.0);
    EXPECT_DOUBLE_EQ(f.TEnd, 35.0);
    EXPECT_EQ(f.Points, 51);
    EXPECT_NEAR(KineticsValue(f, 20.0), Order1(0.7, 0.05, 0.04, 10.0), 1e-9);
}

TEST(KineticsFit, DegenerateSeriesAreToldNeverNaN)
{
    const double nan = std::nan("");
    struct TCase {
        const char* What;
        std::vector<double> T, V;
        TKineticsSettings Set;
        const char* Says;
    };
    TKineticsSettings window;
    window.From = 100.0;
    TKineticsSettings order1To0;
    order1To0.Choice = TKineticsChoice::Order1;
    order1To0.FreeFinalValue = false;
    TKineticsSettings order2Free;
    order2Free.Choice = TKineticsChoice::Order2;
    // The case of points that are not numbers keeps only two finite values of four, below the
    // three needed; second order with a free final value has three parameters and so needs four
    // points; a first-order fit towards 0 is refused once values reach 0 or less.
    const std::vector<TCase> cases = {
        {"no point", {}, {}, {}, "holds 0"},
        {"two points", {0, 1}, {0.5, 0.4}, {}, "at least 3 points"},
        {"points not numbers", {0, 1, 2, 3}, {0.5, nan, INFINITY, 0.3}, {}, "holds 2"},
        {"window beyond the series", {0, 1, 2, 3}, {0.5, 0.4, 0.3, 0.2}, window, "holds 0"},
        {"constant values", {0, 1, 2, 3, 4}, {0.3, 0.3, 0.3, 0.3, 0.3}, {}, "do not change"},
        {"all at one time", {2, 2, 2}, {0.1, 0.2, 0.3}, {}, "same time"},
        {"logarithm of values at or below 0", {0, 1, 2, 3, 4}, {0.2, 0.1, 0.0, -0.05, -0.1}, order1To0, "at or below 0"},
        {"three points for three parameters", {0, 1, 2}, {0.5, 0.3, 0.2}, order2Free, "at least 4 points"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const TKineticsFit f = FitKinetics(c.T, c.V, c.Set, TKineticsQuantity::Absorbance);
        EXPECT_FALSE(f.Ok);
        EXPECT_NE(f.Problem.find(c.Says), std::string::npos) << f.Problem;
        EXPECT_TRUE(AllFinite(f));
        // Summary text of a failed fit must not print a NaN either.
        for (const std::string& line : KineticsSummaryLines(f))
            EXPECT_EQ(line.find("nan"), std::string::npos) << line;
    }
    // Points that are not numbers are left out and counted; the rest fit.
    const TSeries s = Make([](double t) { return 0.8 - 0.01 * t; }, 10);
    std::vector<double> v = s.V;
    v[3] = nan;
    const TKineticsFit f = FitKinetics(s.T, v, {}, TKineticsQuantity::Absorbance);
    ASSERT_TRUE(f.Ok);
    // Of the ten samples nine remain, and the line through them still has k = 0.01 exactly.
    EXPECT_EQ(f.Points, 9);
    EXPECT_EQ(f.SkippedPoints, 1);
    EXPECT_NEAR(f.Model.K, 0.01, 1e-9);
}

TEST(KineticsFit, UnitsFieldsSummaryAndLinearisedView)
{
    struct TCase {
        int Order;
        TKineticsQuantity Q;
        const char *Ascii, *Shown;
    };
    for (const TCase& c : {TCase{0, TKineticsQuantity::Absorbance, "A/s", "A\u00B7s\u207B\u00B9"},
                           TCase{0, TKineticsQuantity::Concentration, "mol/(L*s)", "mol\u00B7L\u207B\u00B9\u00B7s\u207B\u00B9"},
                           TCase{1, TKineticsQuantity::Transmission, "1/s", "s\u207B\u00B9"},
                           TCase{2, TKineticsQuantity::Absorbance, "1/(A*s)", "A\u207B\u00B9\u00B7s\u207B\u00B9"},
                           TCase{2, TKineticsQuantity::Concentration, "L/(mol*s)", "L\u00B7mol\u207B\u00B9\u00B7s\u207B\u00B9"},
                           TCase{2, TKineticsQuantity::Percent, "1/(%*s)", "%\u207B\u00B9\u00B7s\u207B\u00B9"}}) {
        // true asks for the plain ASCII unit, false for the displayed one with superscripts; first
        // order is per second whatever the quantity, zero order is quantity per second, second
        // order per quantity per second.
        EXPECT_EQ(KineticsUnit(c.Order, c.Q, true), c.Ascii);
        EXPECT_EQ(KineticsUnit(c.Order, c.Q, false), c.Shown);
    }

    const TSeries s = Make([](double t) { return Order1(0.7, 0.1, 0.05, t); });
    const TKineticsFit f = FitKinetics(s.T, s.V, {}, TKineticsQuantity::Absorbance);
    ASSERT_TRUE(f.Ok);
    // Field names come in a fixed order, checked by position; 0, 1, 3, 4 and 12 are order, k,
    // unit, half-life and choice. The half-life ln 2 / 0.05 = 13.86294… is printed as 13.8629.
    const auto fields = KineticsResultFields(f);
    const std::vector<std::string> names = {"order", "k",      "k_uncertainty", "unit",   "half_life_s",
                                            "r2",    "residual_sd", "v0",       "v_inf", "points",
                                            "from_s", "to_s", "choice"};
    ASSERT_EQ(fields.size(), names.size());
    for (size_t k = 0; k < names.size(); ++k)
        EXPECT_EQ(fields[k].first, names[k]);
    EXPECT_EQ(fields[0].second, "1");
    EXPECT_EQ(fields[1].second, "0.05");
    EXPECT_EQ(fields[3].second, "1/s");
    EXPECT_EQ(fields[4].second, "13.8629");
    EXPECT_EQ(fields[12].second, "best");
    const auto lines = KineticsSummaryLines(f);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[0].find("first order"), std::string::npos);
    EXPECT_NE(lines[0].find("best"), std::string::npos);
    // rfind at position 0 is a starts-with test: the second line opens with k, its value and the ±
    // sign.
    EXPECT_EQ(lines[1].rfind("k = 0.05 \u00B1 ", 0), 0u) << lines[1];

    // ln(V - Vinf) falls with slope -k; a value beyond Vinf has no logarithm.
    std::vector<double> x, y;
    std::string why;
    ASSERT_TRUE(LinearisedPoints(f, s.T, s.V, x, y, why)) << why;
    // For first order y is ln(V - VInf) against time, so the slope from the first to the last
    // point is -k.
    EXPECT_NEAR((y.back() - y.front()) / (x.back() - x.front()), -0.05, 1e-7);
    std::vector<double> below = s.V;
    // 0.05 lies below the fitted VInf of 0.1, so V - VInf is negative at sample 40, and the reason
    // names its time, t = 40 s since the step is 1 s.
    below[40] = 0.05;
    EXPECT_FALSE(LinearisedPoints(f, s.T, below, x, y, why));
    EXPECT_NE(why.find("t = 40 s"), std::string::npos) << why;

    // A zero-order fall that starts at or below 0 has no half-life.
    const TSeries rising = Make([](double t) { return -0.1 + 0.01 * t; });
    TKineticsSettings zero;
    zero.Choice = TKineticsChoice::Order0;
    const TKineticsFit r = FitKinetics(rising.T, rising.V, zero, TKineticsQuantity::Absorbance);
    ASSERT_TRUE(r.Ok);
    EXPECT_FALSE(r.Model.HasHalfLife);
    EXPECT_EQ(KineticsResultFields(r)[4].second, "none");
    // k is the rate of fall, so a rise of 0.01 per second gives k = -0.01.
    EXPECT_NEAR(r.Model.K, -0.01, 1e-12);
}
