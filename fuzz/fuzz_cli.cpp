// The command line of vesk-cli: the arguments (the input split at NUL
// bytes) give one command or a reason, never a crash; an output name gives an
// export writer or a refusal that says why, and the names are kept as given.
#include <algorithm>
#include <string>
#include <vector>

#include "cli/CliArgs.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += char(data[i]);
    }
    const TCliArgs a = ParseCliArgs(args);
    auto given = [&](const std::string& s) { return std::find(args.begin(), args.end(), s) != args.end(); };
    // After "--" every argument is a name, an option's spelling included.
    const auto optionsEnd = std::find(args.begin(), args.end(), std::string("--"));
    auto option = [&](const std::string& s) { return std::find(args.begin(), optionsEnd, s) != optionsEnd; };
    switch (a.Command) {
    case TCliCommand::Wrong:
        if (a.Why.empty())
            std::abort();
        return 0;
    case TCliCommand::Help:
        if (!option("--help") && !option("-h"))
            std::abort();
        return 0;
    case TCliCommand::Info:
        if (a.File.empty() || !given(a.File) || !given("info"))
            std::abort();
        return 0;
    case TCliCommand::Export:
        if (a.File.empty() || a.Out.empty() || !given(a.File) || !given(a.Out) || !given("export") ||
            a.Synchronie != option("--synchronie"))
            std::abort();
        break;
    }
    TExportKind kind;
    std::string why;
    if (!ExportKindOf(a.Out, a.Synchronie, kind, why)) {
        if (why.find(a.Out) == std::string::npos)
            std::abort();
        return 0;
    }
    for (bool points : {false, true}) {
        const TExportChoice c = ChooseExportWriter(kind, a.Out, points);
        if (c.Writer == TExportWriter::None ? c.Refusal.empty() : c.FileName.empty())
            std::abort();
        // Only ".xls" is renamed, to ".xlsx" beside it.
        if (c.Writer != TExportWriter::None && c.FileName != a.Out && c.FileName != a.Out + "x" &&
            c.FileName.substr(0, c.FileName.size() - 5) != a.Out.substr(0, a.Out.size() - 4))
            std::abort();
    }
    return 0;
}
