// Writes the per-instrument files of the simulated spectrometer into the
// system folder: the wavelength calibrations (default.eta, <serial>.eta), the
// spectrometer corrections (default.ufs, <serial>.ufs) and the default scene
// simulator.ini. Both kinds of file are taken from the simulator's optical
// model, so they match the instrument the program will talk to.
//
//   gen_instrument <system folder> <reference data folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "global/Global.h"
#include "model/SimInstrument.h"
#include "model/SimOptics.h"
#include "processing/Calibration.h"
#include "startup/CoreStart.h"

namespace {

using namespace TorvaneSim;

// Calibration points every 128 pixels and on the last pixel: with straight
// segments between them the table stays within 0.05 nm of the true parabola.
bool WriteCalibration(const std::string& path, int32_t serial)
{
    CalRefPoints.clear();
    for (int p = 0; p < SimPixels; p += 128)
        CalRefPoints.push_back({p, static_cast<float>(TrueWaveLength(serial, p))});
    CalRefPoints.push_back({SimPixels - 1, static_cast<float>(TrueWaveLength(serial, SimPixels - 1))});
    CalInterType = CalInterLinear;
    const TFileResult r = SaveEtaFile(path);
    if (!r.IsDone())
        std::cerr << r.Message << '\n';
    return r.IsDone();
}

// One factor per pixel, in proportion to the inverse of the relative response,
// so that a corrected spectrum is proportional to the light per nm. No factor
// exceeds 1: a corrected value is never above its raw one, so an exposure that
// the automatic time keeps below full scale never clips once corrected. The
// least sensitive pixel keeps its count. Where an instrument sees less than
// 1/MaxCorrectionRange of its peak response (only the deep ultraviolet of the
// wide family) the pixels are not lifted further: a factor of hundreds would
// only amplify noise and leave the rest of the spectrum at a fraction of a percent.
constexpr double MaxCorrectionRange = 8.0;

bool WriteCorrection(const std::string& path, int32_t serial, bool withPixelGain)
{
    const auto response = RelativePixelResponse(serial, withPixelGain);  // peak 1
    const double floor = std::max(*std::min_element(response.begin(), response.end()), 1.0 / MaxCorrectionRange);
    std::string text;
    char line[64];
    for (double r : response) {
        std::snprintf(line, sizeof line, "%.6f\r\n", std::min(1.0, floor / r));
        text += line;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
        std::cerr << "cannot write " << path << '\n';
    return static_cast<bool>(out);
}

// Light-meter factor of an instrument fitted with one. The program reads
// percent at 583 nm x factor / 50 x (100 / integration time); the factor is
// chosen so that the halogen source of the default scene reads 500 lux.
bool WriteLux(const std::string& path, int32_t serial)
{
    constexpr double HalogenLux = 500.0;
    constexpr double Ms = 40.0;
    TSimScene scene;
    scene.Serial = serial;
    scene.Noise = 0.0;
    scene.DarkOffset = 0.0;
    scene.RealTime = false;
    TSimInstrument sim;
    sim.UseScene(scene);
    sim.InitBoard();
    sim.SetIntegrationTime(Ms);
    int p583 = 0;
    for (int p = 1; p < SimPixels; ++p)
        if (std::abs(TrueWaveLength(serial, p) - 583.0) < std::abs(TrueWaveLength(serial, p583) - 583.0))
            p583 = p;
    const double percent = 100.0 / 4096.0 * sim.MeanCounts()[p583];
    const double factor = HalogenLux * 50.0 * Ms / (100.0 * percent);
    char line[64];
    std::snprintf(line, sizeof line, "%.4f\r\n", factor);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << line;
    out.close();
    if (!out)
        std::cerr << "cannot write " << path << '\n';
    return static_cast<bool>(out);
}

constexpr const char* DefaultScene = R"(# Scene of the simulated spectrometer (libTorvaneUSB.so).
# Edit it while the program runs: the instrument reads it again as soon as the
# file changes. Lines are "key = value"; '#' or ';' starts a comment. A line
# with an unknown key or a bad value is ignored. The environment variable
# TORVANE_SIM_SCENE may name another scene file.

# Instrument: serial number (12694 has four defective pixels), and whether it
# is plugged in (0: every call reports status 1, "not connected").
serial = 12694
connected = 1

# External light, seen while the instrument's lamp is off:
#   halogen (black body at 'temperature' K), daylight (D65), led (white LED),
#   hgar (mercury-argon calibration lamp), laser (one line at 'laser' nm),
#   equal (equal energy per nm), dark.
source = halogen
temperature = 2856
laser = 532
# Brightness factors of the external source and of the instrument's lamp.
intensity = 1
lamp = 1

# Sample holder, seen through the instrument's lamp: empty, blank (a cuvette
# of solvent) or dye. Dyes: red (530 nm), blue (630 nm), yellow (427 nm).
# concentration in mol/L, path in cm, rate the first-order fading constant in
# 1/s (c = concentration x exp(-rate x t), t from the moment the scene is read).
sample = blank
dye = red
concentration = 2e-5
path = 1
rate = 0

# Detector: noise factor (0 = noiseless), dark offset in counts, and the seed
# of the noise (the same seed gives the same frames).
noise = 1
dark = 8
seed = 1

# realtime = 0 returns frames at once instead of after integration time + 2 ms.
realtime = 1
# Seconds between external trigger edges (trigger mode waits for the next one).
trigger_period = 1

# Faults: number of opens that fail after the scene is read, share of frames
# (0 to 1) that come back as garbage words, and the setting calls that fail
# (any of integration, trigger, led; or none).
fault_open = 0
fault_garbage = 0
fault_setting = none
)";

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: gen_instrument <system folder> [<data folder>]\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    StartCore(dir.parent_path().string());

    const std::string serial = std::to_string(DefaultSerial);
    bool ok = WriteCalibration((dir / "default.eta").string(), DefaultSerial);
    ok = WriteCalibration((dir / (serial + ".eta")).string(), DefaultSerial) && ok;
    // The default correction knows the response of the model, the instrument's
    // own one also the gain of each of its pixels.
    ok = WriteCorrection((dir / "default.ufs").string(), DefaultSerial, false) && ok;
    ok = WriteCorrection((dir / (serial + ".ufs")).string(), DefaultSerial, true) && ok;

    // Two instruments with a light meter, so that a scene naming them shows
    // the illuminance read-out: 12423 of the standard family and 62013 of the
    // wide one. (39025 is left without files: its meter is uncalibrated.)
    for (int32_t lux : {12423, 62013}) {
        const std::string name = std::to_string(lux);
        ok = WriteCalibration((dir / (name + ".eta")).string(), lux) && ok;
        ok = WriteCorrection((dir / (name + ".ufs")).string(), lux, true) && ok;
        ok = WriteLux((dir / (name + ".lux")).string(), lux) && ok;
    }

    std::ofstream scene(dir / "simulator.ini", std::ios::binary | std::ios::trunc);
    scene << DefaultScene;
    scene.close();
    if (!scene) {
        std::cerr << "cannot write simulator.ini\n";
        ok = false;
    }
    return ok ? 0 : 1;
}
