/*
 * Sets the C and C++ numeric locales to the classic one. It then starts the global state,
 * acquisition, interpolation, calibration with its wavelength table, signal processing and the
 * mode tables, in that order.
 */
#include "startup/CoreStart.h"

#include <clocale>
#include <locale>

#include "global/BoutonMenu.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "instrument/TorvaneLibrary.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"
#include "processing/interpolation.h"

void StartCore(const std::string& appDir)
{
    // Files and typed numbers use a point whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(std::locale::classic());

    InitGlobalState(appDir);
    InitAcquisition();
    InitInterpolation();
    InitCalibration();
    // Runs after InitCalibration, so the table is built from the default calibration that call
    // sets.
    ComputeWaveLengthTable();
    InitSignalProcessing();
    InitModeTables();
}

std::string ProgramDir()
{
    const std::string dir = ExecutableDir();
    // An empty result from ExecutableDir falls back to the current folder, so callers always get a
    // usable path.
    return dir.empty() ? "." : dir;
}
