// The file wrappers of the calibration (.eta), correction (.ufs) and
// light-meter (.lux) readers: the file gives what its bytes give to the
// reader in memory, unless the wrapper refuses the file as a whole (too
// large, binary where text is expected), which it says in printable text.
#include <string_view>

#include "fuzz_common.h"

namespace {

void Agree(const TFileResult& file, const TFileResult& image)
{
    if (file.IsFailed() && !fuzz::PrintableMessage(file.Message))
        std::abort();
    if (file.IsDone() == image.IsDone())
        return;
    const bool whole = file.IsFailed() && (file.Message.find("larger than any") != std::string::npos ||
                                           file.Message.find("not a text file") != std::string::npos);
    if (!whole)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    fuzz::ResetState();
    const TFileResult etaImage = LoadEtaImage(bytes, "fuzz.eta");
    const auto imageTable = WaveLengthTable;
    fuzz::ResetState();
    const TFileResult etaFile = LoadEtaFile(fuzz::WriteInput("x.eta", data, size));
    Agree(etaFile, etaImage);
    if (etaFile.IsDone() && WaveLengthTable != imageTable)
        std::abort();

    fuzz::ResetState();
    const TFileResult ufsImage = LoadUfsImage(bytes, "fuzz.ufs");
    const auto imageFactors = CorrectionTable;
    fuzz::ResetState();
    const TFileResult ufsFile = LoadUfsFile(fuzz::WriteInput("x.ufs", data, size));
    Agree(ufsFile, ufsImage);
    if (ufsFile.IsDone() && CorrectionTable != imageFactors)
        std::abort();

    fuzz::ResetState();
    const TFileResult luxImage = LoadLuxImage(bytes, "fuzz.lux");
    const double imageLux = GlobalState.LuxFactor;
    fuzz::ResetState();
    const TFileResult luxFile = LoadLuxFileNamed(fuzz::WriteInput("x.lux", data, size));
    Agree(luxFile, luxImage);
    if (luxFile.IsDone() && !(GlobalState.LuxFactor == imageLux))
        std::abort();
    return 0;
}
