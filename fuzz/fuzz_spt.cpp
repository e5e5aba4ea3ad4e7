// Time-acquisition files, current and older layouts.
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TTimeFileView view;
    TFileHost host;
    fuzz::ResetState();
    const TFileResult r = ReadSptImage("fuzz.spt", fuzz::Image(data, size), view, host);
    // An accepted file must pass fuzz::CheckSettings, and a refused one must carry a message
    // saying why.
    if (r.IsDone())
        fuzz::CheckSettings();
    else if (r.Message.empty())
        std::abort();
    return 0;
}
