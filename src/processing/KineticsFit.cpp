/*
 * Fits zero-, first- and second-order rate laws to the values of a time window and turns the
 * chosen fit into numbers and texts. FitKinetics filters and sorts the points, shifts time to
 * start at 0, and calls FitOrder0 or FitRateOrder for each order asked. Each of these fills a
 * TKineticsModelFit whose Score decides the choice under Best. FitRateOrder finds the rate by a
 * grid search and golden section over LinearPart, then polishes all parameters with Eigen's
 * Levenberg–Marquardt solver through TRateFunctor. Both fits take their uncertainties from
 * Covariance and their quality from Quality, and the functions after FitKinetics only read a
 * finished TKineticsFit.
 */
#include "processing/KineticsFit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <Eigen/Dense>
#include <unsupported/Eigen/LevenbergMarquardt>

namespace {

// 61 rates over the six decades set by GridSpan give 60 intervals, ten a decade, with the first
// and last rates at the ends of the range.
constexpr int GridSteps = 61;           // rates tried before the refinement (10 a decade)
constexpr double GridSpan = 1.0e3;      // from 1/1000 to 1000 over the window's length
// Compared with the largest |value|: a window whose max minus min is no more than 1e-12 of it is
// rejected before any fit.
constexpr double NoChangeShare = 1e-12; // a spread this small beside the values is no change

// Points of the window in time order, with T starting at 0. Sst is the denominator of R2 and the
// base of the score floor in Quality.
struct TPoints {
    std::vector<double> T, V;  // T from the window's first point
    double Sst = 0.0;          // sum of squares about the mean
};

// Formats with printf's %g, so the text has at most `significant` significant digits and may
// switch to exponent form.
std::string Num(double v, int significant)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", significant, v);
    return buf;
}

// Shape of the decaying part for a rate r: exp(-r t) (order 1) or
// 1 / (1 + r t) (order 2), and its derivative with respect to r.
double Shape(int order, double r, double t) { return order == 1 ? std::exp(-r * t) : 1.0 / (1.0 + r * t); }
// Derivative of Shape in r: -t e^(-r t) for order 1 and -t / (1 + r t)^2 otherwise; TRateFunctor
// multiplies it by r for its log-rate parameter.
double ShapeDr(int order, double r, double t)
{
    if (order == 1)
        return -t * std::exp(-r * t);
    const double q = 1.0 + r * t;
    return -t / (q * q);
}

// Best Vinf and D for a fixed rate (the model is linear in them), and the
// sum of squared residuals.
double LinearPart(const TPoints& p, int order, bool free, double r, double& vinf, double& d)
{
    // For a fixed rate the model vinf + d g(t) is linear, so its least-squares solution comes from
    // these five sums of the 2x2 normal equations.
    double s1 = 0, sg = 0, sgg = 0, sv = 0, sgv = 0;
    for (size_t i = 0; i < p.T.size(); ++i) {
        const double g = Shape(order, r, p.T[i]);
        s1 += 1;
        sg += g;
        sgg += g * g;
        sv += p.V[i];
        sgv += g * p.V[i];
    }
    if (free) {
        // det = n Σg² - (Σg)² is zero only when every g is equal, for example at a rate so small
        // that g is 1 at every time. Such a rate gets an infinite residual, so the grid search
        // passes over it.
        const double det = s1 * sgg - sg * sg;
        if (!(det > 1e-300))
            return std::numeric_limits<double>::infinity();
        d = (s1 * sgv - sg * sv) / det;
        vinf = (sv - d * sg) / s1;
    } else {
        // With vinf held at 0 the fit is a line through the origin in g; sgg is positive unless
        // every shape value is zero.
        if (!(sgg > 0.0))
            return std::numeric_limits<double>::infinity();
        d = sgv / sgg;
        vinf = 0.0;
    }
    double ssr = 0.0;
    for (size_t i = 0; i < p.T.size(); ++i) {
        const double e = vinf + d * Shape(order, r, p.T[i]) - p.V[i];
        ssr += e * e;
    }
    return ssr;
}

