/*
 * Turns a text produced by the core into the wording of the current language, by finding the entry
 * it came from and translating that entry's English wording. On first use Table splits Entries
 * into a hash of whole texts and, for texts holding %1 ... %9, a list of patterns cut into literal
 * pieces. Lookup tries the hash first, then each pattern in table order; TCut searches the ways of
 * cutting the text into the pattern's parts, looks the flagged parts up in their turn, and fills
 * the translated wording with them. A text that matches nothing comes back unchanged and marked
 * unknown.
 */
#include "language/CoreTexts.h"

#include <vector>

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

namespace {

// Part n is itself a core text (a reason, a field name) when bit n - 1 is set.
constexpr unsigned P1 = 1, P2 = 2, P3 = 4, P4 = 8, P5 = 16;

// One text the core can produce. For the parser's texts the core emits its own wording, which is
// then the key, and the English Source is what gets translated.
struct TCoreEntry {
    const char* Key;     // the core's text or pattern; nullptr when it is Source
    const char* Source;  // English wording, translation context "Core"
    // Zero for most entries: every part is then copied as found and counts as known, whatever it
    // holds.
    unsigned Parts = 0;
};

// Patterns are tried in this order: a more particular one comes before the
// general one it would also match.
const TCoreEntry Entries[] = {
    // Typed numbers: the parser's own texts are the keys.
    {"Trop de s\xC3\xA9parateurs.", QT_TRANSLATE_NOOP("Core", "Too many separators.")},
    {"Caract\xC3\xA8re non valide.", QT_TRANSLATE_NOOP("Core", "Invalid character.")},
    {"Aucun nombre saisi.", QT_TRANSLATE_NOOP("Core", "No number typed.")},
    {"Texte trop long.", QT_TRANSLATE_NOOP("Core", "Text too long.")},
    {"Nombre trop grand.", QT_TRANSLATE_NOOP("Core", "Number too large.")},
    {"Erreur saisie", QT_TRANSLATE_NOOP("Core", "Entry error")},

    // Reading and writing files.
    {nullptr, QT_TRANSLATE_NOOP("Core", "The file \"%1\" cannot be read: %2"), P2},
    {nullptr, QT_TRANSLATE_NOOP("Core", "The file \"%1\" cannot be opened: %2"), P2},
    {nullptr, QT_TRANSLATE_NOOP("Core", "The file \"%1\" cannot be written: %2 The previous file, if any, is unchanged."),
     P2},
    {nullptr, QT_TRANSLATE_NOOP("Core", "The file \"%1\" cannot be written: %2"), P2},
    {nullptr, QT_TRANSLATE_NOOP("Core", "The file \"%1\" does not exist.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "input error.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "it names no file.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "no temporary file can be made.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the workbook cannot be made.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the workbook was not made.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "no spectrum is selected (row %1).")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Nothing was saved: the name \"%1\" does not end in \".spd\" or \".spdu\".")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Nothing was saved: the name \"%1\" does not end in \".spd\" (the spectrum "
                                        "section is saved as a spectrum file only).")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Nothing was saved: the name \"%1\" does not end in \"%2\".")},
    // The system's reasons (C library wording).
    {nullptr, QT_TRANSLATE_NOOP("Core", "No such file or directory.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Permission denied.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "No space left on device.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Read-only file system.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Is a directory.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Not a directory.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "File name too long.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Disk quota exceeded.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Input/output error.")},

    // Damaged or foreign files: what is wrong inside.
    {nullptr, QT_TRANSLATE_NOOP("Core", "the file is too short: it ends inside the %1 (byte %2 of a field of %3 bytes, "
                                        "file of %4 bytes)."),
     P1},
    {nullptr, QT_TRANSLATE_NOOP("Core", "its header holds no version number in text %1 (\"%2\").")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the integration time is not a positive number.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the working wavelength is not a positive number.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the %1 holds a value that is not a number."), P1},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the %1 is not a number."), P1},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the averaging count %1 is outside 1 ... %2.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the filter level %1 is outside 0 ... 3.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the current curve number %1 is outside 1 ... 4.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the number of spectra %1 is outside 1 ... %2.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the last curve index %1 is outside 0 ... %2.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the point count %1 is outside 1 ... %2.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the %1 %2 is outside 0 ... %3."), P1},
    {nullptr, QT_TRANSLATE_NOOP("Core", "it announces %1 spectra but is too short to hold them.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "it announces %1 points but holds fewer.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the count %1 of the %2 does not fit the file."), P2},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the stored filter setting is outside 1 ... 4.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "a raw frame holds a value that is not a number.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "a wavelength of a curve is not a number.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "a spectrum holds a value that is not a number.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "a point holds a value that is not a number.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the file is too short to hold its 50 spectra.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the number of points %1 is negative.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the file is too short.")},
    // Fields of the files, as the reasons above name them.
    {nullptr, QT_TRANSLATE_NOOP("Core", "header")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "settings")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "integration time")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "reference frame")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "serial number")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "wavelength table")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "current curve number")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "raw frame")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "raw frame of a curve")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "raw frame of the main curve")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "raw frames of the curves")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "values of the curves")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "shown states of the curves")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "shown curves")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "toolbar table")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "toolbar tables")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "menu table")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "menu tables")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "curve colours")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "curve thickness")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "curve count")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "point count")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "points of the curve")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "points of the curves")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "number of spectra")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "spectra")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "time step")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "total time")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "graph colours")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "cursors")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "cursor width")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "cursor position")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "wavelength of a point")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "waterfall data")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "interpolation type")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "working wavelength")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "number of points")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "points")},

    // Exports.
    {nullptr, QT_TRANSLATE_NOOP("Core", "Nothing was written: the text export writes files ending in \"%1\", and \"%2\" "
                                        "does not.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Nothing was written: the bitmap export writes files ending in \"%1\" or "
                                        "\"%2\", and \"%3\" does not.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Nothing was written: the %1 export writes files ending in \"%2\" or \"%3\", and "
                                        "\"%4\" does not.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Nothing was written: the %1 export writes files ending in \"%2\", and \"%3\" "
                                        "does not.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Nothing was written: an IRC file needs a curve covering at least two whole "
                                        "wavelengths.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "This export is not a text format.")},

    // Wavelength calibration, correction and light meter.
    {nullptr, QT_TRANSLATE_NOOP("Core", "Cannot open the calibration file \"%1\".")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Cannot read the calibration file \"%1\".")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Cannot open the light-meter file \"%1\".")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Cannot read the light-meter file \"%1\".")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Cannot write the calibration file \"%1\": %2 The previous file, if any, is "
                                        "unchanged."),
     P2},
    {nullptr, QT_TRANSLATE_NOOP("Core", "%1 The default calibration \"default.eta\" is used instead."), P1},
    {nullptr, QT_TRANSLATE_NOOP("Core", "%1 There is no \"default.eta\": the wavelength scale is not calibrated (%2 to "
                                        "%3)."),
     P1},
    {nullptr, QT_TRANSLATE_NOOP("Core", "%1 %2 The wavelength scale is not calibrated (%3 to %4)."), P1 | P2},
    {nullptr, QT_TRANSLATE_NOOP("Core", "The calibration file \"%1\" cannot be used: %2"), P2},
    {nullptr, QT_TRANSLATE_NOOP("Core", "unknown interpolation type %1.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "negative number of points.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "point %1 is not a number.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the wavelength of point %1 is out of range.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "a calibration needs at least two points, and there is only one.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "a calibration needs at least two points, and there are none.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "%1 %2: pixel %3 is outside 0 ... 2047."), P1},
    {nullptr, QT_TRANSLATE_NOOP("Core", "%1 %2: the wavelength is not a positive number of nanometres."), P1},
    {nullptr, QT_TRANSLATE_NOOP("Core", "%1 %2 and %3 %4 are both on pixel %5."), P1 | P3},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the wavelength does not increase with the pixel: %1 %2 has %3 at pixel %4, "
                                        "%5 %6 %7 at pixel %8."),
     P1 | P5},
    {nullptr, QT_TRANSLATE_NOOP("Core", "no wavelength table can be computed from these points.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the spline through these points does not increase at pixel %1: choose Linear "
                                        "or check the points.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "point")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "row")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "The light-meter file \"%1\" does not begin with a number.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Cannot open the correction file \"%1\".")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Cannot read the correction file \"%1\".")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "The correction file \"%1\" cannot be used: it holds %2 lines instead of 2048.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "The correction file \"%1\" cannot be used: line %2 is not a number.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "%1 The default correction is used instead."), P1},

    // Known emission lines of the calibration lamp.
    {nullptr, QT_TRANSLATE_NOOP("Core", "The table of known lines \"%1\" cannot be used: line %2 does not begin with a "
                                        "wavelength in nm (\"%3\").")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "The table of known lines \"%1\" holds no wavelength.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "The table of known lines \"%1\" is missing.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Cannot open the table of known lines \"%1\".")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Cannot read the table of known lines \"%1\".")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "The present calibration gives no rising wavelength scale to start from.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "The table of known lines is empty.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Fewer than three lines could be matched to the table of known lines: check "
                                        "that the lamp shines into the fibre and that the present calibration is "
                                        "within %1 nm, or place the cursors by hand.")},
    // What a search for lines found: a first sentence, then those that follow.
    {nullptr, QT_TRANSLATE_NOOP("Core", "%1 peaks found, %2 matched to known lines and proposed.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "%1 peaks found, %2 matched to known lines and proposed. %3"), P3},
    {nullptr, QT_TRANSLATE_NOOP("Core", "%1 peaks found, %2 matched to known lines and proposed (the present "
                                        "calibration is off by %3 nm on average).")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "%1 peaks found, %2 matched to known lines and proposed (the present "
                                        "calibration is off by %3 nm on average). %4"),
     P4},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Left out as blended (nm): %1.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Left out as blended (nm): %1. %2"), P2},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Left out as saturated (nm): %1.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Left out as saturated (nm): %1. %2"), P2},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Left out as off the curve (nm): %1.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Left out as off the curve (nm): %1. %2"), P2},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Not in the table of known lines (nm): %1.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Not in the table of known lines (nm): %1. %2"), P2},

    // Colorimetry.
    {nullptr, QT_TRANSLATE_NOOP("Core", "Cannot open file \"%1\". The colour-matching table is missing.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Read error on \"%1\".")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "\"%1\", line %2: four numbers (wavelength, x, y, z) were expected.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "\"%1\", line %2: wavelength %3 nm was expected.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "\"%1\" is too short: %2 lines, %3 (360 to 830 nm) are needed.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Color temperature : %1K")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Not available")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Temperature not meaningful (|Duv| > 0.05)")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Correction off: colour of the raw response")},

    // Two texts, one per line.
    {nullptr, QT_TRANSLATE_NOOP("Core", "%1\n%2"), P1 | P2},

    // Files that cannot be of their kind, and writers that must not replace.
    {nullptr, QT_TRANSLATE_NOOP("Core", "it is a folder, not a file.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "it is a named pipe, not a file.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "it is a device, not a file.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "it is a socket, not a file.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "it is not a regular file.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "it is %1, larger than any %2 (at most %3)."), P2},
    {nullptr, QT_TRANSLATE_NOOP("Core", "it grew while it was read, larger than any %1 (at most %2)."), P1},
    {nullptr, QT_TRANSLATE_NOOP("Core", "there is not enough memory to read it (%1).")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "there is not enough memory to read it.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "it is not a text file (\"%1\" ...).")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the file is read-only; it was not replaced.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "spectrum file")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "one-curve spectrum file")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "time-acquisition file")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Beer-Lambert calibration file")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "calibration file")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "light-meter file")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "correction file")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "table of known lines")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "colour-matching table")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "file the program makes")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "dark file")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "The %1 \"%2\" cannot be read: %3"), P1 | P3},

    // The instrument's lamp before a blank or a dark.
    {nullptr, QT_TRANSLATE_NOOP("Core", "The instrument refused to switch its lamp on (error %1): nothing was measured "
                                        "under the wrong light.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "The instrument refused to switch its lamp off (error %1): nothing was measured "
                                        "under the wrong light.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "The lamp of the instrument is not known to be on: nothing was measured under "
                                        "the wrong light.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "The lamp of the instrument is not known to be off: nothing was measured under "
                                        "the wrong light.")},

    // The dark spectrum: measuring it, checking it, storing it.
    {nullptr, QT_TRANSLATE_NOOP("Core", "The dark was not taken: %1. The previous dark stays."), P1},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the instrument refused the integration time of %1 ms")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the measurement was stopped")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "a frame failed (status %1)")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the lamp could not be switched off (status %1)")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "The dark was not kept: light still reaches the detector (%1). Cap the input "
                                        "or switch the source off, then take the dark again. The previous dark stays."),
     P1},
    {nullptr, QT_TRANSLATE_NOOP("Core", "The dark was not kept: light still reaches the detector (%1). Cap the input "
                                        "or switch the source off, then take the dark again."),
     P1},
    {nullptr, QT_TRANSLATE_NOOP("Core", "counts at full scale")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the level rises by %1 counts per ms of integration")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "up to %1 counts above the dark level at %2 ms")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "the level lies %1 counts above the dark in use")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "The blank was corrected with a dark that is no longer stored for this "
                                        "instrument: measure the blank again.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "it is not a dark file (%1 bytes instead of %2).")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "it holds the dark of instrument %1, not of instrument %2.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "its two integration times are not two different positive times.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "its frame count is not positive.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "its time taken is not a date.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "it holds a value that is not a number.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "The stored dark \"%1\" cannot be removed: %2"), P2},

    // Typed settings and cells.
    {nullptr, QT_TRANSLATE_NOOP("Core", "The acquisition time must be more than 0 s.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "The step delay must be more than 0 s.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Acquisition")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Row %1: the concentration \"%2\" is not a number. Write it with a point, as in "
                                        "1.0E-03 or 0.25. No point was stored.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Row %1: the absorbance \"%2\" is not a number. Write it with a point, as in "
                                        "1.0E-03 or 0.25. No point was stored.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Row %1: the concentration \"%2\" is negative; a standard's concentration is 0 "
                                        "or more. No point was stored.")},

    // A reference file that does not fit the present settings.
    {nullptr, QT_TRANSLATE_NOOP("Core", "Old file version")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Acquisition made with another Spectrometer")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "Acquisition integration time differ from current settings.")},

    // Spectra never measured, and the wavelengths of another instrument.
    {nullptr, QT_TRANSLATE_NOOP("Core", "%1 values of spectra that were never measured (the instrument did not deliver "
                                        "them) are left as empty cells.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "%1 values of spectra that were never measured (the instrument did not deliver "
                                        "them) are left out of this file, which has no empty values.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "1 value of a spectrum that was never measured (the instrument did not deliver "
                                        "it) is left as an empty cell.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "1 value of a spectrum that was never measured (the instrument did not deliver "
                                        "it) is left out of this file, which has no empty values.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "%1 The wavelengths are those of the default calibration \"%2\", not "
                                        "necessarily this instrument's."),
     P1},
    {nullptr, QT_TRANSLATE_NOOP("Core", "%1 %2 The wavelengths are those of the uncalibrated scale (%3 to %4), not this "
                                        "instrument's."),
     P1 | P2},
    {nullptr, QT_TRANSLATE_NOOP("Core", "%1 The wavelengths are those of the uncalibrated scale (%2 to %3), not this "
                                        "instrument's."),
     P1},
    {nullptr, QT_TRANSLATE_NOOP("Core", "The calibration of instrument %1 (\"%2\") is not on this computer.")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "The file does not name the instrument that made it.")},

    // The instrument library.
    {nullptr, QT_TRANSLATE_NOOP("Core", "incomplete set of instrument functions")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "%1: missing function %2")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "cannot load %1 (error %2)")},
    {nullptr, QT_TRANSLATE_NOOP("Core", "cannot load %1")},
};

