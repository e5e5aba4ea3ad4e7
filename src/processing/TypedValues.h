// Values typed into the main window's boxes, read as a validated entry: taken
// (and brought into range) or refused with the parser's message.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "processing/Saisie.h"

// The integration-time box on Enter. A number is clamped to 1.5 ... 5000 ms
// and stored in ms (typed, when given, gets the number before the clamp, for
// the user to be told of the change); a text that is no number leaves ms as
// it was, fills message and returns false.
bool ReadIntegrationTime(std::u16string_view text, double& ms, TEntryMessage& message, double* typed = nullptr);

// The two boxes of the time-acquisition settings.
enum class TTimeField { TotalTime, TimeStep };

// One box of the time-acquisition settings, read when it is left or
// confirmed (not at every keystroke): the parser's message for a text that is
// no number (an empty box included), or why the number cannot be a total
// time or a step (not above 0). Empty message: the value is usable.
TEntryMessage CheckTimeSetting(TTimeField field, std::u16string_view text, double& value);

// What Start takes from the boxes: both read as CheckTimeSetting does, one
// message per bad box (in box order), nothing taken while any is bad. A good
// step is brought into the limits the acquisition allows (AcqMinTime,
// AcqMaxTime for that total), and StepLimited says so.
struct TTimeSettingsRead {
    bool Ok = false;
    std::vector<std::pair<TTimeField, TEntryMessage>> Problems;
    double TotalTime = 0.0, TimeStep = 0.0;  // seconds, when Ok
    bool StepLimited = false;
    double TypedStep = 0.0;  // the step as typed, when StepLimited
};
TTimeSettingsRead ReadTimeSettings(std::u16string_view totalTime, std::u16string_view timeStep,
                                   double integrationTimeMs, int32_t nbMoyAcq);