// Residuals and Jacobian in (Vinf, D, log rate), or (D, log rate) with Vinf = 0.
struct TRateFunctor : Eigen::DenseFunctor<double> {
    // Held by reference: the functor must not outlive the TPoints it was built on.
    const TPoints& P;
    int Order;
    bool Free;
    // Tells Eigen the number of parameters (3 with a free final value, else 2) and of residuals,
    // one per point.
    TRateFunctor(const TPoints& p, int order, bool free)
        : Eigen::DenseFunctor<double>(free ? 3 : 2, static_cast<int>(p.T.size())), P(p), Order(order), Free(free)
    {
    }
    int operator()(const Eigen::VectorXd& x, Eigen::VectorXd& f) const
    {
        // The last parameter is ln r, so any real step of the solver keeps the rate positive.
        const double vinf = Free ? x[0] : 0.0, d = x[Free ? 1 : 0], r = std::exp(x[Free ? 2 : 1]);
        for (size_t i = 0; i < P.T.size(); ++i)
            f[Eigen::Index(i)] = vinf + d * Shape(Order, r, P.T[i]) - P.V[i];
        return 0;
    }
    int df(const Eigen::VectorXd& x, Eigen::MatrixXd& j) const
    {
        const double d = x[Free ? 1 : 0], r = std::exp(x[Free ? 2 : 1]);
        for (size_t i = 0; i < P.T.size(); ++i) {
            const Eigen::Index row = Eigen::Index(i);
            int c = 0;
            if (Free)
                j(row, c++) = 1.0;
            j(row, c++) = Shape(Order, r, P.T[i]);
            // Chain rule for the log-rate parameter: d/d(ln r) = r d/dr.
            j(row, c) = d * ShapeDr(Order, r, P.T[i]) * r;
        }
        return 0;
    }
};

// Covariance of the parameters from the Jacobian of the model in them and
// the residual variance; false when it cannot be had (too few points, a
// parameter the points do not determine).
bool Covariance(const Eigen::MatrixXd& j, double ssr, Eigen::MatrixXd& cov)
{
    // A variance estimate needs more points than parameters, since ssr / (n - p) would otherwise
    // divide by zero or by a negative count.
    const Eigen::Index n = j.rows(), p = j.cols();
    if (n <= p)
        return false;
    const Eigen::MatrixXd jtj = j.transpose() * j;
    Eigen::FullPivLU<Eigen::MatrixXd> lu(jtj);
    // Pivots below 1e-13 of the largest count as zero, so a parameter the points barely fix makes
    // the matrix singular instead of giving a huge variance.
    lu.setThreshold(1e-13);
    if (!lu.isInvertible())
        return false;
    // cov = s² (JᵀJ)⁻¹ with s² = ssr / (n - p); the test below rejects non-finite or negative
    // variances.
    cov = lu.inverse() * (ssr / double(n - p));
    return cov.allFinite() && (cov.diagonal().array() >= 0.0).all();
}

void Quality(const TPoints& p, double ssr, TKineticsModelFit& m)
{
    const double n = double(p.T.size());
    // Sst is positive here, because FitKinetics rejects windows whose values do not change.
    m.R2 = 1.0 - ssr / p.Sst;
    m.ResidualSd = n > m.Parameters ? std::sqrt(ssr / (n - m.Parameters)) : 0.0;
    // Exact data leave rounding only: below this floor fits are equally good.
    const double floor = 1e-20 * p.Sst;
    // BIC is n ln(ssr/n) + p ln n, so each extra parameter costs ln n. With 20 points, for
    // example, ln 20 ≈ 3.0, so order 1 with a free Vinf (3 parameters) must lower n ln(ssr/n) by
    // about 3 to beat order 0 (2).
    m.Score = n * std::log(std::max(ssr, floor) / n) + m.Parameters * std::log(n);
}

