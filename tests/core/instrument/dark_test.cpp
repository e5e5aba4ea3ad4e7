// The dark model, taking a dark, its storage per instrument, its subtraction
// where frames are acquired and the re-correction of what the engine holds
// when the dark in use changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine_fixture.h"
#include "fake_instrument.h"
#include "files/DarkFile.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "instrument/AcquisitionObserver.h"
#include "instrument/Dark.h"
#include "processing/DisplaySteps.h"
#include "processing/SignalProcessing.h"
#include "processing/TrustedAbsorbance.h"
#include "startup/CoreStart.h"

namespace {

namespace fs = std::filesystem;

// A model with the same offset and current on every pixel.
TDarkModel FlatModel(float offset, float current, int32_t serial = 12694, float noise = 1.2f)
{
    TDarkModel m;
    m.Valid = true;
    m.Serial = serial;
    m.TakenAtMs = 1700000000000;
    m.FirstMs = 10.0;
    m.SecondMs = 100.0;
    m.Frames = 64;
    m.Offset.fill(offset);
    m.Current.fill(current);
    m.Noise.fill(noise);
    return m;
}

float MeanPixels(const Frame& f)
{
    double s = 0.0;
    for (int i = 0; i < PixelCount; ++i)
        s += f[i];
    return static_cast<float>(s / PixelCount);
}

// ---- the model -----------------------------------------------------------------------

TEST(DarkModel, TwoTimesGiveOffsetAndCurrentThatExtrapolateToAThird)
{
    const struct {
        double offset, current, t1, t2, t3;
    } cases[] = {
        {8.0, 0.01, 10.0, 100.0, 500.0},   // the usual plan, out to the automatic time's limit
        {8.0, 0.01, 400.0, 100.0, 1.5},    // second time shorter, back to the shortest time
        {150.0, 25.0, 20.0, 100.0, 60.0},  // a hot pixel's steep current
        {0.0, 0.0, 1.5, 100.0, 5000.0},
    };
    for (const auto& c : cases) {
        TDarkFrames a, b;
        a.TimeMs = c.t1;
        b.TimeMs = c.t2;
        a.Frames = b.Frames = 64;
        for (int i = 0; i < PixelCount; ++i) {
            const double o = c.offset + 0.001 * i;  // a pattern over the pixels
            a.Mean[size_t(i)] = o + c.current * c.t1;
            b.Mean[size_t(i)] = o + c.current * c.t2;
            a.Variance[size_t(i)] = 1.0;
            b.Variance[size_t(i)] = 4.0;
        }
        const TDarkModel m = FitDarkModel(a, b, 12694, 5);
        ASSERT_TRUE(m.Valid);
        for (int i : {0, 1000, 2047}) {
            const double expected = c.offset + 0.001 * i + c.current * c.t3;
            EXPECT_NEAR(DarkLevel(m, i, c.t3), expected, 1e-4 * std::max(1.0, expected)) << c.t3 << " ms, pixel " << i;
            EXPECT_NEAR(m.Noise[size_t(i)], std::sqrt(2.5), 1e-6);
        }
    }
    TDarkFrames same;
    same.TimeMs = 10.0;
    EXPECT_FALSE(FitDarkModel(same, same, 12694, 5).Valid);
}

TEST(DarkModel, PlanSpansTheUsualTimesAndAveragesEnough)
{
    const struct {
        double time;
        int32_t averaging;
        double second;
        int32_t frames;
    } cases[] = {
        {10.0, 1, 100.0, 64},    // at least 100 ms, so the current is measured over a long span
        {50.0, 5, 200.0, 64},    // four times longer
        {124.0, 1, 496.0, 64},
        {200.0, 1, 50.0, 64},    // from 125 ms on: a quarter
        {0.2, 1, 100.0, 64},     // brought to the shortest time first
        {5000.0, 20, 1250.0, 20},  // a minute of exposure would give 9: never below the averaging in force
        {2000.0, 1, 500.0, 24},
    };
    for (const auto& c : cases) {
        const TDarkPlan p = PlanDark(c.time, c.averaging);
        EXPECT_DOUBLE_EQ(p.FirstMs, std::max(1.5, c.time)) << c.time;
        EXPECT_DOUBLE_EQ(p.SecondMs, c.second) << c.time;
        EXPECT_EQ(p.Frames, c.frames) << c.time;
    }
}

TEST(DarkModel, ALitDarkIsToldFromADarkWithHotPixels)
{
    const struct {
        const char* name;
        void (*shape)(TDarkModel&);
        const char* says;  // empty: a dark
    } cases[] = {
        {"flat dark", [](TDarkModel&) {}, ""},
        {"hot pixels alone", [](TDarkModel& m) { m.Offset[700] = m.Offset[702] = 400.0f; m.Current[900] = 20.0f; }, ""},
        {"two hot neighbours", [](TDarkModel& m) { m.Offset[700] = m.Offset[701] = 400.0f; }, ""},
        {"broad spectrum",
         [](TDarkModel& m) {
             for (int i = 600; i < 1400; ++i)
                 m.Current[size_t(i)] += 0.5f * float(std::sin((i - 600) * 3.14159 / 800));
         },
         "up to"},
        {"one narrow line",
         [](TDarkModel& m) {
             for (int i = 1200; i < 1204; ++i)
                 m.Current[size_t(i)] = 2.0f;
         },
         "up to"},
        {"even glow", [](TDarkModel& m) { m.Current.fill(0.5f); }, "rises by 0.50 counts per ms"},
        {"full scale", [](TDarkModel& m) { m.Offset[5] = 4095.0f; }, "full scale"},
    };
    for (const auto& c : cases) {
        TDarkModel m = FlatModel(8.0f, 0.01f);
        c.shape(m);
        const std::string why = LitDarkReason(m);
        if (*c.says == 0) {
            EXPECT_EQ(why, "") << c.name;
        } else {
            EXPECT_NE(why.find("light still reaches the detector"), std::string::npos) << c.name << ": " << why;
            EXPECT_NE(why.find(c.says), std::string::npos) << c.name << ": " << why;
        }
    }
}

TEST(DarkModel, NoteInFileHeadersNamesOneDark)
{
    const TDarkModel a = FlatModel(8.0f, 0.01f);
    TDarkModel b = a;
    b.Offset[3] = 8.5f;
    EXPECT_NE(DarkIdentity(a), DarkIdentity(b));
    int32_t serial = 0;
    uint64_t id = 0;
    ASSERT_TRUE(ReadDarkNote(DarkNote(a), serial, id)) << DarkNote(a);
    EXPECT_EQ(serial, 12694);
    EXPECT_EQ(id, DarkIdentity(a));
    for (const char* bad : {"", "Dark", "Dark 12694", "Dark 12694 #12x", "Dark 12694 #0123456789abcdef tail", "VESK"})
        EXPECT_FALSE(ReadDarkNote(bad, serial, id)) << bad;
}

TEST(DarkModel, TrustedAbsorbanceFollowsTheBlankAndTheNoise)
{
    const TDarkModel dark = FlatModel(8.0f, 0.0f, 12694, 1.0f);
    Frame blank{};
    blank[0] = 1000.0f;  // 10 x noise 1 is 10 counts: 2 A
    blank[1] = 5.0f;     // within the noise: nothing is trusted
    blank[2] = -3.0f;
    float out[PixelCount];
    TrustedAbsorbance(blank, dark, 1, 0, out);
    EXPECT_NEAR(out[0], 2.0f, 1e-5);
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_EQ(out[2], 0.0f);
    // 25 frames and a 5-point window lower the noise 11.2-fold.
    TrustedAbsorbance(blank, dark, 25, 1, out);
    EXPECT_NEAR(out[0], 2.0 + std::log10(std::sqrt(125.0)), 1e-5);
    EXPECT_TRUE(BeyondTrusted(2.1, 2.0f));
    EXPECT_FALSE(BeyondTrusted(1.9, 2.0f));
    // Without a dark the noise is not known: nothing is marked.
    TrustedAbsorbance(blank, TDarkModel{}, 1, 0, out);
    EXPECT_TRUE(std::isnan(out[0]));
    EXPECT_FALSE(BeyondTrusted(2.9, out[0]));
}

// ---- on a stand-in instrument -----------------------------------------------------------

// Dark counts of the stand-in: 8 + 0.05 per ms, plus a hump of light whose
// top, on pixel 1024, the test sets.
double FakeLight = 0.0;
double Light(int pixel) { return FakeLight * (1.0 - std::abs(pixel - 1024) / 1024.0); }
void FakeFrame(uint16_t* buffer)
{
    const double t = TFakeInstrument::Get().LastTime;
    for (int i = 0; i < PixelCount; ++i)
        buffer[PixelCount - 1 - i] = static_cast<uint16_t>(std::lround(std::min(4095.0, 8.0 + 0.05 * t + Light(i))));
    buffer[PixelCount] = 0;
}

class DarkEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Fake = &TFakeInstrument::Bind();
        Fake->OnAcquire = FakeFrame;
        FakeLight = 0.0;
        Dir = fs::temp_directory_path() / ("vesk_dark_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Dir / "system");
        StartCore(Dir.string());
        SetAcquisitionObserver(nullptr);
        ASSERT_EQ(OpenBoard(), 0);
        ReadSerialNumber(GlobalState.SerialNumber);
        GlobalState.IntegrationTime = 20.0;
        SendIntegrationTime(20.0);
    }
    void TearDown() override
    {
        UnloadTorvaneLibrary();
        InitAcquisition();
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }

