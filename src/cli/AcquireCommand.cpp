// vesk-cli acquire: one averaged spectrum, or a timed series, taken by the
// program's own engine (the real-time step with its automatic time, the block
// average of the time page, the dark correction, the conversion against a
// blank) and written as the program saves or exports it.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/CliInstrument.h"
#include "cli/MeasureCommands.h"
#include "files/DarkFile.h"
#include "files/ExportWriter.h"
#include "files/Exports.h"
#include "files/OpenSave.h"
#include "files/XlsxExport.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "instrument/Dark.h"
#include "instrument/Instrument.h"
#include "instrument/TimeSeries.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"

// Printed after "usage:" when ParseOptions refuses the command line; it describes both dark and
// acquire.
const char* const MeasureUsage =
    "       vesk-cli dark [--average N]\n"
    "       vesk-cli acquire [--time MS|auto] [--average N] [--lamp on|off] [--no-dark]\n"
    "                        [--reference BLANK.spd] [--absorbance|--transmission]\n"
    "                        [--series N --step SECONDS] OUT\n"
    "dark measures and stores the instrument's dark (block the light first). acquire\n"
    "takes one averaged spectrum (OUT .spd, or an export format) or a series (OUT .spt\n"
    "or .csv), dark-corrected with the stored dark unless --no-dark.\n";

namespace {

// What the written values are: raw intensity, or transmission or absorbance against a blank. The
// last two require --reference.
enum class TMode { Intensity, Transmission, Absorbance };
// Spd and Spt are the program's own single-spectrum and series files. Export covers every other
// writable format, which TOptions::Export names.
enum class TOut { Spd, Spt, Export };

// Filled by ParseOptions. After a successful parse, Mode is set, Out is non-empty, and Series > 0
// exactly when Step is set.
struct TOptions {
    std::optional<double> TimeMs;  // typed time
    bool AutoAsked = false;        // --time auto
    // Frames averaged per spectrum, from 1 to AvgRingSize.
    int Average = 1;
    bool Lamp = false;
    bool NoDark = false;
    std::string Reference;
    std::optional<TMode> Mode;
    int Series = 0;  // 0: one spectrum
    // Seconds between two spectra; present only together with --series.
    std::optional<double> Step;
    std::string Out;
    // From OUT's extension.
    TOut Kind = TOut::Spd;
    // Meaningful only when Kind is Export.
    TExportKind Export = TExportKind::Csv;
};

// Lower-cases through unsigned char, so bytes above 127 never reach tolower as negative values.
// Used only on the mode name in the final summary.
std::string Lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}


// The export kind whose writer takes this name, as the window's export
// commands decide it (pictures are the window's).
std::optional<TExportKind> ExportKindOf(const std::string& name)
{
    // The first kind in this list whose writer accepts the name wins, so the order decides any
    // name two writers would take. When no writer accepts it, the result is nullopt.
    for (TExportKind k : {TExportKind::Text, TExportKind::Regressi, TExportKind::Excel, TExportKind::Irc,
                          TExportKind::Csv, TExportKind::Jcamp})
        if (ChooseExportWriter(k, name, false).Writer != TExportWriter::None)
            return k;
    return std::nullopt;
}

