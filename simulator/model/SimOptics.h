// Optical model of the simulated spectrometer: the true pixel-to-wavelength
// dispersion, the spectral response (grating x detector), per-pixel traits,
// the defective pixels of each serial number, and the built-in dyes.
// The data generators and the tests read the same functions, so calibration
// and correction files always match the simulated instrument.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace TorvaneSim {

inline constexpr int SimPixels = 2048;
inline constexpr int SimMaxCount = 4095;  // 12-bit converter

// The instrument the simulator pretends to be unless the scene names another:
// a standard 350-900 nm instrument without lux meter that has four defective
// pixels, so that the repair of the acquisition engine can be seen.
inline constexpr int32_t DefaultSerial = 12694;

// lambda(p) = A0 + A1 p + A2 p^2, in nm, p the pixel number 0 ... 2047.
struct TDispersion {
    double A0 = 0.0;
    double A1 = 0.0;
    double A2 = 0.0;
};

// The true dispersion of an instrument. The default serial runs from 340 nm
// at pixel 0 to 920 nm at pixel 2047 on a gentle parabola; serials
// 62000 ... 63999 (the wide family) from 185 to 965 nm; every other serial
// gets small offsets (up to 3 nm, 0.3 % of slope) derived from its number.
TDispersion InstrumentDispersion(int32_t serial);
double TrueWaveLength(int32_t serial, double pixel);
// Wavelength span seen by one pixel, lambda(p + 0.5) - lambda(p - 0.5), in nm.
double PixelBandwidth(int32_t serial, int pixel);

// Relative efficiency of grating x detector at a wavelength (peak near 1).
double SpectralResponse(int32_t serial, double lambda);
// Pixel-to-pixel gain of the detector (about 1 +- 0.5 %), fixed per serial.
double PixelGain(int32_t serial, int pixel);

// Counts that a source of equal energy per nm gives on each pixel, relative to
// the most sensitive pixel (= 1): response x bandwidth, times the pixel gain
// when withPixelGain is set. The spectrometer correction of an instrument is
// the inverse of this table.
std::array<double, SimPixels> RelativePixelResponse(int32_t serial, bool withPixelGain);

// Per-pixel optics of one instrument, worked out once per serial number.
struct TPixelOptics {
    int32_t Serial = 0;
    std::array<double, SimPixels> Lambda{};     // true centre wavelength, nm
    std::array<double, SimPixels> LowEdge{};    // lambda(p - 0.5)
    std::array<double, SimPixels> HighEdge{};   // lambda(p + 0.5)
    std::array<double, SimPixels> Response{};   // SpectralResponse at the centre
    std::array<double, SimPixels> Gain{};       // PixelGain
};
void MakePixelOptics(int32_t serial, TPixelOptics& optics);

// Defective pixels of an instrument (the repair table of the program lists
// the same ones); empty for a sound instrument. Even positions in the list
// are dead pixels (dark only), odd positions hot pixels (strong dark current).
std::span<const int32_t> DefectivePixels(int32_t serial);

// Built-in dyes of the sample holder.
enum class TDye { Red, Blue, Yellow };
inline constexpr std::array<TDye, 3> AllDyes{TDye::Red, TDye::Blue, TDye::Yellow};
std::string_view DyeName(TDye dye);  // "red", "blue", "yellow"
// Molar absorptivity in L mol^-1 cm^-1 at a wavelength in nm.
//   red:    magenta azo-like dye, main band at 530 nm (about 3.1e4), shoulder near 495 nm
//   blue:   triarylmethane-like, 630 nm (about 9.6e4), weak band at 410 nm
//   yellow: 427 nm (about 2.7e4), UV band at 257 nm
double DyeEpsilon(TDye dye, double lambda);

// Absorbance of a dye solution: epsilon x concentration (mol/L) x path (cm).
inline double DyeAbsorbance(TDye dye, double lambda, double concentration, double pathCm)
{
    return DyeEpsilon(dye, lambda) * concentration * pathCm;
}

}  // namespace TorvaneSim
