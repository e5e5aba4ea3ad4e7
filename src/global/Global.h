// The one process-wide record of settings and flags, and the file header blocks.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "global/Folders.h"

inline constexpr int HeaderTextCount = 8;
inline constexpr int HeaderTextSize = 256;
inline constexpr int HeaderBlockSize = HeaderTextCount * HeaderTextSize;  // 2048

// Eight length-prefixed 8-bit texts of 256 bytes each.
using THeaderBlock = std::array<uint8_t, HeaderBlockSize>;

struct TGlobalState {
    std::string AppDir;  // folder of the executable, with a trailing separator
    TFolderLayout Folders;  // where data is read and written, decided from AppDir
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
// (a trailing separator is added when missing). The folders are decided for
// it with the user's places of this process.
void InitGlobalState(const std::string& appDir);

// Text n (0 ... 7) of a header block, and writing one (cut to 255 characters).
std::string HeaderText(const THeaderBlock& block, int n);
void SetHeaderText(THeaderBlock& block, int n, const std::string& text);

// The program's version ("2.5"), the one the build was given.
const char* ProgramVersion();

// The header written at the head of every data file of the program.
THeaderBlock MakeHeaderBlock();

// The data files of the process's layout (see Folders.h): a per-instrument
// or data file to read (the user's copy first), the place to write one, the
// first folder of the dialogs (made on first use), a user manual ("Notice.pdf",
// "Notice.fr.pdf") and the folder of the compiled translations.
std::string SystemFileToRead(const std::string& name);
std::string SystemFileToWrite(const std::string& name, std::string* why = nullptr);
std::string DialogFolder();
std::string ManualFile(const std::string& fileName = "Notice.pdf");
std::string TranslationsDir();

// Instrument family rules, fixed at start-up from the serial number.
enum class TWindowRule { Calibration, Wide200To950, Default350To900 };
TWindowRule InstrumentWindowRule(int32_t serial);
bool InstrumentHasLuxMeter(int32_t serial);