TKineticsModelFit FitOrder0(const TPoints& p)
{
    TKineticsModelFit m;
    m.Order = 0;
    m.Parameters = 2;
    const size_t n = p.T.size();
    // Columns 1 and -t make the second unknown the k of V = V0 - k t, so a falling series gives a
    // positive k.
    Eigen::MatrixXd a(Eigen::Index(n), 2);
    Eigen::VectorXd b(static_cast<Eigen::Index>(n));
    for (size_t i = 0; i < n; ++i) {
        a(Eigen::Index(i), 0) = 1.0;
        a(Eigen::Index(i), 1) = -p.T[i];
        b[Eigen::Index(i)] = p.V[i];
    }
    const Eigen::Vector2d x = a.colPivHouseholderQr().solve(b);
    const double ssr = (a * x - b).squaredNorm();
    Eigen::MatrixXd cov;
    // A rank-deficient design or too few points leaves Ok false, with a message for the summary.
    if (!x.allFinite() || !Covariance(a, ssr, cov)) {
        m.Problem = "the points do not determine a straight line";
        return m;
    }
    m.V0 = x[0];
    m.K = x[1];
    m.KUncertainty = std::sqrt(cov(1, 1));
    // The half-life is the time V takes to reach V0/2, which is V0 / (2k). It exists only for a
    // positive start that falls; for example, V0 = 1 and k = 0.01 /s give 50 s.
    if (m.V0 > 0.0 && m.K > 0.0) {
        m.HasHalfLife = true;
        m.HalfLife = m.V0 / (2.0 * m.K);
        // Relative variance of the ratio V0 / k by first-order propagation, including their
        // covariance; it is clamped at 0 against rounding.
        const double rel = cov(0, 0) / (m.V0 * m.V0) + cov(1, 1) / (m.K * m.K) - 2.0 * cov(0, 1) / (m.V0 * m.K);
        m.HalfLifeUncertainty = m.HalfLife * std::sqrt(std::max(0.0, rel));
    }
    Quality(p, ssr, m);
    m.Ok = true;
    return m;
}

