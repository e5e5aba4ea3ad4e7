#include "processing/TypedValues.h"

#include "instrument/Acquisition.h"

bool ReadIntegrationTime(std::u16string_view text, double& ms, TEntryMessage& message)
{
    double v = 0.0;
    if (ReadTypedNumber(text, v, message) < 0)
        return false;
    ClampIntegrationTime(v);
    ms = v;
    return true;
}
