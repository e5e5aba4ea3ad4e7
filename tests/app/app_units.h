#pragma once
// Start values of every unit, read from the runtime folder the tests run in, as
// the process gives them before it creates its windows.

#include <cstdlib>

#include "global/BoutonMenu.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"
#include "startup/CoreStart.h"

inline const char* TestRuntimeDir()
{
    const char* dir = std::getenv("VESK_RUNTIME_DIR");
    return dir ? dir : ".";
}

inline void InitAppUnits()
{
    StartCore(TestRuntimeDir());
}
