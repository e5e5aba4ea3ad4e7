// The table of known lines (LoadKnownLines), in memory and through its file
// wrapper: an accepted table is sorted, without repeats, of usable
// wavelengths; a refusal says why in printable text; the file gives what the
// text gives unless the wrapper refuses the file as a whole (binary bytes).
#include "fuzz_common.h"
#include "processing/LineFinder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<TKnownLine> parsed{{1.0, "before"}};
    const TFileResult p = ParseKnownLines(text, "fuzz.txt", parsed);
    if (p.IsDone()) {
        if (parsed.empty())
            std::abort();
        for (size_t i = 0; i < parsed.size(); ++i)
            if (!(parsed[i].Lambda > 0.0) || !std::isfinite(parsed[i].Lambda) ||
                (i > 0 && !(parsed[i].Lambda > parsed[i - 1].Lambda)))
                std::abort();
    } else if (!fuzz::PrintableMessage(p.Message) || parsed.size() != 1 || parsed[0].Name != "before") {
        std::abort();  // a refusal says why and keeps the old table
    }

    std::vector<TKnownLine> loaded;
    const TFileResult l = LoadKnownLines(fuzz::WriteInput("lines.txt", data, size), loaded);
    if (l.IsDone() != p.IsDone() && !(l.IsFailed() && l.Message.find("not a text file") != std::string::npos))
        std::abort();
    if (l.IsDone() && loaded.size() != parsed.size())
        std::abort();
    if (l.IsFailed() && !fuzz::PrintableMessage(l.Message))
        std::abort();
    return 0;
}
