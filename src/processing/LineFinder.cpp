/*
 * Finds emission peaks in one spectrum of PixelCount pixels and matches them to a table of known
 * line wavelengths, proposing (pixel, wavelength) points for a new calibration. ParseKnownLines
 * turns a table's text into lines sorted by wavelength without duplicates, and LoadKnownLines
 * feeds it a file's text. FindCalibrationLines calls FindPeaks, which measures each peak's height,
 * width, sub-pixel centre and blend or saturation flags against a local background. It then
 * converts each centre to a wavelength through the present table and finds the shift that matches
 * most peaks. After that it refines a straight-line correction, drops matches off a smooth curve,
 * and returns the points with a summary text.
 */
#include "processing/LineFinder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <deque>

#include "global/FileRead.h"
#include "global/Global.h"
#include "global/Folders.h"

namespace {

// Upper bound for a wavelength in the table; a larger leading number makes the line invalid.
constexpr double MaxKnownWaveLength = 100000.0;  // nm

// Takes a copy because nth_element reorders it. An odd size gives the middle element; an even size
// gives the mean of the two middle ones, the lower being the largest of the first half. For
// example, {1, 4, 2, 3} gives hi = 3 and lo = 2, so the median is 2.5. An empty vector gives 0.
double Median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    const size_t m = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + m, v.end());
    const double hi = v[m];
    if (v.size() % 2)
        return hi;
    const double lo = *std::max_element(v.begin(), v.begin() + m);
    return 0.5 * (lo + hi);
}

// Noise of the pixels first ... last - 1 from their pixel-to-pixel steps,
// robust to the lines.
double NoiseDeviation(const std::array<float, PixelCount>& v, int first = 0, int last = PixelCount)
{
    // The range is clipped to the spectrum, and fewer than 3 pixels give a noise of 0.
    first = std::max(first, 0);
    last = std::min(last, PixelCount);
    if (last - first < 3)
        return 0.0;
    std::vector<double> steps(static_cast<size_t>(last - first - 1));
    for (int i = first; i + 1 < last; ++i)
        steps[size_t(i - first)] = static_cast<double>(v[i + 1]) - v[i];
    const double mid = Median(steps);
    for (double& s : steps)
        s = std::fabs(s - mid);
    // 1.4826 times the median absolute deviation estimates the standard deviation of the steps. A
    // step is the difference of two pixels, whose noise is √2 times that of one pixel, hence the
    // division.
    return 1.4826 * Median(steps) / std::sqrt(2.0);
}

// Local background: the lowest value around each pixel (a sliding minimum
// over 2 half + 1 pixels), smoothed by the mean over the same window.
std::array<double, PixelCount> Background(const std::array<float, PixelCount>& v, int half)
{
    std::array<double, PixelCount> low{};
    // The values of the indices rise from front to back, so the front is the window's minimum.
    // Each pixel enters and leaves once, so the sliding minimum costs O(PixelCount) whatever half
    // is.
    std::deque<int> window;  // candidates for the minimum, their values rising
    int next = 0;
    for (int i = 0; i < PixelCount; ++i) {
        // Pulls in pixels up to i + half. A new pixel removes every candidate that is not below
        // it, since none of those can be the minimum again.
        for (; next <= std::min(PixelCount - 1, i + half); ++next) {
            while (!window.empty() && v[window.back()] >= v[next])
                window.pop_back();
            window.push_back(next);
        }
        // Drops candidates that slid out on the left.
        while (window.front() < i - half)
            window.pop_front();
        low[i] = v[window.front()];
    }
    // Prefix sums: sum[i] is the total of low[0 .. i-1], which gives each window's mean in
    // constant time.
    std::array<double, PixelCount + 1> sum{};
    for (int i = 0; i < PixelCount; ++i)
        sum[i + 1] = sum[i] + low[i];
    std::array<double, PixelCount> bg{};
    for (int i = 0; i < PixelCount; ++i) {
        // Windows are cut at the ends, so the first and last pixels average fewer values.
        const int lo = std::max(0, i - half), hi = std::min(PixelCount - 1, i + half);
        bg[i] = (sum[hi + 1] - sum[lo]) / (hi - lo + 1);
    }
    return bg;
}

