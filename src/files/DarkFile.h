// The dark of an instrument kept between sessions: "<serial>.drk" in the
// folder of the instrument's files, written whole by the one writer. A dark
// is used only for the serial number it was measured on.
//
// Layout (little-endian, no padding): the file header block, serial number
// (int32), time taken (double, ms since 1970 UTC), the two integration times
// (double, ms), frames averaged at each (int32), then per pixel the offset
// (2048 floats, counts), the current (2048 floats, counts per ms) and the
// noise of one frame (2048 floats, counts rms).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "instrument/Dark.h"
#include "processing/FileResult.h"

inline constexpr size_t DarkFileSize = 2048 + 4 + 8 + 8 + 8 + 4 + 3 * PixelCount * 4;

// The stored dark "<serial>.drk" read, and where it is written (and cleared).
std::string StoredDarkPath(int32_t serial);
std::string StoredDarkPathToWrite(int32_t serial);

TFileResult SaveDarkFile(const std::string& name, const TDarkModel& model);
// Failed (model unchanged) for a file that is not a whole dark of serial.
TFileResult LoadDarkFile(const std::string& name, int32_t serial, TDarkModel& model);
TFileResult LoadDarkImage(const std::string& name, const std::vector<uint8_t>& image, int32_t serial,
                          TDarkModel& model);

// The instrument's stored dark; Missing when it has none.
TFileResult LoadStoredDark(int32_t serial, TDarkModel& model);

// An instrument was opened (GlobalState.SerialNumber read): its own stored
// dark, or none, becomes the dark in use. A stored dark that cannot be read
// is not used; the result says why.
TFileResult UseStoredDark(TDarkChange* change = nullptr);

// A dark just measured: stored for its instrument, then used. Nothing
// changes when it cannot be stored.
TFileResult StoreAndUseDark(const TDarkModel& model, TDarkChange* change = nullptr);

// The "Dark" action once the user has blocked the light: MeasureDark, then
// StoreAndUseDark. Message says why nothing changed when Taken is false.
struct TDarkTaken {
    bool Taken = false;
    std::string Message;
    TDarkModel Model;
    TDarkChange Change;
};
TDarkTaken TakeDark(int32_t averaging, bool lampOnAfter);

// "Clear dark": no dark in use, and the stored one removed so that the next
// session starts without it too.
TFileResult ClearDark(TDarkChange* change = nullptr);
