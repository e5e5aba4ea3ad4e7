/*
 * Keeps one module-wide list of points and turns it into either a clamped cubic spline or a
 * least-squares line with piecewise segments. Calls run in this order: InitInterpolation, then
 * AddInterpolationPoint per point in increasing x, then ComputeSpline, ComputeClampedSpline or
 * ComputeLinear, then the matching Get function. Clearing the list or adding a point drops both
 * ready flags, so every evaluation returns 0 until the next successful preparation.
 */
#include "processing/interpolation.h"

#include <cstddef>
#include <vector>

// Arithmetic runs in extended precision (long double); every stored
// coefficient and every result is a 32-bit float.
namespace {

using Ext = long double;

std::vector<float> X, Y;
std::vector<float> B, C, D;                 // spline coefficients
std::vector<float> Alpha, L, Mu, Z;         // spline work arrays
std::vector<float> S;                       // interval slopes of the segments
float StartSlope = 0.0f, EndSlope = 0.0f;   // clamped-spline end derivatives
double Slope = 0.0, Intercept = 0.0;        // least-squares line
bool SplineReady = false;
bool LinearReady = false;

int Intervals() { return X.empty() ? 0 : static_cast<int>(X.size()) - 1; }

bool NeighboursDistinct()
{
    // Only adjacent x values are compared, so a duplicate is caught only when the points are
    // sorted.
    const int n = Intervals();
    for (int i = 0; i < n; ++i)
        if (X[i] == X[i + 1])
            return false;
    return true;
}

// The interval whose polynomial serves x: the first i with X[i] <= x <= X[i+1];
// below the table the first, above it the last. -1 when none (NaN).
int FindInterval(float x)
{
    // A single point gives no interval, and NaN fails every comparison; both return -1. With X =
    // {0, 1, 2}, x = -1 and x = 0.5 give 0, and x = 3 gives 1.
    const int n = Intervals();
    for (int i = 0; i < n; ++i) {
        if (X[i] <= x && x <= X[i + 1])
            return i;
        if (i == 0 && x < X[0])
            return i;
        if (i == n - 1 && x > X[n - 1])
            return i;
    }
    return -1;
}

float TwoPointSlope(int i1, int i2)
{
    // Equal x gives slope 1 instead of a division by zero.
    if (X[i2] == X[i1])
        return 1.0f;
    return static_cast<float>((static_cast<Ext>(Y[i2]) - Y[i1]) / (static_cast<Ext>(X[i2]) - X[i1]));
}

// Squared neighbour slope over the two-interval slope, which bends the end
// derivative the way the data bends. When the two-interval slope is 0 the
// formula has no finite value; the neighbour slope is used instead.
float EndDerivative(float sNear, float sFar)
{
    if (sNear == 0.0f)
        return 0.0f;
    if (sFar == 0.0f)
        return sNear;
    // This is sNear² / sFar, so sNear 2 and sFar 4 give 1.
    return static_cast<float>(static_cast<Ext>(sNear) / (static_cast<Ext>(sFar) / sNear));
}

}  // namespace

void InitInterpolation()
{
    X.clear();
    Y.clear();
    SplineReady = false;
    LinearReady = false;
}

void AddInterpolationPoint(float x, float y)
{
    X.push_back(x);
    Y.push_back(y);
    SplineReady = false;
    LinearReady = false;
}

int InterpolationPointCount() { return static_cast<int>(X.size()); }

bool ComputeSpline()
{
    SplineReady = false;
    const int n = Intervals();
    // The end derivatives use slopes over the first and last two intervals, so at least three
    // points are needed.
    if (n < 2 || !NeighboursDistinct())
        return false;
    return ComputeClampedSpline(EndDerivative(TwoPointSlope(0, 1), TwoPointSlope(0, 2)),
                                EndDerivative(TwoPointSlope(n - 1, n), TwoPointSlope(n - 2, n)));
}

