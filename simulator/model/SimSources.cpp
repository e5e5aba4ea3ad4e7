/*
 * Turns the light sources of the simulated bench into per-pixel signal shapes. Continuous sources
 * are sampled at each pixel's centre wavelength and weighted by the pixel's response, its
 * bandwidth (HighEdge minus LowEdge) and its gain. Line sources instead spread each line's weight
 * over nearby pixels with a Gaussian of the instrument's width, integrated between the pixel
 * edges. RenderSource zeroes the output and then picks one of these two paths from the settings.
 * RenderInternalLamp takes the continuum path with the lamp's own spectrum.
 */
#include "model/SimSources.h"

#include <cmath>
#include <functional>

namespace TorvaneSim {

namespace {

// Second radiation constant for PlanckRelative; with lambda in nm and temperature in K,
// SecondRadiation/(lambda*T) has no unit.
constexpr double SecondRadiation = 1.4388e7;  // c2 in nm K

// Each entry is a wavelength in nm and a relative weight; AddLines scales the weights by response
// and gain, so only their ratios matter.
constexpr TSpectralLine HgAr[] = {
    // mercury
    {253.652, 2000.0}, {296.728, 150.0}, {302.150, 100.0}, {313.155, 400.0}, {334.148, 80.0},
    {365.015, 600.0}, {404.656, 700.0}, {407.783, 100.0}, {435.833, 2000.0}, {546.074, 3000.0},
    {576.960, 400.0}, {579.066, 450.0},
    // argon
    {696.543, 300.0}, {706.722, 200.0}, {714.704, 60.0}, {727.294, 100.0}, {738.398, 250.0},
    {750.387, 600.0}, {751.465, 400.0}, {763.511, 1000.0}, {772.376, 450.0}, {794.818, 300.0},
    {800.616, 250.0}, {801.479, 300.0}, {810.369, 500.0}, {811.531, 900.0}, {826.452, 400.0},
    {840.821, 300.0}, {842.465, 500.0}, {852.144, 200.0}, {866.794, 80.0}, {912.297, 600.0},
    {922.450, 300.0},
};

// CIE D65 relative spectral power, 300 to 830 nm in 10 nm steps.
constexpr double D65[] = {
    0.0341,  3.2945,  20.236,  37.0535, 39.9488, 44.9117, 46.6383, 52.0891, 49.9755, 54.6482,
    82.7549, 91.486,  93.4318, 86.6823, 104.865, 117.008, 117.812, 114.861, 115.923, 108.811,
    109.354, 107.802, 104.79,  107.689, 104.405, 104.046, 100.0,   96.3342, 95.788,  88.6856,
    90.0062, 89.5991, 87.6987, 83.2886, 83.6992, 80.0268, 80.2146, 82.2778, 78.2842, 69.7213,
    71.6091, 74.349,  61.604,  69.8856, 75.087,  63.5927, 46.4182, 66.8054, 63.3828, 64.304,
    59.4519, 51.959,  57.4406, 60.3125,
};
// Number of entries (54, 300 to 830 nm), used by DaylightD65 to stop interpolating at the last
// one.
constexpr int D65Count = static_cast<int>(sizeof(D65) / sizeof(D65[0]));

// Unnormalised Gaussian: 1 at the centre and about 0.61 one sigma away; only relative heights are
// used.
double Gaussian(double x, double centre, double sigma)
{
    const double d = (x - centre) / sigma;
    return std::exp(-0.5 * d * d);
}

// Standard normal cumulative distribution from erfc; the difference of two values is the share of
// a unit-area Gaussian between two edges.
double NormalCdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

// Continuum path: the spectrum is sampled once at the pixel centre and held across the pixel, so a
// pixel twice as wide gets twice the signal; every pixel is overwritten.
void RenderContinuum(const std::function<double(double)>& spectrum, const TPixelOptics& optics,
                     std::span<double, SimPixels> out)
{
    for (int p = 0; p < SimPixels; ++p)
        out[p] = spectrum(optics.Lambda[p]) * optics.Response[p] * (optics.HighEdge[p] - optics.LowEdge[p]) *
                 optics.Gain[p];
}

// Adds each line with the instrument's Gaussian profile, integrated over the
// wavelength span of each pixel, so that the line's power is kept whatever
// the pixel width.
void AddLines(std::span<const TSpectralLine> lines, const TPixelOptics& optics, std::span<double, SimPixels> out)
{
    // FWHM = 2*sqrt(2 ln 2)*sigma, about 2.3548 sigma, so the 1.5 nm width gives sigma of about
    // 0.637 nm.
    const double sigma = LineWidthFwhm / 2.354820045;
    for (const TSpectralLine& line : lines) {
        // The response is read once at the line's wavelength, not per pixel; the per-pixel
        // Response array is not used on this path.
        const double response = SpectralResponse(optics.Serial, line.Lambda);
        for (int p = 0; p < SimPixels; ++p) {
            // Pixel centres more than 8 sigma from the line (about 5.1 nm at the default width)
            // would get a negligible share and are skipped.
            if (std::abs(optics.Lambda[p] - line.Lambda) > 8.0 * sigma)
                continue;
            // Example: a line on a pixel centre, with edges 0.5 nm either side, gets
            // NormalCdf(0.785) - NormalCdf(-0.785), about 0.57, of its weight in that pixel.
            const double share = NormalCdf((optics.HighEdge[p] - line.Lambda) / sigma) -
                                 NormalCdf((optics.LowEdge[p] - line.Lambda) / sigma);
            // Lines add with +=, so overlapping lines sum; this relies on RenderSource having
            // zeroed the output first.
            out[p] += line.Weight * response * share * optics.Gain[p];
        }
    }
}

}  // namespace

// SourceFromName searches these same words, so changing one changes what scene files accept.
std::string_view SourceName(TSimSource source)
{
    switch (source) {
    case TSimSource::Halogen:
        return "halogen";
    case TSimSource::Daylight:
        return "daylight";
    case TSimSource::WhiteLed:
        return "led";
    case TSimSource::HgAr:
        return "hgar";
    case TSimSource::Laser:
        return "laser";
    case TSimSource::EqualEnergy:
        return "equal";
    case TSimSource::Dark:
        return "dark";
    }
    // Reached only for a value outside the enum's named members.
    return "dark";
}

std::optional<TSimSource> SourceFromName(std::string_view name)
{
    // Linear search over the seven members; the byte-wise comparison makes the match exact and
    // case-sensitive.
    for (TSimSource s : {TSimSource::Halogen, TSimSource::Daylight, TSimSource::WhiteLed, TSimSource::HgAr,
                         TSimSource::Laser, TSimSource::EqualEnergy, TSimSource::Dark})
        if (SourceName(s) == name)
            return s;
    // Unknown word: no source, for the caller to reject.
    return std::nullopt;
}

std::span<const TSpectralLine> HgArLines() { return HgAr; }

// Planck's law in relative form, lambda^-5/(exp(c2/(lambda*T)) - 1), divided by its value at 560
// nm; expm1 keeps precision when the exponent is small.
double PlanckRelative(double lambda, double kelvin)
{
    // A non-positive wavelength or temperature gives no light instead of an undefined power.
    if (lambda <= 0.0 || kelvin <= 0.0)
        return 0.0;
    auto planck = [kelvin](double l) { return std::pow(l, -5.0) / std::expm1(SecondRadiation / (l * kelvin)); };
    return planck(lambda) / planck(560.0);
}

double DaylightD65(double lambda)
{
    if (lambda < 300.0)
        return 0.0;
    // Fractional index, 10 nm per step from 300 nm. Example: 555 nm gives x 25.5, i 25, f 0.5, the
    // mean of 104.046 and 100.0 over 100, about 1.020.
    const double x = (lambda - 300.0) / 10.0;
    const int i = static_cast<int>(x);
    // From 830 nm on the last value is held, which also keeps i+1 inside the table.
    if (i >= D65Count - 1)
        return D65[D65Count - 1] / 100.0;  // flat beyond the table
    const double f = x - i;
    return (D65[i] * (1.0 - f) + D65[i + 1] * f) / 100.0;
}

double WhiteLedSpectrum(double lambda)
{
    // Phosphor emission is broader on its red side.
    const double phosphor = lambda < 560.0 ? Gaussian(lambda, 560.0, 45.0) : Gaussian(lambda, 560.0, 65.0);
    // Blue peak at 450 nm plus the phosphor at half height; both phosphor halves equal 1 at 560
    // nm, so the curve is continuous there.
    return Gaussian(lambda, 450.0, 9.5) + 0.5 * phosphor;
}

double InternalLampSpectrum(double lambda)
{
    // A 3000 K Planck curve, 1 at 560 nm, plus a bump of height 0.6 at 410 nm.
    return PlanckRelative(lambda, 3000.0) + 0.6 * Gaussian(lambda, 410.0, 35.0);
}

void RenderSource(const TSourceSettings& settings, const TPixelOptics& optics, std::span<double, SimPixels> out)
{
    // Cleared first because the line paths only add to out; the dark case then leaves it all zero.
    for (double& v : out)
        v = 0.0;
    switch (settings.Source) {
    case TSimSource::Halogen: {
        const double t = settings.Temperature;
        RenderContinuum([t](double l) { return PlanckRelative(l, t); }, optics, out);
        break;
    }
    case TSimSource::Daylight:
        RenderContinuum(DaylightD65, optics, out);
        break;
    case TSimSource::WhiteLed:
        RenderContinuum(WhiteLedSpectrum, optics, out);
        break;
    case TSimSource::EqualEnergy:
        RenderContinuum([](double) { return 1.0; }, optics, out);
        break;
    case TSimSource::HgAr:
        AddLines(HgArLines(), optics, out);
        break;
    case TSimSource::Laser: {
        // A laser is one line of weight 1, drawn with the same Gaussian profile as the
        // mercury-argon lines.
        const TSpectralLine line{settings.LaserWaveLength, 1.0};
        AddLines({&line, 1}, optics, out);
        break;
    }
    case TSimSource::Dark:
        break;
    }
}

void RenderInternalLamp(const TPixelOptics& optics, std::span<double, SimPixels> out)
{
    RenderContinuum(InternalLampSpectrum, optics, out);
}

double TypicalIntegrationTime(TSimSource source)
{
    switch (source) {
    case TSimSource::Halogen:
        return 40.0;
    case TSimSource::Daylight:
        return 30.0;
    case TSimSource::WhiteLed:
        return 15.0;
    case TSimSource::HgAr:
        return 60.0;
    case TSimSource::Laser:
        return 4.0;
    case TSimSource::EqualEnergy:
        return 30.0;
    case TSimSource::Dark:
        return 1.0;
    }
    return 1.0;
}

}  // namespace TorvaneSim