    TFakeInstrument* Fake = nullptr;
    fs::path Dir;
};

TEST_F(DarkEngineTest, MeasuringRestoresLampAndTimeAndAFailureKeepsTheDarkInUse)
{
    const TDarkModel previous = FlatModel(3.0f, 0.0f);
    UseDark(previous);
    const struct {
        const char* name;
        int32_t timeStatus, frameStatus;
        double light;
        bool lampAfter, taken;
        const char* says;
    } cases[] = {
        {"dark", 0, 0, 0.0, true, true, ""},
        {"lamp left off", 0, 0, 0.0, false, true, ""},
        {"lit", 0, 0, 600.0, true, false, "light still reaches"},
        {"dim light", 0, 0, 40.0, true, false, "light still reaches"},
        {"time refused", 7, 0, 0.0, true, false, "refused the integration time"},
        {"frame failed", 0, 5, 0.0, false, false, "a frame failed (status 5)"},
    };
    for (const auto& c : cases) {
        Fake->TimeStatus = 0;
        SendIntegrationTime(20.0);
        Fake->TimeStatus = c.timeStatus;
        Fake->FrameStatus = c.frameStatus;
        Fake->Led = true;
        FakeLight = c.light;
        const int before = Fake->Acquisitions;
        const TDarkResult r = MeasureDark(3, c.lampAfter);
        EXPECT_EQ(r.Taken, c.taken) << c.name << ": " << r.Message;
        EXPECT_NE(r.Message.find(c.says), std::string::npos) << c.name << ": " << r.Message;
        EXPECT_EQ(Fake->Led, c.lampAfter) << c.name;
        if (c.timeStatus == 0) {
            EXPECT_EQ(Fake->LastTime, 20.0) << c.name;
        }
        EXPECT_EQ(DarkIdentity(DarkInUse()), DarkIdentity(previous)) << c.name;
        if (c.taken) {
            // 64 frames at 20 ms and at 100 ms, one dropped after each change of time.
            EXPECT_EQ(Fake->Acquisitions - before, 2 * 65) << c.name;
            EXPECT_NEAR(DarkLevel(r.Model, 0, 20.0), 9.0, 1e-4) << c.name;
            EXPECT_NEAR(DarkLevel(r.Model, 0, 300.0), 23.0, 1e-3) << c.name;
            EXPECT_EQ(r.Model.Serial, 12694);
        } else {
            EXPECT_NE(r.Message.find("The previous dark stays."), std::string::npos) << c.name;
        }
    }
}

