/*
 * Lists the peaks of one curve of a saved spectrum file. The file is read through a host that
 * captures the wavelength table the reader installs, and that table must rise from pixel to pixel.
 * The curve's Y values and the table then go to FindSpectrumPeaks. In emission view the raw counts
 * and the known lines go too.
 */
#include <algorithm>
#include <iostream>
#include <memory>

#include "cli/AnalysisCommands.h"
#include "cli/CliArgs.h"
#include "files/FileImage.h"
#include "files/OpenSave.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "processing/Calibration.h"
#include "processing/LineFinder.h"
#include "processing/Peaks.h"

namespace {

const char* const PeaksUsage = "usage: vesk-cli peaks FILE.spd [--curve N]   (N = 1 ... 4)";

// Keeps the wavelength table a spectrum file holds: the reader hands it to
// the curves just after reading it, then puts the instrument's own back.
struct TTableHost : TFileHost {
    std::array<float, PixelCount> FileTable{};
    bool Seen = false;
    // The reader calls this just after putting the file's table into WaveLengthTable, so the copy
    // taken here is the file's, not the instrument's.
    void SetCurveXValue(int) override
    {
        FileTable = WaveLengthTable;
        Seen = true;
    }
};

}  // namespace

int PeaksCommand(const std::vector<std::string>& args)
{
    std::string file;
    int curve = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--curve") {
            // --curve's value is read as any number and then must be whole: "2" and "2.0" both
            // give curve 2, while "2.5" is refused.
            const auto n = i + 1 < args.size() ? CommandNumber(args[i + 1]) : std::nullopt;
            if (!n || *n != double(int(*n)) || *n < 1 || *n > CurveSlotCount - 1)
                return CommandFail("--curve takes a curve number from 1 to 4.\n" + std::string(PeaksUsage), 2);
            curve = int(*n);
            ++i;
        } else if (file.empty() && (args[i].empty() || args[i][0] != '-')) {
            file = args[i];
        } else {
            return CommandFail("\"" + args[i] + "\" is not understood.\n" + std::string(PeaksUsage), 2);
        }
    }
    if (file.empty())
        return CommandFail(PeaksUsage, 2);
    if (ExtensionOf(file) != ".spd")
        return CommandFail("\"" + file + "\" is not a spectrum file: its name must end in .spd.");

    StartAnalysisCommand();
    std::vector<uint8_t> image;
    const TFileResult r = ReadFileImage(file, SpdFileLimits(), image);
    if (r.IsMissing())
        return CommandFail("The file \"" + file + "\" does not exist.");
    if (!r.IsDone())
        return CommandFail(r.Message);
    TTableHost host;
    auto view = std::make_unique<TSpectrumFileView>();
    const TFileResult read = ReadSpdImage(file, image, *view, host);
    if (!read.IsDone())
        return CommandFail(read.Message);
    // Seen stays false when the reader never installed a table, and without one no peak has a
    // wavelength.
    if (!host.Seen)
        return CommandFail("\"" + file + "\" holds no wavelength table to place its peaks.");
    const std::array<float, PixelCount>& table = host.FileTable;
    // The test is written as !(next > this), so equal neighbours and NaN values fail it as well as
    // falling ones.
    for (int i = 0; i + 1 < PixelCount; ++i)
        if (!(table[size_t(i + 1)] > table[size_t(i)]))
            return CommandFail("The wavelengths of \"" + file + "\" do not rise from pixel to pixel: its peaks "
                               "cannot be placed.");
    // With no --curve, the file's current curve is used, clamped so the live curve at index 0 is
    // never chosen.
    const int q = curve ? curve : std::clamp<int>(GlobalState.ActiveCurve, 1, CurveSlotCount - 1);

    TPeakSettings settings;
    settings.View = !GlobalState.ReferenceMode     ? TPeakView::Emission
                    : GlobalState.AbsorbanceDisplay ? TPeakView::Absorbance
                                                    : TPeakView::Transmission;
    std::vector<TKnownLine> known;
    // Known lines are only wanted for emission. When they cannot be loaded, the peaks are still
    // listed.
    if (settings.View == TPeakView::Emission) {
        const TFileResult k = LoadKnownLines(KnownLinesPath(), known);
        if (!k.IsDone())
            std::cerr << "vesk-cli: " << k.Message << " The peaks are listed without known lines.\n";
    }
    std::array<float, PixelCount> raw{};
    // The raw counts of slot q are passed only in emission view; other views get an empty span.
    std::copy(CurveSlots[size_t(q)].begin(), CurveSlots[size_t(q)].begin() + PixelCount, raw.begin());
    const auto& y = view->Curves[size_t(q)].Y;
    const std::vector<TSpectrumPeak> peaks =
        FindSpectrumPeaks(std::span<const double>(y.data(), y.size()), table, settings,
                          settings.View == TPeakView::Emission ? std::span<const float>(raw) : std::span<const float>(),
                          known);
    std::cout << PeakListText(peaks);
    return 0;
}
