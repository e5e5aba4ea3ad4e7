/*
 * Computes a reaction rate from a saved time series at one wavelength, without a window. The
 * command line becomes a file, a wavelength and fit settings. The .spt file is read into the
 * program's global state, and its wavelengths come from the calibration of the instrument whose
 * serial the file holds. Each measured spectrum is then processed, and one pixel's value over time
 * goes to FitKinetics. The fit's fields are printed on standard output as name, tab, value lines.
 */
#include <cmath>
#include <cstring>
#include <iostream>

#include "cli/AnalysisCommands.h"
#include "cli/CliArgs.h"
#include "files/FileImage.h"
#include "files/OpenSave.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "instrument/TimeSeries.h"
#include "processing/Calibration.h"
#include "processing/KineticsFit.h"
#include "processing/SignalProcessing.h"
#include "global/Folders.h"

namespace {

const char* const KineticsUsage =
    "usage: vesk-cli kinetics FILE.spt --wavelength NM [--order 0|1|2|best] [--from S] [--to S]";

std::string Nm(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// A time file keeps no wavelengths: they come from the calibration of the
// instrument that made it, looked up as the program's start-up does.
TFileResult CalibrationOfTimeFile(const std::vector<uint8_t>& image)
{
    int32_t serial = 0;
    // The serial sits just after the header block. A file too short to hold it leaves serial at 0,
    // and the lookup is made for 0.
    if (image.size() >= HeaderBlockSize + 4)
        std::memcpy(&serial, image.data() + HeaderBlockSize, 4);  // little-endian, as the file
    // LoadStartupCalibration takes the instrument from GlobalState, so the serial must be set
    // before the call.
    GlobalState.SerialNumber = serial;
    const TFileResult r = LoadStartupCalibration();
    // Only a calibration that cannot be found stops the command. A file that exists but fails is
    // reported and the instrument's wavelengths are used as they stand.
    if (r.IsMissing())
        return TFileResult::Error("The calibration of instrument " + std::to_string(serial) +
                                  " is not on this computer (neither \"" + std::to_string(serial) +
                                  ".eta\" nor \"default.eta\" in \"" + WritableDataDir() + "\" or \"" +
                                  PackagedDataDir() + "\"): the wavelength of the section cannot be found.");
    if (r.IsFailed())
        std::cerr << "vesk-cli: " << r.Message << "\n";
    return TFileResult::Ok();
}

}  // namespace

int KineticsCommand(const std::vector<std::string>& args)
{
    std::string file;
    std::optional<double> wavelength;
    TKineticsSettings settings;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The value check comes first, so "--to" as the last word fails cleanly instead of reading
        // past the end of args.
        const bool takesValue = a == "--wavelength" || a == "--order" || a == "--from" || a == "--to";
        if (takesValue && i + 1 >= args.size())
            return CommandFail(a + " needs a value.\n" + std::string(KineticsUsage), 2);
        if (a == "--order") {
            const std::string& o = args[++i];
            if (o == "0")
                settings.Choice = TKineticsChoice::Order0;
            else if (o == "1")
                settings.Choice = TKineticsChoice::Order1;
            else if (o == "2")
                settings.Choice = TKineticsChoice::Order2;
            else if (o == "best")
                settings.Choice = TKineticsChoice::Best;
            else
                return CommandFail("--order takes 0, 1, 2 or best, not \"" + o + "\".", 2);
        } else if (takesValue) {
            const std::optional<double> v = CommandNumber(args[++i]);
            if (!v)
                return CommandFail(a + " takes a number with a point as decimal separator, not \"" + args[i] + "\".",
                                   2);
            if (a == "--wavelength")
                wavelength = v;
            else if (a == "--from")
                settings.From = *v;
            else
                settings.To = *v;
        } else if (file.empty() && (a.empty() || a[0] != '-')) {
            file = a;
        } else {
            return CommandFail("\"" + a + "\" is not understood.\n" + std::string(KineticsUsage), 2);
        }
    }
    // --wavelength has no default: without it, or without a file, only the usage is shown.
    if (file.empty() || !wavelength)
        return CommandFail(KineticsUsage, 2);
    if (settings.From > settings.To)
        return CommandFail("--from (" + Nm(settings.From) + " s) comes after --to (" + Nm(settings.To) + " s).", 2);
    // ExtensionOf lower-cases, so "RUN.SPT" is accepted as well as "run.spt".
    if (ExtensionOf(file) != ".spt")
        return CommandFail("\"" + file + "\" is not a time acquisition: its name must end in .spt.");