// Empty when the command line is whole; otherwise what is wrong.
std::string ParseOptions(const std::vector<std::string>& args, TOptions& o)
{
    // Each option takes its value by advancing i. An option with no word after it falls through to
    // the generic '-' branch, which reports the missing value.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--time" && hasValue) {
            const std::string v = args[++i];
            // "auto" clears any typed time, and a later typed time clears auto, so the last of the
            // two wins.
            if (v == "auto") {
                o.AutoAsked = true;
                o.TimeMs.reset();
                continue;
            }
            o.TimeMs = OptionNumber(v);
            // The range is in milliseconds: 1.5 and 5000 pass, while 1.4 and 5000.1 are refused. A
            // word that is not a number gives an empty optional and is refused as well.
            if (!o.TimeMs || *o.TimeMs < 1.5 || *o.TimeMs > 5000.0)
                return "--time takes an integration time from 1.5 to 5000 ms, or auto, not \"" + v + "\".";
            o.AutoAsked = false;
        } else if (a == "--average" && hasValue) {
            const auto n = OptionCount(args[++i], 1, AvgRingSize);
            if (!n)
                return "--average takes a whole number of frames from 1 to 20, not \"" + args[i] + "\".";
            o.Average = *n;
        } else if (a == "--lamp" && hasValue) {
            const std::string v = args[++i];
            if (v != "on" && v != "off")
                return "--lamp takes on or off, not \"" + v + "\".";
            o.Lamp = v == "on";
        } else if (a == "--no-dark") {
            o.NoDark = true;
        } else if (a == "--reference" && hasValue) {
            o.Reference = args[++i];
        } else if (a == "--absorbance" || a == "--transmission") {
            const TMode m = a == "--absorbance" ? TMode::Absorbance : TMode::Transmission;
            // Repeating the same flag is accepted; only the two flags together are refused.
            if (o.Mode && *o.Mode != m)
                return "--absorbance and --transmission exclude each other.";
            o.Mode = m;
        } else if (a == "--series" && hasValue) {
            const auto n = OptionCount(args[++i], 1, MaxTimeFrames);
            if (!n)
                return "--series takes a number of spectra from 1 to 400, not \"" + args[i] + "\".";
            o.Series = *n;
        } else if (a == "--step" && hasValue) {
            o.Step = OptionNumber(args[++i]);
            if (!o.Step || !UsableTimeStep(*o.Step))
                return "--step takes a time in seconds above 0, not \"" + args[i] + "\".";
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone "-" has size 1, so it skips this branch and is taken as the output name.
            return "\"" + a + "\" is not an option of acquire" +
                   (hasValue ? std::string(".") : std::string(" (or its value is missing)."));
        } else if (o.Out.empty()) {
            // The first free word is the output; any second one is refused.
            o.Out = a;
        } else {
            return "acquire writes one file; \"" + o.Out + "\" and \"" + a + "\" were both named.";
        }
    }
    if (o.Out.empty())
        return "acquire needs the name of the file to write.";
    // Series and step must come together: --series 5 without --step, or --step 2 alone, is
    // refused.
    if ((o.Series > 0) != o.Step.has_value())
        return "--series and --step go together: N spectra, one every SECONDS.";
    // Mode is only ever set by the two flags above, so this refuses either flag without a blank.
    if (o.Mode && o.Mode != TMode::Intensity && o.Reference.empty())
        return "--absorbance and --transmission are measured against a blank: name it with --reference.";
    // Against a blank the integration time is taken from the blank, so automatic time is refused
    // there.
    if (o.AutoAsked && !o.Reference.empty())
        return "--time auto is refused with --reference: against a blank the time stays the blank's.";
    // The default mode is transmission when a blank is named, and intensity otherwise.
    if (!o.Mode)
        o.Mode = o.Reference.empty() ? TMode::Intensity : TMode::Transmission;

    // ExtensionOf lower-cases the extension, so "OUT.SPD" counts as .spd. A .spd file holds one
    // spectrum and a .spt file a series; a mismatch is refused.
    const std::string ext = ExtensionOf(o.Out);
    const bool series = o.Series > 0;
    if (ext == ".spd" || ext == ".spt") {
        o.Kind = ext == ".spd" ? TOut::Spd : TOut::Spt;
        if (series != (o.Kind == TOut::Spt))
            return series ? "a series is written as .spt, .csv or .xlsx, not \"" + o.Out + "\"."
                          : "one spectrum is written as .spd or an export format; .spt holds a series.";
        return {};
    }
    // Picture names are refused before any export writer is asked.
    if (ext == ".bmp" || ext == ".png")
        return "\"" + o.Out + "\" was not written: pictures of a graph are exported from VeskHR.";
    const auto kind = ExportKindOf(o.Out);
    if (!kind)
        return "\"" + o.Out + "\": its extension names no format (.spd, .spt, .txt, .rw3, .emi, .xlsx, .csv, .jdx).";
    // A series can only be exported as CSV or Excel.
    if (series && *kind != TExportKind::Csv && *kind != TExportKind::Excel)
        return "a series is written as .spt, .csv or .xlsx, not \"" + o.Out + "\".";
    o.Kind = TOut::Export;
    o.Export = *kind;
    return {};
}

