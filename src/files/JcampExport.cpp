// JCAMP-DX export (version 5.01). A spectrum goes as ##XYDATA=(X++(Y..Y)),
// the form every reader takes: on an equidistant wavelength grid, its step
// the largest round value no coarser than the closest two pixels, with the
// values interpolated linearly between the pixels; the points as measured
// follow in a private label, which readers that do not know it pass over.
// Points already equally spaced (a time section) are the grid themselves.
// Y values are integers scaled by YFACTOR, the plainest form of the standard.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "files/JcampExport.h"

namespace {

const char* const CrLf = "\r\n";

// Most grid points a spectrum is resampled to.
constexpr double MaxGridPoints = 65536;

std::string JcampUnit(const std::string& unit, bool horizontal)
{
    if (horizontal) {
        if (unit == "nm") return "NANOMETERS";
        if (unit == "s") return "SECONDS";
    } else if (unit == "A") {
        return "ABSORBANCE";
    }
    return unit;
}

// v x 10^exp10 as decimal text, exactly ("1.5" for 15, -1).
std::string DecimalText(int64_t v, int exp10)
{
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (exp10 >= 0) {
        if (v != 0)
            digits += std::string(size_t(exp10), '0');
    } else {
        const size_t d = size_t(-exp10);
        if (digits.size() <= d)
            digits.insert(0, d + 1 - digits.size(), '0');
        digits.insert(digits.size() - d, 1, '.');
        while (digits.back() == '0')
            digits.pop_back();
        if (digits.back() == '.')
            digits.pop_back();
    }
    return (v < 0 ? "-" : "") + digits;
}

// The equidistant abscissae: index k stands for (First + k) x Step, written
// with Decimals decimals; or, for points already equally spaced, the points.
struct TGrid {
    std::vector<double> Points;  // when the points are the grid
    int64_t First = 0;
    size_t Count = 0;
    double Step = 0.0;
    int Decimals = 0;

    bool OnPoints() const { return !Points.empty(); }
    double X(size_t k) const { return OnPoints() ? Points[k] : double(First + int64_t(k)) * Step; }
};

// Fixed-point text without trailing zeros ("400.5", "341").
std::string TrimmedFixed(double v, int decimals)
{
    std::string t = FixedText(v, decimals);
    if (t.find('.') != std::string::npos) {
        while (t.back() == '0')
            t.pop_back();
        if (t.back() == '.')
            t.pop_back();
    }
    return t == "-0" ? "0" : t;
}

std::string GridXText(const TGrid& g, size_t k)
{
    return g.OnPoints() ? ShortestText(g.X(k)) : TrimmedFixed(g.X(k), g.Decimals);
}

std::string StepText(const TGrid& g)
{
    if (!g.OnPoints())
        return TrimmedFixed(g.Step, g.Decimals);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.12g", g.Step);  // the mean step, without rounding noise
    return buf;
}

// Largest of 1, 2, 2.5 and 5 times a power of ten that is at most v.
void RoundStepAtMost(double v, double& step, int& decimals)
{
    const int e = static_cast<int>(std::floor(std::log10(v)));
    for (double m : {5.0, 2.5, 2.0, 1.0}) {
        step = m * std::pow(10.0, e);
        decimals = std::max(0, (m == 2.5 ? 1 : 0) - e);
        if (step <= v * (1.0 + 1e-12))
            return;
    }
    step = 5.0 * std::pow(10.0, e - 1);
    decimals = std::max(0, 1 - e);
}

// False when the abscissae do not rise (nothing can be laid on a grid).
bool MakeGrid(const std::vector<double>& x, TGrid& g)
{
    if (x.size() < 2)
        return false;
    double closest = INFINITY;
    for (size_t i = 1; i < x.size(); ++i) {
        const double d = x[i] - x[i - 1];
        if (!(d > 0.0) || !std::isfinite(x[i]))
            return false;
        closest = std::min(closest, d);
    }
    const double mean = (x.back() - x.front()) / double(x.size() - 1);
    bool even = true;
    for (size_t i = 1; even && i < x.size(); ++i)
        even = std::fabs((x[i] - x[i - 1]) - mean) <= mean * 1e-6;
    if (even) {
        g.Points = x;
        g.Count = x.size();
        g.Step = mean;
        return true;
    }
    const double span = x.back() - x.front();
    RoundStepAtMost(std::max(closest, span / MaxGridPoints), g.Step, g.Decimals);
    while (span / g.Step >= MaxGridPoints)
        RoundStepAtMost(g.Step * 2.01, g.Step, g.Decimals);
    g.First = static_cast<int64_t>(std::ceil(x.front() / g.Step - 1e-9));
    const int64_t last = static_cast<int64_t>(std::floor(x.back() / g.Step + 1e-9));
    if (last < g.First)
        return false;
    g.Count = size_t(last - g.First + 1);
    return true;
}

// Linear interpolation of (x, y) at the grid's abscissae (x rising).
std::vector<double> Resample(const std::vector<double>& x, const std::vector<double>& y, const TGrid& g)
{
    if (g.OnPoints())
        return y;
    std::vector<double> out(g.Count);
    size_t j = 0;
    for (size_t k = 0; k < g.Count; ++k) {
        const double at = std::clamp(g.X(k), x.front(), x.back());
        while (j + 2 < x.size() && x[j + 1] < at)
            ++j;
        const double t = (at - x[j]) / (x[j + 1] - x[j]);
        out[k] = y[j] + (y[j + 1] - y[j]) * t;
    }
    return out;
}

}  // namespace

