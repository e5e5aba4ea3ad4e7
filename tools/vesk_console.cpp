// Console front of the spectrometer: opens the instrument, settles the
// automatic integration time and prints a few live frames with a coarse plot.
//   vesk_console [frames]      (default 5)
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "instrument/TorvaneLibrary.h"
#include "processing/Calibration.h"
#include "processing/DisplaySteps.h"
#include "processing/SignalProcessing.h"
#include "startup/CoreStart.h"

namespace {

// Drives the spectrometer from the console. It starts the core, loads the library and opens the
// board, then reads the serial number, loads calibration and correction, switches the LED off and
// sends the stored integration time. Averaged acquisitions with automatic gain repeat until one
// reports Done or MaxSettleSteps is used up. Each requested frame is then acquired and the curve
// buffers are passed to ShowCurves. The peak is read from CurveSlots[0], and curves[0] is drawn as
// a text plot.
constexpr int PlotColumns = 70;
constexpr int PlotRows = 12;
constexpr int MaxSettleSteps = 20;

void ReportFile(const char* what, const TFileResult& r)
{
    if (r.IsFailed())
        std::fprintf(stderr, "%s: %s\n", what, r.Message.c_str());
}

// Each column shows the largest percentage of its pixels; full height is 100 %.
void PrintPlot(const double* percent)
{
    std::array<double, PlotColumns> column{};
    for (int c = 0; c < PlotColumns; ++c) {
        // Integer division gives each column a run of pixels that follows on from the previous one
        // with no gap or overlap. If PixelCount were 140, column c would cover pixels 2c and 2c+1.
        const int first = c * PixelCount / PlotColumns;
        const int last = (c + 1) * PixelCount / PlotColumns;
        double top = 0.0;
        for (int i = first; i < last; ++i)
            top = std::max(top, percent[i]);
        column[c] = top;
    }
    for (int r = PlotRows; r >= 1; --r) {
        // Each row is tested at its midpoint: the top row needs at least 95.8 % and row 1 needs
        // 4.17 %, so a column below about 4.2 % stays blank.
        const double level = 100.0 * (r - 0.5) / PlotRows;
        std::string line = (r == PlotRows) ? "100% |" : (r == 1 ? "  0% |" : "     |");
        for (int c = 0; c < PlotColumns; ++c)
            line += column[c] >= level ? '#' : ' ';
        std::puts(line.c_str());
    }
    std::printf("     +%s\n", std::string(PlotColumns, '-').c_str());
    // The two 10-wide wavelength fields plus PlotColumns - 20 spaces take up the plot's width, so
    // the last wavelength ends under the right edge.
    std::printf("      %-10.0f%*s%10.0f nm\n", WaveLengthTable[0], PlotColumns - 20, "",
                WaveLengthTable[PixelCount - 1]);
}

}  // namespace

int main(int argc, char** argv)
{
    int frames = 5;
    if (argc > 1) {
        char* end = nullptr;
        const long n = std::strtol(argv[1], &end, 10);
        // Trailing characters are rejected. An empty argument parses as 0 and fails the range
        // check.
        if (!end || *end || n < 1 || n > 100000) {
            std::fprintf(stderr, "usage: %s [frames]   (frames: 1 ... 100000, default 5)\n", argv[0]);
            return 2;
        }
        frames = static_cast<int>(n);
    }

    StartCore(ExecutableDir());

    LoadTorvaneLibrary();
    if (OpenBoard() != 0) {
        std::puts("Instrument not connected.");
        if (!TorvaneLibrary().Error.empty())
            std::fprintf(stderr, "%s\n", TorvaneLibrary().Error.c_str());
        return 1;
    }

    ReadSerialNumber(GlobalState.SerialNumber);
    std::printf("Serial %d\n", GlobalState.SerialNumber);
    ReportFile("Calibration", LoadStartupCalibration());
    ReportFile("Correction", LoadCorrectionFile());
    SetLED(false);
    SendIntegrationTime(GlobalState.IntegrationTime);

    std::vector<TAData> curves(CurveSlotCount, TAData(PixelCount, 0.0));

    // Settle the automatic integration time before showing anything.
    ResetAverage();
    bool settled = false;
    // The third argument asks for automatic gain while settling, whatever GlobalState.AutoGain
    // holds.
    for (int step = 0; step < MaxSettleSteps && !settled; ++step)
        settled = AcquireAveraged(0, GlobalState.NbMoyAcq, true).Done;
    std::printf("Integration time %.1f ms%s\n", GlobalState.IntegrationTime,
                settled ? "" : " (automatic time did not settle)");

    for (int f = 0; f < frames; ++f) {
        AcquireAveraged(0, GlobalState.NbMoyAcq, GlobalState.AutoGain);
        ShowCurves(std::span<TAData>(curves));
        const Frame& frame = CurveSlots[0];
        // Only the first PixelCount entries are searched; the entry after them is printed as the
        // frame number.
        const auto peak = std::max_element(frame.begin(), frame.begin() + PixelCount);
        const int pixel = static_cast<int>(peak - frame.begin());
        std::printf("\nFrame %.0f   peak %.0f counts at %.1f nm (pixel %d)   integration time %.1f ms\n",
                    frame[PixelCount], *peak, WaveLengthTable[pixel], pixel, GlobalState.IntegrationTime);
        PrintPlot(curves[0].data());
    }

    CloseBoard();
    return 0;
}
