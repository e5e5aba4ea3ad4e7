// vesk-cli: the program's files from a script or a terminal.
//   vesk-cli info FILE             what a .spd, .spdu, .spt or .cfa file holds
//   vesk-cli export FILE OUT       FILE's data in the export format of OUT's
//                                  extension (.txt .rw3 .emi .xlsx/.xls .csv
//                                  .jdx/.dx); --synchronie makes .txt a
//                                  Synchronie file
//   vesk-cli peaks, kinetics       results of a spectrum or a time series
//                                  (cli/AnalysisCommands.h)
//   vesk-cli dark / acquire        measuring on the instrument: cli/MeasureCommands.h
// Exit status 0 when done, 1 for a file that cannot be read or written or a
// name that is refused, 2 for a wrong command line.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/AnalysisCommands.h"
#include "cli/MeasureCommands.h"
#include "cli/CliArgs.h"
#include "files/CfaFile.h"
#include "files/ExportWriter.h"
#include "files/Exports.h"
#include "files/FileImage.h"
#include "files/OpenSave.h"
#include "files/XlsxExport.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "instrument/TimeSeries.h"
#include "instrument/TorvaneLibrary.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"
#include "startup/CoreStart.h"
#include "global/Version.h"

namespace {

// Printed together with MeasureUsage for help and for a wrong command line.
const char* const Usage =
    "usage: vesk-cli --version\n"
    "       vesk-cli info FILE\n"
    "       vesk-cli export [--synchronie] FILE OUT\n"
    "       vesk-cli peaks FILE.spd [--curve N]\n"
    "       vesk-cli kinetics FILE.spt --wavelength NM [--order 0|1|2|best] [--from S] [--to S]\n"
    "FILE is a spectrum (.spd), one-curve spectrum (.spdu), time acquisition (.spt)\n"
    "or Beer-Lambert calibration (.cfa). OUT's extension chooses the format: .txt\n"
    "text (Synchronie with --synchronie), .rw3 Regressi, .emi IRC emission file,\n"
    ".xlsx or .xls Excel workbook, .csv CSV, .jdx or .dx JCAMP-DX.\n";

// What a file gave: one or more curves on the same X, or Beer-Lambert points.
struct TLoaded {
    // The kind of file, as printed by info.
    std::string Kind;
    // One X column with one or more Y columns, or Beer-Lambert points. Export writes this.
    TExportSeries Series;
    // The lines info prints after the kind, in order.
    std::vector<std::string> Info;
    std::vector<std::string> Notes;  // what the user must know about the numbers
};

std::string YUnitOfState()
{
    // Only reference mode with absorbance display gives "A". Transmission and raw counts are both
    // in percent.
    return GlobalState.ReferenceMode && GlobalState.AbsorbanceDisplay ? "A" : "%";
}

std::string Num(double v, int decimals)
{
    return FixedText(v, decimals);
}

// The settings lines come from GlobalState, so they describe the file only after a reader has
// filled it.
void AddSettingsInfo(TLoaded& l, const std::vector<double>& x, const std::string& source)
{
    l.Info.push_back("Integration time: " + Num(GlobalState.IntegrationTime, 2) + " ms");
    l.Info.push_back("Averaging: " + std::to_string(GlobalState.NbMoyAcq) + ", smoothing level " +
                     std::to_string(GlobalState.FilterLevel));
    l.Info.push_back(std::string("Display: ") +
                     (!GlobalState.ReferenceMode ? "counts in % of full scale"
                      : GlobalState.AbsorbanceDisplay ? "absorbance" : "transmission (%)") +
                     (GlobalState.CorrectionOn ? ", spectrometer correction on" : ""));
    if (!x.empty())
        l.Info.push_back("Wavelengths: " + Num(x.front(), 2) + " ... " + Num(x.back(), 2) + " nm, " +
                         std::to_string(x.size()) + " points, from " + source);
}

// The points of curve q that the file set: its X and Y values up to the
// counts the reader gives (every pixel for the current layouts).
std::vector<double> FirstValues(const std::array<double, PixelCount>& v, int count)
{
    // The count is clamped to 0 through PixelCount: a negative count gives an empty vector and an
    // oversized one gives every pixel.
    return std::vector<double>(v.begin(), v.begin() + std::clamp(count, 0, PixelCount));
}

TFileResult LoadSpectrum(const std::string& file, const std::vector<uint8_t>& image, bool oneCurve, TLoaded& l)
{
    TFileHost host;
    auto view = std::make_unique<TSpectrumFileView>();
    const TFileResult r = oneCurve ? ReadSpduImage(file, image, *view, host) : ReadSpdImage(file, image, *view, host);
    if (!r.IsDone())
        return r;
    static const char* const names[] = {"Live curve", "Main curve", "Curve 2", "Curve 3", "Curve 4"};
    // The live curve at index 0 is never the current curve. The clamp turns 0 into curve 1.
    const int active = std::clamp<int>(GlobalState.ActiveCurve, 1, CurveSlotCount - 1);
    // The wavelengths each curve was measured with: the file's own table, or
    // the X values it stores with the points (one-curve and older files).
    auto xOf = [&](int q) {
        if (view->FileWaveLengthsSet)
            return std::vector<double>(view->FileWaveLengths.begin(), view->FileWaveLengths.end());
        return FirstValues(view->Curves[q].X, view->XCount[q]);
    };
    auto yOf = [&](int q) {
        // With a file table, every pixel's Y is taken whatever YCount says, to match the
        // PixelCount X values from xOf.
        const int n = view->FileWaveLengthsSet ? PixelCount : view->YCount[q];
        return FirstValues(view->Curves[q].Y, n);
    };
    const std::vector<double> x = xOf(active);
    l.Kind = oneCurve ? "One-curve spectrum" : "Spectrum";
    l.Series = GraphSeries("Wavelength", "nm", YUnitOfState(), x, yOf(active));
    l.Series.YColumnName = names[active];
    l.Series.Title = "VESK-HR " + std::string(names[active]);
    std::string shown = names[active];
    if (!oneCurve)
        for (int q = 1; q < CurveSlotCount; ++q)
            if (q != active && (q == 1 || view->Curves[q].Shown) && xOf(q) == x) {
                l.Series.MoreColumns.push_back({names[q], yOf(q)});
                shown += std::string(", ") + names[q];
            }
    l.Info.push_back("Current curve: " + std::string(names[active]));
    if (!oneCurve)
        l.Info.push_back("Curves shown: " + shown);
    if (view->FileWaveLengthsSet)
        l.Info.push_back("Instrument: " + std::to_string(view->FileSerial));
    AddSettingsInfo(l, l.Series.X,
                    view->FileWaveLengthsSet ? "the file's own table" : "the wavelengths stored with the points");
    return r;
}

TFileResult LoadTime(const std::string& file, const std::vector<uint8_t>& image, TLoaded& l)
{
    TFileHost host;
    TTimeFileView view;
    const TFileResult r = ReadSptImage(file, image, view, host);
    if (!r.IsDone())
        return r;
    // A time file keeps no wavelengths: they are those of the instrument it
    // names, as the program finds its calibration at start.
    const TInstrumentWaveLengths waves =
        view.SerialSet ? InstrumentWaveLengths(view.Serial) : UnknownInstrumentWaveLengths();
    if (!waves.Note.empty())
        l.Notes.push_back(waves.Note);
    const std::vector<double> x(waves.Table.begin(), waves.Table.end());
    // Every spectrum of the series, converted as the file's settings show it.
    const int n = GlobalState.NbSpectra;
    // A spectrum that was never measured has no values, not zeros.
    std::vector<std::vector<double>> y(static_cast<size_t>(n), std::vector<double>(PixelCount, MissingValue));
    int missing = 0;
    for (int k = 0; k < n; ++k) {
        if (IsMissingSpectrum(TimeFrames[size_t(k)]))
            ++missing;
        else
            ProcessFrame(TimeFrames[size_t(k)], RefFrame, y[size_t(k)].data());
    }
    l.Kind = "Time acquisition";
    // A column's label and its entry in Times both come from k times TimeStep. With a 0.5 s step,
    // column 3 is "t = 1.500 s".
    auto label = [](int k) { return "t = " + FixedText(k * GlobalState.TimeStep, 3) + " s"; };
    l.Series = GraphSeries("Wavelength", "nm", YUnitOfState(), x, y[0]);
    l.Series.YColumnName = label(0);
    l.Series.Title = "VESK-HR time acquisition";
    for (int k = 1; k < n; ++k)
        l.Series.MoreColumns.push_back({label(k), y[size_t(k)]});
    for (int k = 0; k < n; ++k)
        l.Series.Times.push_back(k * GlobalState.TimeStep);
    l.Info.push_back("Spectra: " + std::to_string(n) + ", one every " + Num(GlobalState.TimeStep, 3) +
                     " s, total time " + Num(GlobalState.TotalTime, 3) + " s" +
                     (missing ? ", " + std::to_string(missing) + " of them never measured" : ""));
    if (view.SerialSet)
        l.Info.push_back("Instrument: " + std::to_string(view.Serial));
    AddSettingsInfo(l, x, waves.Source);
    return r;
}

TFileResult LoadCfa(const std::string& file, const std::vector<uint8_t>& image, TLoaded& l)
{
    TCfaCalibration cal;
    const TFileResult r = LoadCfaImage(file, image, cal);
    if (!r.IsDone())
        return r;
    l.Kind = "Beer-Lambert calibration";
    l.Series = BeerLambertSeries(cal.Points);
    l.Info.push_back("Working wavelength: " + Num(GlobalState.WorkWavelength, 2) + " nm");
    // InterType 1 is shown as a spline; any other value as a least-squares line.
    l.Info.push_back(std::string("Calibration: ") + (cal.InterType == 1 ? "spline" : "least-squares line"));
    l.Info.push_back("Points: " + std::to_string(cal.Points.size()));
    for (const TCfaPoint& p : cal.Points) {
        char line[96];
        std::snprintf(line, sizeof line, "  A = %.4f  C = %.4E mol/L", double(p.Absorbance), double(p.Concentration));
        l.Info.push_back(line);
    }
    return r;
}

// The lower-cased extension picks both the size limits ReadFileImage applies and the reader, so
// the file's name alone decides how it is read.
TFileResult Load(const std::string& file, TLoaded& l)
{
    const std::string ext = ExtensionOf(file);
    TFileLimits limits;
    if (ext == ".spd")
        limits = SpdFileLimits();
    else if (ext == ".spdu")
        limits = SpduFileLimits();
    else if (ext == ".spt")
        limits = SptFileLimits();
    else if (ext == ".cfa")
        limits = CfaFileLimits();
    else
        return TFileResult::Error("The file \"" + file + "\" is not one the program reads: its name must end in "
                                  ".spd, .spdu, .spt or .cfa.");
    std::vector<uint8_t> image;
    TFileResult r = ReadFileImage(file, limits, image);
    // A missing file becomes a plain error here, so callers only test IsDone.
    if (r.IsMissing())
        return TFileResult::Error("The file \"" + file + "\" does not exist.");
    if (!r.IsDone())
        return r;
    if (ext == ".spd")
        return LoadSpectrum(file, image, false, l);
    if (ext == ".spdu")
        return LoadSpectrum(file, image, true, l);
    if (ext == ".spt")
        return LoadTime(file, image, l);
    return LoadCfa(file, image, l);
}

int Fail(const std::string& message)
{
    std::cerr << "vesk-cli: " << message << "\n";
    return 1;
}

int Info(const std::string& file)
{
    TLoaded l;
    const TFileResult r = Load(file, l);
    if (!r.IsDone())
        return Fail(r.Message);
    std::cout << file << ": " << l.Kind << "\n";
    // The version text is read from the header block that the reader in Load just stored. A file
    // without it prints no version line.
    const std::string version = HeaderText(GlobalState.ReadHeaderBlock, 1);
    if (!version.empty())
        std::cout << "Format version: " << version << "\n";
    for (const std::string& line : l.Info)
        std::cout << line << "\n";
    for (const std::string& note : l.Notes)
        std::cout << "Note: " << note << "\n";
    return 0;
}

int Export(const std::string& file, const std::string& out, bool synchronie)
{
    TExportKind kind;
    std::string why;
    if (!ExportKindOf(out, synchronie, kind, why))
        return Fail(why + (why.find("no export format") != std::string::npos ? "\n" + std::string(Usage) : ""));

    TLoaded l;
    const TFileResult r = Load(file, l);
    if (!r.IsDone())
        return Fail(r.Message);
    const bool points = l.Series.BeerLambert;
    // Both refusals come after Load, because whether the file holds calibration points or a time
    // series is only known once it has been read.
    if (points && kind == TExportKind::Irc)
        return Fail("\"" + out + "\" was not written: an IRC file holds a spectrum, not calibration points.");
    if (!l.Series.Times.empty() && kind != TExportKind::Csv && kind != TExportKind::Excel)
        return Fail("\"" + out + "\" was not written: a time acquisition exports to CSV or to a workbook (.xlsx), "
                    "one column per spectrum.");
    // The writer may refuse the name or choose another one. The file written is choice.FileName,
    // reported below when it differs from OUT.
    const TExportChoice choice = ChooseExportWriter(kind, out, points);
    if (choice.Writer == TExportWriter::None)
        return Fail(choice.Refusal);
    const TFileResult w = choice.Writer == TExportWriter::Excel ? WriteXlsx(l.Series, choice.FileName)
                                                                 : WriteExport(choice.Writer, l.Series, choice.FileName);
    if (!w.IsDone())
        return Fail(w.Message);
    if (choice.FileName != out)
        std::cout << "Written as " << choice.FileName << "\n";
    // The missing-values note depends on which writer was used, so it can only be added after
    // writing.
    const std::string missing = MissingValuesNote(l.Series, choice.Writer);
    if (!missing.empty())
        l.Notes.push_back(missing);
    for (const std::string& note : l.Notes)
        std::cerr << "vesk-cli: note: " << note << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // args holds every word after the program's name, the form ParseCliArgs and each command take.
    std::vector<std::string> args(argv + 1, argv + argc);
    // --version counts only when it is the only word. Anywhere else it goes to ParseCliArgs like
    // any other word.
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "vesk-cli (VESK HR) " << ProgramVersion << "\n";
        return 0;
    }
    // These four commands parse their own options and are sent off before ParseCliArgs, which
    // knows only info and export.
    if (!args.empty() && args[0] == "peaks")
        return PeaksCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "kinetics")
        return KineticsCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "dark")
        return DarkCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "acquire")
        return AcquireCommand({args.begin() + 1, args.end()});
    const TCliArgs a = ParseCliArgs(args);
    if (a.Command == TCliCommand::Help) {
        std::cout << Usage << MeasureUsage;
        return 0;
    }
    if (a.Command == TCliCommand::Wrong) {
        std::cerr << "vesk-cli: " << a.Why << "\n" << Usage << MeasureUsage;
        return 2;
    }
    // The program's start values are set only once a valid info or export was parsed. Help and a
    // wrong command line touch nothing.
    StartCore(ProgramDir());
    return a.Command == TCliCommand::Info ? Info(a.File) : Export(a.File, a.Out, a.Synchronie);
}
