/*
 * Opens the instrument for the measuring commands the way the program's start-up does, closes it
 * again, and turns option words into checked numbers. OpenInstrumentAsTheProgramDoes must run
 * before any measurement and CloseInstrument after it. CliFail gives every error the same
 * "vesk-cli:" form.
 */
#include "cli/CliInstrument.h"

#include <cmath>
#include <iostream>

#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "instrument/Instrument.h"
#include "instrument/TorvaneLibrary.h"
#include "processing/Calibration.h"
#include "processing/Saisie.h"
#include "processing/SignalProcessing.h"
#include "startup/CoreStart.h"

std::string OpenInstrumentAsTheProgramDoes()
{
    StartCore(ProgramDir());

    // A failed open has two causes, told apart here: the library never loaded, or it loaded and
    // the board gave a non-OK status.
    if (OpenBoard() != TorvaneOk) {
        const TTorvaneLibrary& lib = TorvaneLibrary();
        if (!lib.Loaded())
            return "no instrument: the instrument library \"" + lib.Path + "\" cannot be loaded" +
                   (lib.Error.empty() ? std::string(".") : ": " + lib.Error);
        return "no instrument: the instrument does not answer (status " +
               std::to_string(InstrumentInfo().OpenStatus) + ").";
    }
    ReadSerialNumber(GlobalState.SerialNumber);
    // A missing or broken calibration or correction file is only reported; the instrument stays
    // open.
    for (const TFileResult& r : {LoadStartupCalibration(), LoadCorrectionFile()})
        if (r.IsFailed())
            std::cerr << "vesk-cli: " << r.Message << "\n";
    SetLED(false);
    return {};
}

void CloseInstrument()
{
    if (TorvaneLibrary().Loaded())
        CloseBoard();
}

std::optional<double> OptionNumber(const std::string& text)
{
    double v = 0.0;
    if (text.empty() || ParseEntry(std::string_view(text), v) != EntryOk || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int> OptionCount(const std::string& text, int first, int last)
{
    // Nine digits at most keeps std::stoi inside int. Signs, spaces and points are refused, so
    // "+3" or "3.0" give nothing.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int n = std::stoi(text);
    if (n < first || n > last)
        return std::nullopt;
    return n;
}

int CliFail(int status, const std::string& message)
{
    std::cerr << "vesk-cli: " << message << "\n";
    return status;
}
