// Rules of the acquisition engine, checked on a stand-in instrument whose
// acquisitions leave RawFrames as the test filled it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "instrument/TorvaneLibrary.h"
#include "fake_instrument.h"
#include "processing/DisplaySteps.h"
#include "processing/SignalProcessing.h"
#include "startup/CoreStart.h"
#include "recording_observer.h"

namespace {

// TFakeInstrument is bound before StartCore so the core starts on it. The observer is cleared at
// both ends so that a recording observer left behind never outlives its test, and the library is
// unloaded after each test.
class AcquisitionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TFakeInstrument::Bind();
        StartCore("/tmp/");
        SetAcquisitionObserver(nullptr);
    }
    void TearDown() override
    {
        SetAcquisitionObserver(nullptr);
        UnloadTorvaneLibrary();
    }

    // Raw words as the instrument sends them for a frame whose pixel i counts
    // value(i): reverse pixel order, then the trailing word.
    static void FillRaw(uint16_t trailing, uint16_t (*value)(int))
    {
        // For example, pixel 0's value goes to RawFrames[PixelCount - 1] and pixel PixelCount -
        // 1's value goes to RawFrames[0].
        for (int i = 0; i < PixelCount; ++i)
            RawFrames[PixelCount - 1 - i] = value(i);
        RawFrames[PixelCount] = trailing;
    }

    static void FillRing(int index, float v)
    {
        AvgRing[index].fill(v);
    }
};

// Each pixel counts its own index, so any misordering or repair shows as f[i] != i.
uint16_t PixelIndexCount(int i) { return static_cast<uint16_t>(i); }

TEST_F(AcquisitionTest, FrameIsReversedIntoPixelOrderWithTrailingWordLast)
{
    FillRaw(777, PixelIndexCount);
    GlobalState.SerialNumber = 100;  // no repairs
    Frame f;
    AcquireFrame(f);
    for (int i = 0; i < PixelCount; ++i)
        ASSERT_EQ(f[i], static_cast<float>(i)) << "pixel " << i;
    EXPECT_EQ(f[PixelCount], 777.0f);
}

TEST_F(AcquisitionTest, DefectPixelsTakeTheFollowingPixel)
{
    struct Case {
        int32_t serial;
        std::vector<int> pixels;
    };
    const Case cases[] = {
        {12694, {22, 236, 617, 1064}},
        {12801, {32, 2027}},
        {12674, {1678, 1962}},
        {6172, {241}},
        {12916, {672}},
        {100, {}},
        {12695, {}},
    };
    // All cases share one raw frame. Serial 12695 sits next to 12694 yet has no repairs, which
    // shows the table is matched on the exact serial.
    FillRaw(5, PixelIndexCount);
    for (const Case& c : cases) {
        GlobalState.SerialNumber = c.serial;
        Frame f;
        AcquireFrame(f);
        const std::set<int> repaired(c.pixels.begin(), c.pixels.end());
        for (int i = 0; i < PixelCount; ++i) {
            // A repaired pixel i reads i + 1, the value of the following pixel.
            const float expected = static_cast<float>(repaired.count(i) ? i + 1 : i);
            ASSERT_EQ(f[i], expected) << "serial " << c.serial << " pixel " << i;
        }
        EXPECT_EQ(f[PixelCount], 5.0f);
    }
}

TEST_F(AcquisitionTest, RepairTableHoldsIndependentRepairsInsideTheFrame)
{
    std::set<std::pair<int32_t, int32_t>> seen;
    for (const TDefectPixel& d : DefectPixels) {
        EXPECT_GE(d.Pixel, 0);
        // A pixel below PixelCount - 1 keeps pixel + 1 inside the frame, so a repair never reads
        // the trailing word.
        EXPECT_LT(d.Pixel, PixelCount - 1) << "pixel + 1 must be a pixel";
        EXPECT_TRUE(seen.insert({d.Serial, d.Pixel}).second) << d.Serial << " " << d.Pixel;
        // There are no repairs on adjacent pixels for one serial, so the pixel a repair copies
        // from is never itself repaired. The check runs as each entry is seen, so both orders of a
        // pair are caught.
        EXPECT_FALSE(seen.count({d.Serial, d.Pixel - 1}) || seen.count({d.Serial, d.Pixel + 1}))
            << "neighbouring repairs for " << d.Serial;
    }
}