TEST_F(DarkEngineTest, SubtractedOnceInEachPathWhileSaturationIsJudgedRaw)
{
    UseDark(FlatModel(8.0f, 0.05f));  // the stand-in's own dark: 9 counts at 20 ms
    FakeLight = 100.0;
    GlobalState.NbMoyAcq = 3;
    const struct {
        const char* path;
        const Frame& (*take)();
    } paths[] = {
        {"live ring into slot 0",
         [] () -> const Frame& { AcquireAveraged(0, 3, false); return CurveSlots[0]; }},
        {"single acquisition into slot 2",
         [] () -> const Frame& { ResetAverage(); for (int n = 0; n < 3; ++n) AcquireAveraged(2, 3, false); return CurveSlots[2]; }},
        {"block average of a time spectrum", [] () -> const Frame& { AcquireTimeFrame(7); return TimeFrames[7]; }},
    };
    for (const auto& p : paths) {
        const Frame& f = p.take();
        for (int i : {0, 512, 1024})
            EXPECT_NEAR(f[size_t(i)], Light(i), 1e-3) << p.path << ", pixel " << i;
    }
    // The Beer-Lambert page reads the live slot as absorbance against a blank.
    TakeReferenceFromSlot(2);
    FakeLight = 10.0;
    GlobalState.ReferenceMode = GlobalState.AbsorbanceDisplay = true;
    ResetAverage();
    AcquireAveraged(0, 1, false);
    ShowCurves(std::span<TAData>(AbsWork));
    EXPECT_NEAR(AbsWork[0][1024], 1.0, 1e-5);
    GlobalState.ReferenceMode = false;

    // Raw 4095 is 4086 once corrected: still saturated.
    const struct {
        double light;
        bool saturated;
    } levels[] = {{5000.0, true}, {4086.0, true}, {4080.0, false}};
    for (const auto& l : levels) {
        FakeLight = l.light;
        ResetAverage();
        AcquireAveraged(1, 1, false);
        EXPECT_LT(CurveSlots[1][1024], 4087.0f) << l.light;
        EXPECT_EQ(SlotSaturated(1), l.saturated) << l.light;
    }
    // The automatic time sees the raw 4095 and halves the time down to its
    // shortest; judged on the corrected 4086 it would have kept 20 ms.
    FakeLight = 5000.0;
    ResetAverage();
    AcquireAveraged(1, 1, true);
    EXPECT_DOUBLE_EQ(GlobalState.IntegrationTime, 1.5);
}