// The window's messages of the reference command go to the error stream.
class TCliHost : public TFileHost {
public:
    // Records messages instead of showing them. The reference loader's error text is kept for the
    // caller, and its time-mismatch warning is noted and always answered OK, so loading goes on.
    void ErrorBox(const std::string& text) override { Error = text; }
    bool WarningOkCancel(const std::string&) override
    {
        TimeDiffers = true;
        return true;
    }
    std::string Error;
    bool TimeDiffers = false;
};

std::string ModeName(TMode m)
{
    return m == TMode::Absorbance ? "Absorbance" : m == TMode::Transmission ? "Transmission" : "Intensity";
}

// Gives "A" only when a reference is in use and absorbance is displayed, and "%" otherwise. It
// reads global state set in AcquireCommand, so call it only after the reference has been adopted.
std::string YUnit() { return GlobalState.ReferenceMode && GlobalState.AbsorbanceDisplay ? "A" : "%"; }

// One wavelength per pixel, copied from the global table.
std::vector<double> WaveLengths() { return std::vector<double>(WaveLengthTable.begin(), WaveLengthTable.end()); }

// Runs a raw frame through ProcessFrame against RefFrame, which yields PixelCount values.
std::vector<double> Values(const Frame& f)
{
    std::vector<double> y(PixelCount);
    ProcessFrame(f, RefFrame, y.data());
    return y;
}

// Asks the writer chooser again for the output name; it may refuse, and the file name it chooses
// is reported back through writtenAs. The serial number's export window is applied for every
// writer except Irc. Excel goes to the xlsx writer, all others to WriteExport.
TFileResult WriteSeries(TExportKind kind, TExportSeries& s, const std::string& name, std::string& writtenAs)
{
    const TExportChoice choice = ChooseExportWriter(kind, name, false);
    if (choice.Writer == TExportWriter::None)
        return TFileResult::Error(choice.Refusal);
    if (choice.Writer != TExportWriter::Irc)
        ApplyExportWindow(s, GlobalState.SerialNumber);
    writtenAs = choice.FileName;
    return choice.Writer == TExportWriter::Excel ? WriteXlsx(s, choice.FileName)
                                                 : WriteExport(choice.Writer, s, choice.FileName);
}

// Writes curve slot 1, where AcquireSpectrum leaves the averaged measurement.
TFileResult WriteOne(const TOptions& o, std::string& writtenAs)
{
    const std::vector<double> y = Values(CurveSlots[1]);
    writtenAs = o.Out;
    if (o.Kind == TOut::Spd) {
        // As the window saves it: the measurement is the main curve.
        auto view = std::make_unique<TSpectrumFileView>();
        // One colour per curve slot. Every slot gets the wavelengths, but only slot 1 is shown and
        // filled with values.
        static const int32_t colors[CurveSlotCount] = {0x000000, 0x000000, 0xFF0000, 0x0000FF, 0x00FFFF};
        for (int n = 0; n < CurveSlotCount; ++n) {
            TCurveView& c = view->Curves[size_t(n)];
            std::copy(WaveLengthTable.begin(), WaveLengthTable.end(), c.X.begin());
            c.Shown = n == 1;
            c.Color = colors[n];
        }
        std::copy(y.begin(), y.end(), view->Curves[1].Y.begin());
        // Makes slot 1 the file's current curve before saving.
        GlobalState.ActiveCurve = 1;
        TFileHost host;
        // Called with true to write the view; a plain TFileHost receives any messages.
        return ReadWriteSpd(o.Out, *view, true, host);
    }
    TExportSeries s = GraphSeries("Wavelength", "nm", YUnit(), WaveLengths(), y);
    s.YColumnName = ModeName(*o.Mode);
    s.Title = "VESK-HR " + ModeName(*o.Mode);
    return WriteSeries(o.Export, s, o.Out, writtenAs);
}