// Frame j of a run has every value (pixels and trailing) equal to j, so a
// mean of frames a ... b equals (a + b) / 2.
TEST_F(AcquisitionTest, SlidingAverageGrowsToDepthThenSlides)
{
    struct Case {
        int depth;
        std::vector<float> means;  // after frames 1, 2, 3 ...
        std::vector<int> counts;
    };
    // At depth 5, frames 1 to 5 give running means 1, 1.5, 2, 2.5 and 3. Frame 6 then drops frame
    // 1: (2 + 3 + 4 + 5 + 6) / 5 = 4.
    const Case cases[] = {
        {1, {1, 2, 3, 4}, {1, 1, 1, 1}},
        {5, {1, 1.5f, 2, 2.5f, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 5, 5, 5}},
        {20, {1, 1.5f, 2}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        ResetAverage();
        for (size_t j = 0; j < c.means.size(); ++j) {
            // The frame is written at RingIndex before AverageIntoSlot, so the call averages the
            // frame just stored.
            FillRing(RingIndex, static_cast<float>(j + 1));
            const int32_t n = AverageIntoSlot(2, c.depth);
            EXPECT_EQ(n, c.counts[j]) << "depth " << c.depth << " frame " << j + 1;
            EXPECT_FLOAT_EQ(CurveSlots[2][0], c.means[j]) << "depth " << c.depth << " frame " << j + 1;
            EXPECT_FLOAT_EQ(CurveSlots[2][PixelCount], c.means[j]);
            EXPECT_GE(RingIndex, 0);
            EXPECT_LT(RingIndex, c.depth);
        }
    }
}

TEST_F(AcquisitionTest, SmallerDepthKeepsOldEntriesUntilOverwritten)
{
    ResetAverage();
    for (int j = 1; j <= 8; ++j) {  // frames 1 ... 8 at depth 20
        FillRing(RingIndex, static_cast<float>(j));
        AverageIntoSlot(0, 20);
    }
    ASSERT_EQ(RingCount, 9);
    ASSERT_EQ(RingIndex, 8);
    // Frame 9 at depth 5: written at index 8, mean still over 9 entries.
    FillRing(RingIndex, 9.0f);
    // Depth 5 after 9 entries still averages all of them: (1 + ... + 9) / 9 = 5. The ring then
    // shrinks to 5 and wraps to index 0.
    EXPECT_EQ(AverageIntoSlot(0, 5), 9);
    EXPECT_FLOAT_EQ(CurveSlots[0][0], 5.0f);
    EXPECT_EQ(RingCount, 5);
    EXPECT_EQ(RingIndex, 0);
    // Frame 10 overwrites entry 0: entries 10, 2, 3, 4, 5.
    FillRing(RingIndex, 10.0f);
    EXPECT_EQ(AverageIntoSlot(0, 5), 5);
    EXPECT_FLOAT_EQ(CurveSlots[0][0], 24.0f / 5.0f);
}

TEST_F(AcquisitionTest, SlidingAverageSumsInDouble)
{
    ResetAverage();
    // In float, each + 1 is lost, so the sum would stay at 2^24 and the mean would be 4194304.
    // Summing in double gives 16777219 / 4, and the comparison is against the float nearest to it.
    const float values[] = {16777216.0f, 1.0f, 1.0f, 1.0f};  // 2^24: + 1 is lost in float
    for (float v : values) {
        FillRing(RingIndex, v);
        AverageIntoSlot(1, 4);
    }
    EXPECT_EQ(CurveSlots[1][100], 4194304.75f);
}

TEST_F(AcquisitionTest, BadDepthOrSlotCannotLeaveTheRing)
{
    // Depths of zero, negative, or larger than AvgRingSize must still give a positive count and
    // keep both index and count inside the ring. With every frame at 1, the mean stays 1.
    const int depths[] = {0, -3, 25, 1000};
    for (int depth : depths) {
        ResetAverage();
        for (int j = 0; j < 30; ++j) {
            FillRing(RingIndex, 1.0f);
            ASSERT_GT(AverageIntoSlot(0, depth), 0);
            ASSERT_GE(RingIndex, 0);
            ASSERT_LT(RingIndex, AvgRingSize);
            ASSERT_GE(RingCount, 1);
            ASSERT_LE(RingCount, AvgRingSize);
        }
        EXPECT_FLOAT_EQ(CurveSlots[0][0], 1.0f) << "depth " << depth;
    }
    // A slot index outside 0 to CurveSlotCount - 1 returns 0 frames.
    EXPECT_EQ(AverageIntoSlot(-1, 5), 0);
    EXPECT_EQ(AverageIntoSlot(CurveSlotCount, 5), 0);
}

TEST_F(AcquisitionTest, ResetAverageClearsTheRing)
{
    for (Frame& f : AvgRing)
        f.fill(3.0f);
    RingIndex = 7;
    RingCount = 12;
    ResetAverage();
    EXPECT_EQ(RingIndex, 0);
    EXPECT_EQ(RingCount, 1);
    for (const Frame& f : AvgRing) {
        EXPECT_EQ(f[0], 0.0f);
        EXPECT_EQ(f[PixelCount], 0.0f);
    }
}

TEST_F(AcquisitionTest, AutomaticIntegrationTime)
{
    struct Case {
        const char* what;
        float peak;  // every other pixel counts 0
        double time;
        double newTime;
        bool done;
        bool changed;
    };
    // Let r be round(peak + 1), rounding half to even. If r >= 4095, the time is halved; this ends
    // at 1.5 ms with Done true, but reaching exactly 1.5 still reports not done. If r is in
    // 3201-4094, Done is reported and nothing changes. Otherwise the time becomes time * 7295 /
    // (2r), capped at 500 with Done true and raised to at least 1.5. For example, a peak of 1000
    // at 10 ms gives 72950 / 2002. Setting 500 again still tells the observer once.
    const Case cases[] = {
        {"saturated at the floor", 4095, 1.5, 1.5, true, true},
        {"saturated halves", 4095, 10, 5, false, true},
        {"halving to exactly 1.5 goes on", 4095, 3.0, 1.5, false, true},
        {"halving below 1.5 stops at 1.5", 4095, 2.9, 1.5, true, true},
        {"4094 rounds up to saturation", 4094, 10, 5, false, true},
        {"top of the good range", 4093, 10, 10, true, false},
        {"bottom of the good range", 3200, 10, 10, true, false},
        {"just too weak", 3199, 10, static_cast<float>(7295.0 / 6400.0 * 10.0f), false, true},
        {"half rounds to even: 3200.5 gives 3200", 3199.5f, 10,
         static_cast<float>(7295.0 / 6400.0 * 10.0f), false, true},
        {"half rounds to even: 4094.5 gives 4094", 4093.5f, 10, 10, true, false},
        {"peak of 1000", 1000, 10, static_cast<float>(7295.0 / 2002.0 * 10.0f), false, true},
        {"weak light capped at 500", 10, 100, 500, true, true},
        {"dark frame capped at 500", 0, 10, 500, true, true},
        {"dark frame from a short time", 0, 0.1, static_cast<float>(7295.0 / 2.0 * 0.1f), false, true},
        {"negative counts count as 0", -50, 10, 500, true, true},
        {"saturated from a typed 5000", 4095, 5000, 2500, false, true},
        {"weak at 500 stays 500, done", 100, 500, 500, true, true},
        {"zero start time grows", 1000, 0, 1.5, false, true},
    };
    for (const Case& c : cases) {
        GlobalState.IntegrationTime = c.time;
        Frame f{};
        f[1000] = c.peak;
        if (c.peak < 0)
            f.fill(c.peak);
        TRecordingObserver told;
        TObserverScope scope(told);
        EXPECT_EQ(AutoIntegrationStep(f), c.done) << c.what;
        EXPECT_EQ(GlobalState.IntegrationTime, c.newTime) << c.what;
        EXPECT_EQ(told.TimeChanges, c.changed ? 1 : 0) << c.what;
    }
}

TEST_F(AcquisitionTest, AutomaticTimeWorksInSinglePrecision)
{
    // 10.1 has no exact float value. A good peak leaves the double untouched, while a weak peak of
    // 999 gives r = 1000. The new time is that float product widened to double.
    GlobalState.IntegrationTime = 10.1;  // not a float value
    Frame f{};
    f[5] = 3500;
    EXPECT_TRUE(AutoIntegrationStep(f));
    EXPECT_EQ(GlobalState.IntegrationTime, 10.1) << "a good peak changes nothing";
    f[5] = 999;
    EXPECT_FALSE(AutoIntegrationStep(f));
    EXPECT_EQ(GlobalState.IntegrationTime, static_cast<double>(static_cast<float>(7295.0 / 2000.0 * 10.1f)));
}

TEST_F(AcquisitionTest, AutomaticTimeIgnoresTheTrailingValueAndNonNumbers)
{
    GlobalState.IntegrationTime = 10;
    Frame f{};
    f[3] = 3500;
    // Both the trailing 65535 and the NaN pixel are skipped, so the peak is 3500, which is in
    // range.
    f[PixelCount] = 65535;  // the trailing value is no pixel
    f[7] = std::nanf("");
    EXPECT_TRUE(AutoIntegrationStep(f));
    EXPECT_EQ(GlobalState.IntegrationTime, 10);
}

TEST_F(AcquisitionTest, Clamps)
{
    // Averaging is clamped to 1-20. The time is clamped to 1.5-5000 ms, and NaN or a negative
    // value becomes 1.5.
    const std::pair<int32_t, int32_t> averaging[] = {{0, 1}, {-4, 1}, {1, 1}, {5, 5}, {20, 20}, {21, 20}, {25, 20}};
    for (auto [in, out] : averaging) {
        int32_t n = in;
        ClampAveraging(n);
        EXPECT_EQ(n, out) << in;
    }
    const std::pair<double, double> times[] = {{0.5, 1.5}, {1.5, 1.5}, {1.49, 1.5}, {10, 10},
                                               {5000, 5000}, {8000, 5000}, {-3, 1.5}, {NAN, 1.5}};
    for (auto [in, out] : times) {
        double ms = in;
        ClampIntegrationTime(ms);
        EXPECT_EQ(ms, out) << in;
    }
}

TEST_F(AcquisitionTest, BlockAverageOfNbMoyAcqFrames)
{
    // Pixel i counts i % 7 * 100 + 1, so pixels 0, 1, 6 and 2047 count 1, 101, 601 and 301.
    // Averaging identical frames returns one frame for any n of 1 or more. An n of 0 or below
    // writes zeros over the 123 fill.
    FillRaw(9, [](int i) { return static_cast<uint16_t>(i % 7 * 100 + 1); });
    struct Case {
        int32_t n;
        float scale;  // result / single frame
    };
    const Case cases[] = {{1, 1}, {3, 1}, {7, 1}, {0, 0}, {-2, 0}};
    for (const Case& c : cases) {
        TimeFrames[4].fill(123.0f);
        GlobalState.NbMoyAcq = c.n;
        AcquireTimeFrame(4);
        for (int i : {0, 1, 6, 2047}) {
            const float single = static_cast<float>(i % 7 * 100 + 1);
            EXPECT_NEAR(TimeFrames[4][i], single * c.scale, 1e-3) << "n " << c.n << " pixel " << i;
        }
        EXPECT_NEAR(TimeFrames[4][PixelCount], 9.0f * c.scale, 1e-4);
    }
    // The sum is formed term by term as count / n + previous value.
    GlobalState.NbMoyAcq = 3;
    FillRaw(1, [](int) { return uint16_t(1); });
    AcquireTimeFrame(0);
    float expected = 0.0f;
    // The expected value is built with the same order of rounding: 1/3 is added in double and each
    // partial sum is rounded to float. This allows an exact equality check.
    for (int j = 0; j < 3; ++j)
        expected = static_cast<float>(1.0 / 3 + static_cast<double>(expected));
    EXPECT_EQ(TimeFrames[0][0], expected);

    AcquireTimeFrame(-1);  // outside the series: nothing
    AcquireTimeFrame(MaxTimeFrames);
}

TEST_F(AcquisitionTest, AveragedStepWithoutAutomaticTime)
{
    FillRaw(0, [](int) { return uint16_t(2048); });
    std::vector<TAData> curves(CurveSlotCount, TAData(PixelCount, -1.0));
    TRecordingObserver told;
    told.Curves = &curves;
    TObserverScope scope(told);
    ResetAverage();
    for (int j = 1; j <= 4; ++j) {
        // Without the automatic time, every step is Done, and the count grows to the depth of 3,
        // then stays there.
        const TAveragedStep step = AcquireAveraged(0, 3, false);
        EXPECT_TRUE(step.Done);
        EXPECT_EQ(step.FrameCount, std::min(j, 3));
    }
    EXPECT_EQ(told.Stored, (std::vector<int>{0, 0, 0, 0})) << "one mean stored and told per step";
    EXPECT_DOUBLE_EQ(curves[0][10], 50.0);  // 2048 of 4096 full scale
    EXPECT_DOUBLE_EQ(curves[1][10], 0.0) << "slot 1 holds zeros";
}

TEST_F(AcquisitionTest, AveragedStepRestartsTheAverageWhileTheTimeChanges)
{
    // A steady peak of 1000 counts: every frame asks for a longer time until
    // the 500 ms ceiling; the mean stored covers one frame only.
    FillRaw(0, [](int i) { return uint16_t(i == 300 ? 1000 : 10); });
    GlobalState.IntegrationTime = 10;
    TRecordingObserver told;
    TObserverScope scope(told);
    ResetAverage();
    const TAveragedStep step = AcquireAveraged(0, 5, true);
    EXPECT_TRUE(step.Done);
    EXPECT_EQ(step.FrameCount, 1);
    EXPECT_EQ(GlobalState.IntegrationTime, 500);
    EXPECT_GE(told.TimeChanges, 2);
    EXPECT_EQ(told.Stored.size(), size_t(told.TimeChanges)) << "every mean on the way is told";
    EXPECT_EQ(TFakeInstrument::Get().LastTime, 500.0) << "the engine sends the time it chose";
    EXPECT_EQ(RingCount, 2);

    // In reference mode the time is left alone.
    GlobalState.ReferenceMode = true;
    GlobalState.IntegrationTime = 10;
    AcquireAveraged(0, 5, true);
    EXPECT_EQ(GlobalState.IntegrationTime, 10);
}

TEST_F(AcquisitionTest, AveragedStepGivesUpOnATimeThatNeverSettles)
{
    // A library that answers every time with a saturated frame would halve
    // down to 1.5 ms; here the observer keeps putting the time back up.
    FillRaw(0, [](int) { return uint16_t(4095); });
    TRecordingObserver told;
    told.OnTimeChange = [] { GlobalState.IntegrationTime = 100; };
    TObserverScope scope(told);
    GlobalState.IntegrationTime = 100;
    ResetAverage();
    const TAveragedStep step = AcquireAveraged(0, 5, true);
    EXPECT_FALSE(step.Done);
}

TEST_F(AcquisitionTest, ShowCurvesConvertsValidSlotsOnly)
{
    for (int n = 0; n < CurveSlotCount; ++n)
        CurveSlots[n].fill(static_cast<float>(409.6 * (n + 1)));  // n+1 tens of percent
    SlotValid = {1, 1, 0, 1, 1};
    std::vector<TAData> curves(CurveSlotCount, TAData(PixelCount, -1.0));
    // Slot 2 is marked not valid and curve 4 is shorter than PixelCount, so ShowCurves must leave
    // both alone.
    curves[4].resize(10);  // too short: skipped, not overrun
    ShowCurves(curves);
    EXPECT_NEAR(curves[0][7], 10.0, 1e-4);
    EXPECT_NEAR(curves[1][7], 20.0, 1e-4);
    EXPECT_EQ(curves[2][7], -1.0) << "a curve loaded from a file keeps its values";
    EXPECT_NEAR(curves[3][7], 40.0, 1e-4);
    EXPECT_EQ(curves[4][7], -1.0);

    // Fewer targets than curves (the Beer-Lambert page passes one curve).
    std::vector<TAData> one(1, TAData(PixelCount, -1.0));
    ShowCurves(one);
    EXPECT_NEAR(one[0][0], 10.0, 1e-4);
}

TEST_F(AcquisitionTest, ShowCurvesAgainstTheReference)
{
    GlobalState.ReferenceMode = true;
    GlobalState.AbsorbanceDisplay = true;
    RefFrame.fill(2000.0f);
    // The absorbance is log10(2000 / 200) = 1.
    CurveSlots[1].fill(200.0f);  // a tenth of the blank: A = 1
    double values[PixelCount];
    // Null entries in the pointer array are targets that are not written.
    double* targets[CurveSlotCount] = {nullptr, values, nullptr, nullptr, nullptr};
    ShowCurves(TCurveTargets(targets));
    EXPECT_NEAR(values[1024], 1.0, 1e-6);
}

TEST_F(AcquisitionTest, TimeFrameRowConvertsOneSpectrumAndLeavesAGapFlat)
{
    for (int k = 0; k < MaxTimeFrames; ++k)
        TimeFrames[k].fill(static_cast<float>(k + 1));
    TimeFrames[7].fill(0.0f);  // a spectrum that could not be taken
    struct Case {
        int k;
        float expected;  // first value of the row; NaN: row not written
    };
    const Case cases[] = {{0, 100.0f / 4096.0f}, {6, 700.0f / 4096.0f}, {399, 40000.0f / 4096.0f},
                          {7, 0.0f},           {-1, NAN},              {MaxTimeFrames, NAN}};
    for (const Case& c : cases) {
        std::vector<float> row(PixelCount, -1.0f);
        // Indices -1 and MaxTimeFrames are outside the series, so the row keeps its -1 fill.
        TimeFrameRow(c.k, row.data());
        if (std::isnan(c.expected)) {
            EXPECT_EQ(row[0], -1.0f) << c.k;
            continue;
        }
        EXPECT_FLOAT_EQ(row[0], c.expected) << c.k;
        EXPECT_FLOAT_EQ(row[PixelCount - 1], c.expected) << c.k;
    }
}

}  // namespace