std::string JcampBytes(const TExportSeries& s)
{
    std::vector<double> x, y;
    for (size_t i : MeasuredPoints(s)) {
        x.push_back(s.X[i]);
        y.push_back(s.Y[i]);
    }
    auto num = [&](double v) { return ShortestText(v, s.BeerLambert); };
    const std::time_t when = s.When ? s.When : std::time(nullptr);
    std::tm tm{};
#ifdef _WIN32
    gmtime_s(&tm, &when);
#else
    gmtime_r(&when, &tm);
#endif
    char date[40];
    std::strftime(date, sizeof date, "%Y/%m/%d %H:%M:%S", &tm);

    TGrid g;
    const bool grid = !s.BeerLambert && MakeGrid(x, g);
    std::string out;
    auto line = [&](const std::string& l) { out += l + CrLf; };
    line("##TITLE=" + s.Title);
    line("##JCAMP-DX=5.01");
    line(std::string("##DATA TYPE=") + (s.XUnit == "nm" ? "UV/VIS SPECTRUM" : "UNKNOWN"));
    line(std::string("##DATA CLASS=") + (grid ? "XYDATA" : s.BeerLambert ? "PEAK TABLE" : "XYPOINTS"));
    line("##ORIGIN=VESK HR");
    line("##OWNER=");
    line(std::string("##LONGDATE=") + date);
    line("##XUNITS=" + JcampUnit(s.XUnit, true));
    line("##YUNITS=" + JcampUnit(s.YUnit, false));

    auto pairs = [&](const std::string& label) {
        line("##XFACTOR=1");
        line("##YFACTOR=1");
        line("##NPOINTS=" + std::to_string(x.size()));
        line(label);
        for (size_t i = 0; i < x.size(); ++i)
            line(num(x[i]) + ", " + num(y[i]));
    };
    if (!grid) {
        // Calibration standards are separate points, shown as such; a curve
        // whose X does not rise cannot be laid on a grid.
        pairs(s.BeerLambert ? "##PEAK TABLE=(XY..XY)" : "##XYPOINTS=(XY..XY)");
        line("##END=");
        return out;
    }

    const std::vector<double> v = Resample(x, y, g);
    double biggest = 0.0;
    for (double a : v)
        biggest = std::max(biggest, std::fabs(a));
    // Nine significant digits in integers below 2^31.
    const int yExp = biggest > 0.0 ? static_cast<int>(std::floor(std::log10(biggest))) - 8 : 0;
    std::vector<int64_t> iy(v.size());
    for (size_t k = 0; k < v.size(); ++k)
        iy[k] = std::llround(v[k] * std::pow(10.0, -yExp));
    const auto [minY, maxY] = std::minmax_element(iy.begin(), iy.end());

    line("##XFACTOR=1");
    line("##YFACTOR=" + DecimalText(1, yExp));
    line("##FIRSTX=" + GridXText(g, 0));
    line("##LASTX=" + GridXText(g, g.Count - 1));
    line("##DELTAX=" + StepText(g));
    line("##MINX=" + GridXText(g, 0));
    line("##MAXX=" + GridXText(g, g.Count - 1));
    line("##MINY=" + DecimalText(*minY, yExp));
    line("##MAXY=" + DecimalText(*maxY, yExp));
    line("##FIRSTY=" + DecimalText(iy.front(), yExp));
    line("##NPOINTS=" + std::to_string(g.Count));
    line("##XYDATA=(X++(Y..Y))");
    // Each line: the abscissa of its first value, then values, within 80 characters.
    std::string row;
    for (size_t k = 0; k < iy.size(); ++k) {
        std::string value(1, ' ');
        value += std::to_string(iy[k]);
        if (!row.empty() && row.size() + value.size() > 80) {
            line(row);
            row.clear();
        }
        if (row.empty())
            row = GridXText(g, k);
        row += value;
    }
    line(row);
    if (!g.OnPoints()) {
        line("##$MEASURED POINTS=(XY..XY)");
        for (size_t i = 0; i < x.size(); ++i)
            line(num(x[i]) + ", " + num(y[i]));
    }
    line("##END=");
    return out;
}
