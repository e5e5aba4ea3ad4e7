/*
 * Stores and restores an instrument's dark model as a fixed-size file, and decides which dark is
 * in use. WalkDark reads or writes the fields in file order through TDarkRecord, whose Model
 * pointer lets the three pixel arrays be walked in place inside a TDarkModel. Loading checks the
 * exact size, the serial, the times, the frame count and every pixel value on a staged copy, so
 * the caller's model changes only after all checks pass. The higher-level calls combine measuring,
 * storing, loading and removal with UseDark, copying its change record out only when a pointer is
 * given.
 */
#include "files/DarkFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "files/FieldWalker.h"
#include "files/FileImage.h"
#include "global/Global.h"
#include "global/Folders.h"

namespace {

struct TDarkRecord {
    THeaderBlock Header{};
    int32_t Serial = 0;
    double TakenAtMs = 0.0;
    double FirstMs = 0.0;
    double SecondMs = 0.0;
    int32_t Frames = 0;
    // Must point at a model before WalkDark runs, which dereferences it for the three arrays.
    TDarkModel* Model = nullptr;
};

void WalkDark(TFieldWalker& w, TDarkRecord& r)
{
    w.Bytes(r.Header.data(), r.Header.size(), "header");
    w.Int32(r.Serial, "serial number");
    w.Double(r.TakenAtMs, "time taken");
    w.Double(r.FirstMs, "first integration time");
    w.Double(r.SecondMs, "second integration time");
    w.Int32(r.Frames, "frame count");
    w.Floats(r.Model->Offset.data(), PixelCount, "offsets");
    w.Floats(r.Model->Current.data(), PixelCount, "dark currents");
    w.Floats(r.Model->Noise.data(), PixelCount, "noise");
}

bool AllFinite(const std::array<float, PixelCount>& a)
{
    for (float v : a)
        if (!std::isfinite(v))
            return false;
    return true;
}

}  // namespace

std::string StoredDarkPath(int32_t serial) { return DataFileToRead(std::to_string(serial) + ".drk"); }
std::string StoredDarkPathToWrite(int32_t serial) { return DataFileToWrite(std::to_string(serial) + ".drk"); }

TFileResult SaveDarkFile(const std::string& name, const TDarkModel& model)
{
    // Model points to a non-const TDarkModel, so the const model is copied to give the walk
    // something to point at.
    TDarkModel copy = model;
    TDarkRecord r;
    r.Header = MakeHeaderBlock();
    r.Serial = model.Serial;
    // Stored as a double; the load converts it back to an integer only after checking its
    // magnitude.
    r.TakenAtMs = static_cast<double>(model.TakenAtMs);
    r.FirstMs = model.FirstMs;
    r.SecondMs = model.SecondMs;
    r.Frames = model.Frames;
    r.Model = &copy;
    TFieldWalker w;
    WalkDark(w, r);
    return WriteFileImage(name, w.Output());
}

TFileResult LoadDarkImage(const std::string& name, const std::vector<uint8_t>& image, int32_t serial,
                          TDarkModel& model)
{
    TDarkModel staged;
    TDarkRecord r;
    r.Model = &staged;
    try {
        // Only the exact size is accepted, so the fixed walk below never runs short and no
        // trailing bytes are ignored.
        Require(image.size() == DarkFileSize, "it is not a dark file (" + std::to_string(image.size()) +
                                                  " bytes instead of " + std::to_string(DarkFileSize) + ").");
        TFieldWalker w(image.data(), image.size());
        WalkDark(w, r);
        Require(r.Serial == serial, "it holds the dark of instrument " + std::to_string(r.Serial) +
                                        ", not of instrument " + std::to_string(serial) + ".");
        Require(std::isfinite(r.FirstMs) && std::isfinite(r.SecondMs) && r.FirstMs > 0.0 && r.SecondMs > 0.0 &&
                    r.FirstMs != r.SecondMs,
                "its two integration times are not two different positive times.");
        Require(r.Frames > 0, "its frame count is not positive.");
        // The bound of 1e15 ms keeps the later conversion to int64_t well inside its range.
        Require(std::isfinite(r.TakenAtMs) && std::fabs(r.TakenAtMs) < 1e15, "its time taken is not a date.");
        Require(AllFinite(staged.Offset) && AllFinite(staged.Current) && AllFinite(staged.Noise),
                "it holds a value that is not a number.");
    } catch (const TFileFormatError& e) {
        return FileFormatFailure(name, e.what());
    }
    // Reached only after every check; model then receives the staged copy whole.
    staged.Valid = true;
    staged.Serial = r.Serial;
    staged.TakenAtMs = static_cast<int64_t>(r.TakenAtMs);
    staged.FirstMs = r.FirstMs;
    staged.SecondMs = r.SecondMs;
    staged.Frames = r.Frames;
    model = staged;
    return TFileResult::Ok();
}

TFileResult LoadDarkFile(const std::string& name, int32_t serial, TDarkModel& model)
{
    // A dark file has one size: anything larger is refused before it is read.
    static const TFileLimits limits{"dark file", DarkFileSize, 0, {}};
    std::vector<uint8_t> image;
    const TFileResult res = ReadFileImage(name, limits, image);
    if (!res.IsDone())
        return res;
    return LoadDarkImage(name, image, serial, model);
}

TFileResult LoadStoredDark(int32_t serial, TDarkModel& model)
{
    return LoadDarkFile(StoredDarkPath(serial), serial, model);
}

TFileResult UseStoredDark(TDarkChange* change)
{
    TDarkModel model;
    const TFileResult r = LoadStoredDark(GlobalState.SerialNumber, model);
    // On any result other than done, a missing file or a refused one, an empty model is put in
    // use, so a dark left from another instrument does not stay.
    const TDarkChange c = UseDark(r.IsDone() ? model : TDarkModel{});
    if (change)
        *change = c;
    return r;
}

TFileResult StoreAndUseDark(const TDarkModel& model, TDarkChange* change)
{
    // Stored under the serial the model was measured on, not under GlobalState.SerialNumber.
    const TFileResult r = SaveDarkFile(StoredDarkPathToWrite(model.Serial), model);
    if (!r.IsDone())
        return r;
    // Used only after the file is written, so a failed write leaves the dark in use as it was.
    const TDarkChange c = UseDark(model);
    if (change)
        *change = c;
    return r;
}

TDarkTaken TakeDark(int32_t averaging, bool lampOnAfter)
{
    TDarkTaken t;
    const TDarkResult r = MeasureDark(averaging, lampOnAfter);
    if (!r.Taken) {
        t.Message = r.Message;
        return t;
    }
    // When storing fails, Taken stays false and Model stays empty, even though the measurement
    // itself succeeded.
    const TFileResult stored = StoreAndUseDark(r.Model, &t.Change);
    if (!stored.IsDone()) {
        t.Message = stored.Message;
        return t;
    }
    t.Taken = true;
    t.Model = r.Model;
    return t;
}

TFileResult ClearDark(TDarkChange* change)
{
    // The dark in use is cleared before the file is removed, so it is gone even when the removal
    // fails.
    const TDarkChange c = UseDark(TDarkModel{});
    if (change)
        *change = c;
    const std::string name = StoredDarkPathToWrite(GlobalState.SerialNumber);
    // A file that does not exist (ENOENT) counts as already cleared.
    if (std::remove(name.c_str()) != 0 && errno != ENOENT)
        return TFileResult::Error("The stored dark \"" + name + "\" cannot be removed: " + std::strerror(errno) + ".");
    return TFileResult::Ok();
}
