// What every fuzz target shares: a fresh program state before each input,
// and the checks that hold after any accepted file.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "global/BoutonMenu.h"
#include "global/Global.h"
#include "files/OpenSave.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"

namespace fuzz {

inline void ResetState()
{
    static bool first = true;
    if (first) {
        InitCalibration();
        first = false;
    }
    InitGlobalState("/nonexistent/");
    InitModeTables();
    InitSignalProcessing();
    CalRefPoints = {{0, 350.0f}, {2047, 900.0f}};
    ComputeWaveLengthTable();
}

// Settings an accepted file may not leave outside their ranges.
inline void CheckSettings()
{
    const TGlobalState& g = GlobalState;
    if (g.ActiveCurve < 1 || g.ActiveCurve > 4 || g.FilterLevel < 0 || g.FilterLevel > 3 || g.NbMoyAcq < 1 ||
        g.NbMoyAcq > 20 || g.NbSpectra < 1 || g.NbSpectra > 400 || !(g.IntegrationTime > 0.0))
        std::abort();
}

inline std::vector<uint8_t> Image(const uint8_t* data, size_t size)
{
    return std::vector<uint8_t>(data, data + size);
}

}  // namespace fuzz
