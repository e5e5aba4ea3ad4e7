// Finds the emission lines of a line source (a mercury-argon lamp, a neon
// lamp, a laser) in a spectrum given per pixel, and matches them to a table of
// known wavelengths, with the present calibration as the first guess. The
// result is a set of calibration points the user can accept or edit.
#pragma once
#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "instrument/Frame.h"
#include "processing/Calibration.h"
#include "processing/FileResult.h"

// One known emission line of the table file.
struct TKnownLine {
    double Lambda = 0.0;  // nm
    std::string Name;     // "Hg", "Ar", "Ne", "laser" ... (may be empty)
};

// File of known lines in the system folder.
inline constexpr const char* KnownLinesFileName = "CalibrationLines.txt";
std::string KnownLinesPath();  // the user's copy, else the shipped one

// Text of the table: one line per emission line, the wavelength in nm (point
// as decimal separator) then an optional label; "#" or ";" starts a comment,
// blank lines are skipped. Sorted by wavelength on return; a line that is not
// a wavelength refuses the whole table with a message naming it.
TFileResult ParseKnownLines(std::string_view text, const std::string& name, std::vector<TKnownLine>& lines);
TFileResult LoadKnownLines(const std::string& path, std::vector<TKnownLine>& lines);

struct TLineFinderSettings {
    double MinHeightNoise = 6.0;       // a peak stands this many noise deviations above its background ...
    double MinHeightFraction = 0.004;  // ... and this share of the tallest peak
    double BackgroundHalfWidth = 40;   // pixels each side for the local background
    double MaxShiftNm = 20.0;          // how far off the present calibration may be
    double MatchToleranceNm = 0.6;     // a line this close to its known wavelength matches
    double BlendWidthRatio = 1.3;      // wider than this many times the typical line: blended
    double BlendSeparation = 1.2;      // known lines closer than this many line widths blend
    double MaxResidualNm = 0.2;        // matches farther than this from a smooth fit are dropped
    // Above 0, each peak must also stand MinHeightNoise deviations above the
    // noise of the pixels this close to it, on its noisier side: the ends of
    // an absorbance spectrum, where little light comes through, are far
    // noisier than the middle that sets the spectrum's own noise.
    double LocalNoiseHalfWidth = 0;
    // A number: the background is this level everywhere instead of the
    // local one (a spectrum whose bands are wider than any local window).
    double Ground = std::numeric_limits<double>::quiet_NaN();
    // A flat top at the spectrum's largest value is a clipped one (counts);
    // false where equal neighbours at the top are chance (absorbances).
    bool ClippedTops = true;
};

struct TPeak {
    int Top = 0;                // pixel of the maximum
    double Centre = 0.0;        // sub-pixel centre (of the top, for a band wider than WideBandPixels;
                                // the middle of the sides at half height for a clipped top)
    double Height = 0.0;        // above the local background
    double Background = 0.0;
    double WidthPixels = 0.0;   // full width at half height, 0 when it cannot be measured
    bool Blended = false;       // two lines or more seen as one (or overlapping too much)
    bool Saturated = false;     // flat top at the largest value of the spectrum
};

// A peak this wide (pixels at half height) is a band: its centre is the top
// of a cubic through the points above 80 % of its height, since a few noisy
// pixels at a flat top say little about where the maximum lies.
inline constexpr double WideBandPixels = 12.0;

// Peaks of a spectrum, ordered by pixel.
std::vector<TPeak> FindPeaks(const std::array<float, PixelCount>& values, const TLineFinderSettings& settings = {});

enum class TLineFate {
    Proposed,   // becomes a calibration point
    Blended,    // blended with a neighbour: its centre cannot be trusted
    Saturated,  // clipped top
    Outlier,    // matched, but off the smooth curve through the others
    Unmatched,  // no known line near it
};

struct TFoundLine {
    TPeak Peak;
    double GuessLambda = 0.0;  // the present calibration at the centre
    double KnownLambda = 0.0;  // 0 when unmatched
    std::string Name;
    TLineFate Fate = TLineFate::Unmatched;
};

struct TLineFinderResult {
    std::vector<TFoundLine> Lines;       // every peak, by pixel
    std::vector<TCalRefPoint> Proposed;  // by pixel, one per proposed line
    double ShiftNm = 0.0;                // known minus present calibration, at the matched lines (mean)
    std::string Problem;                 // why nothing is proposed (empty otherwise)
    std::string Summary;                 // one paragraph for the user
};

// Peaks of `spectrum` matched to `known` with `waveLengths` (the present
// table, increasing) as first guess. A proposed point is the whole pixel
// nearest the line's centre with the wavelength seen at that pixel (the known
// wavelength moved by the fraction of a pixel between centre and pixel), so no
// accuracy is lost to whole-pixel points.
TLineFinderResult FindCalibrationLines(const std::array<float, PixelCount>& spectrum,
                                       const std::array<float, PixelCount>& waveLengths,
                                       const std::vector<TKnownLine>& known, const TLineFinderSettings& settings = {});