TEST_F(DarkEngineTest, ChangingTheDarkRecorrectsWhatTheEngineTookAndOnlyThat)
{
    FakeLight = 500.0;
    ResetAverage();
    AcquireAveraged(1, 1, false);  // raw: 509 on pixel 1024
    TakeReferenceFromSlot(1);
    AcquireAveraged(3, 1, false);
    AcquireTimeFrame(0);
    CurveSlots[4].fill(42.0f);  // read from a file: not the engine's
    GlobalState.ReferenceMode = true;
    EXPECT_TRUE(ReferenceMatchesDark());

    const TDarkModel first = FlatModel(8.0f, 0.05f);
    TDarkChange c = UseDark(first);
    EXPECT_TRUE(c.BlankRecorrected);
    EXPECT_FALSE(c.BlankUnknown);
    EXPECT_EQ(c.Recorrected, 4);  // slots 1 and 3, time spectrum 0, the blank
    for (const Frame* f : {&RefFrame, &CurveSlots[1], &CurveSlots[3], &TimeFrames[0]})
        EXPECT_NEAR((*f)[1024], 500.0f, 1e-3);
    EXPECT_EQ(CurveSlots[4][1024], 42.0f);
    EXPECT_TRUE(ReferenceMatchesDark());
    EXPECT_EQ(HeaderText(GlobalState.HeaderBlock, DarkHeaderText), DarkNote(first));

    // Another dark: from the first dark's state into the second's.
    const TDarkModel second = FlatModel(6.0f, 0.05f);
    UseDark(second);
    EXPECT_NEAR(RefFrame[1024], 502.0f, 1e-3);
    // Cleared: raw counts again.
    c = UseDark(TDarkModel{});
    EXPECT_TRUE(c.BlankRecorrected);
    EXPECT_NEAR(RefFrame[1024], 509.0f, 1e-3);
    EXPECT_NEAR(CurveSlots[3][1024], 509.0f, 1e-3);
    EXPECT_EQ(HeaderText(GlobalState.HeaderBlock, DarkHeaderText), "");

    // A blank copied by hand is not known to the engine: a new blank is asked for.
    RefFrame = CurveSlots[4];
    c = UseDark(first);
    EXPECT_TRUE(c.BlankUnknown);
    EXPECT_EQ(RefFrame[1024], 42.0f);
    EXPECT_FALSE(ReferenceMatchesDark());

    // Another instrument: what the first one measured stays as it was.
    const float slot3 = CurveSlots[3][1024];
    GlobalState.SerialNumber = 12423;
    UseDark(FlatModel(1.0f, 0.0f, 12423));
    EXPECT_EQ(CurveSlots[3][1024], slot3);
}