// Wavelength of a fractional pixel on a table.
double TableAt(const std::array<float, PixelCount>& table, double pixel)
{
    const double p = std::clamp(pixel, 0.0, static_cast<double>(PixelCount - 1));
    // i stops at PixelCount - 2 so that table[i + 1] exists; at the last pixel p - i is 1, which
    // gives that pixel's entry. For example, pixel 10.25 gives table[10] + 0.25 (table[11] -
    // table[10]).
    const int i = std::min(static_cast<int>(p), PixelCount - 2);
    return table[i] + (p - i) * (static_cast<double>(table[i + 1]) - table[i]);
}

// nm per pixel of a table around a fractional pixel.
double TableSlope(const std::array<float, PixelCount>& table, double pixel)
{
    // Central difference over the two neighbours of the nearest whole pixel, kept inside the
    // table.
    const int i = std::clamp(static_cast<int>(std::lround(pixel)), 1, PixelCount - 2);
    return 0.5 * (static_cast<double>(table[i + 1]) - table[i - 1]);
}

// Least-squares polynomial of the given degree through (x, y); coefficients
// from the constant term up. x is centred and scaled by the caller.
std::vector<double> PolyFit(const std::vector<double>& x, const std::vector<double>& y, int degree)
{
    const int n = degree + 1;
    // Row r of the augmented matrix holds Σ x^(r+c) for c < n, and Σ x^r y in its last column.
    std::vector<double> a(static_cast<size_t>(n * (n + 1)), 0.0);  // normal equations, augmented
    for (size_t k = 0; k < x.size(); ++k) {
        std::vector<double> pw(static_cast<size_t>(2 * n), 1.0);
        for (int j = 1; j < 2 * n; ++j)
            pw[j] = pw[j - 1] * x[k];
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c)
                a[r * (n + 1) + c] += pw[r + c];
            a[r * (n + 1) + n] += pw[r] * y[k];
        }
    }
    // Gauss–Jordan elimination with partial pivoting clears each column above and below its pivot,
    // leaving a diagonal system. An exactly zero pivot returns an empty vector, which both callers
    // test.
    for (int col = 0; col < n; ++col) {
        int piv = col;
        for (int r = col + 1; r < n; ++r)
            if (std::fabs(a[r * (n + 1) + col]) > std::fabs(a[piv * (n + 1) + col]))
                piv = r;
        for (int c = 0; c <= n; ++c)
            std::swap(a[col * (n + 1) + c], a[piv * (n + 1) + c]);
        const double d = a[col * (n + 1) + col];
        if (d == 0.0)
            return {};
        for (int r = 0; r < n; ++r) {
            if (r == col)
                continue;
            const double f = a[r * (n + 1) + col] / d;
            for (int c = col; c <= n; ++c)
                a[r * (n + 1) + c] -= f * a[col * (n + 1) + c];
        }
    }
    std::vector<double> coef(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r)
        coef[r] = a[r * (n + 1) + n] / a[r * (n + 1) + r];
    return coef;
}

double PolyValue(const std::vector<double>& coef, double x)
{
    double v = 0.0;
    // Horner's scheme, from the highest coefficient down.
    for (size_t k = coef.size(); k-- > 0;)
        v = v * x + coef[k];
    return v;
}

