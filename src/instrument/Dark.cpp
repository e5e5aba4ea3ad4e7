/*
 * Keeps a dark model per instrument, fitted from two dark means taken at different integration
 * times, measures it and applies it to every stored buffer. MeasureDark takes the two means at the
 * times PlanDark chooses, fits them and rejects the result when LitDarkReason finds light. UseDark
 * puts an accepted model in use. Each curve slot, each time frame and the blank carries a tag
 * naming the dark it was corrected with and a fingerprint of its counts, so UseDark recorrects
 * exactly the buffers whose counts it still knows.
 */
#include "instrument/Dark.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "instrument/Acquisition.h"
#include "instrument/Instrument.h"

namespace {

// How the counts of one buffer stand with respect to the dark.
struct TDarkTag {
    bool Known = false;      // filled by the engine (not a file)
    bool Corrected = false;  // the dark DarkId was subtracted at TimeMs
    int32_t Serial = 0;      // instrument that took the counts
    // The integration time in force when the counts were taken; recorrection evaluates both darks
    // at this time.
    double TimeMs = 0.0;
    uint64_t DarkId = 0;
    uint64_t Print = 0;      // fingerprint of the counts the tag describes
};

TDarkModel InUse;
// The identity of InUse from DarkIdentity, or 0 when no dark is in use.
uint64_t InUseId = 0;
// One tag per curve slot and one per time frame, plus RefTag for the blank held in RefFrame.
std::array<TDarkTag, CurveSlotCount> SlotTags;
std::array<TDarkTag, MaxTimeFrames> TimeTags;
TDarkTag RefTag;

// Full scale of the 12-bit converter: a mean that rounds to it was saturated.
constexpr float FullScale = 4094.5f;

// FNV-1a over n bytes, one byte at a time, continuing from h so that several fields chain into one
// hash.
uint64_t Fnv(uint64_t h, const void* data, size_t n)
{
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 0x100000001B3ull;
    }
    return h;
}

// Hashes the bit pattern of each pixel value, 32 bits per step instead of byte by byte; the
// trailing word after the pixels is not included.
uint64_t PrintOf(const Frame& f)
{
    // Word by word: cheap enough to run after every averaged frame.
    uint64_t h = 0xCBF29CE484222325ull;
    for (int i = 0; i < PixelCount; ++i) {
        uint32_t w;
        std::memcpy(&w, &f[i], sizeof w);
        h = (h ^ w) * 0x100000001B3ull;
    }
    return h;
}

// A dark taken on another instrument stays in use but is never applied to this instrument's
// counts.
bool DarkActive() { return InUse.Valid && InUse.Serial == GlobalState.SerialNumber; }

TDarkTag TagNow(const Frame& f)
{
    TDarkTag t;
    t.Known = true;
    t.Corrected = DarkActive();
    t.Serial = GlobalState.SerialNumber;
    t.TimeMs = FrameTimeMs();
    t.DarkId = t.Corrected ? InUseId : 0;
    t.Print = PrintOf(f);
    return t;
}

// A tag counts only while the buffer still holds the very counts it was taken for. Any other
// write, such as a file load, changes the fingerprint and makes the buffer unknown.
bool TagHolds(const TDarkTag& t, const Frame& f) { return t.Known && t.Print == PrintOf(f); }

