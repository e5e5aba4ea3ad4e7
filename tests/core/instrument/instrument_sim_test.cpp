// The engine on the simulated instrument's fault keys: frames damaged on the
// cable (fault_garbage), an instrument unplugged and plugged in again
// (connected), a refused integration time (fault_setting) and opens that fail
// (fault_open).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine_fixture.h"
#include "recording_observer.h"

namespace {

class InstrumentSimTest : public EngineOnSimulatorTest {
protected:
    InstrumentSimTest() : EngineOnSimulatorTest(11) {}

    static float Peak(const Frame& f) { return *std::max_element(f.begin(), f.begin() + PixelCount); }
};

TEST_F(InstrumentSimTest, DamagedFramesNeverReachTheCurves)
{
    // Half the frames are random words; the library still says 0.
    WriteScene("fault_garbage = 0.5\nsource = halogen\n");
    ResetAverage();
    for (int pass = 0; pass < 40; ++pass) {
        const TAveragedStep step = AcquireAveraged(0, 4, false);
        ASSERT_EQ(step.Status, TorvaneOk) << pass;
        ASSERT_LE(Peak(CurveSlots[0]), 4095.0f) << "pass " << pass;
    }
    EXPECT_GT(InstrumentInfo().DamagedFrames, 10);
    EXPECT_EQ(InstrumentInfo().State, TInstrumentState::Connected);

    GlobalState.NbMoyAcq = 5;
    for (int k = 0; k < 10; ++k) {
        ASSERT_EQ(AcquireTimeFrame(k), TorvaneOk);
        ASSERT_LE(Peak(TimeFrames[k]), 4095.0f) << k;
    }
}

TEST_F(InstrumentSimTest, UnpluggedThenPluggedInAgain)
{
    Frame f;
    ASSERT_EQ(AcquireFrame(f), TorvaneOk);
    const Frame before = f;
    WriteScene("connected = 0\n");
    EXPECT_EQ(AcquireFrame(f), 1);
    EXPECT_EQ(f, before) << "word for word the old frame would be stale data";
    EXPECT_EQ(InstrumentInfo().State, TInstrumentState::NotAnswering);
    EXPECT_EQ(AcquireTimeFrame(0), 1);
    EXPECT_EQ(Peak(TimeFrames[0]), 0.0f);

    WriteScene("connected = 1\n");
    EXPECT_EQ(AcquireFrame(f), TorvaneOk);
    EXPECT_NE(f[PixelCount], before[PixelCount]) << "a new frame";
    EXPECT_EQ(InstrumentInfo().State, TInstrumentState::Connected);
}

TEST_F(InstrumentSimTest, RefusedSettingAndFailingOpens)
{
    ASSERT_EQ(SendIntegrationTime(30.0), 0);
    WriteScene("fault_setting = integration, led\nfault_open = 2\n");
    EXPECT_EQ(SendIntegrationTime(20.0), 4);
    EXPECT_EQ(InstrumentInfo().TimeInForce, 30.0);
    EXPECT_TRUE(InstrumentInfo().TimeRefused);
    EXPECT_EQ(SetLED(true), 4);

    CloseBoard();
    EXPECT_EQ(InstrumentInfo().State, TInstrumentState::NotConnected);
    EXPECT_EQ(OpenBoard(), 4);
    EXPECT_EQ(OpenBoard(), 4);
    EXPECT_EQ(InstrumentInfo().State, TInstrumentState::NotConnected);
    EXPECT_EQ(OpenBoard(), 0) << "the third open succeeds";
    EXPECT_EQ(InstrumentInfo().State, TInstrumentState::Connected);
    EXPECT_FALSE(InstrumentTimeKnown()) << "reopened: the instrument's own time";
    EXPECT_FALSE(InstrumentInfo().TimeRefused);
}

// A lamp or trigger switch the instrument refuses is recorded and told; the
// state it reports is the one the instrument is really in, and a blank or a
// dark under the wrong light is refused.
TEST_F(InstrumentSimTest, RefusedLampOrTriggerIsRecordedAndNoFrameIsTakenUnderTheWrongLight)
{
    ASSERT_EQ(SetLED(false), 0);
    ASSERT_EQ(SetTrigger(false), 0);
    EXPECT_EQ(InstrumentInfo().Lamp, TSwitchState::Off);
    EXPECT_EQ(LampProblem(false), "");
    EXPECT_NE(LampProblem(true).find("not known to be on"), std::string::npos) << LampProblem(true);

    TRecordingObserver observer;
    TObserverScope scope(observer);
    const int& changes = observer.StateChanges;
    WriteScene("fault_setting = led, trigger\n");
    EXPECT_EQ(SetLED(true), 4);
    EXPECT_EQ(SetTrigger(true), 4);
    const TInstrumentInfo refused = InstrumentInfo();
    EXPECT_EQ(refused.Lamp, TSwitchState::Off) << "the lamp stays off";
    EXPECT_TRUE(refused.LampRefused);
    EXPECT_EQ(refused.LampStatus, 4);
    EXPECT_EQ(refused.Trigger, TSwitchState::Off);
    EXPECT_TRUE(refused.TriggerRefused);
    EXPECT_EQ(changes, 2) << "each refusal is told";
    EXPECT_NE(LampProblem(true).find("refused to switch its lamp on (error 4)"), std::string::npos)
        << LampProblem(true);
    EXPECT_EQ(LampProblem(false), "") << "the lamp is still off: a dark may be taken";

    // Refused again: the state does not change (the hook ran once for the
    // episode), the count tells the sender that this is a new refusal.
    EXPECT_EQ(SetLED(true), 4);
    EXPECT_TRUE(InstrumentInfo().LampRefused);
    EXPECT_EQ(InstrumentInfo().LampRefusals, refused.LampRefusals + 1);
    EXPECT_EQ(changes, 2);

    WriteScene("\n");
    EXPECT_EQ(SetLED(true), 0);
    EXPECT_EQ(InstrumentInfo().Lamp, TSwitchState::On);
    EXPECT_FALSE(InstrumentInfo().LampRefused);
    EXPECT_EQ(LampProblem(true), "");
    EXPECT_EQ(changes, 3);

    CloseBoard();
    EXPECT_EQ(InstrumentInfo().Lamp, TSwitchState::Unknown) << "closed: nothing known";
    EXPECT_EQ(LampProblem(true), "") << "no instrument, no frame to refuse";
}

}  // namespace
