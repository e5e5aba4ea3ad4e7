// Makes a sample spectrum file on the simulated instrument, for a new user to
// open and for the command line to read: one settled spectrum of the default
// scene as the main curve, saved as the program saves a spectrum.
//   make_sample OUT.spd
// Runs beside the instrument library and the system folder, like the program.
#include <cstdio>
#include <string>
#include <vector>

#include "files/OpenSave.h"
#include "global/BoutonMenu.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "instrument/Instrument.h"
#include "instrument/TorvaneLibrary.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.spd\n", argv[0]);
        return 2;
    }
    InitGlobalState(ExecutableDir());
    InitModeTables();
    InitAcquisition();
    InitCalibration();
    ComputeWaveLengthTable();
    InitSignalProcessing();
    LoadTorvaneLibrary();
    if (OpenBoard() != 0) {
        std::fprintf(stderr, "No instrument: %s\n", TorvaneLibrary().Error.c_str());
        return 1;
    }
    ReadSerialNumber(GlobalState.SerialNumber);
    for (const TFileResult& r : {LoadStartupCalibration(), LoadCorrectionFile()})
        if (!r.IsDone()) {
            std::fprintf(stderr, "%s\n", r.Message.empty() ? "A data file is missing." : r.Message.c_str());
            return 1;
        }
    SetLED(false);
    SendIntegrationTime(GlobalState.IntegrationTime);

    // A few steps let the automatic integration time settle; the last one is kept.
    ResetAverage();
    TAveragedStep step;
    for (int n = 0; n < 10; ++n)
        step = AcquireAveraged(1, GlobalState.NbMoyAcq, true);
    CloseBoard();
    if (step.Status != 0 || step.FrameCount == 0) {
        std::fprintf(stderr, "No spectrum was taken (status %d).\n", static_cast<int>(step.Status));
        return 1;
    }

    // The main curve as the window shows it: percent of full scale.
    TSpectrumFileView view;
    ProcessFrame(CurveSlots[1], RefFrame, view.Curves[1].Y.data());
    for (int q = 0; q < CurveSlotCount; ++q)
        for (int i = 0; i < PixelCount; ++i)
            view.Curves[q].X[i] = WaveLengthTable[i];
    view.Curves[1].Shown = true;
    TFileHost host;
    const TFileResult r = ReadWriteSpd(argv[1], view, true, host);
    if (!r.IsDone()) {
        std::fprintf(stderr, "%s\n", r.Message.c_str());
        return 1;
    }
    return 0;
}
