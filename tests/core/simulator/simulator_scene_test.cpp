// The scene of the simulated spectrometer: parsing, reloading while running,
// fault injection, the trigger wait and real time.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "model/SimScene.h"
#include "simulator_fixture.h"

using namespace TorvaneSim;
using namespace std::chrono_literals;
using TClock = TSimClock::TClock;

namespace {

int Peak(const TSimFrame& f) { return *std::max_element(f.begin(), f.begin() + SimPixels); }

}  // namespace

// Each bad line is dropped alone: the lines around it still apply.
TEST(SimulatorSceneParse, BadLinesAreIgnoredOneByOne)
{
    struct TCase {
        const char* line;
        bool accepted;
    };
    const TCase cases[] = {
        {"serial = 62013", true},       {"Trigger Period = 0.25", true}, {"source = HgAr  # lamp", true},
        {"concentration = 4.5e-5", true}, {"fault_setting = integration, led", true},
        {"", true},                     {"# a comment", true},           {"; another", true},
        {"serial = 12x", false},        {"serial = -3", false},          {"serial = 99999999999", false},
        {"source = candle", false},     {"temperature = nan", false},    {"temperature = 10", false},
        {"noise = ", false},            {"colour = red", false},         {"just words", false},
        {"trigger_period = 0", false},  {"fault_garbage = 1.5", false},  {"fault_setting = led, toaster", false},
        {"realtime = maybe", false},    {"= 3", false},                  {"product = blue", true},
        {"product = none", true},       {"product = green", false},
    };
    for (const TCase& c : cases) {
        TSimScene scene;
        EXPECT_EQ(ApplySceneLine(scene, c.line), c.accepted) << c.line;
    }

    std::vector<std::string> ignored;
    const TSimScene s = ParseScene("serial = 62013\r\nserial = oops\nsource = hgar\nsource = candle\n"
                                   "trigger period = 0.25\nfault_setting = integration, led\nnoise=0",
                                   &ignored);
    EXPECT_EQ(s.Serial, 62013);
    EXPECT_EQ(s.Source, TSimSource::HgAr);
    EXPECT_DOUBLE_EQ(s.TriggerPeriod, 0.25);
    EXPECT_TRUE(s.FaultIntegration);
    EXPECT_TRUE(s.FaultLed);
    EXPECT_FALSE(s.FaultTrigger);
    EXPECT_DOUBLE_EQ(s.Noise, 0.0);
    EXPECT_EQ(ignored, (std::vector<std::string>{"serial = oops", "source = candle"}));
}

TEST(SimulatorSceneParse, GarbageTextNeverBreaksTheDefaults)
{
    std::string junk;
    for (int i = 0; i < 4000; ++i)
        junk += static_cast<char>((i * 7919) % 256);
    const TSimScene s = ParseScene(junk);
    EXPECT_EQ(s.Serial, DefaultSerial);
    EXPECT_TRUE(s.Connected);
}

// Rewriting the file while the instrument runs changes what the next frame sees.
TEST_F(SimulatorTest, SceneIsReadAgainWhenTheFileChanges)
{
    auto sim = OpenOn("source = dark\n");
    ASSERT_EQ(sim->SetIntegrationTime(40.0), SimOk);
    const TSimFrame dark = Acquire(*sim);
    // Only the two hot pixels of the instrument stand out of the dark.
    EXPECT_EQ(std::count_if(dark.begin(), dark.begin() + SimPixels, [](uint16_t w) { return w > 60; }), 2);
    int32_t serial = 0;
    ASSERT_EQ(sim->GetSerialNumber(&serial), SimOk);
    EXPECT_EQ(serial, DefaultSerial);

    WriteScene("realtime = 0\nsource = halogen\nserial = 12801\n");
    EXPECT_GT(Peak(Acquire(*sim)), 2500);
    ASSERT_EQ(sim->GetSerialNumber(&serial), SimOk);
    EXPECT_EQ(serial, 12801);
    EXPECT_DOUBLE_EQ(sim->IntegrationTime(), 40.0) << "the instrument's settings survive a reload";

    // A deleted scene file brings the defaults back.
    std::filesystem::remove(ScenePath);
    ASSERT_EQ(sim->GetSerialNumber(&serial), SimOk);
    EXPECT_EQ(serial, DefaultSerial);
}