TKineticsModelFit FitRateOrder(const TPoints& p, int order, bool free)
{
    TKineticsModelFit m;
    m.Order = order;
    m.Parameters = free ? 3 : 2;
    const size_t n = p.T.size();
    // For example, with a free final value the 3 parameters need at least 4 points.
    if (int(n) <= m.Parameters) {
        m.Problem = "it needs at least " + std::to_string(m.Parameters + 1) + " points";
        return m;
    }
    if (!free && std::any_of(p.V.begin(), p.V.end(), [](double v) { return v <= 0.0; })) {
        m.Problem = "values at or below 0 cannot fall towards a final value of 0 (let the final value be fitted)";
        return m;
    }
    // T starts at 0 and is sorted, so the last time is the window's length, and it is positive.
    const double span = p.T.back();
    // The rate enters the model nonlinearly: try rates over six decades of
    // the window's length with the linear part solved exactly, refine the
    // best by golden section, then polish all parameters together.
    auto ssrAt = [&](double logR) {
        double vinf = 0, d = 0;
        return LinearPart(p, order, free, std::exp(logR), vinf, d);
    };
    // For example, a 100 s window tries rates from 1e-5 to 10 per second.
    const double lo = std::log(1.0 / (GridSpan * span)), hi = std::log(GridSpan / span);
    int best = 0;
    double bestSsr = std::numeric_limits<double>::infinity();
    for (int k = 0; k < GridSteps; ++k) {
        // On equal residuals the first, smallest rate tried is kept, because s must be strictly
        // lower to replace it.
        const double s = ssrAt(lo + (hi - lo) * k / (GridSteps - 1));
        if (s < bestSsr) {
            bestSsr = s;
            best = k;
        }
    }
    // Every rate gave an infinite residual, so the linear part could be solved at no grid rate.
    if (!std::isfinite(bestSsr)) {
        m.Problem = "the points do not determine the curve";
        return m;
    }
    // Bracket of one grid step on either side of the best rate, cut off at the ends of the grid.
    double a = lo + (hi - lo) * std::max(0, best - 1) / (GridSteps - 1);
    double b = lo + (hi - lo) * std::min(GridSteps - 1, best + 1) / (GridSteps - 1);
    // golden ≈ 0.618. The points c and e split the bracket so that one of them becomes the next
    // inner point, which costs one evaluation per step.
    const double golden = 0.5 * (std::sqrt(5.0) - 1.0);
    double c = b - golden * (b - a), e = a + golden * (b - a);
    double fc = ssrAt(c), fe = ssrAt(e);
    // The polish below finishes the job: a bracket a million times smaller
    // than the grid's step is close enough to start from.
    for (int it = 0; it < 30; ++it) {
        // When fc < fe the minimum lies left of e, so [a, e] is kept; otherwise [c, b] is kept.
        if (fc < fe) {
            b = e;
            e = c;
            fe = fc;
            c = b - golden * (b - a);
            fc = ssrAt(c);
        } else {
            a = c;
            c = e;
            fc = fe;
            e = a + golden * (b - a);
            fe = ssrAt(e);
        }
    }
    // The midpoint of the final bracket, with the linear part solved exactly there, is both the
    // start of the polish and its fallback.
    double logR = 0.5 * (a + b), vinf = 0.0, d = 0.0;
    double ssr = LinearPart(p, order, free, std::exp(logR), vinf, d);

    TRateFunctor f(p, order, free);
    Eigen::VectorXd x(free ? 3 : 2);
    if (free)
        x << vinf, d, logR;
    else
        x << d, logR;
    Eigen::LevenbergMarquardt<TRateFunctor> lm(f);
    lm.setXtol(1e-14);
    lm.setFtol(1e-14);
    lm.minimize(x);
    // The polish is kept only when x stays finite, its log rate stays within 3 (a factor e^3 ≈ 20)
    // of the grid's range, and the residual does not rise. Otherwise the golden-section result
    // stands.
    if (x.allFinite() && x[free ? 2 : 1] > lo - 3.0 && x[free ? 2 : 1] < hi + 3.0) {
        Eigen::VectorXd res(static_cast<Eigen::Index>(n));
        f(x, res);
        if (res.squaredNorm() <= ssr) {
            ssr = res.squaredNorm();
            vinf = free ? x[0] : 0.0;
            d = x[free ? 1 : 0];
            logR = x[free ? 2 : 1];
        }
    }
    const double r = std::exp(logR);

    // Uncertainties in the parameters shown: Vinf, D = V0 - Vinf and k
    // (order 2: k = r / D, the slope of 1 / (V - Vinf)).
    const double k = order == 1 ? r : r / d;
    // This Jacobian uses the shown parameters (Vinf, D, k) instead of the solver's ln r. For order
    // 1, dV/dD = e^(-k t) and dV/dk = -D t e^(-k t). For order 2, V = Vinf + D / (1 + D k t) gives
    // dV/dD = 1 / q² and dV/dk = -D² t / q².
    Eigen::MatrixXd j(Eigen::Index(n), free ? 3 : 2);
    for (size_t i = 0; i < n; ++i) {
        const Eigen::Index row = Eigen::Index(i);
        const double t = p.T[i];
        int col = 0;
        if (free)
            j(row, col++) = 1.0;
        if (order == 1) {
            const double g = std::exp(-k * t);
            j(row, col++) = g;
            j(row, col) = -d * t * g;
        } else {
            const double q = 1.0 + d * k * t;
            j(row, col++) = 1.0 / (q * q);
            j(row, col) = -d * d * t / (q * q);
        }
    }
    Eigen::MatrixXd cov;
    // d = 0 would make the order-2 k = r / d infinite.
    if (!std::isfinite(k) || d == 0.0 || !Covariance(j, ssr, cov)) {
        m.Problem = "the points do not determine the rate constant";
        return m;
    }
    // Positions of k and D in the covariance, shifted by one when Vinf is a parameter.
    const Eigen::Index ik = free ? 2 : 1, id = free ? 1 : 0;
    m.VInf = vinf;
    m.V0 = vinf + d;
    m.K = k;
    m.KUncertainty = std::sqrt(cov(ik, ik));
    m.HasHalfLife = true;
    if (order == 1) {
        // ln 2 / k, so its relative uncertainty equals that of k.
        m.HalfLife = std::log(2.0) / k;
        m.HalfLifeUncertainty = m.HalfLife * m.KUncertainty / k;
    } else {
        // t1/2 = 1 / (k D) = 1 / r.
        m.HalfLife = 1.0 / r;
        // Variance of r = k D by first-order propagation. u(1/r) = u(r) / r², written as HalfLife
        // · u(r) / r.
        const double varR = d * d * cov(ik, ik) + k * k * cov(id, id) + 2.0 * d * k * cov(id, ik);
        m.HalfLifeUncertainty = m.HalfLife * std::sqrt(std::max(0.0, varR)) / r;
    }
    if (!std::isfinite(m.KUncertainty) || !std::isfinite(m.HalfLife) || !std::isfinite(m.HalfLifeUncertainty)) {
        m.Problem = "the points do not determine the rate constant";
        return m;
    }
    Quality(p, ssr, m);
    m.Ok = true;
    return m;
}

