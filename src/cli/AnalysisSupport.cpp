/*
 * Shared helpers of the result commands: core start-up, error messages on stderr, and strict
 * number parsing. std::from_chars reads '.' whatever the locale and leaves trailing text, which is
 * refused. Empty words, infinities and NaN are refused too.
 */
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

