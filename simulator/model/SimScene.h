// The scene of the simulated bench: which instrument, what light, what sits in
// the sample holder, how noisy, how fast, and which faults to inject. Read
// from a small "key = value" text file; see the README for the keys.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/SimOptics.h"
#include "model/SimSources.h"

namespace TorvaneSim {

enum class TSimSample { Empty, Blank, Dye };

struct TSimScene {
    int32_t Serial = DefaultSerial;
    bool Connected = true;
    TSimSource Source = TSimSource::Halogen;  // external light, seen while the lamp is off
    double Temperature = 2856.0;              // K, halogen source
    double LaserWaveLength = 532.0;           // nm, laser source
    double Intensity = 1.0;                   // brightness of the external source
    double LampIntensity = 1.0;               // brightness of the instrument's lamp
    TSimSample Sample = TSimSample::Blank;
    TDye Dye = TDye::Red;
    double Concentration = 2.0e-5;  // mol/L at the moment the scene was loaded
    double PathLength = 1.0;        // cm
    double Rate = 0.0;              // first-order fading constant k, 1/s
    bool HasProduct = false;        // the dye fades into another dye (A -> B) ...
    TDye Product = TDye::Blue;      // ... this one, at the concentration the first has lost
    double Noise = 1.0;             // noise factor, 0 = noiseless
    double DarkOffset = 8.0;        // counts
    uint64_t Seed = 1;
    bool RealTime = true;
    double TriggerPeriod = 1.0;     // s between external trigger edges
    int32_t FaultOpen = 0;          // this many opens fail after each (re)load
    double FaultGarbage = 0.0;      // share of frames filled with garbage words
    bool FaultIntegration = false;  // TORVANE_SetIntegrationTime fails
    bool FaultTrigger = false;      // TORVANE_SetTriggerMode fails
    bool FaultLed = false;          // TORVANE_SetLEDState fails
};

// Blank cuvette: reflection losses of the two windows.
inline constexpr double CuvetteTransmission = 0.92;

// Applies one line of a scene file. Blank lines and comments ('#' or ';')
// are accepted and change nothing. A line with an unknown key or a value that
// does not fit changes nothing and returns false.
bool ApplySceneLine(TSimScene& scene, std::string_view line);

// Parses a whole scene text over the defaults, line by line; the lines that
// were ignored are added to *ignored when given.
TSimScene ParseScene(std::string_view text, std::vector<std::string>* ignored = nullptr);

}  // namespace TorvaneSim