TEST_F(DarkEngineTest, ABlankFromAFileIsBroughtIntoTheStateOfTheDarkInUse)
{
    const TDarkModel dark = FlatModel(8.0f, 0.05f);  // 9 counts at 20 ms
    const TDarkModel older = FlatModel(7.0f, 0.05f);
    THeaderBlock raw = MakeHeaderBlock(), corrected = raw, byOlder = raw;
    SetHeaderText(corrected, DarkHeaderText, DarkNote(dark));
    SetHeaderText(byOlder, DarkHeaderText, DarkNote(older));
    const struct {
        const char* name;
        bool darkInUse;
        const THeaderBlock& header;
        const TDarkModel* stored;
        float counts, expected;
        bool refused;
    } cases[] = {
        {"raw blank, dark in use", true, raw, nullptr, 509.0f, 500.0f, false},
        {"raw blank, no dark", false, raw, nullptr, 509.0f, 509.0f, false},
        {"corrected by the dark in use", true, corrected, &dark, 500.0f, 500.0f, false},
        {"corrected, read without a dark", false, corrected, &dark, 500.0f, 509.0f, false},
        {"corrected by the stored dark, another in use", true, byOlder, &older, 502.0f, 501.0f, false},
        {"corrected by a dark no longer stored", true, byOlder, &dark, 502.0f, 502.0f, true},
    };
    for (const auto& c : cases) {
        UseDark(c.darkInUse ? dark : TDarkModel{});
        RefFrame.fill(c.counts);
        const std::string why = AdoptFileReference(c.header, 20.0, c.stored);
        EXPECT_EQ(!why.empty(), c.refused) << c.name << ": " << why;
        EXPECT_NEAR(RefFrame[100], c.expected, 1e-3) << c.name;
        EXPECT_EQ(ReferenceMatchesDark(), !c.refused) << c.name;
    }
}

// ---- stored per instrument ---------------------------------------------------------------

TEST_F(DarkEngineTest, StoredPerInstrumentAndUsedOnlyForIt)
{
    TDarkModel mine = FlatModel(8.0f, 0.01f);
    mine.Noise[7] = 2.5f;
    ASSERT_TRUE(StoreAndUseDark(mine).IsDone());
    EXPECT_TRUE(fs::exists(Dir / "system" / "12694.drk"));
    EXPECT_EQ(fs::file_size(Dir / "system" / "12694.drk"), DarkFileSize);
    TDarkModel back;
    ASSERT_TRUE(LoadStoredDark(12694, back).IsDone());
    EXPECT_EQ(DarkIdentity(back), DarkIdentity(mine));
    EXPECT_EQ(back.Noise[7], 2.5f);
    EXPECT_EQ(back.TakenAtMs, mine.TakenAtMs);

    // Another instrument opened: none of its own, so none in use.
    GlobalState.SerialNumber = 12423;
    EXPECT_TRUE(UseStoredDark().IsMissing());
    EXPECT_FALSE(DarkInUse().Valid);
    EXPECT_EQ(DarkStateText(mine.TakenAtMs), "No dark");
    // The first one again: its dark comes back.
    GlobalState.SerialNumber = 12694;
    EXPECT_TRUE(UseStoredDark().IsDone());
    EXPECT_EQ(DarkIdentity(DarkInUse()), DarkIdentity(mine));
    EXPECT_EQ(DarkStateText(mine.TakenAtMs + 60000).substr(0, 5), "Dark ");
    EXPECT_EQ(DarkStateText(mine.TakenAtMs + 60000).size(), 10u);  // "Dark 10:42" the same day

    // Files that are no dark of this instrument are refused; the dark in use stays.
    fs::copy_file(Dir / "system" / "12694.drk", Dir / "system" / "12423.drk");
    GlobalState.SerialNumber = 12423;
    const TFileResult other = UseStoredDark();
    EXPECT_TRUE(other.IsFailed());
    EXPECT_NE(other.Message.find("holds the dark of instrument 12694"), std::string::npos) << other.Message;
    EXPECT_FALSE(DarkInUse().Valid);
    GlobalState.SerialNumber = 12694;
    fs::resize_file(Dir / "system" / "12423.drk", 5000);
    TDarkModel untouched = mine;
    EXPECT_TRUE(LoadDarkFile((Dir / "system" / "12423.drk").string(), 12423, untouched).IsFailed());
    EXPECT_EQ(DarkIdentity(untouched), DarkIdentity(mine));

    // Cleared: not in use, and not back at the next start.
    UseStoredDark();
    ASSERT_TRUE(ClearDark().IsDone());
    EXPECT_FALSE(DarkInUse().Valid);
    EXPECT_FALSE(fs::exists(Dir / "system" / "12694.drk"));
    EXPECT_TRUE(UseStoredDark().IsMissing());
}

