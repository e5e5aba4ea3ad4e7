// Beer-Lambert calibration files.
#include "files/CfaFile.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TCfaCalibration cal;
    fuzz::ResetState();
    const TFileResult r = LoadCfaImage("fuzz.cfa", fuzz::Image(data, size), cal);
    if (r.IsDone()) {
        // An accepted image must hold its fixed part plus one CfaPointSize record per loaded
        // point.
        if (size < CfaFixedSize + cal.Points.size() * CfaPointSize)
            std::abort();
    } else if (r.Message.empty()) {
        // A refusal must say why.
        std::abort();
    }
    return 0;
}
