// Colorimetry of a light source: the colour-matching table, the tristimulus
// values of a curve, its chromaticity mark on the 300 x 300 spectrum-locus
// picture and its correlated colour temperature (Robertson's method).
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "processing/FileResult.h"

inline constexpr int ColourMatchCount = 472;        // entry k: 360 + k nm
inline constexpr int ColourMatchFirstNm = 360;
inline constexpr int ColourMatchLastNm = 830;       // last entry looked up
inline constexpr int ColourMatchLines = ColourMatchLastNm - ColourMatchFirstNm + 1;  // 471
inline constexpr double ColourCurveScale = 2.0273;  // peak of x̄, shown as 100

inline constexpr int SpectrumLocusSide = 300;
inline constexpr int NotAvailableX = 75;  // where "Not available" is written on the picture
inline constexpr int NotAvailableY = 150;

inline constexpr const char* ColourMatchFileName = "1nm.txt";
inline constexpr const char* SpectrumLocusFileName = "SpectrumLocus.bmp";
inline constexpr const char* NotAvailableText = "Not available";
inline constexpr const char* ColorTempStartText = "----------";

struct TColourMatch {
    double X = 0.0;  // x̄
    double Y = 0.0;  // ȳ
    double Z = 0.0;  // z̄
};
using TColourMatchTable = std::array<TColourMatch, ColourMatchCount>;

struct TTristimulus {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

struct TPixelPos {
    int X = 0;
    int Y = 0;
};

// The chromaticity point of a tristimulus and its centre on the picture.
struct TChromaMark {
    bool Available = false;
    double x = 0.0;
    double y = 0.0;
    TPixelPos Centre;
};

extern TColourMatchTable ColourMatchTable;  // filled by LoadColourMatchTable
extern TTristimulus Tristimulus;            // result of the last computation

// Reads a colour-matching file (lines "wavelength x̄ ȳ z̄" from 360 nm in 1 nm
// steps) into table. The file must hold at least the 471 lines of 360 ... 830 nm;
// lines beyond the table's 472 entries are ignored. Any failure (missing file,
// short file, bad number, wrong wavelength) gives Failed with a message for
// the user and leaves table unchanged.
TFileResult ReadColourMatchFile(const std::string& path, TColourMatchTable& table);
// The same on a file's text already in memory (path is for messages).
TFileResult ReadColourMatchText(std::string_view text, const std::string& path, TColourMatchTable& table);
// The same on the data file "1nm.txt" into ColourMatchTable.
TFileResult LoadColourMatchTable();
std::string SpectrumLocusPath();

// Entry of a wavelength: rounded to the nearest nm (halves to even) and
// limited to 360 ... 830 nm.
int ColourMatchIndex(double lambda);

// Sums over every point of a curve, each point weighted by the wavelength
// interval it spans: X += x̄(λ) × value / 100 × w, likewise Y and Z, with w half
// the distance from its left to its right neighbour in nm (an end point takes
// the whole distance to its one neighbour; a lone point counts 1 nm). The
// grating does not spread the pixels evenly, so an unweighted sum would favour
// the part of the spectrum where the pixels crowd; on an even grid the weights
// are one constant and change neither chromaticity nor temperature.
TTristimulus ComputeTristimulus(const TColourMatchTable& table, const double* lambdas,
                                const double* values, int count);
TTristimulus ComputeTristimulus(const TColourMatchTable& table, const float* lambdas,
                                const double* values, int count);

// The colour-matching functions on a wavelength grid, as displayed: value / 2.0273 × 100.
void ColourMatchCurves(const TColourMatchTable& table, const double* lambdas, int count,
                       double* xbar, double* ybar, double* zbar);

// False when X, Y or Z is below 1e-20 (or not a number).
bool TristimulusAvailable(const TTristimulus& t);

// Chromaticity and its mark centre (round(300 x) + 50, round((1 − y) × 300) − 30).
TChromaMark ChromaticityMark(const TTristimulus& t);

// The twelve black pixels drawn around the mark's circle.
std::array<TPixelPos, 12> MarkPixels(TPixelPos centre);

// Correlated colour temperature in kelvin, none when not available.
std::optional<double> RobertsonTemperature(const TTristimulus& t);
std::optional<double> RobertsonTemperatureUV(double u, double v);

// "Color temperature : 5454K", or "Not available".
std::string ColorTemperatureText(const TTristimulus& t);

// Wavelength interval spanned by point i of a grid (the weight of the sums above).
double PointSpan(const double* lambdas, int count, int i);
double PointSpan(const float* lambdas, int count, int i);

// CIE 1960 uniform chromaticity (u, v).
struct TChromaUV {
    double U = 0.0;
    double V = 0.0;
};
TChromaUV TristimulusUV(const TTristimulus& t);
// Chromaticity of a black body at a temperature, summed with table on its 1 nm
// grid (360 ... 830 nm), so that it matches what the table gives a measured light.
TChromaUV PlanckianUV(const TColourMatchTable& table, double kelvin);

// Beyond this distance from the black-body locus a colour temperature does not
// describe the light (the usual limit for correlated colour temperature).
inline constexpr double MaxMeaningfulDuv = 0.05;

// Signed distance Duv of the chromaticity from the black-body locus in (u, v),
// measured at right angles to the locus at the correlated colour temperature;
// positive above the locus (greener), negative below (pinker). None when the
// temperature is not available.
std::optional<double> LocusDistance(const TColourMatchTable& table, const TTristimulus& t);

// What the colorimetry panel reads out beside the temperature.
struct TColourReadout {
    std::string Chromaticity;  // "x = 0.4476   y = 0.4074", empty when not available
    std::string Distance;      // "Duv = 0.0001", empty when not available
    std::string Note;          // the warnings below, one per line, or empty
};
inline constexpr const char* NotMeaningfulText = "Temperature not meaningful (|Duv| > 0.05)";
inline constexpr const char* CorrectionOffText = "Correction off: colour of the raw response";
// correctionOff: the curve is a percentage of the raw counts, without the
// spectrometer correction (a transmission or absorbance needs none).
TColourReadout ColourReadout(const TColourMatchTable& table, const TTristimulus& t, bool correctionOff);