const char* OrderName(int order)
{
    // The index is clamped, so an order outside 0 ... 2 takes the nearest name.
    static const char* const names[] = {"zero order", "first order", "second order"};
    return names[std::clamp(order, 0, 2)];
}

}  // namespace

TKineticsFit FitKinetics(std::span<const double> t, std::span<const double> v, const TKineticsSettings& settings,
                         TKineticsQuantity quantity)
{
    TKineticsFit fit;
    fit.Quantity = quantity;
    std::vector<std::pair<double, double>> pts;
    // Entries of the longer span beyond the shorter one's length are ignored.
    for (size_t i = 0; i < std::min(t.size(), v.size()); ++i) {
        // The window includes both ends.
        if (!(t[i] >= settings.From && t[i] <= settings.To))
            continue;  // also a time that is not a number
        // Only values that are not finite are counted as skipped; a time outside the window is not
        // counted.
        if (!std::isfinite(v[i])) {
            ++fit.SkippedPoints;
            continue;
        }
        pts.emplace_back(t[i], v[i]);
    }
    // Sorting (time, value) pairs orders the points by time, and equal times by value.
    std::stable_sort(pts.begin(), pts.end());
    fit.Points = int(pts.size());
    if (pts.size() < 3) {
        fit.Problem = "A rate needs at least 3 points in the time window; it holds " + std::to_string(pts.size()) + ".";
        return fit;
    }
    fit.T0 = pts.front().first;
    fit.TEnd = pts.back().first;
    // The times are sorted, so this fails only when every time is equal.
    if (!(fit.TEnd > fit.T0)) {
        fit.Problem = "The points of the time window all have the same time.";
        return fit;
    }
    TPoints p;
    double mean = 0.0, lo = pts.front().second, hi = lo, scale = 0.0;
    for (const auto& [ti, vi] : pts) {
        p.T.push_back(ti - fit.T0);
        p.V.push_back(vi);
        mean += vi / double(pts.size());
        lo = std::min(lo, vi);
        hi = std::max(hi, vi);
        scale = std::max(scale, std::fabs(vi));
    }
    for (double vi : p.V)
        p.Sst += (vi - mean) * (vi - mean);
    // For example, values 1.0 and 1.0 + 1e-13 fail, because their spread is below 1e-12 of the
    // largest |value|.
    if (!(hi - lo > NoChangeShare * scale) || !(p.Sst > 0.0)) {
        fit.Problem = "The values do not change over the time window: there is no rate to fit.";
        return fit;
    }

    const bool best = settings.Choice == TKineticsChoice::Best;
    // Every entry gets its Order even when that order is not fitted. Entries not asked for keep Ok
    // false and an empty Problem.
    for (int order = 0; order < 3; ++order) {
        fit.Orders[size_t(order)].Order = order;
        if (!best && int(settings.Choice) != order)
            continue;
        fit.Orders[size_t(order)] = order == 0 ? FitOrder0(p) : FitRateOrder(p, order, settings.FreeFinalValue);
    }
    // The lowest Score wins. A later order wins only when it is lower by more than 1e-9 of the
    // current Score, so near ties go to the lower order.
    const TKineticsModelFit* chosen = nullptr;
    for (const TKineticsModelFit& m : fit.Orders)
        if (m.Ok && (!chosen || m.Score < chosen->Score - 1e-9 * std::fabs(chosen->Score)))
            chosen = &m;
    if (!chosen) {
        // Only orders that were tried carry a Problem, so the text lists exactly the failed fits.
        std::string why;
        for (const TKineticsModelFit& m : fit.Orders)
            if (!m.Problem.empty())
                why += std::string(why.empty() ? "" : "; ") + OrderName(m.Order) + ": " + m.Problem;
        fit.Problem = "No rate law could be fitted (" + why + ").";
        return fit;
    }
    fit.Model = *chosen;
    // ChosenAsBest follows the setting, so with one order asked it is false even though that order
    // fitted.
    fit.ChosenAsBest = best;
    fit.Ok = true;
    return fit;
}