// Top of a band: the maximum of a cubic through the points of the band that
// stand above 80 % of its height (the shoulders of an asymmetric band pull a
// parabola off the maximum, a cubic follows them). Returns false when the
// cubic has no maximum inside those points.
bool BandTop(const std::array<float, PixelCount>& v, const std::array<double, PixelCount>& bg, int top, double height,
             double& centre)
{
    // Widens from the top while the signal stays at or above 80 % of the height. Fewer than 7
    // points (b - a < 6) are refused.
    int a = top, b = top;
    while (a > 0 && v[a - 1] - bg[a - 1] >= 0.8 * height)
        --a;
    while (b + 1 < PixelCount && v[b + 1] - bg[b + 1] >= 0.8 * height)
        ++b;
    if (b - a < 6)
        return false;
    // x runs from about -1 to 1 across the points, measured from the top pixel, as PolyFit expects
    // a centred and scaled x.
    const double scale = 0.5 * (b - a);
    std::vector<double> x, y;
    for (int j = a; j <= b; ++j) {
        x.push_back((j - top) / scale);
        y.push_back(v[j] - bg[j]);
    }
    const std::vector<double> c = PolyFit(x, y, 3);
    if (c.empty())
        return false;
    // c1 + 2 c2 x + 3 c3 x^2 = 0, with a negative second derivative.
    std::vector<double> roots;
    // A cubic term negligible beside the others leaves the single stationary point of the
    // parabola.
    if (std::fabs(c[3]) < 1e-12 * (std::fabs(c[2]) + std::fabs(c[1]))) {
        if (c[2] != 0.0)
            roots.push_back(-c[1] / (2.0 * c[2]));
    } else {
        // Roots of the quadratic 3 c3 x² + 2 c2 x + c1 = 0.
        const double disc = 4.0 * c[2] * c[2] - 12.0 * c[3] * c[1];
        if (disc >= 0.0) {
            roots.push_back((-2.0 * c[2] + std::sqrt(disc)) / (6.0 * c[3]));
            roots.push_back((-2.0 * c[2] - std::sqrt(disc)) / (6.0 * c[3]));
        }
    }
    bool found = false;
    // Keeps a root that is a maximum inside the fitted points; of two such roots, the one nearer
    // the top pixel wins.
    for (double r : roots)
        if (2.0 * c[2] + 6.0 * c[3] * r < 0.0 && r >= x.front() && r <= x.back() &&
            (!found || std::fabs(r) < std::fabs((centre - top) / scale))) {
            centre = top + r * scale;
            found = true;
        }
    return found;
}

std::string Fixed(double v, int decimals)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Index of the known line nearest lambda within tol, or -1.
int NearestKnown(const std::vector<TKnownLine>& known, double lambda, double tol)
{
    // Ties go to the later line because the test uses <=, and a distance equal to tol still
    // matches.
    int best = -1;
    double bestD = tol;
    for (size_t k = 0; k < known.size(); ++k) {
        const double d = std::fabs(known[k].Lambda - lambda);
        if (d <= bestD) {
            bestD = d;
            best = static_cast<int>(k);
        }
    }
    return best;
}

}  // namespace

std::string KnownLinesPath() { return DataFileToRead(KnownLinesFileName); }

TFileResult ParseKnownLines(std::string_view text, const std::string& name, std::vector<TKnownLine>& lines)
{
    std::vector<TKnownLine> out;
    size_t pos = 0;
    int number = 0;
    // A UTF-8 byte-order mark at the start is skipped.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        pos = 3;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Line numbers count every line, including blank and comment lines, for the error text.
        ++number;
        // Everything after # or ; is a comment, also when it follows a wavelength.
        const size_t comment = line.find_first_of("#;");
        if (comment != std::string_view::npos)
            line = line.substr(0, comment);
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos)
            continue;
        line = line.substr(first);
        const size_t last = line.find_last_not_of(" \t\r");
        line = line.substr(0, last + 1);
        double lambda = 0.0;
        // from_chars ignores the locale, so the decimal point is '.'. The number must be followed
        // by the end of the line or a blank, so "546.1nm" is refused.
        const auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), lambda);
        const bool wordEnds = ptr == line.data() + line.size() || *ptr == ' ' || *ptr == '\t';
        // Any bad line refuses the whole table, and `lines` keeps its old contents.
        if (ec != std::errc() || !wordEnds || !std::isfinite(lambda) || lambda <= 0.0 || lambda > MaxKnownWaveLength)
            return TFileResult::Error("The table of known lines \"" + name + "\" cannot be used: line " +
                                      std::to_string(number) + " does not begin with a wavelength in nm (\"" +
                                      PrintableExcerpt(line) + "\").");
        // The rest of the line after the blanks is the line's name, which may be empty.
        std::string_view label = line.substr(static_cast<size_t>(ptr - line.data()));
        const size_t l0 = label.find_first_not_of(" \t");
        label = l0 == std::string_view::npos ? std::string_view{} : label.substr(l0);
        out.push_back({lambda, std::string(label)});
    }
    // Stable sort followed by unique means that of several entries with one wavelength, the first
    // in the file keeps its name.
    std::stable_sort(out.begin(), out.end(), [](const TKnownLine& a, const TKnownLine& b) { return a.Lambda < b.Lambda; });
    out.erase(std::unique(out.begin(), out.end(),
                          [](const TKnownLine& a, const TKnownLine& b) { return a.Lambda == b.Lambda; }),
              out.end());
    if (out.empty())
        return TFileResult::Error("The table of known lines \"" + name + "\" holds no wavelength.");
    lines = std::move(out);
    return TFileResult::Ok();
}