// Brings one buffer from the old dark's state into the new one's; counts of
// another instrument, of a file or of a dark no longer known are left alone
// and forgotten.
bool Recorrect(Frame& f, TDarkTag& tag, const TDarkModel& from, uint64_t fromId, const TDarkModel& to,
               uint64_t toId, int32_t serial)
{
    // Accepted only when the counts are unchanged and come from this instrument, and, if they were
    // corrected, only when exactly the outgoing dark corrected them.
    const bool ok = TagHolds(tag, f) && tag.Serial == serial &&
                    (!tag.Corrected || (from.Valid && from.Serial == serial && tag.DarkId == fromId));
    if (!ok) {
        tag = {};
        return false;
    }
    const bool subtract = to.Valid && to.Serial == serial;
    // Neither dark applies, so the counts stay raw and the tag is kept as it is.
    if (!tag.Corrected && !subtract)
        return false;
    // Adds back the old dark and takes off the new one, both at the buffer's own time. Example: a
    // pixel of 50, corrected with an old level of 100 and given a new level of 90, becomes 60.
    for (int i = 0; i < PixelCount; ++i) {
        double v = f[i];
        if (tag.Corrected)
            v += DarkLevel(from, i, tag.TimeMs);
        if (subtract)
            v -= DarkLevel(to, i, tag.TimeMs);
        f[i] = static_cast<float>(v);
    }
    tag.Corrected = subtract;
    tag.DarkId = subtract ? toId : 0;
    // The fingerprint is renewed so that the tag holds for the new counts.
    tag.Print = PrintOf(f);
    return true;
}