double KineticsValue(const TKineticsFit& fit, double t)
{
    const TKineticsModelFit& m = fit.Model;
    const double tau = t - fit.T0;
    const double d = m.V0 - m.VInf;
    switch (m.Order) {
    // Order 0 uses V0 and K only; VInf plays no part.
    case 0: return m.V0 - m.K * tau;
    case 1: return m.VInf + d * std::exp(-m.K * tau);
    // Order 2 solves 1/(V - Vinf) = 1/D + k τ for V; any order other than 0 and 1 takes this
    // branch.
    default: return m.VInf + d / (1.0 + d * m.K * tau);
    }
}

std::string KineticsUnit(int order, TKineticsQuantity quantity, bool ascii)
{
    if (order == 1)
        return ascii ? "1/s" : "s\u207B\u00B9";
    const bool zero = order == 0;
    switch (quantity) {
    case TKineticsQuantity::Absorbance:
        return zero ? (ascii ? "A/s" : "A\u00B7s\u207B\u00B9") : (ascii ? "1/(A*s)" : "A\u207B\u00B9\u00B7s\u207B\u00B9");
    case TKineticsQuantity::Concentration:
        return zero ? (ascii ? "mol/(L*s)" : "mol\u00B7L\u207B\u00B9\u00B7s\u207B\u00B9")
                    : (ascii ? "L/(mol*s)" : "L\u00B7mol\u207B\u00B9\u00B7s\u207B\u00B9");
    // Transmission and Percent share the percent units after the switch.
    case TKineticsQuantity::Transmission:
    case TKineticsQuantity::Percent:
        break;
    }
    return zero ? (ascii ? "%/s" : "%\u00B7s\u207B\u00B9") : (ascii ? "1/(%*s)" : "%\u207B\u00B9\u00B7s\u207B\u00B9");
}

