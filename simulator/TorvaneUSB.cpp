// The board library's seven functions over the simulated spectrometer.
//
// The scene file is the one named by TORVANE_SIM_SCENE, else
// system/simulator.ini in the library's own folder. TORVANE_SIM_REALTIME=0 (or
// 1) forces real time off (or on) whatever the scene says, which is how test
// runs keep acquisitions fast. Both are looked at on every call, so they may
// change while a program runs.
#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <string>

#include "instrument/TorvaneUSB.h"
#include "model/SimInstrument.h"

namespace {

// Folder of this library, with a trailing separator; empty when unknown.
std::string OwnFolder()
{
#ifdef _WIN32
    HMODULE self = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&OwnFolder), &self))
        return {};
    wchar_t buffer[32768];
    const DWORD n = GetModuleFileNameW(self, buffer, sizeof buffer / sizeof buffer[0]);
    if (n == 0 || n >= sizeof buffer / sizeof buffer[0])
        return {};
    std::string path = std::filesystem::path(std::wstring(buffer, n)).string();
#else
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&OwnFolder), &info) == 0 || !info.dli_fname)
        return {};
    std::string path = info.dli_fname;
#endif
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// The library's only state: the instrument and where it found itself.
struct TLibraryState {
    TorvaneSim::TSimInstrument Instrument;
    std::string Folder = OwnFolder();
};

TorvaneSim::TSimInstrument& Instrument()
{
    static TLibraryState state;
    const char* scene = std::getenv("TORVANE_SIM_SCENE");
    state.Instrument.SetScenePath(scene && *scene ? std::string(scene) : state.Folder + "system/simulator.ini");
    const char* realTime = std::getenv("TORVANE_SIM_REALTIME");
    int mode = -1;
    if (realTime && (realTime[0] == '0' || realTime[0] == '1') && realTime[1] == '\0')
        mode = realTime[0] - '0';
    state.Instrument.SetRealTimeOverride(mode);
    return state.Instrument;
}

int32_t Report(int32_t* status, int32_t value)
{
    if (status)
        *status = value;
    return value;
}

}  // namespace

extern "C" {

TORVANE_EXPORT int32_t TORVANE_CALL TORVANE_InitBoard(int32_t* status)
{
    return Report(status, Instrument().InitBoard());
}

TORVANE_EXPORT int32_t TORVANE_CALL TORVANE_GetSerialNumber(int32_t* status, int32_t* serial)
{
    return Report(status, Instrument().GetSerialNumber(serial));
}

TORVANE_EXPORT int32_t TORVANE_CALL TORVANE_SetIntegrationTime(int32_t* status, double ms)
{
    return Report(status, Instrument().SetIntegrationTime(ms));
}

TORVANE_EXPORT int32_t TORVANE_CALL TORVANE_MakeAcquisition(int32_t* status, uint16_t* buffer)
{
    return Report(status, Instrument().MakeAcquisition(buffer));
}

TORVANE_EXPORT int32_t TORVANE_CALL TORVANE_SetTriggerMode(int32_t* status, int32_t on)
{
    return Report(status, Instrument().SetTriggerMode(on));
}

TORVANE_EXPORT int32_t TORVANE_CALL TORVANE_SetLEDState(int32_t* status, uint8_t on)
{
    return Report(status, Instrument().SetLEDState(on != 0));
}

TORVANE_EXPORT int32_t TORVANE_CALL TORVANE_CloseBoard(int32_t* status)
{
    return Report(status, Instrument().CloseBoard());
}

}  // extern "C"