TFileResult LoadKnownLines(const std::string& path, std::vector<TKnownLine>& lines)
{
    // A table of lamp lines is a few kilobytes.
    static const TFileLimits limits{"table of known lines", uint64_t(1) << 20, TextHeadBytes, CheckTextHead};
    std::string text;
    const TFileRead r = ReadFileChecked(path, limits, text);
    // Missing and refused files become errors here, not TFileResult::NotFound, so every failure
    // carries a message.
    if (r.Status == TFileRead::Missing)
        return TFileResult::Error("The table of known lines \"" + path + "\" is missing.");
    if (r.Status == TFileRead::Refused)
        return TFileResult::Error("The table of known lines \"" + path + "\" cannot be read: " + r.Why);
    return ParseKnownLines(text, path, lines);
}

std::vector<TPeak> FindPeaks(const std::array<float, PixelCount>& v, const TLineFinderSettings& settings)
{
    std::array<double, PixelCount> bg{};
    // A finite Ground sets one flat background. Otherwise the sliding background is used, with a
    // half width of BackgroundHalfWidth pixels and at least 1.
    if (std::isfinite(settings.Ground))
        bg.fill(settings.Ground);
    else
        bg = Background(v, std::max(1, static_cast<int>(std::lround(settings.BackgroundHalfWidth))));
    double tallest = 0.0, top = v[0];
    for (int i = 0; i < PixelCount; ++i) {
        tallest = std::max(tallest, v[i] - bg[i]);
        top = std::max(top, static_cast<double>(v[i]));
    }
    // Nothing above the background gives no peaks.
    if (!(tallest > 0.0))
        return {};
    const double noise = NoiseDeviation(v);
    // The largest of three floors sets the threshold: MinHeightNoise times the noise,
    // MinHeightFraction of the tallest peak, and 1e-9 of the tallest. The last one means that a
    // noise of 0 and a fraction of 0 still reject flat bumps.
    const double threshold = std::max({settings.MinHeightNoise * noise, settings.MinHeightFraction * tallest,
                                       1e-9 * tallest});

    std::vector<TPeak> peaks;
    for (int i = 1; i + 1 < PixelCount; ++i) {
        // A peak must be strictly above its left neighbour and not below its right one, so a flat
        // top is taken at its first pixel only.
        if (!(v[i] > v[i - 1] && v[i] >= v[i + 1]))
            continue;
        const double h = v[i] - bg[i];
        if (h < threshold)
            continue;
        double peakThreshold = threshold;
        // With LocalNoiseHalfWidth, the larger noise of the w pixels on either side may raise the
        // threshold for this peak.
        if (settings.LocalNoiseHalfWidth > 0) {
            const int w = static_cast<int>(std::lround(settings.LocalNoiseHalfWidth));
            const double local = std::max(NoiseDeviation(v, i - w, i), NoiseDeviation(v, i + 1, i + w + 1));
            peakThreshold = std::max(threshold, settings.MinHeightNoise * local);
            if (h < peakThreshold)
                continue;
        }
        // Prominence: how far the peak rises above the higher of the two
        // lowest points that separate it from taller ground on each side.
        double lowL = v[i], lowR = v[i];
        // Walks outwards while the spectrum stays at or below the peak, keeping the lowest value,
        // and stops at a higher pixel or at the end.
        for (int j = i - 1; j >= 0 && v[j] <= v[i]; --j)
            lowL = std::min(lowL, static_cast<double>(v[j]));
        // Last pixel of a flat top. A top of more than one equal pixel can mark the peak as
        // clipped below.
        int plateau = i;
        while (plateau + 1 < PixelCount && v[plateau + 1] == v[i])
            ++plateau;
        for (int j = plateau + 1; j < PixelCount && v[j] <= v[i]; ++j)
            lowR = std::min(lowR, static_cast<double>(v[j]));
        if (v[i] - std::max(lowL, lowR) < peakThreshold)
            continue;

        TPeak p;
        p.Top = i;
        p.Height = h;
        p.Background = bg[i];
        // Saturated needs ClippedTops, a top of at least two equal pixels, and a top that reaches
        // the spectrum's maximum.
        p.Saturated = settings.ClippedTops && plateau > i && v[i] >= top;
        // Width at half height. A neighbour that overlaps before the half
        // height is reached leaves one side to measure; when the valley
        // between the two stays high, their centres pull each other.
        const double half = bg[i] + 0.5 * h;
        // A rise of more than this on the way down means a neighbour has begun: 3 noise deviations
        // or 10 % of the height, whichever is larger.
        const double rise = std::max(3.0 * noise, 0.1 * h);
        // Steps from the top in the direction of step until a pixel falls below half height, then
        // interpolates the crossing between it and the last pixel above. For example, v[k] = 60,
        // v[j] = 40 and half 50 give at = k + step · 0.5. If a neighbour or the spectrum's end
        // comes first, it returns false with the lowest value passed as valley.
        auto edge = [&](int step, double& at, double& valley) {
            double low = v[i];
            for (int j = i + step; j >= 0 && j < PixelCount; j += step) {
                if (v[j] < half) {
                    const int k = j - step;  // last pixel above half
                    at = k + step * (v[k] - half) / (static_cast<double>(v[k]) - v[j]);
                    return true;
                }
                if (v[j] > low + rise)
                    break;
                low = std::min(low, static_cast<double>(v[j]));
            }
            valley = low;
            return false;
        };
        // valley starts at the background, so a side that reaches half height adds nothing towards
        // Blended.
        double left = 0.0, right = 0.0, valleyL = bg[i], valleyR = bg[i];
        const bool hasLeft = edge(-1, left, valleyL), hasRight = edge(+1, right, valleyR);
        // One measured side is doubled; when neither side is measured, WidthPixels is left unset.
        if (hasLeft && hasRight)
            p.WidthPixels = right - left;
        else if (hasLeft)
            p.WidthPixels = 2.0 * (i - left);
        else if (hasRight)
            p.WidthPixels = 2.0 * (right - i);
        // For example, with a height of 100, a valley 80 above the background marks the peak
        // blended.
        if (std::max(valleyL, valleyR) - bg[i] > 0.75 * h)
            p.Blended = true;
        // A hot pixel or a spike is narrower than any line the optics can make.
        if ((hasLeft || hasRight) && p.WidthPixels < 1.5)
            continue;

        // Sub-pixel centre: the parabola through the logarithms of the points
        // above half height (a Gaussian line gives a parabola), weighted by
        // the squared signal so that noisy low points count little.
        double sw = 0, sx = 0, sxx = 0, sx3 = 0, sx4 = 0, sy = 0, sxy = 0, sxxy = 0;
        int used = 0;
        // Uses at most 3 pixels on each side. The top and its direct neighbours count whenever
        // they are above the background. Pixels farther out count only when above half height,
        // inside the measured edges, and on a side that has an edge.
        for (int j = std::max(0, i - 3); j <= std::min(PixelCount - 1, i + 3); ++j) {
            const double y = v[j] - bg[j];
            const bool inner = std::abs(j - i) <= 1;
            if (!(y > 0.0) || (!inner && (y < 0.5 * h || (j < i ? j < left : j > right))))
                continue;
            if (!inner && ((j < i && !hasLeft) || (j > i && !hasRight)))
                continue;  // the neighbour's side
            // Weight y² on ln y, so the sums below are those of a weighted fit of ln y = a + b x +
            // c x².
            const double w = y * y, x = j - i, ly = std::log(y);
            sw += w;
            sx += w * x;
            sxx += w * x * x;
            sx3 += w * x * x * x;
            sx4 += w * x * x * x * x;
            sy += w * ly;
            sxy += w * x * ly;
            sxxy += w * x * x * ly;
            ++used;
        }
        double offset = 0.0;
        // Three coefficients need 3 points; with fewer, the centre stays on the top pixel.
        if (used >= 3) {
            // Normal equations of ly = a + b x + c x^2.
            const double m[3][4] = {{sw, sx, sxx, sy}, {sx, sxx, sx3, sxy}, {sxx, sx3, sx4, sxxy}};
            // 3x3 determinant by cofactors. Cramer's rule replaces the column of b or of c with
            // the right-hand side.
            auto det3 = [](double a, double b, double c, double d, double e, double f, double g, double hh, double k) {
                return a * (e * k - f * hh) - b * (d * k - f * g) + c * (d * hh - e * g);
            };
            const double det = det3(m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]);
            if (det != 0.0) {
                const double bcoef =
                    det3(m[0][0], m[0][3], m[0][2], m[1][0], m[1][3], m[1][2], m[2][0], m[2][3], m[2][2]) / det;
                const double ccoef =
                    det3(m[0][0], m[0][1], m[0][3], m[1][0], m[1][1], m[1][3], m[2][0], m[2][1], m[2][3]) / det;
                // Only a downward parabola has a maximum. Its vertex -b / (2c) is the offset,
                // which is clamped to one pixel either way below.
                if (ccoef < 0.0)
                    offset = -bcoef / (2.0 * ccoef);
            }
        }
        p.Centre = i + std::clamp(offset, -1.0, 1.0);
        double top = 0.0;
        // Order of choice: a saturated peak with both sides uses their middle, a wide unclipped
        // band uses BandTop when it finds a maximum, and any other peak keeps the log-parabola.
        if (p.Saturated && hasLeft && hasRight)
            p.Centre = 0.5 * (left + right);  // a clipped top has no shape: the middle of its sides
        else if (p.WidthPixels > WideBandPixels && !p.Saturated && BandTop(v, bg, i, h, top))
            p.Centre = top;
        peaks.push_back(p);
    }
    return peaks;
}

