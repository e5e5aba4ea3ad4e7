// The one process-wide record of settings and flags, and the file header blocks.
#pragma once
#include <array>
#include <cstdint>
#include <string>

inline constexpr int HeaderTextCount = 8;
inline constexpr int HeaderTextSize = 256;
inline constexpr int HeaderBlockSize = HeaderTextCount * HeaderTextSize;  // 2048

// Eight length-prefixed 8-bit texts of 256 bytes each.
using THeaderBlock = std::array<uint8_t, HeaderBlockSize>;

struct TGlobalState {
    std::string AppDir;  // folder of the executable, with a trailing separator
    // The user's own folders, for an installed program (global/Folders.h):
    // the program's data folder and the user's documents folder.
    std::string UserDataDir;
    std::string DocumentsDir;
    // The instrument library chosen in the options; empty for the usual one.
    std::string InstrumentLibrary;
    double IntegrationTime = 10.0;  // ms
    bool AutoGain = true;
    int32_t NbMoyAcq = 1;
    int32_t FilterLevel = 0;
    int32_t ActiveCurve = 1;
    bool ReferenceMode = false;
    bool AbsorbanceDisplay = false;
    bool CorrectionOn = false;
    bool AllTimeSpectra = false;
    int32_t NbSpectra = 10;
    double TimeStep = 1.0;    // s
    double TotalTime = 10.0;  // s
    double WorkWavelength = 530.0;  // nm
    int32_t SerialNumber = 100;
    double LuxFactor = 0.0;
    std::string XUnitText = "nm";  // at most 255 characters
    std::string YUnitText = "%";
    bool AppendCurve = false;
    bool SpareFileFlag = false;
    THeaderBlock HeaderBlock{};
    THeaderBlock ReadHeaderBlock{};
};

extern TGlobalState GlobalState;

// Gives GlobalState its start values; appDir is the executable's folder
// (a trailing separator is added when missing). The user's folders start at
// their usual places under the home folder.
void InitGlobalState(const std::string& appDir);

// Text n (0 ... 7) of a header block, and writing one (cut to 255 characters).
std::string HeaderText(const THeaderBlock& block, int n);
void SetHeaderText(THeaderBlock& block, int n, const std::string& text);

// The header written at the head of every data file of the program.
THeaderBlock MakeHeaderBlock();

// Instrument family rules, fixed at start-up from the serial number.
enum class TWindowRule { Calibration, Wide200To950, Default350To900 };
TWindowRule InstrumentWindowRule(int32_t serial);
bool InstrumentHasLuxMeter(int32_t serial);