    // The steps run in this order because each fills globals the next one reads: the start values,
    // then the file, then its calibration.
    StartAnalysisCommand();
    std::vector<uint8_t> image;
    const TFileResult r = ReadFileImage(file, SptFileLimits(), image);
    if (r.IsMissing())
        return CommandFail("The file \"" + file + "\" does not exist.");
    if (!r.IsDone())
        return CommandFail(r.Message);
    TFileHost host;
    TTimeFileView view;
    const TFileResult read = ReadSptImage(file, image, view, host);
    if (!read.IsDone())
        return CommandFail(read.Message);
    const TFileResult cal = CalibrationOfTimeFile(image);
    if (!cal.IsDone())
        return CommandFail(cal.Message);

    // The pixel of the wavelength, as the time section takes it.
    const double lo = MinWaveLength(), hi = MaxWaveLength();
    // Wavelengths up to half a pixel beyond either end are kept, since they still round to an end
    // pixel. For example, if lo is 400, hi is 800 and there are 2001 pixels, halfPixel is 0.1 nm,
    // so 399.95 nm is accepted and 399.8 nm is refused.
    const double halfPixel = 0.5 * (hi - lo) / (PixelCount - 1);
    if (*wavelength < lo - halfPixel || *wavelength > hi + halfPixel)
        return CommandFail(Nm(*wavelength) + " nm lies outside the wavelengths of \"" + file + "\" (" + Nm(lo) +
                           " to " + Nm(hi) + " nm).");
    const int pixel = NearestPixel(*wavelength);

    std::vector<double> t, v;
    std::array<double, PixelCount> values{};
    int missing = 0;
    // Times come from the spectrum's index k, not from how many were kept. A skipped spectrum
    // leaves a gap in t rather than shifting the later points earlier.
    for (int k = 0; k < GlobalState.NbSpectra; ++k) {
        if (IsMissingSpectrum(TimeFrames[size_t(k)])) {
            ++missing;
            continue;
        }
        ProcessFrame(TimeFrames[size_t(k)], RefFrame, values.data());
        t.push_back(k * GlobalState.TimeStep);
        v.push_back(values[size_t(pixel)]);
    }
    if (missing)
        std::cerr << "vesk-cli: " << missing << " spectra of the series were not taken; they are left out.\n";
    // The quantity follows the display settings the file restored, so the fit treats the values
    // the same way they were shown.
    const TKineticsQuantity quantity = !GlobalState.ReferenceMode     ? TKineticsQuantity::Percent
                                       : GlobalState.AbsorbanceDisplay ? TKineticsQuantity::Absorbance
                                                                       : TKineticsQuantity::Transmission;
    const TKineticsFit fit = FitKinetics(t, v, settings, quantity);
    if (!fit.Ok)
        return CommandFail("No rate at " + Nm(WaveLengthTable[size_t(pixel)]) + " nm: " + fit.Problem);
    for (const auto& [name, value] : KineticsResultFields(fit))
        std::cout << name << "\t" << value << "\n";
    // The wavelength printed is that of the pixel actually used, which can differ a little from
    // the one asked for.
    std::cout << "wavelength_nm\t" << Nm(WaveLengthTable[size_t(pixel)]) << "\n";
    return 0;
}