bool ComputeClampedSpline(float startSlope, float endSlope)
{
    SplineReady = false;
    const int n = Intervals();
    if (n < 2 || !NeighboursDistinct())
        return false;
    const std::size_t N = X.size();
    B.assign(N, 0.0f);
    C.assign(N, 0.0f);
    D.assign(N, 0.0f);
    Alpha.assign(N, 0.0f);
    L.assign(N, 0.0f);
    Mu.assign(N, 0.0f);
    Z.assign(N, 0.0f);

    auto h = [](int i) { return static_cast<Ext>(X[i + 1]) - X[i]; };

    StartSlope = startSlope;
    EndSlope = endSlope;

    // These are the end rows of the clamped system: the first interval's slope against the given
    // start derivative, and the given end derivative against the last interval's slope.
    Alpha[0] = static_cast<float>(3 * (static_cast<Ext>(Y[1]) - Y[0]) / h(0) - 3 * static_cast<Ext>(StartSlope));
    Alpha[n] = static_cast<float>(3 * static_cast<Ext>(EndSlope) - 3 * (static_cast<Ext>(Y[n]) - Y[n - 1]) / h(n - 1));
    for (int i = 1; i < n; ++i) {
        // Over a common denominator this is 3((Y[i+1]-Y[i])/h(i) - (Y[i]-Y[i-1])/h(i-1)), the jump
        // in secant slope at point i.
        const Ext num = h(i - 1) * Y[i + 1] - (static_cast<Ext>(X[i + 1]) - X[i - 1]) * Y[i] + h(i) * Y[i - 1];
        Alpha[i] = static_cast<float>(3 * num / (h(i) * h(i - 1)));
    }

    // Forward elimination of the tridiagonal system (L the pivots, Mu the multipliers) is followed
    // by back substitution, which yields C from the end. B and D then follow from C so that each
    // cubic meets Y[j] and Y[j+1].
    L[0] = static_cast<float>(2 * h(0));
    Mu[0] = 0.5f;
    Z[0] = static_cast<float>(static_cast<Ext>(Alpha[0]) / L[0]);
    for (int i = 1; i < n; ++i) {
        L[i] = static_cast<float>(2 * (static_cast<Ext>(X[i + 1]) - X[i - 1]) - h(i - 1) * Mu[i - 1]);
        Mu[i] = static_cast<float>(h(i) / L[i]);
        Z[i] = static_cast<float>((Alpha[i] - h(i - 1) * Z[i - 1]) / L[i]);
    }
    L[n] = static_cast<float>(h(n - 1) * (2 - static_cast<Ext>(Mu[n - 1])));
    Z[n] = static_cast<float>((Alpha[n] - h(n - 1) * Z[n - 1]) / L[n]);
    C[n] = Z[n];
    for (int j = n - 1; j >= 0; --j) {
        C[j] = static_cast<float>(Z[j] - static_cast<Ext>(Mu[j]) * C[j + 1]);
        B[j] = static_cast<float>((static_cast<Ext>(Y[j + 1]) - Y[j]) / h(j) -
                                  h(j) * (static_cast<Ext>(C[j + 1]) + 2 * static_cast<Ext>(C[j])) / 3);
        D[j] = static_cast<float>((static_cast<Ext>(C[j + 1]) - C[j]) / (3 * h(j)));
    }
    SplineReady = true;
    return true;
}

float GetSplineValue(float x)
{
    if (X.size() < 3 || !SplineReady)
        return 0.0f;
    const int i = FindInterval(x);
    if (i < 0)
        return 0.0f;
    const Ext t = static_cast<Ext>(x) - X[i];
    // This is Y[i] + B t + C t² + D t³ with t = x - X[i]; outside the points, the end interval's
    // cubic is extended.
    return static_cast<float>(t * t * C[i] + (t * B[i] + Y[i]) + t * t * t * D[i]);
}

bool ComputeLinear()
{
    LinearReady = false;
    const int n = Intervals();
    if (n < 1 || !NeighboursDistinct())
        return false;
    // S holds each segment's slope for GetSegmentValue; its last entry stays 0, and no index
    // FindInterval returns reaches it.
    S.assign(X.size(), 0.0f);
    for (int i = 0; i < n; ++i)
        S[i] = static_cast<float>((static_cast<Ext>(Y[i + 1]) - Y[i]) / (static_cast<Ext>(X[i + 1]) - X[i]));

    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    for (std::size_t i = 0; i < X.size(); ++i) {
        const double x = X[i];
        const double y = Y[i];
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const Ext count = static_cast<Ext>(X.size());
    // These are the normal equations of the line: points (0,0), (1,2), (2,4) give det = 3·5 - 3² =
    // 6, slope (30 - 18)/6 = 2 and intercept 0.
    const double det = static_cast<double>(count * sxx - static_cast<Ext>(sx) * sx);
    if (det == 0.0) {
        // A zero determinant falls back to slope 1 through the origin.
        Slope = 1.0;
        Intercept = 0.0;
    } else {
        Slope = static_cast<double>((count * sxy - static_cast<Ext>(sx) * sy) / det);
        Intercept = static_cast<double>((static_cast<Ext>(sxx) * sy - static_cast<Ext>(sx) * sxy) / det);
    }
    LinearReady = true;
    return true;
}

float GetLinearValue(float x)
{
    if (X.size() < 2 || !LinearReady)
        return 0.0f;
    return static_cast<float>(static_cast<Ext>(Slope) * x + Intercept);
}

float GetSegmentValue(float x)
{
    if (X.size() < 2 || !LinearReady)
        return 0.0f;
    const int i = FindInterval(x);
    if (i < 0)
        return 0.0f;
    // This is the straight line through the interval's two points, extended by the end segments
    // outside them.
    return static_cast<float>((static_cast<Ext>(x) - X[i]) * S[i] + Y[i]);
}

// These return the last fitted line even after the ready flag was dropped.
double RegressionSlope() { return Slope; }
double RegressionIntercept() { return Intercept; }
