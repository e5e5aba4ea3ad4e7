#include "processing/Peaks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Wider than this many times the typical line of the spectrum: two lines.
constexpr double BlendWidthRatio = 1.3;
// Known lines within this share of the width either side of the centre lie under the peak.
constexpr double UnderPeakShare = 0.75;
constexpr double LocalNoiseHalfWidth = 32.0;
constexpr double GroundShare = 0.05;
// A peak stands this many noise deviations out: its prominence is measured
// down to the lowest noise on either side, so noise alone reaches 7.
constexpr double MinHeightNoise = 8.0;
constexpr double BandLabelWidthNm = 10.0;
constexpr double MinTransmissionShare = 1e-5;  // of the highest transmission: darker is noise

double TableAt(std::span<const float> table, double pixel)
{
    const double p = std::clamp(pixel, 0.0, static_cast<double>(table.size() - 1));
    const size_t i = std::min(static_cast<size_t>(p), table.size() - 2);
    return table[i] + (p - i) * (static_cast<double>(table[i + 1]) - table[i]);
}

double TableSlope(std::span<const float> table, double pixel)
{
    const long last = static_cast<long>(table.size()) - 2;
    const long i = std::clamp(std::lround(pixel), 1L, last);
    return 0.5 * std::fabs(static_cast<double>(table[size_t(i + 1)]) - table[size_t(i - 1)]);
}

std::string Fixed(double v, int decimals)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string KnownLineText(const TKnownLine& k)
{
    return k.Name.empty() ? Fixed(k.Lambda, 2) : k.Name + " " + Fixed(k.Lambda, 2);
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    const size_t m = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + long(m), v.end());
    return v[m];
}

// Names the peak after the known lines under it: one line within the
// tolerance names it; two or more make it a blend that lists them.
void NameAfterKnownLines(TSpectrumPeak& peak, const std::vector<TKnownLine>& known, double tolerance)
{
    const double reach = std::max(tolerance, UnderPeakShare * peak.FwhmNm);
    std::vector<const TKnownLine*> under;
    const TKnownLine* nearest = nullptr;
    for (const TKnownLine& k : known) {
        const double d = std::fabs(k.Lambda - peak.Lambda);
        if (d <= reach)
            under.push_back(&k);
        if (d <= tolerance && (!nearest || d < std::fabs(nearest->Lambda - peak.Lambda)))
            nearest = &k;
    }
    if (under.size() >= 2)
        peak.Blended = true;
    if (peak.Blended) {
        for (const TKnownLine* k : under)
            peak.KnownText += (peak.KnownText.empty() ? "" : " + ") + KnownLineText(*k);
        return;
    }
    if (nearest) {
        peak.KnownLambda = nearest->Lambda;
        peak.KnownName = nearest->Name;
        peak.KnownText = KnownLineText(*nearest);
    }
}

}  // namespace