TLineFinderResult FindCalibrationLines(const std::array<float, PixelCount>& spectrum,
                                       const std::array<float, PixelCount>& waveLengths,
                                       const std::vector<TKnownLine>& known, const TLineFinderSettings& settings)
{
    TLineFinderResult result;
    // The present table must rise strictly at every pixel, because wavelengths and slopes are read
    // from it.
    for (int j = 0; j + 1 < PixelCount; ++j)
        if (!(waveLengths[j + 1] > waveLengths[j])) {
            result.Problem = "The present calibration gives no rising wavelength scale to start from.";
            result.Summary = result.Problem;
            return result;
        }
    if (known.empty()) {
        result.Problem = "The table of known lines is empty.";
        result.Summary = result.Problem;
        return result;
    }

    const std::vector<TPeak> peaks = FindPeaks(spectrum, settings);
    for (const TPeak& p : peaks) {
        TFoundLine f;
        f.Peak = p;
        // The guess is the wavelength the present table gives the peak's centre.
        f.GuessLambda = TableAt(waveLengths, p.Centre);
        result.Lines.push_back(f);
    }
    std::vector<TFoundLine>& lines = result.Lines;

    // Typical line width in nm, from the peaks that are clearly single.
    std::vector<double> widths;
    // Widths in nm, taken from single, unclipped peaks that have a measured width.
    for (const TFoundLine& f : lines)
        if (!f.Peak.Blended && !f.Peak.Saturated && f.Peak.WidthPixels > 0.0)
            widths.push_back(f.Peak.WidthPixels * TableSlope(waveLengths, f.Peak.Centre));
    const double typicalWidth = Median(widths);
    // With at least 3 such widths, any peak wider than BlendWidthRatio times the median width is
    // also marked blended.
    if (widths.size() >= 3)
        for (TFoundLine& f : lines)
            if (f.Peak.WidthPixels * TableSlope(waveLengths, f.Peak.Centre) > settings.BlendWidthRatio * typicalWidth)
                f.Peak.Blended = true;

    // Shift of the present calibration: the one that brings the most peaks
    // onto known lines (the smallest such shift on a tie).
    const double tol = settings.MatchToleranceNm;
    // Counts the unblended peaks within tol of some known line once shift is added.
    auto score = [&](double shift) {
        int n = 0;
        for (const TFoundLine& f : lines)
            if (!f.Peak.Blended && NearestKnown(known, f.GuessLambda + shift, tol) >= 0)
                ++n;
        return n;
    };
    double shift = 0.0;
    // Shift 0 is the first candidate. Each shift that puts one unblended peak exactly on one known
    // line within MaxShiftNm is then tried, which costs about peaks² × lines² distance tests in
    // all.
    int bestScore = score(0.0);
    for (const TFoundLine& f : lines) {
        if (f.Peak.Blended)
            continue;
        for (const TKnownLine& k : known) {
            const double s = k.Lambda - f.GuessLambda;
            if (std::fabs(s) > settings.MaxShiftNm)
                continue;
            const int n = score(s);
            // Ties keep the smaller |shift|; for example, shifts of +0.3 and -0.2 nm that match
            // equally many peaks give -0.2.
            if (n > bestScore || (n == bestScore && std::fabs(s) < std::fabs(shift))) {
                bestScore = n;
                shift = s;
            }
        }
    }

    // Matching, then a straight-line correction of the guess from the matches,
    // repeated until the matches settle.
    double gain = 1.0, offset = shift, ref = 0.0;
    // ref is the mean guess; offset and gain are fitted about it, in the middle of the peaks.
    for (const TFoundLine& f : lines)
        ref += f.GuessLambda / std::max<size_t>(1, lines.size());
    // With gain 1 this is guess + offset, which at the start is guess + shift.
    auto corrected = [&](const TFoundLine& f) { return ref + offset + gain * (f.GuessLambda - ref); };
    std::vector<int> match(lines.size(), -1);
    // At most 6 passes. The loop ends early, without refitting, when a pass gives the same matches
    // as the one before.
    for (int pass = 0; pass < 6; ++pass) {
        std::vector<int> next(lines.size(), -1);
        // Saturated peaks are never matched. Below, a peak loses its line to another peak that is
        // strictly nearer, while equal distances let both keep it.
        for (size_t i = 0; i < lines.size(); ++i)
            if (!lines[i].Peak.Saturated)
                next[i] = NearestKnown(known, corrected(lines[i]), tol);
        // One peak per known line: the nearest keeps it.
        for (size_t i = 0; i < lines.size(); ++i)
            for (size_t j = 0; j < lines.size(); ++j)
                if (i != j && next[i] >= 0 && next[i] == next[j] &&
                    std::fabs(corrected(lines[j]) - known[next[j]].Lambda) <
                        std::fabs(corrected(lines[i]) - known[next[i]].Lambda))
                    next[i] = -1;
        const bool settled = next == match;
        match = next;
        if (settled)
            break;
        std::vector<double> x, y;
        // Blended peaks keep their match but do not steer the correction.
        for (size_t i = 0; i < lines.size(); ++i)
            if (match[i] >= 0 && !lines[i].Peak.Blended) {
                x.push_back(lines[i].GuessLambda - ref);
                y.push_back(known[match[i]].Lambda - ref);
            }
        // Three or more pairs fit both offset and gain. One or two pairs fit only the mean offset,
        // with gain 1, and with none the previous correction stays.
        if (x.size() >= 3) {
            const std::vector<double> c = PolyFit(x, y, 1);
            if (!c.empty()) {
                offset = c[0];
                gain = c[1];
            }
        } else if (x.size() >= 1) {
            double s = 0.0;
            for (size_t k = 0; k < x.size(); ++k)
                s += y[k] - x[k];
            offset = s / x.size();
            gain = 1.0;
        }
    }

    // blendGap is 0 while no width is known, so it marks nothing.
    const double blendGap = settings.BlendSeparation * (typicalWidth > 0.0 ? typicalWidth : 0.0);
    for (size_t i = 0; i < lines.size(); ++i) {
        TFoundLine& f = lines[i];
        if (match[i] >= 0) {
            f.KnownLambda = known[match[i]].Lambda;
            f.Name = known[match[i]].Name;
            // A known neighbour too close to be told apart pulls the centre.
            for (const TKnownLine& k : known)
                if (k.Lambda != f.KnownLambda && std::fabs(k.Lambda - f.KnownLambda) < blendGap)
                    f.Peak.Blended = true;
        }
        // Fate is set by priority: saturated, then blended, then matched, else unmatched.
        if (f.Peak.Saturated)
            f.Fate = TLineFate::Saturated;
        else if (f.Peak.Blended)
            f.Fate = TLineFate::Blended;
        else if (match[i] >= 0)
            f.Fate = TLineFate::Proposed;
        else
            f.Fate = TLineFate::Unmatched;
    }

    // Matches off the smooth curve through the others (a wrong line, a blend
    // the shape did not give away) are dropped, the worst first.
    for (;;) {
        std::vector<size_t> idx;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].Fate == TLineFate::Proposed)
                idx.push_back(i);
        // At least 5 points are kept, so the fit below is always a cubic, since min(3, n - 2) is 3
        // for n ≥ 5.
        if (idx.size() < 5)
            break;
        const int degree = std::min<int>(3, static_cast<int>(idx.size()) - 2);
        std::vector<double> x, y;
        for (size_t i : idx) {
            // Pixel 1023.5 maps to 0 and a span of 1024 pixels to 1, keeping the powers of x small
            // for PolyFit.
            x.push_back((lines[i].Peak.Centre - 1023.5) / 1024.0);
            y.push_back(lines[i].KnownLambda);
        }
        const std::vector<double> c = PolyFit(x, y, degree);
        if (c.empty())
            break;
        std::vector<double> res;
        for (size_t k = 0; k < idx.size(); ++k)
            res.push_back(std::fabs(y[k] - PolyValue(c, x[k])));
        const size_t worst = static_cast<size_t>(std::max_element(res.begin(), res.end()) - res.begin());
        // Stops when the worst residual is within MaxResidualNm or 5 robust standard deviations
        // (1.4826 × the median absolute residual), whichever is larger. Otherwise only the worst
        // line is dropped and the cubic is refitted.
        if (res[worst] <= std::max(settings.MaxResidualNm, 5.0 * 1.4826 * Median(res)))
            break;
        lines[idx[worst]].Fate = TLineFate::Outlier;
    }

    int matched = 0;
    double shiftSum = 0.0;
    for (const TFoundLine& f : lines)
        if (f.Fate == TLineFate::Proposed) {
            // Each point sits on the nearest whole pixel. The known wavelength is moved along the
            // present slope, times gain, by the distance from the centre. For example, centre
            // 100.3, a slope of 0.5 nm per pixel and gain 1 give pixel 100 the value KnownLambda -
            // 0.15 nm.
            const double pixel = std::nearbyint(f.Peak.Centre);
            const double lambda = f.KnownLambda + (pixel - f.Peak.Centre) * TableSlope(waveLengths, f.Peak.Centre) * gain;
            result.Proposed.push_back({static_cast<int32_t>(pixel), static_cast<float>(lambda)});
            shiftSum += f.KnownLambda - f.GuessLambda;
            ++matched;
        }
    // ShiftNm is the mean of known minus guess over the proposed lines, taken from the uncorrected
    // guesses.
    result.ShiftNm = matched ? shiftSum / matched : 0.0;
    // Two lines on one whole pixel cannot both be points.
    for (size_t k = 1; k < result.Proposed.size();)
        if (result.Proposed[k].Pixel == result.Proposed[k - 1].Pixel)
            result.Proposed.erase(result.Proposed.begin() + static_cast<long>(k));
        else
            ++k;

    // Lists the wavelengths of one fate with one decimal: the known wavelength where there is one,
    // otherwise the guess moved by ShiftNm.
    auto list = [&](TLineFate fate, bool known) {
        std::string s;
        for (const TFoundLine& f : lines)
            if (f.Fate == fate) {
                if (!s.empty())
                    s += ", ";
                s += Fixed(known && f.KnownLambda > 0.0 ? f.KnownLambda : f.GuessLambda + result.ShiftNm, 1);
            }
        return s;
    };
    // Counts the proposed points after entries on one pixel were merged, while the average shift
    // uses every proposed line.
    std::string summary = std::to_string(lines.size()) + " peaks found, " + std::to_string(result.Proposed.size()) +
                          " matched to known lines and proposed";
    if (matched)
        summary += " (the present calibration is off by " + Fixed(result.ShiftNm, 2) + " nm on average)";
    summary += ".";
    const std::pair<TLineFate, const char*> reasons[] = {{TLineFate::Blended, "Left out as blended"},
                                                         {TLineFate::Saturated, "Left out as saturated"},
                                                         {TLineFate::Outlier, "Left out as off the curve"},
                                                         {TLineFate::Unmatched, "Not in the table of known lines"}};
    for (const auto& [fate, text] : reasons) {
        const std::string s = list(fate, fate != TLineFate::Unmatched);
        if (!s.empty())
            summary += std::string(" ") + text + " (nm): " + s + ".";
    }
    // Two chance coincidences are easily had among dense argon lines; three
    // lines on one smooth curve are not.
    if (result.Proposed.size() < 3) {
        // Fewer than 3 points after merging empties Proposed and appends the problem to the
        // summary.
        result.Problem = "Fewer than three lines could be matched to the table of known lines: check that the lamp "
                         "shines into the fibre and that the present calibration is within " +
                         Fixed(settings.MaxShiftNm, 0) + " nm, or place the cursors by hand.";
        result.Proposed.clear();
        summary += " " + result.Problem;
    }
    result.Summary = summary;
    return result;
}