// Works on a copy, so the caller's order is kept. For an even count it returns the upper middle
// element (3 of {1, 2, 3, 4}), and 0 for an empty vector.
float Median(std::vector<float> v)
{
    if (v.empty())
        return 0.0f;
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

std::string Number(double v, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// One averaged dark at ms: the first frame after the change of time is
// dropped (it may hold part of an exposure at the old time).
int32_t AverageDark(double ms, int32_t frames, TDarkFrames& out, std::string& why)
{
    const int32_t sent = SendIntegrationTime(ms);
    // A deferred sending counts as accepted; a refusal that reports status 0 still returns 1, so
    // the caller sees a failure.
    if (InstrumentInfo().TimeRefused || (sent != 0 && sent != TorvaneDeferred)) {
        why = "the instrument refused the integration time of " + Number(ms, 1) + " ms";
        return sent != 0 ? sent : 1;
    }
    out = TDarkFrames{};
    out.TimeMs = ms;
    std::array<double, PixelCount> m2{};
    Frame f;
    int damaged = 0;
    // n starts at -1 so that one extra good frame is taken and dropped; the loop ends after frames
    // + 1 good frames.
    for (int32_t n = -1; n < frames;) {
        const int32_t status = AcquireFrame(f);
        // Damaged frames share one budget for the whole average, and the 32nd is treated as a
        // failure.
        if (status == TorvaneBadFrame && ++damaged < AutoIntegrationMaxSteps)
            continue;
        if (status != TorvaneOk) {
            why = status == TorvaneAbandoned ? "the measurement was stopped"
                                             : "a frame failed (status " + std::to_string(status) + ")";
            return status;
        }
        if (n++ < 0)
            continue;
        // Welford's running mean and variance, per pixel.
        const double k = n;
        for (int i = 0; i < PixelCount; ++i) {
            const double x = f[i];
            const double d = x - out.Mean[i];
            out.Mean[i] += d / k;
            m2[i] += d * (x - out.Mean[i]);
        }
    }
    out.Frames = frames;
    for (int i = 0; i < PixelCount; ++i)
        out.Variance[i] = frames > 1 ? m2[i] / (frames - 1) : 0.0;
    return TorvaneOk;
}

}  // namespace

// ---- the model ------------------------------------------------------------------

uint64_t DarkIdentity(const TDarkModel& m)
{
    // The identity is made from the serial, the time taken, the offsets and the currents; the
    // noise, the two times and the frame count do not enter it.
    uint64_t h = 0xCBF29CE484222325ull;
    h = Fnv(h, &m.Serial, sizeof m.Serial);
    h = Fnv(h, &m.TakenAtMs, sizeof m.TakenAtMs);
    h = Fnv(h, m.Offset.data(), sizeof m.Offset);
    h = Fnv(h, m.Current.data(), sizeof m.Current);
    return h;
}

TDarkModel FitDarkModel(const TDarkFrames& a, const TDarkFrames& b, int32_t serial, int64_t takenAtMs)
{
    TDarkModel m;
    m.Serial = serial;
    m.TakenAtMs = takenAtMs;
    m.FirstMs = a.TimeMs;
    m.SecondMs = b.TimeMs;
    m.Frames = std::min(a.Frames, b.Frames);
    const double dt = b.TimeMs - a.TimeMs;
    // Two equal or non-finite times give no slope, so the model is returned invalid with no
    // per-pixel values.
    m.Valid = dt != 0.0 && std::isfinite(dt);
    if (!m.Valid)
        return m;
    for (int i = 0; i < PixelCount; ++i) {
        // A straight line through the two means. Example: 100 counts at 10 ms and 160 at 40 ms
        // give a current of 2 counts per ms and an offset of 80.
        const double current = (b.Mean[i] - a.Mean[i]) / dt;
        m.Current[i] = static_cast<float>(current);
        m.Offset[i] = static_cast<float>(a.Mean[i] - current * a.TimeMs);
        // The noise is the square root of the average of the two variances.
        m.Noise[i] = static_cast<float>(std::sqrt(std::max(0.0, (a.Variance[i] + b.Variance[i]) / 2.0)));
    }
    return m;
}

// ---- taking a dark ----------------------------------------------------------------

TDarkPlan PlanDark(double timeMs, int32_t averaging)
{
    TDarkPlan p;
    double t = timeMs;
    ClampIntegrationTime(t);
    p.FirstMs = t;
    // The second time lies well away from the first. Below 125 ms it is four times longer, held to
    // 100 ... 500 ms, so 10 ms gives 100. From 125 ms on it is a quarter, at least 1.5 ms, so 1000
    // ms gives 250.
    p.SecondMs = t < 125.0 ? std::clamp(4.0 * t, 100.0, 500.0) : std::max(1.5, t / 4.0);
    const double perPair = p.FirstMs + p.SecondMs;
    // As many pairs as fit the exposure budget, kept between the fewest and the wanted counts, and
    // never fewer than the averaging depth brought into 1 ... 20.
    p.Frames = static_cast<int32_t>(std::clamp(std::floor(DarkExposureBudgetMs / perPair),
                                               double(DarkFramesFewest), double(DarkFramesWanted)));
    int32_t avg = averaging;
    ClampAveraging(avg);
    p.Frames = std::max(p.Frames, avg);
    return p;
}

std::string LitDarkReason(const TDarkModel& m, const TDarkModel* previous)
{
    const std::string lead = "The dark was not kept: light still reaches the detector (";
    const std::string tail = "). Cap the input or switch the source off, then take the dark again.";
    // Levels are judged at the longer of the two times, where light shows most.
    const double longMs = std::max(m.FirstMs, m.SecondMs);
    std::vector<float> level(PixelCount), current(PixelCount), noise(PixelCount);
    for (int i = 0; i < PixelCount; ++i) {
        level[size_t(i)] = static_cast<float>(DarkLevel(m, i, longMs));
        current[size_t(i)] = m.Current[i];
        noise[size_t(i)] = m.Noise[i];
        const double shortLevel = DarkLevel(m, i, std::min(m.FirstMs, m.SecondMs));
        // A pixel at or above full scale at either time, or a non-finite level, rejects the dark
        // at once.
        if (!std::isfinite(level[size_t(i)]) || level[size_t(i)] >= FullScale || shortLevel >= FullScale)
            return lead + "counts at full scale" + tail;
    }
    // The dark level itself: light seldom reaches the ends of the range, and
    // hot pixels only lift the top of the distribution.
    std::vector<float> sorted = level;
    // The base level is the pixel at the 5 % point of the sorted levels.
    const auto low = sorted.begin() + PixelCount / 20;
    std::nth_element(sorted.begin(), low, sorted.end());
    const float base = *low;
    // A dark current this strong would fill a frame in seconds: it is light.
    constexpr double MaxDarkCurrent = 0.2;  // counts per ms, the median pixel
    const float medianCurrent = Median(current);
    if (medianCurrent > MaxDarkCurrent)
        return lead + "the level rises by " + Number(medianCurrent, 2) + " counts per ms of integration" + tail;
    // Light, even a single line, lights several neighbouring pixels; a hot
    // pixel stands alone.
    constexpr int MinRun = 3;
    // A pixel counts as lit when it stands more than ten times the median noise above the base,
    // and by at least 25 counts.
    const double threshold = std::max(25.0, 10.0 * Median(noise));
    int run = 0;
    double highest = 0.0;
    bool lit = false;
    for (int i = 0; i < PixelCount; ++i) {
        const double above = level[size_t(i)] - base;
        // run counts consecutive lit pixels, and three in a row mark light; highest takes the
        // largest excess of any lit pixel, alone or in a run.
        run = above > threshold ? run + 1 : 0;
        if (run >= MinRun)
            lit = true;
        if (above > threshold)
            highest = std::max(highest, above);
    }
    if (lit)
        return lead + "up to " + Number(highest, 0) + " counts above the dark level at " + Number(longMs, 1) + " ms" +
               tail;
    // An even glow of light over every pixel shows only against the
    // instrument's dark of before.
    if (previous && previous->Valid && previous->Serial == m.Serial) {
        std::vector<float> rise(PixelCount);
        for (int i = 0; i < PixelCount; ++i)
            rise[size_t(i)] = static_cast<float>(DarkLevel(m, i, m.FirstMs) - DarkLevel(*previous, i, m.FirstMs));
        const float r = Median(rise);
        if (r > threshold)
            return lead + "the level lies " + Number(r, 0) + " counts above the dark in use" + tail;
    }
    // An empty text means the dark is accepted.
    return {};
}

TDarkResult MeasureDark(int32_t averaging, bool lampOnAfter)
{
    TDarkResult r;
    const double restoreMs = GlobalState.IntegrationTime;
    const TDarkPlan plan = PlanDark(restoreMs, averaging);
    std::string why;
    // The lamp goes off first. A deferred switch counts as done; any other failure skips both
    // averages.
    const int32_t led = SetLED(false);
    if (led != TorvaneOk && led != TorvaneDeferred) {
        r.Status = led;
        why = "the lamp could not be switched off (status " + std::to_string(led) + ")";
    }
    TDarkFrames first, second;
    if (why.empty())
        r.Status = AverageDark(plan.FirstMs, plan.Frames, first, why);
    if (why.empty())
        r.Status = AverageDark(plan.SecondMs, plan.Frames, second, why);
    // The instrument goes back to what the program shows, whatever happened.
    SendIntegrationTime(restoreMs);
    SetLED(lampOnAfter);
    if (!why.empty()) {
        r.Message = "The dark was not taken: " + why + ". The previous dark stays.";
        return r;
    }
    // The model is stamped with wall-clock milliseconds since the epoch, which DarkStateText later
    // shows.
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    r.Model = FitDarkModel(first, second, GlobalState.SerialNumber, now);
    // The dark in use is the comparison for an even glow. The model is not put in use here; that
    // is left to UseDark.
    r.Message = LitDarkReason(r.Model, &DarkInUse());
    r.Taken = r.Message.empty();
    if (!r.Taken) {
        r.Message += " The previous dark stays.";
        // A rejected model is replaced by an invalid one so that it cannot be put in use.
        r.Model = TDarkModel{};
    }
    return r;
}

// ---- the dark in use --------------------------------------------------------------

void InitDark()
{
    InUse = TDarkModel{};
    InUseId = 0;
    SlotTags.fill({});
    TimeTags.fill({});
    RefTag = {};
    // The data header's dark note is cleared along with the model.
    SetHeaderText(GlobalState.HeaderBlock, DarkHeaderText, std::string());
}

const TDarkModel& DarkInUse() { return InUse; }

TDarkChange UseDark(const TDarkModel& model)
{
    TDarkChange change;
    const TDarkModel from = InUse;
    const uint64_t fromId = InUseId;
    const uint64_t toId = model.Valid ? DarkIdentity(model) : 0;
    // Tags are checked against the incoming dark's instrument, else the outgoing dark's, else the
    // current instrument.
    const int32_t serial = model.Valid ? model.Serial : from.Valid ? from.Serial : GlobalState.SerialNumber;
    // Taken before the recorrection, which can forget the blank's tag.
    const bool blankKnown = TagHolds(RefTag, RefFrame);
    for (int n = 0; n < CurveSlotCount; ++n)
        change.Recorrected += Recorrect(CurveSlots[size_t(n)], SlotTags[size_t(n)], from, fromId, model, toId, serial);
    for (int k = 0; k < MaxTimeFrames; ++k)
        change.Recorrected += Recorrect(TimeFrames[size_t(k)], TimeTags[size_t(k)], from, fromId, model, toId, serial);
    change.BlankRecorrected = Recorrect(RefFrame, RefTag, from, fromId, model, toId, serial);
    change.Recorrected += change.BlankRecorrected;
    change.BlankUnknown = !blankKnown && GlobalState.ReferenceMode;
    // An invalid model is stored as the default value so that no leftover values remain.
    InUse = model.Valid ? model : TDarkModel{};
    InUseId = toId;
    // Frames of the ring were corrected with the old dark.
    ResetAverage();
    // The header note names the dark now in use, or is emptied when there is none.
    SetHeaderText(GlobalState.HeaderBlock, DarkHeaderText, InUse.Valid ? DarkNote(InUse) : std::string());
    return change;
}

std::string DarkNote(const TDarkModel& m)
{
    char buf[64];
    // Example: serial 7 and identity 255 give "Dark 7 #00000000000000ff".
    std::snprintf(buf, sizeof buf, "Dark %" PRId32 " #%016" PRIx64, m.Serial, DarkIdentity(m));
    return buf;
}

bool ReadDarkNote(const std::string& text, int32_t& serial, uint64_t& identity)
{
    int32_t s = 0;
    uint64_t id = 0;
    int used = 0;
    // %n records how much was read, so any text after the identity makes the note unreadable; at
    // most 16 hex digits are taken.
    if (std::sscanf(text.c_str(), "Dark %" SCNd32 " #%16" SCNx64 "%n", &s, &id, &used) != 2 ||
        static_cast<size_t>(used) != text.size())
        return false;
    serial = s;
    identity = id;
    return true;
}

std::string DarkStateText(int64_t nowMs)
{
    // Gives "No dark" also when the dark in use belongs to another instrument.
    if (!DarkActive())
        return "No dark";
    const std::time_t taken = static_cast<std::time_t>(InUse.TakenAtMs / 1000);
    const std::time_t now = static_cast<std::time_t>(nowMs / 1000);
    std::tm a{}, b{};
#ifdef _WIN32
    localtime_s(&a, &taken);
    localtime_s(&b, &now);
#else
    localtime_r(&taken, &a);
    localtime_r(&now, &b);
#endif
    char buf[32];
    // The date is left out only when both times fall on the same local calendar day.
    const bool today = a.tm_year == b.tm_year && a.tm_yday == b.tm_yday;
    std::strftime(buf, sizeof buf, today ? "Dark %H:%M" : "Dark %Y-%m-%d %H:%M", &a);
    return buf;
}

// ---- where frames are acquired --------------------------------------------------

double FrameTimeMs()
{
    // The time the instrument reports in force when known, otherwise the time the program asked
    // for.
    return InstrumentTimeKnown() ? InstrumentInfo().TimeInForce : GlobalState.IntegrationTime;
}

float SubtractDark(Frame& frame)
{
    // The peak is taken before subtraction and is returned even when no dark applies, so the
    // automatic time always judges raw counts.
    float peak = 0.0f;
    for (int i = 0; i < PixelCount; ++i)
        if (frame[i] > peak)  // a non-number never wins
            peak = frame[i];
    if (!DarkActive())
        return peak;
    const double t = FrameTimeMs();
    // The trailing word after the pixels is left untouched.
    for (int i = 0; i < PixelCount; ++i)
        frame[i] = static_cast<float>(frame[i] - DarkLevel(InUse, i, t));
    return peak;
}

void NoteSlotCounts(int slot)
{
    // Must follow the write into the slot, because the tag fingerprints the counts present now.
    if (slot >= 0 && slot < CurveSlotCount)
        SlotTags[size_t(slot)] = TagNow(CurveSlots[size_t(slot)]);
}

void NoteTimeFrameCounts(int k, bool taken)
{
    // A missing spectrum gets an empty tag, so no later change of dark touches it.
    if (k >= 0 && k < MaxTimeFrames)
        TimeTags[size_t(k)] = taken ? TagNow(TimeFrames[size_t(k)]) : TDarkTag{};
}

void TakeReferenceFromSlot(int slot)
{
    if (slot < 0 || slot >= CurveSlotCount)
        return;
    RefFrame = CurveSlots[size_t(slot)];
    // The blank keeps the slot's tag only when that tag still holds for these counts.
    RefTag = TagHolds(SlotTags[size_t(slot)], RefFrame) ? SlotTags[size_t(slot)] : TDarkTag{};
}

std::string AdoptFileReference(const THeaderBlock& header, double blankTimeMs, const TDarkModel* stored)
{
    // Cleared first, so a rejection leaves the blank unknown.
    RefTag = {};
    int32_t serial = 0;
    uint64_t id = 0;
    const bool corrected = ReadDarkNote(HeaderText(header, DarkHeaderText), serial, id);
    TDarkTag tag;
    tag.Known = true;
    tag.Serial = GlobalState.SerialNumber;
    tag.TimeMs = blankTimeMs;
    // Three cases. The file's blank was corrected with the dark now in use and is kept. Or it was
    // corrected with another dark, which must be stored so it can be added back. Or it was raw.
    if (corrected && DarkActive() && id == InUseId) {
        tag.Corrected = true;
        tag.DarkId = id;
    } else if (corrected) {
        if (!stored || !stored->Valid || DarkIdentity(*stored) != id)
            return "The blank was corrected with a dark that is no longer stored for this instrument: measure "
                   "the blank again.";
        for (int i = 0; i < PixelCount; ++i)
            RefFrame[i] = static_cast<float>(RefFrame[i] + DarkLevel(*stored, i, blankTimeMs));
    }
    // A raw or restored blank then takes the dark in use, if any, so an empty return always leaves
    // the blank in the current dark's state.
    if (!tag.Corrected && DarkActive()) {
        for (int i = 0; i < PixelCount; ++i)
            RefFrame[i] = static_cast<float>(RefFrame[i] - DarkLevel(InUse, i, blankTimeMs));
        tag.Corrected = true;
        tag.DarkId = InUseId;
    }
    tag.Print = PrintOf(RefFrame);
    RefTag = tag;
    return {};
}

bool ReferenceMatchesDark()
{
    // A blank whose counts are no longer known matches only when no dark is active.
    if (!TagHolds(RefTag, RefFrame))
        return !DarkActive();
    return RefTag.Corrected == DarkActive() && (!RefTag.Corrected || RefTag.DarkId == InUseId);
}

bool SlotSaturated(int slot)
{
    if (slot < 0 || slot >= CurveSlotCount)
        return false;
    const Frame& f = CurveSlots[size_t(slot)];
    const TDarkTag& tag = SlotTags[size_t(slot)];
    // The in-use dark is added back only when the slot is known to hold counts corrected with it;
    // otherwise the stored counts are compared as they are.
    const bool addBack = tag.Corrected && tag.DarkId == InUseId && InUse.Valid && TagHolds(tag, f);
    for (int i = 0; i < PixelCount; ++i) {
        const double raw = addBack ? f[i] + DarkLevel(InUse, i, tag.TimeMs) : f[i];
        if (raw >= FullScale)
            return true;
    }
    return false;
}