// ---- on the simulated instrument --------------------------------------------------------

class DarkSimTest : public EngineOnSimulatorTest {
protected:
    DarkSimTest() : EngineOnSimulatorTest(23) {}
};

TEST_F(DarkSimTest, TheSimulatorsDarkIsItsOffsetCurrentAndNoiseAndLightIsRefused)
{
    WriteScene("source = dark\n");
    GlobalState.IntegrationTime = 10.0;
    const TDarkResult r = MeasureDark(1, false);
    ASSERT_TRUE(r.Taken) << r.Message;
    std::vector<float> offset(r.Model.Offset.begin(), r.Model.Offset.end());
    std::vector<float> current(r.Model.Current.begin(), r.Model.Current.end());
    std::vector<float> noise(r.Model.Noise.begin(), r.Model.Noise.end());
    for (auto* v : {&offset, &current, &noise})
        std::nth_element(v->begin(), v->begin() + PixelCount / 2, v->end());
    // 8 counts of converter offset with a pattern of +-0.25 count, 0.01 count
    // per ms, read noise 1.2 counts rms.
    EXPECT_NEAR(offset[PixelCount / 2], 8.0, 0.1);
    EXPECT_NEAR(current[PixelCount / 2], 0.01, 0.002);
    EXPECT_NEAR(noise[PixelCount / 2], 1.2, 0.1);

    const struct {
        const char* scene;
    } lit[] = {
        {"source = halogen\n"},
        {"source = halogen\nintensity = 0.02\n"},
        {"source = laser\nintensity = 0.05\n"},
        {"source = led\nintensity = 0.01\n"},
    };
    for (const auto& c : lit) {
        WriteScene(c.scene);
        const TDarkResult l = MeasureDark(1, false);
        EXPECT_FALSE(l.Taken) << c.scene;
        EXPECT_NE(l.Message.find("light still reaches the detector"), std::string::npos) << c.scene << l.Message;
    }
}

TEST_F(DarkSimTest, DarkCorrectedCountsOfADarkSceneAreZeroAtAnyTime)
{
    WriteScene("source = dark\n");
    GlobalState.IntegrationTime = 10.0;
    const TDarkResult r = MeasureDark(1, false);
    ASSERT_TRUE(r.Taken) << r.Message;
    UseDark(r.Model);
    for (double t : {1.5, 10.0, 60.0, 500.0}) {
        GlobalState.IntegrationTime = t;
        SendIntegrationTime(t);
        ResetAverage();
        for (int n = 0; n < 20; ++n)
            AcquireAveraged(1, 20, false);
        EXPECT_NEAR(MeanPixels(CurveSlots[1]), 0.0f, 0.05f) << t << " ms";
        GlobalState.NbMoyAcq = 20;
        AcquireTimeFrame(0);
        EXPECT_NEAR(MeanPixels(TimeFrames[0]), 0.0f, 0.05f) << t << " ms";
    }
    // Without the dark the same frames hold the detector's 8 counts.
    UseDark(TDarkModel{});
    AcquireTimeFrame(0);
    EXPECT_NEAR(MeanPixels(TimeFrames[0]), 8.0f + 5.0f, 0.3f);
}

}  // namespace
