// Light sources of the simulated bench: the instrument's own lamp and the
// external sources a scene can put in front of the fibre, as spectra and as
// the relative signal they leave on each pixel of an instrument.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "model/SimOptics.h"

namespace TorvaneSim {

enum class TSimSource { Halogen, Daylight, WhiteLed, HgAr, Laser, EqualEnergy, Dark };

std::string_view SourceName(TSimSource source);  // the scene's word for it
std::optional<TSimSource> SourceFromName(std::string_view name);

struct TSpectralLine {
    double Lambda;  // nm
    double Weight;  // relative radiant power
};
// Mercury-argon calibration lamp: the usual Hg and Ar lines, 253 to 922 nm.
std::span<const TSpectralLine> HgArLines();

// Full width at half maximum of the instrument's line profile, nm.
inline constexpr double LineWidthFwhm = 1.5;

// Spectral power per nm, relative (about 1 near the visible maximum).
double PlanckRelative(double lambda, double kelvin);  // 1 at 560 nm
double DaylightD65(double lambda);                    // CIE D65 shape, 1 at 560 nm
double WhiteLedSpectrum(double lambda);               // blue die plus phosphor
double InternalLampSpectrum(double lambda);           // tungsten at 3000 K with a blue booster

struct TSourceSettings {
    TSimSource Source = TSimSource::Halogen;
    double Temperature = 2856.0;      // K, halogen
    double LaserWaveLength = 532.0;   // nm, laser
};

// Relative signal per pixel (pixel order) of an external source on the
// instrument described by optics: spectrum x response x pixel bandwidth x gain
// for continua, the line profile integrated over each pixel for lines. Only
// the shape matters; the caller scales it. All zero for the dark source.
void RenderSource(const TSourceSettings& settings, const TPixelOptics& optics, std::span<double, SimPixels> out);
// The same for the instrument's own lamp.
void RenderInternalLamp(const TPixelOptics& optics, std::span<double, SimPixels> out);

// Integration time (ms) at which the source, at intensity 1, brings its
// brightest pixel to about 3500 counts.
double TypicalIntegrationTime(TSimSource source);
inline constexpr double LampTypicalIntegrationTime = 20.0;
inline constexpr double TypicalPeakCounts = 3500.0;

}  // namespace TorvaneSim
