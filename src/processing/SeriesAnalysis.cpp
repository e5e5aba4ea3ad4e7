#include "processing/SeriesAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <Eigen/Dense>
#include <Eigen/SVD>

namespace {

constexpr int MinRows = 32;
constexpr int NoiseBlock = 16;        // pixels pooled for one noise figure
constexpr double EdgeMargin = 1.2;    // a singular value this far above the noise edge is signal
// Neighbouring pixels of a band's spectrum move together (0.99 and more);
// those of noise do not (0), nor mostly those of the blank's noise shared by
// every spectrum with the offset that clipping negative absorbances at 0
// leaves where nothing absorbs (0.4 to 0.5).
constexpr double SmoothCorrelation = 0.8;
constexpr int ChangeSmoothing = 5;    // half-width (pixels) of the mean over which crossings are looked for
constexpr double Significant = 6.0;   // a change this many noise deviations from 0 is real
constexpr int MinRun = 5;             // pixels of real change needed on each side of a crossing
constexpr double MaxCrossingGapNm = 20.0;
constexpr int SpreadHalfWidth = 3;    // pixels either side averaged to compare the spectra at a crossing
constexpr double SpreadLimit = 3.0;   // spectra within this many noise deviations of each other cross

double Median(std::vector<double>& v)
{
    const size_t m = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + long(m), v.end());
    return v[m];
}

std::string Num(double v, int significant)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*g", significant, v);
    return buf;
}

double Correlation1(const Eigen::VectorXd& u)
{
    double num = 0.0, den = 0.0;
    for (Eigen::Index i = 0; i < u.size(); ++i) {
        den += u[i] * u[i];
        if (i + 1 < u.size())
            num += u[i] * u[i + 1];
    }
    return den > 0.0 ? num / den : 0.0;
}

}  // namespace

