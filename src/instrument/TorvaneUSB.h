// Binary interface of the instrument board library (libTorvaneUSB.so /
// TorvaneUSB.dll). Seven C functions; each takes the address of a 32-bit
// status first, which the library writes (0 = success). Only the status of
// TORVANE_InitBoard is examined by the program; return values are ignored.
#pragma once
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define TORVANE_CALL __stdcall
#else
#define TORVANE_CALL
#endif

#if defined(_WIN32)
#define TORVANE_EXPORT __declspec(dllexport)
#else
#define TORVANE_EXPORT __attribute__((visibility("default")))
#endif

// Words per frame delivered by TORVANE_MakeAcquisition: 2048 pixel counts in
// reverse pixel order, then one trailing word.
inline constexpr int TorvaneFrameWords = 2049;

extern "C" {
typedef int32_t(TORVANE_CALL* TORVANE_InitBoard_t)(int32_t* status);
typedef int32_t(TORVANE_CALL* TORVANE_GetSerialNumber_t)(int32_t* status, int32_t* serial);
typedef int32_t(TORVANE_CALL* TORVANE_SetIntegrationTime_t)(int32_t* status, double ms);
typedef int32_t(TORVANE_CALL* TORVANE_MakeAcquisition_t)(int32_t* status, uint16_t* buffer);
typedef int32_t(TORVANE_CALL* TORVANE_SetTriggerMode_t)(int32_t* status, int32_t on);
// The light-source state is one byte (1 on, 0 off) in a 32-bit argument slot.
typedef int32_t(TORVANE_CALL* TORVANE_SetLEDState_t)(int32_t* status, uint8_t on);
typedef int32_t(TORVANE_CALL* TORVANE_CloseBoard_t)(int32_t* status);
}

// Names under which the functions are looked up in the library.
inline constexpr const char* TorvaneSymbolNames[7] = {
    "TORVANE_InitBoard",         "TORVANE_GetSerialNumber", "TORVANE_SetIntegrationTime",
    "TORVANE_MakeAcquisition",   "TORVANE_SetTriggerMode",  "TORVANE_SetLEDState",
    "TORVANE_CloseBoard"};