TFileResult WriteTimeSeries(const TOptions& o, std::string& writtenAs)
{
    writtenAs = o.Out;
    if (o.Kind == TOut::Spt) {
        TTimeFileView view;
        TFileHost host;
        return ReadWriteSpt(o.Out, view, true, host);
    }
    // Spectrum k is labelled with its start time k * Step, so k = 3 at a 2.5 s step is labelled
    // 7.5 s.
    auto label = [&](int k) { return "t = " + FixedText(k * *o.Step, 3) + " s"; };
    TExportSeries s = GraphSeries("Wavelength", "nm", YUnit(), WaveLengths(), Values(TimeFrames[0]));
    s.YColumnName = label(0);
    s.Title = "VESK-HR time acquisition";
    for (int k = 1; k < o.Series; ++k)
        s.MoreColumns.push_back({label(k), Values(TimeFrames[size_t(k)])});
    // The times run 0, Step, 2*Step and so on, one per spectrum, matching the column labels.
    for (int k = 0; k < o.Series; ++k)
        s.Times.push_back(k * *o.Step);
    return WriteSeries(o.Export, s, o.Out, writtenAs);
}

std::string FrameFailure(int32_t status)
{
    return "a frame failed (status " + std::to_string(status) + "): nothing was written.";
}

// One averaged spectrum into curve 1, as the window's single acquisition from
// idle: real-time steps until the mean covers the averaging and the
// automatic time, if on, has settled.
std::string AcquireSpectrum(int average, bool autoTime)
{
    // Clears the running mean and marks slot 1 valid before the first step writes into it.
    ResetAverage();
    SlotValid[1] = 1;
    // The pass budget is the averaging frames plus 8 passes for each allowed automatic-time step.
    // Running out means the time never settled.
    const int passes = average + 8 * AutoIntegrationMaxSteps;
    for (int n = 0; n < passes; ++n) {
        const TAveragedStep step = AcquireAveraged(1, average, autoTime);
        if (step.Status != TorvaneOk)
            return FrameFailure(step.Status);
        // Done alone is not enough: the mean must also hold at least `average` frames.
        if (step.Done && step.FrameCount >= average)
            return {};
    }
    return "the automatic integration time did not settle: nothing was written.";
}

std::string AcquireSeries(const TOptions& o)
{
    // The series parameters go into the global state; 5 spectra at a 2 s step give a total time of
    // 8 s.
    GlobalState.NbSpectra = o.Series;
    GlobalState.TimeStep = *o.Step;
    GlobalState.TotalTime = (o.Series - 1) * *o.Step;
    // Converts fractional seconds to the steady clock's duration type, so start + k * step stays
    // in clock ticks.
    const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(*o.Step));
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < o.Series; ++k) {
        // Each spectrum starts k steps after the first, or at once when late.
        std::this_thread::sleep_until(start + k * step);
        // Any failing frame stops the series, and nothing is written.
        const int32_t status = AcquireTimeFrame(k);
        if (status != TorvaneOk)
            return FrameFailure(status);
    }
    return {};
}

}  // namespace

