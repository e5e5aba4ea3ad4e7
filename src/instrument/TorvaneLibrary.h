// Run-time binding of the instrument board library. The library is looked up
// once, at process start or at the first OpenBoard: the path named by the
// environment variable TORVANE_LIBRARY, else libTorvaneUSB.so (Linux) /
// TorvaneUSB.dll (Windows) in the executable's folder. A missing library or a
// missing function leaves every entry null; the instrument wrappers then
// report "not connected" and do nothing else.
#pragma once
#include <string>

#include "instrument/TorvaneUSB.h"

struct TTorvaneLibrary {
    void* Handle = nullptr;  // dlopen / LoadLibrary handle; null when not loaded
    TORVANE_InitBoard_t InitBoard = nullptr;
    TORVANE_GetSerialNumber_t GetSerialNumber = nullptr;
    TORVANE_SetIntegrationTime_t SetIntegrationTime = nullptr;
    TORVANE_MakeAcquisition_t MakeAcquisition = nullptr;
    TORVANE_SetTriggerMode_t SetTriggerMode = nullptr;
    TORVANE_SetLEDState_t SetLEDState = nullptr;
    TORVANE_CloseBoard_t CloseBoard = nullptr;
    bool InProcess = false;  // functions bound by BindTorvaneFunctions, no file behind them
    std::string Path;   // file that was tried last
    std::string Error;  // why the last load failed; empty after a successful load

    // All seven functions are bound.
    bool Loaded() const { return Handle != nullptr; }
};

// The process's binding (read only; change it through the functions below).
const TTorvaneLibrary& TorvaneLibrary();

// Folder of the running executable, with a trailing separator; empty when it
// cannot be found.
std::string ExecutableDir();

// The library to load, first found of: TORVANE_LIBRARY when set and not
// empty; the one chosen in the options (GlobalState.InstrumentLibrary); the
// library file beside the executable; the one in the installed program's
// private folder <prefix>/lib/vesk-hr. The file beside the executable when
// none exists, so that a message names it.
std::string DefaultTorvaneLibraryPath();

// Loads the library from path (DefaultTorvaneLibraryPath() when empty) and
// binds the seven functions; a library that lacks one of them is released
// again. Any library bound before is released first. Returns Loaded().
bool LoadTorvaneLibrary(const std::string& path = {});

// Binds functions of this process in place of a library file (a stand-in
// instrument for tests); all seven must be given. Any library bound before is
// released first. Returns Loaded().
bool BindTorvaneFunctions(const TTorvaneLibrary& functions);

// Releases the library; every wrapper does nothing afterwards.
void UnloadTorvaneLibrary();
