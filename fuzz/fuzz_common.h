// What every fuzz target shares: the core started as the program starts it,
// a fresh program state before each input, and the checks that hold after any
// accepted file.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "global/Global.h"
#include "files/OpenSave.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"
#include "startup/CoreStart.h"

namespace fuzz {

inline void ResetState()
{
    StartCore("/nonexistent/");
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

// A message for people: no control character (a file's bytes are quoted as
// printable text only).
inline bool PrintableMessage(const std::string& m)
{
    if (m.empty())
        return false;
    for (char c : m)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

// The input as a file of this process's scratch folder, for the readers'
// file wrappers; the same name is reused for every input.
inline std::string WriteInput(const char* name, const uint8_t* data, size_t size)
{
    static const std::filesystem::path dir = [] {
        const auto d = std::filesystem::temp_directory_path() / ("vesk_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    const std::string path = (dir / name).string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
    return path;
}

}  // namespace fuzz

// libFuzzer calls this once, before the first input: targets that keep no
// program state between inputs still run in the core the program starts.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartCore("/nonexistent/");
    return 0;
}
