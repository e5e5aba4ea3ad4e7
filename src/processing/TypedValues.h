// Values typed into the main window's boxes, read as a validated entry: taken
// (and brought into range) or refused with the parser's message.
#pragma once
#include <string_view>

#include "processing/Saisie.h"

// The integration-time box on Enter. A number is clamped to 1.5 ... 5000 ms
// and stored in ms; a text that is no number leaves ms as it was, fills
// message and returns false.
bool ReadIntegrationTime(std::u16string_view text, double& ms, TEntryMessage& message);
