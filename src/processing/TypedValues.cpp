/*
 * Reads the integration-time and time-acquisition boxes through ReadTypedNumber, refusing texts it
 * rejects and values out of range. ReadTimeSettings combines two CheckTimeSetting calls with the
 * acquisition's step limits.
 */
#include "processing/TypedValues.h"

#include <algorithm>

#include "instrument/Acquisition.h"
#include "instrument/TimeSeries.h"

bool ReadIntegrationTime(std::u16string_view text, double& ms, TEntryMessage& message, double* typed)
{
    double v = 0.0;
    if (ReadTypedNumber(text, v, message) < 0)
        return false;
    if (typed)
        *typed = v;
    ClampIntegrationTime(v);
    ms = v;
    return true;
}

TEntryMessage CheckTimeSetting(TTimeField field, std::u16string_view text, double& value)
{
    TEntryMessage message;
    if (ReadTypedNumber(text, value, message) < 0)
        return message;
    // The negated test also refuses a value that is not a number; value is then set to 0.
    if (!(value > 0.0)) {
        message.Caption = "Acquisition";  // the dialog's title
        message.Text = field == TTimeField::TotalTime ? "The acquisition time must be more than 0 s."
                                                      : "The step delay must be more than 0 s.";
        value = 0.0;
    }
    return message;
}

TTimeSettingsRead ReadTimeSettings(std::u16string_view totalTime, std::u16string_view timeStep,
                                   double integrationTimeMs, int32_t nbMoyAcq)
{
    TTimeSettingsRead r;
    double total = 0.0, step = 0.0;
    TEntryMessage m = CheckTimeSetting(TTimeField::TotalTime, totalTime, total);
    if (!m.IsEmpty())
        r.Problems.push_back({TTimeField::TotalTime, m});
    m = CheckTimeSetting(TTimeField::TimeStep, timeStep, step);
    if (!m.IsEmpty())
        r.Problems.push_back({TTimeField::TimeStep, m});
    // Both boxes are checked before this return, so each bad box gets its own message.
    if (!r.Problems.empty())
        return r;
    const double lo = AcqMinTime(total, integrationTimeMs, nbMoyAcq);
    const double hi = AcqMaxTime(lo, total);
    r.Ok = true;
    r.TotalTime = total;
    // For example, a step of 0.01 s with lo at 0.2 s becomes 0.2 s, and StepLimited is set.
    r.TimeStep = std::clamp(step, lo, hi);
    r.StepLimited = r.TimeStep != step;
    r.TypedStep = step;
    return r;
}