std::vector<std::pair<std::string, std::string>> KineticsResultFields(const TKineticsFit& fit)
{
    const TKineticsModelFit& m = fit.Model;
    // k and the values get 6 significant digits; the uncertainty and the residual spread get 3.
    return {
        {"order", std::to_string(m.Order)},
        {"k", Num(m.K, 6)},
        {"k_uncertainty", Num(m.KUncertainty, 3)},
        {"unit", KineticsUnit(m.Order, fit.Quantity, true)},
        {"half_life_s", m.HasHalfLife ? Num(m.HalfLife, 6) : "none"},
        {"r2", Num(m.R2, 6)},
        {"residual_sd", Num(m.ResidualSd, 3)},
        {"v0", Num(m.V0, 6)},
        {"v_inf", Num(m.VInf, 6)},
        {"points", std::to_string(fit.Points)},
        {"from_s", Num(fit.T0, 6)},
        {"to_s", Num(fit.TEnd, 6)},
        {"choice", fit.ChosenAsBest ? "best" : "asked"},
    };
}

std::vector<std::string> KineticsSummaryLines(const TKineticsFit& fit)
{
    // A failed fit gives its message as the only line.
    if (!fit.Ok)
        return {fit.Problem};
    const TKineticsModelFit& m = fit.Model;
    std::vector<std::string> lines;
    std::string model = std::string("Model: ") + OrderName(m.Order);
    switch (m.Order) {
    case 0: model += ", V = V0 - k t"; break;
    case 1: model += ", V = V\u221E + (V0 - V\u221E) e^(-k t)"; break;
    default: model += ", 1/(V - V\u221E) = 1/(V0 - V\u221E) + k t"; break;
    }
    if (fit.ChosenAsBest)
        model += " (best fit quality of the three orders)";
    lines.push_back(model);
    lines.push_back("k = " + Num(m.K, 4) + " \u00B1 " + Num(m.KUncertainty, 2) + " " +
                    KineticsUnit(m.Order, fit.Quantity, false));
    if (m.HasHalfLife)
        lines.push_back("Half-life: " + Num(m.HalfLife, 4) + " \u00B1 " + Num(m.HalfLifeUncertainty, 2) + " s");
    else
        lines.push_back("Half-life: none (the values do not fall towards 0)");
    lines.push_back("R\u00B2 = " + Num(m.R2, 5) + ", residual spread " + Num(m.ResidualSd, 3));
    lines.push_back("V0 = " + Num(m.V0, 5) + (m.Order == 0 ? "" : ", V\u221E = " + Num(m.VInf, 5)));
    lines.push_back("Window: " + Num(fit.T0, 6) + " to " + Num(fit.TEnd, 6) + " s, " + std::to_string(fit.Points) +
                    " points" + (fit.SkippedPoints ? ", " + std::to_string(fit.SkippedPoints) + " left out" : ""));
    return lines;
}

bool LinearisedPoints(const TKineticsFit& fit, std::span<const double> t, std::span<const double> v,
                      std::vector<double>& x, std::vector<double>& y, std::string& why)
{
    x.clear();
    y.clear();
    const int order = fit.Model.Order;
    for (size_t i = 0; i < std::min(t.size(), v.size()); ++i) {
        // Runs over every finite point of the series, not only those in the window, and x keeps
        // the series' clock.
        if (!std::isfinite(t[i]) || !std::isfinite(v[i]))
            continue;
        // A rising series approaches its final value from below.
        const double u = (fit.Model.V0 < fit.Model.VInf ? -1.0 : 1.0) * (v[i] - fit.Model.VInf);
        // Returns at the first value that fails, leaving x and y holding the points before it.
        if (order == 1 && !(u > 0.0)) {
            why = "The value at t = " + Num(t[i], 6) + " s lies beyond the final value: it has no logarithm.";
            return false;
        }
        if (order == 2 && u == 0.0) {
            why = "The value at t = " + Num(t[i], 6) + " s equals the final value: it has no inverse.";
            return false;
        }
        x.push_back(t[i]);
        // For example, with order 1, Vinf 0.2 and a falling V of 0.7, u = 0.5 and y = ln 0.5 ≈
        // -0.69.
        y.push_back(order == 0 ? v[i] : order == 1 ? std::log(u) : 1.0 / u);
    }
    return true;
}