TEST_F(SimulatorTest, OpenFailsAsOftenAsTheSceneSays)
{
    WriteScene("realtime = 0\nfault_open = 2\n");
    TSimInstrument sim;
    sim.SetScenePath(ScenePath);
    EXPECT_EQ(sim.InitBoard(), SimFault);
    EXPECT_EQ(sim.InitBoard(), SimFault);
    EXPECT_EQ(sim.InitBoard(), SimOk);
    EXPECT_TRUE(sim.IsOpen());
}

// Unplugged: every call reports "not connected", returns at once and leaves
// the caller's buffer and serial number alone.
TEST_F(SimulatorTest, DisconnectedInstrumentTouchesNothing)
{
    WriteScene("realtime = 0\nconnected = 0\n");
    TSimInstrument sim;
    sim.SetScenePath(ScenePath);
    EXPECT_EQ(sim.InitBoard(), SimNotConnected);
    int32_t serial = 100;
    EXPECT_EQ(sim.GetSerialNumber(&serial), SimNotConnected);
    EXPECT_EQ(serial, 100);
    TSimFrame f;
    f.fill(0xABCD);
    EXPECT_EQ(sim.MakeAcquisition(f.data()), SimNotConnected);
    EXPECT_TRUE(std::all_of(f.begin(), f.end(), [](uint16_t w) { return w == 0xABCD; }));
    EXPECT_EQ(sim.SetIntegrationTime(20.0), SimNotConnected);
    EXPECT_EQ(sim.SetLEDState(true), SimNotConnected);

    // Plugged in again, it opens.
    WriteScene("realtime = 0\n");
    EXPECT_EQ(sim.InitBoard(), SimOk);
}

TEST_F(SimulatorTest, CallsBeforeOpenOrAfterCloseFail)
{
    WriteScene("realtime = 0\n");
    TSimInstrument sim;
    sim.SetScenePath(ScenePath);
    TSimFrame f{};
    EXPECT_EQ(sim.MakeAcquisition(f.data()), SimNotOpen);
    EXPECT_EQ(sim.SetIntegrationTime(20.0), SimNotOpen);
    ASSERT_EQ(sim.InitBoard(), SimOk);
    EXPECT_EQ(sim.MakeAcquisition(nullptr), SimBadArgument);
    EXPECT_EQ(sim.GetSerialNumber(nullptr), SimBadArgument);
    for (double bad : {0.0, -5.0, 1.0e9, std::nan("")})
        EXPECT_EQ(sim.SetIntegrationTime(bad), SimBadArgument) << bad;
    EXPECT_DOUBLE_EQ(sim.IntegrationTime(), SimPowerOnIntegrationMs);
    ASSERT_EQ(sim.CloseBoard(), SimOk);
    EXPECT_EQ(sim.MakeAcquisition(f.data()), SimNotOpen);
}

// A failing setting call reports the fault and leaves the instrument as it was.
TEST_F(SimulatorTest, InjectedSettingFaultsKeepThePreviousState)
{
    auto sim = OpenOn("noise = 0\nfault_setting = integration, led, trigger\n");
    const int before = Peak(Acquire(*sim));
    EXPECT_EQ(sim->SetIntegrationTime(30.0), SimFault);
    EXPECT_EQ(sim->SetLEDState(true), SimFault);
    EXPECT_EQ(sim->SetTriggerMode(1), SimFault);
    EXPECT_DOUBLE_EQ(sim->IntegrationTime(), SimPowerOnIntegrationMs);
    EXPECT_FALSE(sim->LedOn());
    EXPECT_FALSE(sim->TriggerOn());
    EXPECT_EQ(Peak(Acquire(*sim)), before);

    WriteScene("realtime = 0\nnoise = 0\nfault_setting = led\n");
    EXPECT_EQ(sim->SetIntegrationTime(30.0), SimOk);
    EXPECT_EQ(sim->SetLEDState(true), SimFault);
}

TEST_F(SimulatorTest, GarbageFramesComeAtTheSceneRate)
{
    auto all = OpenOn("fault_garbage = 1\n");
    const TSimFrame g = Acquire(*all);
    EXPECT_GT(std::count_if(g.begin(), g.begin() + SimPixels, [](uint16_t w) { return w > SimMaxCount; }), 1000);
    EXPECT_EQ(g[SimPixels], 1) << "the counter stays right";

    auto half = OpenOn("fault_garbage = 0.5\n");
    int garbage = 0;
    for (int n = 0; n < 200; ++n) {
        const TSimFrame f = Acquire(*half);
        garbage += std::any_of(f.begin(), f.begin() + SimPixels, [](uint16_t w) { return w > SimMaxCount; });
    }
    EXPECT_GT(garbage, 60);
    EXPECT_LT(garbage, 140);
}