std::vector<TSpectrumPeak> FindSpectrumPeaks(std::span<const double> values, std::span<const float> waveLengths,
                                             const TPeakSettings& settings, std::span<const float> raw,
                                             const std::vector<TKnownLine>& known)
{
    if (values.size() != PixelCount || waveLengths.size() != PixelCount)
        return {};
    const bool minima = settings.View == TPeakView::Transmission;
    // The line finder looks for maxima on finite values. A minimum of
    // transmission is looked for as the maximum of -log10 T (the band in
    // absorbance, whose top is where the dip is deepest, but which keeps its
    // shape where hardly any light comes through); a value that is not a
    // number lies on the ground.
    double top = 0.0, ground = 0.0;
    bool any = false;
    for (double v : values)
        if (std::isfinite(v)) {
            top = any ? std::max(top, v) : v;
            ground = any ? std::min(ground, v) : v;
            any = true;
        }
    if (!any || (minima && !(top > 0.0)))
        return {};
    std::array<float, PixelCount> shape{};
    for (int i = 0; i < PixelCount; ++i) {
        const double v = values[size_t(i)];
        if (minima)
            shape[size_t(i)] = static_cast<float>(
                std::isfinite(v) ? -std::log10(std::max(v, MinTransmissionShare * top) / top) : 0.0);
        else
            shape[size_t(i)] = static_cast<float>(std::isfinite(v) ? v : ground);
    }

    // The ground every peak is measured from: a low percentile of the
    // spectrum, which a few noisy pixels at its ends do not pull down, so
    // that bands and lines are measured alike.
    std::vector<float> sorted(shape.begin(), shape.end());
    const size_t low = size_t(GroundShare * double(sorted.size()));
    std::nth_element(sorted.begin(), sorted.begin() + long(low), sorted.end());
    TLineFinderSettings finder;
    finder.MinHeightFraction = std::clamp(settings.Prominence, MinPeakProminence, MaxPeakProminence);
    finder.MinHeightNoise = MinHeightNoise;
    finder.Ground = sorted[low];
    finder.LocalNoiseHalfWidth = LocalNoiseHalfWidth;
    // Absorbances may repeat at a band's top by chance: only counts clip.
    finder.ClippedTops = settings.View == TPeakView::Emission;
    const std::vector<TPeak> found = FindPeaks(shape, finder);

    std::vector<TSpectrumPeak> peaks;
    for (const TPeak& f : found) {
        TSpectrumPeak p;
        p.Pixel = f.Centre;
        p.Lambda = TableAt(waveLengths, f.Centre);
        p.Value = values[size_t(f.Top)];
        p.Height = minima ? top - p.Value : f.Height;
        p.FwhmNm = f.WidthPixels * TableSlope(waveLengths, f.Centre);
        p.Saturated = f.Saturated;
        p.Blended = f.Blended;
        if (raw.size() >= PixelCount) {
            const double reach = std::max(2.0, 0.5 * f.WidthPixels);
            const long a = std::max(0L, std::lround(std::floor(f.Centre - reach)));
            const long b = std::min(long(PixelCount - 1), std::lround(std::ceil(f.Centre + reach)));
            for (long j = a; j <= b; ++j)
                if (raw[size_t(j)] >= SaturatedCount)
                    p.Saturated = true;
        }
        peaks.push_back(p);
    }

    if (settings.View == TPeakView::Emission) {
        // A line wider than the instrument's lines is two lines seen as one.
        std::vector<double> widths;
        for (const TSpectrumPeak& p : peaks)
            if (!p.Saturated && !p.Blended && p.FwhmNm > 0.0 &&
                p.FwhmNm < WideBandPixels * TableSlope(waveLengths, p.Pixel))
                widths.push_back(p.FwhmNm);
        if (widths.size() >= 3) {
            const double typical = Median(widths);
            for (TSpectrumPeak& p : peaks)
                if (!p.Saturated && p.FwhmNm > BlendWidthRatio * typical &&
                    p.FwhmNm < WideBandPixels * TableSlope(waveLengths, p.Pixel))
                    p.Blended = true;
        }
        for (TSpectrumPeak& p : peaks)
            NameAfterKnownLines(p, known, settings.KnownLineToleranceNm);
    }
    std::stable_sort(peaks.begin(), peaks.end(),
                     [](const TSpectrumPeak& a, const TSpectrumPeak& b) { return a.Lambda < b.Lambda; });
    return peaks;
}

std::string PeakLabel(const TSpectrumPeak& peak)
{
    return Fixed(peak.Lambda, peak.FwhmNm > BandLabelWidthNm ? 0 : 1);
}

namespace {

std::string Note(const TSpectrumPeak& p)
{
    std::string s = p.Saturated ? "saturated" : "";
    if (p.Blended)
        s += s.empty() ? "blended" : ", blended";
    return s;
}

std::string CsvField(const std::string& s)
{
    if (s.find_first_of(",\"\r\n") == std::string::npos)
        return s;
    std::string q = "\"";
    for (char c : s)
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

std::string ValueText(double v)
{
    // Enough digits for an absorbance as for a count.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

}  // namespace

std::string PeakTableText(const std::vector<TSpectrumPeak>& peaks, const std::string& valueUnit, bool tabs)
{
    const std::string sep = tabs ? "\t" : ",";
    auto field = [&](const std::string& s) { return tabs ? s : CsvField(s); };
    const std::string valueName = valueUnit.empty() ? "Value" : "Value (" + valueUnit + ")";
    std::string out = "Wavelength (nm)" + sep + field(valueName) + sep + "FWHM (nm)" + sep + "Known line" + sep +
                      "Note\r\n";
    for (const TSpectrumPeak& p : peaks)
        out += Fixed(p.Lambda, 2) + sep + ValueText(p.Value) + sep + (p.FwhmNm > 0.0 ? Fixed(p.FwhmNm, 2) : "") +
               sep + field(p.KnownText) + sep + field(Note(p)) + "\r\n";
    return out;
}

std::string PeakListText(const std::vector<TSpectrumPeak>& peaks)
{
    std::string out;
    for (const TSpectrumPeak& p : peaks) {
        out += Fixed(p.Lambda, 2) + "\t" + ValueText(p.Value) + "\t" + Fixed(p.FwhmNm, 2);
        if (!p.KnownText.empty())
            out += "\t" + p.KnownText;
        out += "\n";
    }
    return out;
}
