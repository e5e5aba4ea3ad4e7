// The program's own data files: spectra (.spd), one-curve spectra (.spdu),
// time acquisitions (.spt), the blank reference taken from a spectrum file,
// and the older spectrum and time layouts (below version 1.7), read only.
//
// Each format is walked by one routine with a direction flag. Readers take
// the whole file into a staging copy and check it before anything of the
// program's state changes: a refused file leaves everything as it was and
// yields a message naming the file and the problem. Writers fill a temporary
// file beside the target and rename it over the target when complete.
//
// The graph side stays out of this layer: what a spectrum or time file keeps
// of the graphs travels in TSpectrumFileView / TTimeFileView, which the
// window fills before saving and applies after loading, and the window's
// actions are reached through TFileHost.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "global/BoutonMenu.h"
#include "global/FileRead.h"
#include "global/Global.h"
#include "instrument/Frame.h"
#include "processing/FileResult.h"

// ---- sizes of the current layouts -------------------------------------------

inline constexpr size_t RawFrameBytes = FrameSize * 4;                 // 8196
inline constexpr size_t CurveValueBytes = PixelCount * 8;              // 16384
inline constexpr size_t SpdFileSize = 116945;                          // with 78/46-byte tables
inline constexpr size_t SpduFileSize = 43012;
inline constexpr size_t SptFixedBytes = HeaderBlockSize + 4 + 4 + 8 + 8 + 8 + RawFrameBytes + 5 + 4 + 4 +
                                        4 * ToolbarTableSize + 4 * MenuTableSize + 2 * 8 + 2 * 8 + 2 * 8;

// Largest files the readers take, older layouts included (their counted
// blocks are small): a larger file cannot be one of these and is refused
// before it is read.
inline constexpr uint64_t MaxSpdFileBytes = uint64_t(4) << 20;
inline constexpr uint64_t MaxSpduFileBytes = uint64_t(1) << 20;
inline constexpr uint64_t MaxSptFileBytes = uint64_t(8) << 20;

// Version limits read from header texts 1 and 2.
inline constexpr double CurrentLayoutVersion = 1.7;  // text 1 below: the older layout
inline constexpr double FullTablesVersion = 2.1;     // text 2 below: 66/38-byte tables

// Largest pen width a file may give a curve or a cursor.
inline constexpr int32_t MaxFilePenWidth = 100;

// ---- what the files keep of the graphs ---------------------------------------

struct TCurveView {
    std::array<double, PixelCount> X{};
    std::array<double, PixelCount> Y{};
    bool Shown = false;
    int32_t Color = 0;      // 0x00BBGGRR colour value
    int32_t Thickness = 1;  // pen width
};

// Curves 0 (live) ... 4 of the main graph. Before saving the window fills
// every curve; a reader writes into it and records what it changed, so that
// the window applies only that.
struct TSpectrumFileView {
    std::array<TCurveView, CurveSlotCount> Curves{};
    std::array<int, CurveSlotCount> XCount{};  // X values 0 ... XCount-1 set by the file
    std::array<int, CurveSlotCount> YCount{};  // Y values 0 ... YCount-1 set by the file
    std::array<bool, CurveSlotCount> ShownSet{};
    std::array<bool, CurveSlotCount> StyleSet{};  // colour and thickness
    // After reading a spectrum file: the instrument that made it and the
    // wavelengths it was measured with, its own table (the program's table
    // goes back to the present calibration once the file is in).
    bool FileWaveLengthsSet = false;
    int32_t FileSerial = 0;
    std::array<float, PixelCount> FileWaveLengths{};

    void ClearChanges();
};

// The look of the time page that a time file keeps.
struct TTimeFileView {
    int32_t TimeSectionColor = 0, TimeSectionThickness = 1;          // curve 0 of uTimeSection
    int32_t SpectrumSectionColor = 0, SpectrumSectionThickness = 1;  // curve 0 of uSpectrumSection
    int32_t CursorXColor = 0, CursorXWidth = 2;                      // waterfall cursors of uCinetique
    int32_t CursorYColor = 0, CursorYWidth = 2;
    double CursorXPosition = 0.0, CursorYPosition = 1.0;
    bool CursorsSet = false;  // after reading: the cursor fields come from the file
    // After reading: the serial number the file names (a time file keeps no
    // wavelengths: they come from that instrument's calibration); false for
    // the older layout, which names none. When writing: the instrument that
    // measured the series, if not the one in use.
    bool SerialSet = false;
    int32_t Serial = 0;
};