// In trigger mode each frame waits for the next edge, but never longer than
// one period; frames follow the edges.
TEST_F(SimulatorTest, TriggerModeWaitsForTheNextEdgeOnly)
{
    TManualSimClock clock;
    auto sim = OpenOn("trigger_period = 0.3\n", clock);
    const TClock::time_point loaded = clock.Now();  // the edges count from here
    ASSERT_EQ(sim->SetTriggerMode(1), SimOk);
    for (int n = 1; n <= 3; ++n) {
        clock.Advance(100ms);  // the host between two frames
        Acquire(*sim);
        EXPECT_EQ(clock.Now() - loaded, n * 300ms) << "frame " << n;
    }
    ASSERT_EQ(sim->SetTriggerMode(0), SimOk);
    const TClock::time_point start = clock.Now();
    Acquire(*sim);
    EXPECT_EQ(clock.Now(), start);
}

TEST_F(SimulatorTest, RealTimeTakesTheIntegrationTimeAndOffIsFast)
{
    TManualSimClock clock;
    auto sim = OpenOn("", clock);
    ASSERT_EQ(sim->SetIntegrationTime(500.0), SimOk);
    TClock::time_point start = clock.Now();
    for (int n = 0; n < 100; ++n)
        Acquire(*sim);
    EXPECT_EQ(clock.Now(), start) << "100 frames of 500 ms with real time off";

    // A new integration time restarts the frame clock: three full frames.
    auto real = OpenOn("realtime = 1\n", clock);
    clock.Advance(5ms);
    start = clock.Now();
    ASSERT_EQ(real->SetIntegrationTime(30.0), SimOk);
    for (int n = 0; n < 3; ++n)
        Acquire(*real);
    EXPECT_EQ(clock.Now() - start, 3 * 32ms);

    // The environment's override wins over the scene.
    ASSERT_EQ(real->SetIntegrationTime(300.0), SimOk);
    real->SetRealTimeOverride(0);
    start = clock.Now();
    Acquire(*real);
    EXPECT_EQ(clock.Now(), start);
}

// The CCD integrates while the host works on the previous frame: a host that
// spends 1.5 ms per frame still gets every frame of a 10 ms clock, and a host
// that falls behind sees the frames it missed in the counter.
TEST_F(SimulatorTest, FreeRunningClockFeedsABusyHostAndCountsMissedFrames)
{
    TManualSimClock clock;
    auto sim = OpenOn("realtime = 1\nnoise = 0\n", clock);
    ASSERT_EQ(sim->SetIntegrationTime(10.0), SimOk);
    const auto period = 10ms + 2ms;  // integration and transfer
    TSimFrame f = Acquire(*sim);
    uint16_t count = f[SimPixels];
    constexpr int Frames = 40;
    const TClock::time_point start = clock.Now();
    for (int n = 0; n < Frames; ++n) {
        clock.Advance(1500us);  // the host works on the frame
        f = Acquire(*sim);
        EXPECT_EQ(static_cast<uint16_t>(f[SimPixels] - count), 1) << "frame " << n << " follows the last one";
        count = f[SimPixels];
    }
    EXPECT_EQ(clock.Now() - start, Frames * period) << "one frame per period";

    // 40 ms late: three frames completed unseen, the fourth is delivered.
    clock.Advance(40ms);
    f = Acquire(*sim);
    EXPECT_EQ(static_cast<uint16_t>(f[SimPixels] - count), 4);
}

// After a change of integration time the first frame is a whole integration
// at the new time, however the old clock stood.
TEST_F(SimulatorTest, FirstFrameAfterAnIntegrationChangeIsAFullNewFrame)
{
    const std::string scene = "noise = 0\nsource = halogen\n";
    auto reference = OpenOn(scene);
    ASSERT_EQ(reference->SetIntegrationTime(20.0), SimOk);
    const TSimFrame expected = Acquire(*reference);

    TManualSimClock clock;
    auto sim = OpenOn("realtime = 1\n" + scene, clock);
    ASSERT_EQ(sim->SetIntegrationTime(5.0), SimOk);
    Acquire(*sim);
    clock.Advance(4ms);  // mid-frame
    const TClock::time_point change = clock.Now();
    ASSERT_EQ(sim->SetIntegrationTime(20.0), SimOk);
    const TSimFrame f = Acquire(*sim);
    EXPECT_EQ(clock.Now() - change, 20ms + 2ms);
    EXPECT_TRUE(std::equal(f.begin(), f.begin() + SimPixels, expected.begin()));
}
