// Pixel-to-wavelength calibration: the calibration points, the table of 2048
// wavelengths every graph takes its X values from, .eta files and the .lux factor.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "global/Global.h"
#include "instrument/Frame.h"
#include "processing/FileResult.h"

struct TCalRefPoint {
    int32_t Pixel = 0;   // 0 ... 2047
    float Lbda = 0.0f;   // nm
};

inline constexpr int32_t CalInterLinear = 0;
inline constexpr int32_t CalInterSpline = 1;

extern std::vector<TCalRefPoint> CalRefPoints;       // current calibration
extern std::vector<TCalRefPoint> SavedCalRefPoints;  // copy taken when the editor opens
extern int32_t CalInterType;                         // 0 "Linear", 1 "Spline" (stored, shown)
extern std::array<float, PixelCount> WaveLengthTable;  // nm of each pixel

// Start values: default calibration, CalInterType 0; the table is not computed.
void InitCalibration();

// Sorts CalRefPoints by pixel (stable) and recomputes WaveLengthTable: with
// straight segments, or with the clamped spline when CalInterType is Spline
// and there are at least 3 points. Returns false, leaving the table as it
// was, when there are fewer than 2 points or two points share a pixel.
bool ComputeWaveLengthTable();

// Why a set of points (in the caller's order; `noun` names one of them in the
// text, e.g. "point" or "row") cannot be a calibration: fewer than two points,
// a pixel outside 0 ... 2047, a wavelength that is not a positive number, two
// points on one pixel, a wavelength that does not increase with the pixel, or
// a spline table that does not increase. Empty when the points are usable.
// `numbers`, when given, holds the number the text gives each point.
std::string CalibrationProblem(const std::vector<TCalRefPoint>& points, int32_t interType,
                               const std::string& noun = "point", const std::vector<int>* numbers = nullptr);
void AddCalRefPoint(int32_t pixel, float lambda);
void SetDefaultCalibration();  // (0, 200) and (2047, 1100)
void BackupCalibration();
void RestoreCalibration();

int NearestPixel(double lambda);
double NearestWaveLength(double lambda);
float MinWaveLength();
float MaxWaveLength();

// .eta: header block, CalInterType, count, count x (pixel float, lambda float).
// A missing file gives Missing and changes nothing; a file that does not fit,
// or whose points are no usable calibration (CalibrationProblem), gives
// Failed with a message and changes nothing.
TFileResult LoadEtaFile(const std::string& name);
// The same check and load on a file image already in memory (name is for messages).
TFileResult LoadEtaImage(std::string_view data, const std::string& name);
TFileResult SaveEtaFile(const std::string& name);

// What a calibration file holds, read and checked as LoadEtaFile does but
// without touching the calibration in force.
struct TEtaContent {
    THeaderBlock Header{};
    int32_t InterType = CalInterLinear;
    std::vector<TCalRefPoint> Points;  // in file order
};
TFileResult ReadEtaFile(const std::string& name, TEtaContent& content);
TFileResult ReadEtaImage(std::string_view data, const std::string& name, TEtaContent& content);  // writes GlobalState.HeaderBlock

// The calibration files the start-up looks for, in that order.
// The files read (global/Folders.h: the user's copy first).
std::string InstrumentCalibrationFile(int32_t serial);  // <serial>.eta
std::string DefaultCalibrationFile();                   // default.eta

// The wavelengths instrument serial measures with, found as the start-up
// finds them (its own file, else default.eta, else the uncalibrated scale),
// without touching the calibration in force. For a file that keeps no
// wavelengths of its own (a time acquisition).
struct TInstrumentWaveLengths {
    std::array<float, PixelCount> Table{};
    bool Own = false;    // from the instrument's own file
    std::string Source;  // where they come from, for the user
    std::string Note;    // why they may not be the instrument's: empty when Own
};
TInstrumentWaveLengths InstrumentWaveLengths(int32_t serial);
// The same for a file that names no instrument: default.eta, else the
// uncalibrated scale, with a note saying so.
TInstrumentWaveLengths UnknownInstrumentWaveLengths();

// system/<serial>.eta, else system/default.eta, else nothing (Missing). An
// own file that cannot be used is reported (Failed) and default.eta is tried;
// the message says which calibration is then in force.
TFileResult LoadStartupCalibration();
// Whether the calibration in force differs from the one the next start would
// load (the instrument's own file, else default.eta, else the uncalibrated
// scale): an edit that is lost at exit unless it is saved.
bool CalibrationDiffersFromStartup();
// system/<serial>.lux into GlobalState.LuxFactor; Missing when absent.
TFileResult LoadLuxFile();
// The same reader on a named file.
TFileResult LoadLuxFileNamed(const std::string& name);
// The same reader on a file image already in memory (name is for messages).
TFileResult LoadLuxImage(std::string_view data, const std::string& name);