// ---- the window side ----------------------------------------------------------

enum class TSpectrumLoadKind { Full, AppendCurve, Legacy };

// Hooks into the main window. The defaults do what needs no window, so that
// the formats work (and are tested) without one.
class TFileHost {
public:
    virtual ~TFileHost() = default;
    // X values of curve n of the main graph (and of the waterfalls and the
    // spectrum section) := WaveLengthTable; nothing in calibration mode.
    virtual void SetCurveXValue(int curve);
    // ActiveCurve := ActiveCurve + 1 up to 4; the new curve is shown.
    virtual void DisplayNextCurve();
    // A spectrum file was taken in: apply the view and the Spectrum tables,
    // run the after-load actions of that kind, reset the zoom.
    virtual void SpectrumLoaded(TSpectrumFileView& view, TSpectrumLoadKind kind);
    // A one-curve file was taken in: apply the view, repaint.
    virtual void OneCurveLoaded(TSpectrumFileView& view);
    // A time file was taken in: apply the view, the tables, the after-load actions.
    virtual void TimeLoaded(const TTimeFileView& view, bool legacy);
    // Message boxes of the reference command: error icon and OK; warning
    // icon with OK and Cancel (true for OK).
    virtual void ErrorBox(const std::string& text);
    virtual bool WarningOkCancel(const std::string& text);
};

// ---- formats -------------------------------------------------------------------

// Spectrum file (.spd). Writing: the state, view curves 1 ... 4 and the
// Spectrum mode's tables. Reading: full load, or with AppendCurve the file's
// current curve into the next curve; files of the older layout go to the
// legacy reader.
TFileResult ReadWriteSpd(const std::string& file, TSpectrumFileView& view, bool writing, TFileHost& host);

// The spectrum section of the time page as a spectrum file: curves 1 ... 4
// all hold the section's values and the raw frame of spectrum timeRow, the
// current curve is 1, and the Spectrum toolbar table carries the cursor,
// grid and colour-mode states of the enlarged section. Nothing of the
// program's state changes.
TFileResult ExportSection(const std::string& file, const std::array<double, PixelCount>& sectionY, int timeRow);

// One-curve spectrum file (.spdu) of ActiveCurve; reading re-maps the raw
// frame onto the present calibration.
TFileResult ReadWriteSpdu(const std::string& file, TSpectrumFileView& view, bool writing, TFileHost& host);

// Time-acquisition file (.spt).
TFileResult ReadWriteSpt(const std::string& file, TTimeFileView& view, bool writing, TFileHost& host);

// Blank reference from a spectrum file: its curve 1 raw frame into RefFrame.
enum class TRefFileOutcome { Taken, OldVersion, OtherInstrument, Cancelled, Failed };
struct TRefFileResult {
    TRefFileOutcome Outcome = TRefFileOutcome::Failed;
    TFileResult Result;  // the message when Failed
    double IntegrationTime = 0.0;  // of the file's blank, once read
};
TRefFileResult LoadRefFile(const std::string& file, TFileHost& host);

// Texts of the reference command.
inline constexpr const char* MsgOldFileVersion = "Old file version";
inline constexpr const char* MsgOtherSpectrometer = "Acquisition made with another Spectrometer";
inline constexpr const char* MsgIntegrationTimeDiffers = "Acquisition integration time differ from current settings.";

// The same readers on a file image already in memory (file only names it in
// messages).
TFileResult ReadSpdImage(const std::string& file, const std::vector<uint8_t>& image, TSpectrumFileView& view,
                         TFileHost& host);
TFileResult ReadSpduImage(const std::string& file, const std::vector<uint8_t>& image, TSpectrumFileView& view,
                          TFileHost& host);
TFileResult ReadSptImage(const std::string& file, const std::vector<uint8_t>& image, TTimeFileView& view,
                         TFileHost& host);
TRefFileResult LoadRefImage(const std::string& file, const std::vector<uint8_t>& image, TFileHost& host);

// What each reader takes as a file of its kind (size, head), for callers
// that read the image themselves with ReadFileImage.
TFileLimits SpdFileLimits();
TFileLimits SpduFileLimits();
TFileLimits SptFileLimits();

// ---- header versions --------------------------------------------------------

// Text n of a header read as a decimal number with '.' as separator; false
// when it is not one.
bool HeaderVersion(const THeaderBlock& header, int n, double& version);
