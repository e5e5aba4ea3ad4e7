// The blank reference taken from a spectrum file.
#include "fuzz_common.h"

namespace {
struct TAnswerHost : TFileHost {
    bool Ok = true;
    bool WarningOkCancel(const std::string&) override { return Ok; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TAnswerHost host;
    // The answer to the loader's warning depends on whether the length is even, so both the accept
    // branch and the cancel branch are reached over a run.
    host.Ok = size % 2 == 0;
    fuzz::ResetState();
    const TRefFileResult r = LoadRefImage("fuzz.spd", fuzz::Image(data, size), host);
    if (r.Outcome == TRefFileOutcome::Failed && r.Result.Message.empty())
        std::abort();
    return 0;
}
