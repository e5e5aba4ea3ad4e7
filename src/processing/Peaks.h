// Peaks of a displayed spectrum for the user: emission lines in the count,
// percent and corrected views, absorption bands in the absorbance view
// (maxima) and the transmission view (minima). They are found by the line
// finder of the calibration editor (FindPeaks), then given their wavelength
// through the calibration, their width in nm, the nearest known emission
// line, a label text and a line of the peak table.
#pragma once
#include <array>
#include <span>
#include <string>
#include <vector>

#include "instrument/Frame.h"
#include "processing/LineFinder.h"

// Count of a clipped pixel of the 12-bit converter.
inline constexpr double SaturatedCount = 4095.0;

// What the view shows, which decides what a peak is.
enum class TPeakView {
    Emission,       // counts, percent of full scale, corrected: maxima, known lines named
    Absorbance,     // maxima of absorbance
    Transmission,   // minima of transmission
};

struct TPeakSettings {
    TPeakView View = TPeakView::Emission;
    // A peak must rise this share of the tallest peak above the ground that
    // separates it from any taller one (its prominence). 3 % keeps the
    // noise of a school spectrum out and the weak lines of a lamp in.
    double Prominence = 0.03;
    double KnownLineToleranceNm = 0.5;  // a known line this close names the peak
};
inline constexpr double MinPeakProminence = 0.001;
inline constexpr double MaxPeakProminence = 0.9;

struct TSpectrumPeak {
    double Pixel = 0.0;     // sub-pixel centre
    double Lambda = 0.0;    // nm, the centre through the calibration
    double Value = 0.0;     // in the view's unit, at the top (the bottom for transmission)
    double Height = 0.0;    // above the spectrum's ground, in the view's unit (depth for transmission)
    double FwhmNm = 0.0;    // full width at half height, 0 when it cannot be measured
    bool Saturated = false; // clipped top: centre and width cannot be trusted
    bool Blended = false;   // wider than the instrument's lines, or two known lines under it
    double KnownLambda = 0.0;  // nearest known line within the tolerance, 0 when none
    std::string KnownName;     // its element ("Hg"), may be empty
    std::string KnownText;     // "Hg 546.07", "Ar 750.39 + Ar 751.47" for a blend, empty when none
};

// Peaks of values (PixelCount values of the displayed curve, unsmoothed or
// smoothed as shown) with waveLengths (PixelCount nm, increasing) as the
// calibration, sorted by wavelength. raw, when given, holds the counts of the
// curve's frame: a peak over a clipped pixel is marked saturated whatever its
// view. known is the table of known lines (emission view only).
std::vector<TSpectrumPeak> FindSpectrumPeaks(std::span<const double> values, std::span<const float> waveLengths,
                                             const TPeakSettings& settings, std::span<const float> raw = {},
                                             const std::vector<TKnownLine>& known = {});

// Label of a peak: the wavelength to 0.1 nm, to 1 nm for a band wider than
// 10 nm.
std::string PeakLabel(const TSpectrumPeak& peak);

// The peak table, one line per peak: wavelength (nm), value, FWHM (nm),
// known line, note ("saturated", "blended"). tabs: tab-separated with '.' as
// decimal point, for the clipboard; otherwise CSV (comma-separated, fields
// quoted where needed). The first line names the columns, the value's with
// valueUnit. Lines end with CR LF.
std::string PeakTableText(const std::vector<TSpectrumPeak>& peaks, const std::string& valueUnit, bool tabs);

// The command line's form: no heading, tab-separated wavelength, value and
// FWHM, then the known line when there is one; lines end with LF.
std::string PeakListText(const std::vector<TSpectrumPeak>& peaks);
