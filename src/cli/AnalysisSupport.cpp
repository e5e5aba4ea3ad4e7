#include <cctype>
#include <charconv>
#include <cmath>
#include <iostream>

#include "cli/AnalysisCommands.h"
#include "startup/CoreStart.h"

void StartAnalysisCommand()
{
    StartCore(ProgramDir());
}

int CommandFail(const std::string& message, int status)
{
    std::cerr << "vesk-cli: " << message << "\n";
    return status;
}

std::optional<double> CommandNumber(const std::string& word)
{
    double v = 0.0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, v);
    if (word.empty() || ec != std::errc() || ptr != end || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string CommandExtension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    const size_t slash = name.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = name.substr(dot);
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}