// A pattern as its literal pieces: Pieces[0], part, Pieces[1], part ...
struct TPattern {
    // Points into Entries, which lives for the whole run.
    const TCoreEntry* Entry;
    // Always one piece more than there are parts; the first and the last may be empty. Example:
    // The file "%1" cannot be read: %2 gives the pieces 'The file "', '" cannot be read: ' and an
    // empty last one.
    std::vector<QString> Pieces;
    // Kept per position, so that each part lands in the slot of its own number.
    std::vector<int> Numbers;  // the placeholder of each part, in order
};

// Built once by Table and only read afterwards.
struct TTable {
    // Texts without placeholders, found by exact equality.
    QHash<QString, const TCoreEntry*> Whole;
    // In the order of Entries, which decides which pattern wins when several fit.
    std::vector<TPattern> Patterns;
};

const TTable& Table()
{
    // A function-local static is built once, on the first call, even when several threads call,
    // and lives until exit.
    static const TTable table = [] {
        // Filled in this lambda so that the static itself can be const.
        TTable t;
        // One digit only: "%10" reads as %1 followed by a literal 0.
        static const QRegularExpression placeholder("%([1-9])");
        for (const TCoreEntry& e : Entries) {
            // The key is what the core emits: Key when given, else the English wording itself.
            const QString key = QString::fromUtf8(e.Key ? e.Key : e.Source);
            // Without a placeholder a text can only match whole; QHash::insert replaces an equal
            // key, so of two equal texts the later entry is kept.
            if (!placeholder.match(key).hasMatch()) {
                t.Whole.insert(key, &e);
                continue;
            }
            // A pattern keeps its entry, whose Source and Parts TCut needs.
            TPattern p{&e, {}, {}};
            // from is where the current literal piece starts: the start of the text, then just
            // past each placeholder.
            qsizetype from = 0;
            // globalMatch yields the placeholders from left to right.
            for (auto it = placeholder.globalMatch(key); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                // The text up to this placeholder; empty when the text opens with one or two
                // placeholders touch.
                p.Pieces.push_back(key.mid(from, m.capturedStart() - from));
                p.Numbers.push_back(m.captured(1).toInt());
                from = m.capturedEnd();
            }
            // The tail after the last placeholder; empty when the text ends with one, as "%1\n%2"
            // does.
            p.Pieces.push_back(key.mid(from));
            // Patterns are appended in Entries order; Whole keeps no order.
            t.Patterns.push_back(std::move(p));
        }
        return t;
    }();
    return table;
}