// Runs in this order: parse, open the instrument, load the dark, adopt the blank, send the time
// and lamp state, acquire, write, close. A bad command line exits with 2 and every other failure
// with 1. Once the instrument is open, every failure path closes it through fail.
int AcquireCommand(const std::vector<std::string>& args)
{
    TOptions o;
    const std::string bad = ParseOptions(args, o);
    if (!bad.empty())
        return CliFail(2, bad + "\nusage:\n" + MeasureUsage);

    const std::string closed = OpenInstrumentAsTheProgramDoes();
    if (!closed.empty())
        return CliFail(1, closed);
    // Closes the instrument before reporting, for every failure after the open.
    auto fail = [](const std::string& message) {
        CloseInstrument();
        return CliFail(1, message);
    };
    TGlobalState& g = GlobalState;

    // The instrument's dark, as the window uses it.
    TDarkModel stored;
    // A failed load aborts. A missing dark only warns and acquisition goes on. --no-dark skips
    // using the dark, but the load is still done and must not fail.
    const TFileResult darkFile = LoadStoredDark(g.SerialNumber, stored);
    if (darkFile.IsFailed())
        return fail(darkFile.Message);
    if (!o.NoDark && darkFile.IsDone())
        UseDark(stored);
    else if (!o.NoDark)
        std::cerr << "vesk-cli: no dark is stored for instrument " << g.SerialNumber
                  << ": the counts keep the detector's dark level (take one with vesk-cli dark).\n";

    // A typed time is set before the blank is read, so the reference path can tell whether to keep
    // it.
    if (o.TimeMs)
        g.IntegrationTime = *o.TimeMs;
    if (!o.Reference.empty()) {
        TCliHost host;
        const TRefFileResult ref = LoadRefFile(o.Reference, host);
        switch (ref.Outcome) {
        case TRefFileOutcome::Taken:
            break;
        case TRefFileOutcome::OtherInstrument:
            return fail("the reference \"" + o.Reference + "\" was measured with another instrument, not with " +
                        std::to_string(g.SerialNumber) + ".");
        case TRefFileOutcome::OldVersion:
            return fail("the reference \"" + o.Reference + "\" is of an old file version.");
        default:
            return fail(ref.Result.Message.empty() ? host.Error : ref.Result.Message);
        }
        // Warns only when the user typed a time; otherwise the blank's own time is used.
        if (host.TimeDiffers && o.TimeMs)
            std::cerr << "vesk-cli: the blank was measured at " << FixedText(ref.IntegrationTime, 2)
                      << " ms, the sample is measured at " << FixedText(*o.TimeMs, 2) << " ms.\n";
        if (!o.TimeMs)
            g.IntegrationTime = ref.IntegrationTime;
        // Adopts the blank with its integration time and, when one was loaded, the stored dark. A
        // non-empty reason aborts.
        const std::string why =
            AdoptFileReference(g.ReadHeaderBlock, ref.IntegrationTime, darkFile.IsDone() ? &stored : nullptr);
        if (!why.empty())
            return fail(why);
        g.ReferenceMode = true;
        g.AbsorbanceDisplay = *o.Mode == TMode::Absorbance;
    }
    // Automatic time runs only when there is neither a blank nor a typed time.
    const bool autoTime = o.Reference.empty() && !o.TimeMs;
    g.AutoGain = autoTime;
    g.NbMoyAcq = o.Average;

    // The instrument may refuse the time, so TimeRefused is checked right after sending it.
    SendIntegrationTime(g.IntegrationTime);
    if (InstrumentInfo().TimeRefused)
        return fail("the instrument refused the integration time of " + FixedText(g.IntegrationTime, 2) + " ms.");
    const int32_t led = SetLED(o.Lamp);
    if (led != TorvaneOk)
        return fail(std::string("the instrument refused to switch its lamp ") + (o.Lamp ? "on" : "off") +
                    " (status " + std::to_string(led) + ").");

    // With the automatic time a series first settles the time, as the window
    // is run live before a time acquisition.
    std::string failed;
    if (o.Series == 0 || autoTime)
        failed = AcquireSpectrum(o.Average, autoTime);
    if (failed.empty() && o.Series > 0)
        failed = AcquireSeries(o);
    // TimeRefused is read again after acquiring, so a refusal during the acquisition also means
    // nothing is written.
    if (failed.empty() && InstrumentInfo().TimeRefused)
        failed = "the instrument refused the integration time of " + FixedText(g.IntegrationTime, 2) +
                 " ms: nothing was written.";
    if (!failed.empty())
        return fail(failed);

    std::string writtenAs;
    const TFileResult w = o.Series > 0 ? WriteTimeSeries(o, writtenAs) : WriteOne(o, writtenAs);
    // The dark description is read before CloseInstrument.
    const std::string dark = DarkInUse().Valid ? DarkStateText(DarkInUse().TakenAtMs) + " subtracted" : "no dark";
    // Closed before reporting, whether or not writing succeeded.
    CloseInstrument();
    if (!w.IsDone())
        return CliFail(1, w.Message);
    std::cout << "Written to " << writtenAs << ": " << Lower(ModeName(*o.Mode))
              << (o.Reference.empty() ? "" : " against " + o.Reference) << ", "
              << (o.Series > 0 ? std::to_string(o.Series) + " spectra of " : std::string()) << o.Average
              << " frame(s) averaged at " << FixedText(g.IntegrationTime, 2) << " ms, lamp "
              << (o.Lamp ? "on" : "off") << ", " << dark << ".\n";
    return 0;
}
