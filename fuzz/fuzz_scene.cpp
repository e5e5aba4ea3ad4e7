// The simulator's scene file, then one frame of the instrument it describes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/SimInstrument.h"
#include "model/SimScene.h"

using namespace TorvaneSim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TSimScene scene = ParseScene(std::string_view(reinterpret_cast<const char*>(data), size));
    TSimInstrument sim;
    // Override 0 forces real time off, so free-running acquisitions return at once instead of
    // sleeping through the frame period.
    sim.SetRealTimeOverride(0);
    sim.UseScene(scene);
    if (sim.InitBoard() != SimOk)
        return 0;
    sim.SetLEDState(true);
    sim.SetIntegrationTime(20.0);
    for (float c : sim.MeanCounts())
        if (std::isnan(c))
            std::abort();
    // Static, so the buffer is not rebuilt for each input; MakeAcquisition writes the pixels and
    // then the frame counter after them.
    static uint16_t frame[SimFrameWords];
    sim.MakeAcquisition(frame);
    sim.CloseBoard();
    return 0;
}
