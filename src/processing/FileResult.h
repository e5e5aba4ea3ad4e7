// Outcome of reading or writing one of the program's data files.
#pragma once
#include <string>

struct TFileResult {
    enum TStatus { Done, Missing, Failed };
    TStatus Status = Done;
    std::string Message;  // for Failed: a text the caller can show to the user

    bool IsDone() const { return Status == Done; }
    bool IsMissing() const { return Status == Missing; }
    bool IsFailed() const { return Status == Failed; }

    static TFileResult Ok() { return {}; }
    static TFileResult NotFound() { return {Missing, {}}; }
    static TFileResult Error(std::string message) { return {Failed, std::move(message)}; }
};
