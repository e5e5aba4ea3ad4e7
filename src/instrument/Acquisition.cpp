/*
 * Holds the engine's static frame buffers and takes each frame from the instrument through
 * reordering, defect repair, dark subtraction and averaging. AcquireFrame fills a frame from
 * RawFrames. AcquireAveraged pushes frames into the sliding ring AvgRing, lets
 * AutoIntegrationPeakStep adjust the integration time and stores the ring's mean in a curve slot.
 * AcquireTimeFrame builds block means for a time series. RingIndex and RingCount are the ring's
 * shared state, which ResetAverage returns to its start; each stored result is recorded for the
 * dark bookkeeping and announced to the observer.
 */
#include "instrument/Acquisition.h"

#include <algorithm>
#include <cmath>

#include "global/Global.h"
#include "instrument/AcquisitionObserver.h"
#include "instrument/Dark.h"
#include "instrument/TorvaneLibrary.h"

std::array<uint16_t, MaxTimeFrames * TorvaneFrameWords> RawFrames{};
std::array<Frame, CurveSlotCount> CurveSlots{};
std::array<Frame, MaxTimeFrames> TimeFrames{};
std::array<Frame, AvgRingSize> AvgRing{};
int32_t RingIndex = 0;
// Starts at 1 so that the first mean covers only the single entry written first.
int32_t RingCount = 1;
Frame RefFrame{};
std::vector<TAData> AbsWork(1, TAData(PixelCount, 0.0));

// Known defective pixels, by instrument. No two pixels of one instrument are
// neighbours, so the repairs do not depend on their order.
const std::array<TDefectPixel, DefectPixelCount> DefectPixels = {{
    {6172, 241},    {6174, 170},    {6177, 1125},   {6178, 902},    {6183, 117},
    {6184, 1737},   {6205, 401},    {6208, 1625},   {6212, 326},    {12101, 1720},
    {12132, 1086},  {12147, 1823},  {12180, 128},   {12250, 1775},  {12337, 1952},
    {12486, 1803},  {12569, 1378},  {12582, 1923},  {12598, 1745},  {12602, 1168},
    {12612, 978},   {12613, 1599},  {12636, 1628},  {12651, 1858},  {12669, 1972},
    {12674, 1678},  {12674, 1962},  {12683, 1960},  {12684, 1249},  {12694, 22},
    {12694, 236},   {12694, 617},   {12694, 1064},  {12696, 1680},  {12714, 1430},
    {12714, 1678},  {12717, 220},   {12722, 1082},  {12762, 1125},  {12784, 1662},
    {12787, 552},   {12788, 1883},  {12793, 1471},  {12796, 1797},  {12796, 2004},
    {12799, 1909},  {12801, 32},    {12801, 2027},  {12802, 74},    {12808, 1782},
    {12811, 312},   {12812, 1631},  {12814, 24},    {12822, 2013},  {12826, 133},
    {12829, 1662},  {12830, 1963},  {12864, 1634},  {12916, 672},
}};

void InitAcquisition()
{
    RawFrames.fill(0);
    for (Frame& f : CurveSlots)
        f.fill(0.0f);
    for (Frame& f : TimeFrames)
        f.fill(0.0f);
    for (Frame& f : AvgRing)
        f.fill(0.0f);
    RefFrame.fill(0.0f);
    RingIndex = 0;
    RingCount = 1;
    AbsWork.assign(1, TAData(PixelCount, 0.0));
    // InitDark also clears the dark in use and every dark tag, so a new session applies no dark.
    ResetInstrumentState();
    InitDark();
}

// ---- frames and averaging ---------------------------------------------------

void ReorderAndRepair(const uint16_t* raw, int32_t serial, Frame& dest)
{
    // Raw words come in reverse pixel order: pixel 0 takes the word just before the trailing one,
    // and the last pixel takes word 0.
    for (int i = 0; i < PixelCount; ++i)
        dest[i] = static_cast<float>(raw[PixelCount - 1 - i]);
    // A defective pixel copies its right-hand neighbour; this runs after the reordering, so Pixel
    // counts in pixel order.
    for (const TDefectPixel& d : DefectPixels)
        if (d.Serial == serial)
            dest[d.Pixel] = dest[d.Pixel + 1];
    // The word after the pixels is carried over unreordered into the frame's extra position.
    dest[PixelCount] = static_cast<float>(raw[PixelCount]);
}

int32_t AcquireFrame(Frame& dest)
{
    const int32_t status = MakeAcquisition(RawFrames.data());
    if (status == TorvaneOk)
        ReorderAndRepair(RawFrames.data(), GlobalState.SerialNumber, dest);
    return status;
}

void ResetAverage()
{
    RingCount = 1;
    RingIndex = 0;
    for (Frame& f : AvgRing)
        f.fill(0.0f);
}

int32_t AverageIntoSlot(int slot, int depth)
{
    if (slot < 0 || slot >= CurveSlotCount)
        return 0;
    int32_t d = depth;
    ClampAveraging(d);
    // The ring state may come from an older, larger depth or an unreset start.
    const int32_t count = std::clamp<int32_t>(RingCount, 1, AvgRingSize);

    // Frame by frame over all values: each value is still summed in ring
    // order, but the loop runs across values and vectorises.
    std::array<double, FrameSize> sum;
    for (int i = 0; i < FrameSize; ++i)
        sum[i] = AvgRing[0][i];
    for (int k = 1; k < count; ++k) {
        const Frame& f = AvgRing[k];
        for (int i = 0; i < FrameSize; ++i)
            sum[i] += f[i];
    }
    Frame& out = CurveSlots[slot];
    for (int i = 0; i < FrameSize; ++i)
        out[i] = static_cast<float>(sum[i] / count);

    // Example for depth 3 from a reset: the calls store means of 1, 2, 3, 3 ... frames while
    // RingIndex goes 1, 2, 0, 1 ..., so each new frame overwrites the oldest.
    RingCount = std::min(count + 1, d);
    RingIndex = RingIndex + 1;
    if (RingIndex > d - 1 || RingIndex < 0)
        RingIndex = 0;
    return count;
}