// %1 ... %9 of text replaced in one pass (a part holding "%2" stays as it is).
QString Fill(const QString& text, const std::vector<QString>& parts)
{
    // Built character by character, so the text is scanned once from left to right.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A % not followed by a digit from 1 to 9 is copied as it is.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            // %1 selects parts[0], %9 parts[8].
            const size_t n = size_t(text[i + 1].unicode() - '1');
            // A placeholder beyond the parts given stays in the text as written.
            if (n < parts.size()) {
                out += parts[n];
                // Skips the digit now replaced.
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Result of a lookup: the translated text, or the input as it stood.
struct TLookup {
    QString Text;
    // True only when the text, and every flagged part inside it, matched an entry.
    bool Known = false;
};

// Declared ahead because TCut::Try looks flagged parts up in their turn, one level deeper.
TLookup Lookup(const QString& text, int depth);

// One way of cutting text into the parts of a pattern, tried split by split
// (a part is never empty): the first cut whose translatable parts are all
// known wins; the first cut at all is kept in case none is.
struct TCut {
    // P and Text are kept by reference; both belong to the Lookup call that makes the cut, and
    // outlive it.
    TCut(const TPattern& p, const QString& text, int depth) : P(p), Text(text), Depth(depth) {}
    const TPattern& P;
    const QString& Text;
    // Depth of the Lookup that made this cut, passed on one higher to the parts it looks up.
    int Depth;
    // Nine slots, one per placeholder number; a number the pattern does not use stays an empty
    // string.
    std::vector<QString> Parts = std::vector<QString>(9);
    // Set by the first complete cut, known or not.
    bool Found = false;
    // The first complete cut, replaced by the known one once that is found.
    TLookup First;

    // Assigns part k, which starts at pos, to each end it could have, and recurses for the parts
    // after it, backtracking when a deeper step fails; known carries whether every translated part
    // so far matched an entry. True stops the whole search at the first cut whose parts are all
    // known, so later ends and later patterns are never tried.
    bool Try(qsizetype pos, size_t k, bool known)
    {
        // Every part has been assigned: the result is built from the wording translated for the
        // current language.
        if (k == P.Numbers.size()) {
            // QCoreApplication::translate gives the English Source back when no translation is
            // installed. Example: The file "a.spd" cannot be read: Permission denied. ends here
            // with part 1 a.spd as it stood and part 2 the translated reason, both filled into the
            // translated sentence.
            const TLookup result{Fill(QCoreApplication::translate("Core", P.Entry->Source), Parts), known};
            // The first complete cut is kept even with unknown parts, so a text with an
            // unrecognised reason can still get its frame translated.
            if (!Found) {
                First = result;
                Found = true;
            }
            // A known cut replaces that fallback; Try then returns true and no further cut is
            // tried.
            if (known)
                First = result;
            // False sends the caller on to the next possible end of the part before.
            return known;
        }
        // The literal piece that must follow part k.
        const QString& next = P.Pieces[k + 1];
        // For the last part the following piece must end the text, so only one end j is possible.
        const bool last = k + 1 == P.Numbers.size();
        // The placeholder number of part k, which picks both its slot in Parts and its bit in the
        // entry's Parts.
        const int n = P.Numbers[k];
        // j starts one past pos, so a part never comes out empty; it may run up to the end of the
        // text.
        for (qsizetype j = pos + 1; j <= Text.size(); ++j) {
            // The last piece ends the text; any other must be found at j.
            if (last ? j + next.size() != Text.size() : next.isEmpty())
                continue;
            // For the last piece this also checks the tail, whose position the test above fixed.
            if (QStringView(Text).mid(j, next.size()) != next)
                continue;
            // Example with %1 %2 The wavelength scale is not calibrated (%3 to %4). and a text
            // opening with two known sentences A and B: the first space inside A is tried first,
            // that cut is not known, and j moves on until part 1 is all of A and part 2 all of B.
            QString part = Text.mid(pos, j - pos);
            bool partKnown = true;
            // A flagged part is replaced by its own translation, and whether it was known joins
            // the cut's own flag.
            if (P.Entry->Parts & (1u << (n - 1))) {
                const TLookup inner = Lookup(part, Depth + 1);
                partKnown = inner.Known;
                part = inner.Text;
            }
            // Slot by number, not by position; a later j for the same part simply overwrites it.
            Parts[size_t(n - 1)] = part;
            // Continues after the piece; a true from deeper returns at once, leaving Parts as the
            // known cut set them.
            if (Try(j + next.size(), k + 1, known && partKnown))
                return true;
        }
        // No end of part k led to a known cut.
        return false;
    }
};

// The pieces of the pattern occur in text in their order: the cheap test
// that rules out nearly every pattern before any cut is tried.
bool PiecesInOrder(const TPattern& p, const QString& text)
{
    // An empty first or last piece, from a pattern that opens or ends with a placeholder, passes
    // these tests trivially.
    if (!text.startsWith(p.Pieces.front()) || !text.endsWith(p.Pieces.back()))
        return false;
    // from marks the end of the last piece matched; the first one was checked at the start.
    qsizetype from = p.Pieces.front().size();
    for (size_t k = 1; k + 1 < p.Pieces.size(); ++k) {
        // The search starts one character on, since the part before this piece holds at least one;
        // the earliest match leaves the most room for the pieces after it, so a fit is never
        // missed.
        from = text.indexOf(p.Pieces[k], from + 1);
        if (from < 0)
            return false;
        from += p.Pieces[k].size();
    }
    // Room must remain before the last piece. The test never rejects a text a cut could fit, but
    // passing it does not mean a cut exists: TCut decides.
    return from < text.size() - p.Pieces.back().size() + 1;
}

TLookup Lookup(const QString& text, int depth)
{
    const TTable& t = Table();
    // An exact match wins over any pattern, whatever the depth, and is always known.
    if (const auto it = t.Whole.constFind(text); it != t.Whole.constEnd())
        return {QCoreApplication::translate("Core", (*it)->Source), true};
    // Depths 0 to 6 try patterns, so at most seven levels of nested patterns are searched; deeper
    // parts can only match whole. An empty text is returned as it stands.
    if (depth > 6 || text.isEmpty())
        return {text, false};
    // Unchanged and unknown until some pattern cuts the text.
    TLookup fallback{text, false};
    bool haveFallback = false;
    // The order of Entries matters here: the first pattern with a fully known cut is returned even
    // when a later one would also fit.
    for (const TPattern& p : t.Patterns) {
        if (!PiecesInOrder(p, text))
            continue;
        TCut cut(p, text, depth);
        // The first part begins just past the first piece.
        if (cut.Try(p.Pieces.front().size(), 0, true))
            return cut.First;
        // Only the first pattern that cut at all becomes the fallback. Example: The file "a.spd"
        // cannot be read: R, with R matching no entry, comes back with the sentence translated,
        // a.spd and R as they stood, and Known false.
        if (cut.Found && !haveFallback) {
            fallback = cut.First;
            haveFallback = true;
        }
    }
    // Either the first cut that had unknown parts, or the text itself.
    return fallback;
}

}  // namespace

// Each call runs the whole lookup, so a caller that wants both the text and whether it was known
// pays for two.
QString CoreText(const std::string& utf8)
{
    // fromStdString reads the bytes as UTF-8.
    return Lookup(QString::fromStdString(utf8), 0).Text;
}

// A text whose frame matched but one of whose flagged parts did not gives false here, although
// CoreText still translates its frame.
bool CoreTextKnown(const std::string& utf8)
{
    return Lookup(QString::fromStdString(utf8), 0).Known;
}
