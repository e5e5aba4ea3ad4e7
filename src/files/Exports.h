// Exports of the data on screen to other programs: the menu's six kinds
// (text, bitmap, Regressi, Synchronie, Excel, IRC emission file) and two open
// formats that spectroscopy programs read (CSV, JCAMP-DX).
//
// Everything here is decided and written without a window: the dialog
// set-up of each kind, which writer a chosen name goes to, and the bytes of
// every text format. Files are written whole through WriteFileImage, so a
// failed export never leaves a half-written file.
#pragma once
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/CfaFile.h"
#include "files/FileCommands.h"
#include "processing/FileResult.h"

enum class TExportKind { Text = 0, Bitmap = 1, Regressi = 2, Synchronie = 3, Excel = 4, Irc = 5, Csv = 6, Jcamp = 7 };

// The save dialog of one kind: filter, default extension, "*.ext", index 1.
TFileDialogSetup PrepareExportDialog(TExportKind kind);

enum class TExportWriter { None, Text, Irc, Bitmap, Png, Regressi, Synchronie, Excel, Csv, Jcamp };

struct TExportChoice {
    TExportWriter Writer = TExportWriter::None;
    std::string FileName;  // the name written (".xls" becomes ".xlsx")
    std::string Refusal;   // why nothing is written, for the user
};

// The writer for a chosen name. The extension is first compared exactly, in
// the order text, IRC, bitmap, Regressi, Synchronie, Excel (".xls" whatever
// the kind of a graph export), then CSV and JCAMP-DX; when nothing matches
// the same test runs on the lower-cased extension, so "DATA.TXT" in the text
// dialog is a text file. A name that still matches nothing is refused with a
// message saying what was not written and why.
TExportChoice ChooseExportWriter(TExportKind kind, const std::string& name, bool beerLambert);

// One further curve of a graph for the CSV columns (same X as the first).
struct TExportColumn {
    std::string Name;  // UTF-8
    std::vector<double> Y;
};

// The language of the words of an export that are meant for people (the
// workbook's sheet name, titles); the words other programs read (Regressi's
// and Synchronie's headers, JCAMP-DX labels and units, the IRC lines) never
// change with it.
enum class TExportLanguage { English, French };

// "VESK-HR data" / "Données VESK-HR".
std::string ExportSheetName(TExportLanguage language);

// What one export writes: the points of the exported curve (or the
// Beer-Lambert points) and its texts, in UTF-8 as the program holds them.
// A Y value that is not a number (MissingValue) stands for a spectrum of a
// series that was never measured: CSV and workbooks leave its cell empty,
// the one-point-per-line formats leave the point out (MissingValuesNote
// says so to the user); it is never written as a number.
struct TExportSeries {
    std::string XName, XUnit, YName, YUnit;
    std::vector<double> X, Y;     // the curve's NbPts points
    std::vector<size_t> Written;  // indices of the points written, in order
    bool BeerLambert = false;     // values are the 32-bit floats of the points
    std::string YColumnName;  // CSV heading of the Y column when not the Y name
    std::vector<TExportColumn> MoreColumns;
    // A result computed from the curve (the rate law fitted to a time
    // section) as name and value texts: a block of lines after the data in
    // CSV, a sheet of its own in a workbook. The other formats are read by
    // programs that expect their points only.
    std::vector<std::pair<std::string, std::string>> Results;
    std::string Title = "VESK-HR";  // JCAMP-DX title
    std::time_t When = 0;           // JCAMP-DX date; 0 for now
    TExportLanguage Language = TExportLanguage::English;
    // A series of spectra: the time of the Y column and of each further column,
    // in seconds, one each; empty for the curves of a graph. Its workbook charts
    // the values of one written point over time (the time section): SectionPoint,
    // else the point that changes most over the series.
    std::vector<double> Times;
    std::optional<size_t> SectionPoint;
};

inline constexpr double MissingValue = std::numeric_limits<double>::quiet_NaN();
bool IsMissingValue(double y);

// Points of a time section whose spectrum was never measured (missing[k]
// for point k) become MissingValue.
void MarkMissingPoints(TExportSeries& s, const std::vector<bool>& missing);
// The written point whose value differs most between the first and the last
// measured spectrum of a series (the first written point when none differs).
size_t LargestChangePoint(const TExportSeries& s);
// The written points whose value was measured, in order.
std::vector<size_t> MeasuredPoints(const TExportSeries& s);
// How many values of the written points are missing, over every column.
size_t MissingValueCount(const TExportSeries& s);
// For the user after an export with missing values: what became of them in
// that format; empty when none is missing.
std::string MissingValuesNote(const TExportSeries& s, TExportWriter writer);

// A graph's curve: names and units from the graph's rules (the Y name is the
// Y unit), every point written.
TExportSeries GraphSeries(const std::string& xName, const std::string& xUnit, const std::string& yUnit,
                          std::vector<double> x, std::vector<double> y);
// The Beer-Lambert points: "Absorbance" (A) against "Concentration" (mol/L)
// (the same words in both languages).
TExportSeries BeerLambertSeries(const std::vector<TCfaPoint>& points,
                                TExportLanguage language = TExportLanguage::English);

// The wavelength window of the graph exports: with the X unit exactly "nm"
// and a serial number of 5000 or more, only points from 350 to 900 nm.
bool ExportWindowApplies(const std::string& xUnit, int32_t serialNumber);
void ApplyExportWindow(TExportSeries& s, int32_t serialNumber);

// The bytes of each text format (Windows-1252 and CR LF, except CSV and
// JCAMP-DX which are UTF-8 / ASCII with CR LF). The text file numbers its
// lines from 1.
std::string TextFileBytes(const TExportSeries& s);
std::string RegressiBytes(const TExportSeries& s);
std::string SynchronieBytes(const TExportSeries& s);
// False with a message when the curve holds no whole wavelength to write.
bool IrcBytes(const TExportSeries& s, std::string& bytes, std::string& why);
std::string CsvBytes(const TExportSeries& s);
// JCAMP-DX: files/JcampExport.h; the formats written to a file: files/ExportWriter.h.

// Fixed-point text of v with the given decimals and '.' whatever the locale.
std::string FixedText(double v, int decimals);
// Shortest text that reads back as the same value (as a 32-bit float when
// single), '.' whatever the locale.
std::string ShortestText(double v, bool single = false);