TSeriesAnalysis AnalyseSeries(const std::vector<std::span<const double>>& spectra, std::span<const float> waveLengths,
                              double fromNm, double toNm)
{
    TSeriesAnalysis a;
    const size_t pixels = waveLengths.size();
    a.Spectra = int(spectra.size());
    if (spectra.size() < 3) {
        a.Problem = "The series needs at least 3 spectra.";
        return a;
    }
    for (const auto& s : spectra)
        if (s.size() != pixels) {
            a.Problem = "The spectra of the series do not all have the same length.";
            return a;
        }
    // The longest run of neighbouring pixels inside the range where every
    // spectrum holds a number.
    size_t bestFirst = 0, bestLen = 0, runFirst = 0, runLen = 0;
    for (size_t p = 0; p < pixels; ++p) {
        bool usable = waveLengths[p] >= fromNm && waveLengths[p] <= toNm;
        for (size_t j = 0; usable && j < spectra.size(); ++j)
            usable = std::isfinite(spectra[j][p]);
        if (!usable) {
            runLen = 0;
            continue;
        }
        if (runLen == 0)
            runFirst = p;
        if (++runLen > bestLen) {
            bestLen = runLen;
            bestFirst = runFirst;
        }
    }
    if (bestLen < size_t(MinRows)) {
        a.Problem = "Fewer than " + std::to_string(MinRows) + " wavelengths of the range hold a value in every spectrum.";
        return a;
    }
    const Eigen::Index m = Eigen::Index(bestLen), n = Eigen::Index(spectra.size());
    a.Rows = int(m);
    Eigen::MatrixXd x(m, n);
    double largest = 0.0;
    for (Eigen::Index r = 0; r < m; ++r)
        for (Eigen::Index j = 0; j < n; ++j) {
            x(r, j) = spectra[size_t(j)][bestFirst + size_t(r)];
            largest = std::max(largest, std::fabs(x(r, j)));
        }
    if (!(largest > 0.0)) {
        a.Problem = "The spectra of the series hold nothing but zeros.";
        return a;
    }

    // Noise of each row: second differences along the wavelengths (a band
    // hardly curves from one pixel to the next), pooled over every spectrum
    // and a block of pixels, robust to what remains of the bands.
    Eigen::VectorXd sigma(m);
    const Eigen::Index blocks = (m + NoiseBlock - 1) / NoiseBlock;
    std::vector<double> blockSigma(size_t(blocks), 0.0);
    for (Eigen::Index b = 0; b < blocks; ++b) {
        std::vector<double> d;
        const Eigen::Index lo = std::max<Eigen::Index>(1, b * NoiseBlock);
        const Eigen::Index hi = std::min<Eigen::Index>(m - 2, (b + 1) * NoiseBlock - 1);
        for (Eigen::Index r = lo; r <= hi; ++r)
            for (Eigen::Index j = 0; j < n; ++j)
                d.push_back(std::fabs(x(r - 1, j) - 2.0 * x(r, j) + x(r + 1, j)));
        blockSigma[size_t(b)] = d.empty() ? 0.0 : 1.4826 * Median(d) / std::sqrt(6.0);
    }
    // Exact data (no noise at all) still need a finite weight.
    const double floor = 1e-9 * largest;
    for (Eigen::Index r = 0; r < m; ++r)
        sigma[r] = std::max(blockSigma[size_t(std::min(blocks - 1, r / NoiseBlock))], floor);

    // Species: singular values of the rows in noise units.
    const Eigen::MatrixXd y = sigma.cwiseInverse().asDiagonal() * x;
    Eigen::BDCSVD<Eigen::MatrixXd> svd(y, Eigen::ComputeThinU);
    const Eigen::VectorXd& s = svd.singularValues();
    a.Species.NoiseEdge = std::sqrt(double(m)) + std::sqrt(double(n));
    for (Eigen::Index k = 0; k < s.size(); ++k) {
        a.Species.SingularValues.push_back(s[k]);
        const bool above = s[k] > EdgeMargin * a.Species.NoiseEdge;
        const bool smooth = above && Correlation1(svd.matrixU().col(k)) > SmoothCorrelation;
        a.Species.Smooth.push_back(smooth);
        if (above && smooth)
            ++a.Species.Species;
    }

    // Isosbestic points: where the main change of the series (first
    // component of the spectra less their mean) goes through 0 between two
    // stretches of real change of opposite signs, and every spectrum there
    // agrees with the others within the noise.
    const Eigen::VectorXd mean = x.rowwise().mean();
    const Eigen::MatrixXd centred = x.colwise() - mean;
    Eigen::BDCSVD<Eigen::MatrixXd> change(sigma.cwiseInverse().asDiagonal() * centred, Eigen::ComputeThinV);
    if (change.singularValues()[0] > EdgeMargin * a.Species.NoiseEdge) {
        const Eigen::VectorXd d = centred * change.matrixV().col(0);  // noise of each row: sigma
        std::vector<double> z(size_t(m), 0.0), smooth(size_t(m), 0.0);
        for (Eigen::Index r = 0; r < m; ++r) {
            const Eigen::Index lo = std::max<Eigen::Index>(0, r - ChangeSmoothing);
            const Eigen::Index hi = std::min<Eigen::Index>(m - 1, r + ChangeSmoothing);
            double sum = 0.0;
            for (Eigen::Index q = lo; q <= hi; ++q)
                sum += d[q];
            smooth[size_t(r)] = sum / double(hi - lo + 1);
            z[size_t(r)] = smooth[size_t(r)] / (sigma[r] / std::sqrt(double(hi - lo + 1)));
        }
        auto sign = [&](Eigen::Index r) { return z[size_t(r)] > Significant ? 1 : z[size_t(r)] < -Significant ? -1 : 0; };
        Eigen::Index r = 0;
        while (r < m) {
            // A run of real change of one sign ...
            const int sg = sign(r);
            if (sg == 0) {
                ++r;
                continue;
            }
            Eigen::Index end = r;
            while (end + 1 < m && sign(end + 1) == sg)
                ++end;
            // ... then, after a gap of small change, a run of the other sign.
            Eigen::Index next = end + 1;
            while (next < m && sign(next) == 0)
                ++next;
            if (next >= m || sign(next) != -sg) {
                r = next;
                continue;
            }
            Eigen::Index nextEnd = next;
            while (nextEnd + 1 < m && sign(nextEnd + 1) == -sg)
                ++nextEnd;
            const auto nm = [&](double row) {
                const double p = double(bestFirst) + row;
                const size_t i = std::min(size_t(p), pixels - 2);
                return waveLengths[i] + (p - double(i)) * (double(waveLengths[i + 1]) - waveLengths[i]);
            };
            const bool runs = end - r + 1 >= MinRun && nextEnd - next + 1 >= MinRun;
            if (runs && nm(double(next)) - nm(double(end)) <= MaxCrossingGapNm) {
                // The crossing: the straight line through the change over the
                // gap and a few pixels either side, weighted by the noise.
                const Eigen::Index lo = std::max<Eigen::Index>(0, end - 2 * ChangeSmoothing);
                const Eigen::Index hi = std::min<Eigen::Index>(m - 1, next + 2 * ChangeSmoothing);
                double sw = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
                for (Eigen::Index q = lo; q <= hi; ++q) {
                    const double w = 1.0 / (sigma[q] * sigma[q]), xq = double(q);
                    sw += w;
                    sx += w * xq;
                    sy += w * d[q];
                    sxx += w * xq * xq;
                    sxy += w * xq * d[q];
                }
                const double det = sw * sxx - sx * sx;
                const double slope = det != 0.0 ? (sw * sxy - sx * sy) / det : 0.0;
                double row = 0.5 * double(end + next);
                if (slope != 0.0) {
                    const double zero = -((sy - slope * sx) / sw) / slope;
                    if (zero >= double(end) && zero <= double(next))
                        row = zero;
                }
                // Do the spectra themselves agree there? Each is read at the
                // crossing itself (between pixels) and either side of it.
                Eigen::VectorXd local = Eigen::VectorXd::Zero(n);
                int used = 0;
                for (int o = -SpreadHalfWidth; o <= SpreadHalfWidth; ++o) {
                    const double at = row + o;
                    if (at < 0.0 || at > double(m - 1))
                        continue;
                    const Eigen::Index i0 = std::min<Eigen::Index>(Eigen::Index(at), m - 2);
                    const double f = at - double(i0);
                    local += (1.0 - f) * x.row(i0).transpose() + f * x.row(i0 + 1).transpose();
                    ++used;
                }
                local /= double(used);
                const double spread = std::sqrt((local.array() - local.mean()).square().sum() / double(n - 1));
                const double noise = sigma[Eigen::Index(std::lround(row))] / std::sqrt(double(used));
                if (spread <= SpreadLimit * noise)
                    a.Isosbestic.push_back({nm(row), spread, noise});
            }
            r = next;
        }
    }
    a.Ok = true;
    return a;
}

std::string SpeciesText(const TSeriesAnalysis& analysis)
{
    if (!analysis.Ok)
        return "Species: " + analysis.Problem;
    std::string s = "Species: " + std::to_string(analysis.Species.Species) + " (singular values ";
    const size_t shown = std::min<size_t>(analysis.Species.SingularValues.size(), 6);
    for (size_t k = 0; k < shown; ++k)
        s += (k ? ", " : "") + Num(analysis.Species.SingularValues[k], 3);
    if (shown < analysis.Species.SingularValues.size())
        s += ", ...";
    return s + " \u00D7 noise; noise alone up to " + Num(analysis.Species.NoiseEdge, 3) + ")";
}

std::string IsosbesticText(const TSeriesAnalysis& analysis)
{
    if (!analysis.Ok)
        return "Isosbestic points: " + analysis.Problem;
    if (analysis.Isosbestic.empty())
        return "Isosbestic points: none";
    std::string s = "Isosbestic points: ";
    for (size_t k = 0; k < analysis.Isosbestic.size(); ++k) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", analysis.Isosbestic[k].Lambda);
        s += (k ? ", " : "") + std::string(buf);
    }
    return s + " nm";
}
