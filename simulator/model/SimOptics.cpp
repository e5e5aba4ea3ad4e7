/*
 * Computes each serial's optical model from its number alone: the dispersion parabola, the
 * grating-and-detector response, the per-pixel gain and the defect list, plus the absorptivity
 * curves of the dyes. Per-serial variation comes from HashUniform over keys built by TraitKey, so
 * every call with the same serial returns the same values and no state is stored. TrueWaveLength
 * rebuilds the dispersion on each call. MakePixelOptics and RelativePixelResponse evaluate it per
 * pixel and combine it with SpectralResponse and PixelGain.
 */
#include "model/SimOptics.h"

#include <algorithm>
#include <cmath>

#include "model/SimRandom.h"

namespace TorvaneSim {

namespace {

// Index of the final pixel, 2047, kept as a double for the dispersion arithmetic.
constexpr double LastPixel = SimPixels - 1;

bool IsWideFamily(int32_t serial) { return serial >= 62000 && serial <= 63999; }

// Keys of the per-serial traits, kept apart so that the traits are independent.
uint64_t TraitKey(int32_t serial, uint64_t trait, uint64_t index = 0)
{
    // Serial in the upper 32 bits, trait number from bit 24, index (a pixel, at most 2047) in the
    // low bits, so for trait numbers below 256 no two triples share a key. Casting through
    // uint32_t keeps a negative serial from sign-extending into the trait bits.
    return (static_cast<uint64_t>(static_cast<uint32_t>(serial)) << 32) ^ (trait << 24) ^ index;
}

double Gaussian(double x, double centre, double sigma)
{
    // Unnormalised bell with height 1 at the centre. One sigma away it is about 0.61.
    const double d = (x - centre) / sigma;
    return std::exp(-0.5 * d * d);
}

// Defective pixels of the instruments; the same instruments and positions as
// the program's repair table, since that table was drawn up from them.
struct TSerialDefects {
    int32_t Serial;
    std::array<int32_t, 4> Pixels;
    // How many of the four Pixels slots are used; unused slots stay zero.
    int Count;
};
// One entry per serial, found by linear search in DefectivePixels.
constexpr TSerialDefects Defects[] = {
    {6172, {241}, 1},   {6174, {170}, 1},   {6177, {1125}, 1},  {6178, {902}, 1},
    {6183, {117}, 1},   {6184, {1737}, 1},  {6205, {401}, 1},   {6208, {1625}, 1},
    {6212, {326}, 1},   {12101, {1720}, 1}, {12132, {1086}, 1}, {12147, {1823}, 1},
    {12180, {128}, 1},  {12250, {1775}, 1}, {12337, {1952}, 1}, {12486, {1803}, 1},
    {12569, {1378}, 1}, {12582, {1923}, 1}, {12598, {1745}, 1}, {12602, {1168}, 1},
    {12612, {978}, 1},  {12613, {1599}, 1}, {12636, {1628}, 1}, {12651, {1858}, 1},
    {12669, {1972}, 1}, {12674, {1678, 1962}, 2}, {12683, {1960}, 1}, {12684, {1249}, 1},
    {12694, {22, 236, 617, 1064}, 4}, {12696, {1680}, 1}, {12714, {1430, 1678}, 2},
    {12717, {220}, 1},  {12722, {1082}, 1}, {12762, {1125}, 1}, {12784, {1662}, 1},
    {12787, {552}, 1},  {12788, {1883}, 1}, {12793, {1471}, 1}, {12796, {1797, 2004}, 2},
    {12799, {1909}, 1}, {12801, {32, 2027}, 2}, {12802, {74}, 1}, {12808, {1782}, 1},
    {12811, {312}, 1},  {12812, {1631}, 1}, {12814, {24}, 1},   {12822, {2013}, 1},
    {12826, {133}, 1},  {12829, {1662}, 1}, {12830, {1963}, 1}, {12864, {1634}, 1},
    {12916, {672}, 1},
};

}  // namespace

TDispersion InstrumentDispersion(int32_t serial)
{
    // Nominal parabolas: first and last wavelength, and the curvature.
    double first = 340.0, last = 920.0, a2 = -1.2e-5;
    if (IsWideFamily(serial)) {
        first = 185.0;
        last = 965.0;
        a2 = -1.6e-5;
    }
    TDispersion d;
    d.A0 = first;
    d.A2 = a2;
    // A1 is chosen so the parabola reaches last at the final pixel: A0 + A1·2047 + A2·2047² =
    // last. For the default this is (920 − 340 + 1.2e-5·4190209) / 2047 ≈ 0.308 nm per pixel.
    d.A1 = (last - first - a2 * LastPixel * LastPixel) / LastPixel;
    if (serial != DefaultSerial) {
        // No two instruments are mounted alike.
        d.A0 += 3.0 * HashUniform(TraitKey(serial, 1));
        d.A1 *= 1.0 + 0.003 * HashUniform(TraitKey(serial, 2));
        d.A2 *= 1.0 + 0.2 * HashUniform(TraitKey(serial, 3));
    }
    return d;
}

double TrueWaveLength(int32_t serial, double pixel)
{
    const TDispersion d = InstrumentDispersion(serial);
    // Horner form of the parabola; a fractional pixel gives the wavelength of a pixel edge.
    return d.A0 + pixel * (d.A1 + pixel * d.A2);
}

double PixelBandwidth(int32_t serial, int pixel)
{
    // With the curvature negative, the bandwidth shrinks slightly towards the last pixel.
    return TrueWaveLength(serial, pixel + 0.5) - TrueWaveLength(serial, pixel - 0.5);
}

double SpectralResponse(int32_t serial, double lambda)
{
    // Guards the logarithm below against zero or negative wavelengths.
    if (lambda <= 0.0)
        return 0.0;
    // Grating blazed near 500 nm: efficiency falls off on a log-wavelength bell.
    const double lg = std::log(lambda / 500.0) / 0.40;
    // Equal to 1 at 500 nm and about 0.61 where lambda is 500 nm times or divided by e^0.4 ≈ 1.49,
    // e.g. near 746 nm.
    const double grating = std::exp(-0.5 * lg * lg);
    // Silicon detector: blue cut-off of the window (UV-coated on the wide
    // family), broad maximum in the red, falling towards the infrared.
    const double cut = IsWideFamily(serial) ? 170.0 : 290.0;
    // Zero at and below the cut-off, rising to about 63 % at 55 nm above it.
    const double blue = lambda > cut ? 1.0 - std::exp(-(lambda - cut) / 55.0) : 0.0;
    const double detector = blue * Gaussian(lambda, 620.0, 240.0);
    // The product peaks at about 0.92 near 550 nm for the standard family; dividing by 0.93 brings
    // that close to 1.
    return grating * detector / 0.93;
}

double PixelGain(int32_t serial, int pixel)
{
    // Trait 4, with the pixel as index, so each pixel of each serial gets its own fixed gain
    // between 0.995 and 1.005.
    return 1.0 + 0.005 * HashUniform(TraitKey(serial, 4, static_cast<uint64_t>(pixel)));
}

std::array<double, SimPixels> RelativePixelResponse(int32_t serial, bool withPixelGain)
{
    std::array<double, SimPixels> r{};
    double peak = 0.0;
    for (int p = 0; p < SimPixels; ++p) {
        // Response at the centre times the pixel's span approximates what a flat source delivers
        // over that span.
        r[p] = SpectralResponse(serial, TrueWaveLength(serial, p)) * PixelBandwidth(serial, p);
        if (withPixelGain)
            r[p] *= PixelGain(serial, p);
        peak = std::max(peak, r[p]);
    }
    // Dividing by the largest value puts the most sensitive pixel at exactly 1.
    for (double& v : r)
        v /= peak;
    return r;
}

void MakePixelOptics(int32_t serial, TPixelOptics& optics)
{
    optics.Serial = serial;
    for (int p = 0; p < SimPixels; ++p) {
        optics.Lambda[p] = TrueWaveLength(serial, p);
        optics.LowEdge[p] = TrueWaveLength(serial, p - 0.5);
        optics.HighEdge[p] = TrueWaveLength(serial, p + 0.5);
        // Response is taken at the centre only; the gain is kept in its own array rather than
        // folded in.
        optics.Response[p] = SpectralResponse(serial, optics.Lambda[p]);
        optics.Gain[p] = PixelGain(serial, p);
    }
}

std::span<const int32_t> DefectivePixels(int32_t serial)
{
    for (const TSerialDefects& d : Defects)
        if (d.Serial == serial)
            return {d.Pixels.data(), static_cast<size_t>(d.Count)};
    // Serials absent from the table get an empty span.
    return {};
}

std::string_view DyeName(TDye dye)
{
    switch (dye) {
    case TDye::Red:
        return "red";
    case TDye::Blue:
        return "blue";
    case TDye::Yellow:
        return "yellow";
    }
    // Reached only for a value outside the enumerators.
    return "red";
}

double DyeEpsilon(TDye dye, double lambda)
{
    switch (dye) {
    case TDye::Red:
        // Each dye is a sum of unnormalised bells, so the value at a band centre also includes the
        // tails of the other bands. For the red dye at 530 nm this is 30000 + 9000·0.15 ≈ 31400.
        return 30000.0 * Gaussian(lambda, 530.0, 20.0) + 9000.0 * Gaussian(lambda, 495.0, 18.0) +
               3000.0 * Gaussian(lambda, 350.0, 25.0);
    case TDye::Blue:
        return 95000.0 * Gaussian(lambda, 630.0, 24.0) + 14000.0 * Gaussian(lambda, 585.0, 20.0) +
               12000.0 * Gaussian(lambda, 410.0, 18.0);
    case TDye::Yellow:
        return 27000.0 * Gaussian(lambda, 427.0, 32.0) + 9000.0 * Gaussian(lambda, 257.0, 14.0);
    }
    // Out-of-range value: no absorption.
    return 0.0;
}

}  // namespace TorvaneSim