bool AutoIntegrationStep(const Frame& frame)
{
    float m = 0.0f;
    for (int i = 0; i < PixelCount; ++i)
        if (frame[i] > m)  // a non-number never wins
            m = frame[i];
    return AutoIntegrationPeakStep(m);
}

bool AutoIntegrationPeakStep(float m)
{
    // The peak plus one, rounded, decides the step. At or above 4095 the time halves; at or below
    // 3200 it scales up. In between, the time is kept and nothing is sent or told.
    const double c = std::nearbyint(static_cast<double>(m) + 1.0);

    float t = static_cast<float>(GlobalState.IntegrationTime);
    bool done;
    if (c >= 4095.0) {
        // Halving ends the search once the time would drop below 1.5 ms, and 1.5 ms is then used.
        t = t * 0.5f;
        done = !(t >= 1.5f);  // also ends on a time that is not a number
        if (done)
            t = 1.5f;
    } else if (c <= 3200.0) {
        // Example: a peak of 999 gives c 1000, so a time of 10 ms becomes 7295 / 2000 x 10, about
        // 36.5 ms. Above 500 ms the time is clamped and the step ends.
        t = static_cast<float>(7295.0 / (2.0 * c) * static_cast<double>(t));
        done = t > 500.0f;
        if (done)
            t = 500.0f;
        else if (!(t >= 1.5f))
            t = 1.5f;  // a start time of 0 would otherwise never grow
    } else {
        return true;
    }

    const double before = GlobalState.IntegrationTime;
    GlobalState.IntegrationTime = t;
    SendIntegrationTime(GlobalState.IntegrationTime);
    if (InstrumentInfo().TimeRefused) {
        // The instrument keeps its time: asking again every frame would
        // only restart the average for nothing.
        GlobalState.IntegrationTime = InstrumentTimeKnown() ? InstrumentInfo().TimeInForce : before;
        done = true;
    }
    if (TAcquisitionObserver* o = AcquisitionObserver())
        o->IntegrationTimeChanged();
    return done;
}

TAveragedStep AcquireAveraged(int slot, int depth, bool autoTime)
{
    // The defaults (done, no frames, status 0) are what a slot outside 0 ... 4 returns.
    TAveragedStep step;
    if (slot < 0 || slot >= CurveSlotCount)
        return step;
    for (int n = 0; n < AutoIntegrationMaxSteps; ++n) {
        // Clamped so that an out-of-range RingIndex cannot index past the ring.
        Frame& newest = AvgRing[std::clamp<int32_t>(RingIndex, 0, AvgRingSize - 1)];
        step.Status = AcquireFrame(newest);
        // A damaged frame uses up one of the step's attempts; if every attempt is damaged, the
        // step returns that status with FrameCount 0.
        if (step.Status == TorvaneBadFrame)
            continue;
        if (step.Status != TorvaneOk) {
            step.FrameCount = 0;
            break;
        }
        const float rawPeak = SubtractDark(newest);
        // The peak comes from the counts before the dark was taken off; reference mode never
        // changes the time.
        const bool done = !autoTime || GlobalState.ReferenceMode || AutoIntegrationPeakStep(rawPeak);
        step.FrameCount = AverageIntoSlot(slot, depth);
        NoteSlotCounts(slot);
        // The mean just stored still includes the frame at the old time; the reset makes the next
        // mean start from the new time alone.
        if (!done)
            ResetAverage();
        if (TAcquisitionObserver* o = AcquisitionObserver())
            o->FrameStored(slot);
        step.Done = done;
        if (done)
            break;
    }
    return step;
}

int32_t AcquireTimeFrame(int k)
{
    if (k < 0 || k >= MaxTimeFrames)
        return TorvaneOk;
    Frame& out = TimeFrames[k];
    out.fill(0.0f);
    const int32_t n = GlobalState.NbMoyAcq;
    // With no frames to average, the spectrum stays at zeros, and neither the dark record nor the
    // observer hears of it.
    if (n <= 0)
        return TorvaneOk;
    Frame local;
    int damaged = 0;
    for (int32_t j = 0; j < n;) {
        const int32_t status = AcquireFrame(local);
        // The damaged count runs over the whole block, so the 32nd damaged frame is treated as a
        // failure.
        if (status == TorvaneBadFrame && ++damaged < AutoIntegrationMaxSteps)
            continue;
        if (status != TorvaneOk) {
            out.fill(0.0f);
            NoteTimeFrameCounts(k, false);
            if (status != TorvaneAbandoned)
                if (TAcquisitionObserver* o = AcquisitionObserver())
                    o->TimeFrameStored(k);
            return status;
        }
        SubtractDark(local);
        for (int i = 0; i < FrameSize; ++i)
            out[i] = static_cast<float>(static_cast<double>(local[i]) / n + static_cast<double>(out[i]));
        ++j;
    }
    NoteTimeFrameCounts(k, true);
    if (TAcquisitionObserver* o = AcquisitionObserver())
        o->TimeFrameStored(k);
    return TorvaneOk;
}

void ClampAveraging(int32_t& n)
{
    if (n > AvgRingSize)
        n = AvgRingSize;
    if (n <= 0)
        n = 1;
}

void ClampIntegrationTime(double& ms)
{
    if (ms > 5000.0)
        ms = 5000.0;
    // Written as "not at least" so that a NaN also becomes 1.5.
    if (!(ms >= 1.5))
        ms = 1.5;
}
