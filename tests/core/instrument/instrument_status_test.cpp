// The engine under a failing instrument, on a stand-in library: a failed or
// damaged acquisition is never stored, the state changes once per episode, a
// refused integration time leaves the time in force, and a blocking call that
// is abandoned leaves nothing behind while the settings sent meanwhile reach
// the instrument after it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "fake_instrument.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "processing/SignalProcessing.h"
#include "startup/CoreStart.h"
#include "recording_observer.h"

namespace {

class InstrumentStatusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Fake = &TFakeInstrument::Bind();
        StartCore("/tmp/");
        SetAcquisitionObserver(&Told);
        ASSERT_EQ(OpenBoard(), 0);
        Told = {};
        Fill(1000);
    }
    void TearDown() override
    {
        SetAcquisitionObserver(nullptr);
        SetBlockingCallRunner({});
        UnloadTorvaneLibrary();
    }

    static void Fill(uint16_t v)
    {
        for (int i = 0; i < TorvaneFrameWords; ++i)
            RawFrames[i] = v;
    }

    TFakeInstrument* Fake = nullptr;
    TRecordingObserver Told;
    const int& StateChanges = Told.StateChanges;
};

TEST_F(InstrumentStatusTest, FailedFramesAreNeverStoredAndTheStateChangesOncePerEpisode)
{
    std::vector<TAData> curves(CurveSlotCount, TAData(PixelCount, -1.0));
    Told.Curves = &curves;

    ResetAverage();
    ASSERT_EQ(AcquireAveraged(1, 1, false).Status, TorvaneOk);
    EXPECT_EQ(CurveSlots[1][5], 1000.0f);
    const size_t shown = Told.Stored.size();

    // Unplugged: the library fails; the buffer still holds another frame.
    Fake->FrameStatus = 1;
    Fill(3000);
    for (int pass = 0; pass < 5; ++pass) {
        const TAveragedStep step = AcquireAveraged(1, 1, false);
        EXPECT_EQ(step.Status, 1);
        EXPECT_EQ(step.FrameCount, 0);
    }
    EXPECT_EQ(CurveSlots[1][5], 1000.0f) << "the failed frame must not reach the slot";
    EXPECT_NEAR(curves[1][5], 1000.0 / 4096 * 100, 1e-9) << "nor the curve";
    EXPECT_EQ(Told.Stored.size(), shown) << "nothing new is told, so nothing new is shown";
    EXPECT_EQ(InstrumentInfo().State, TInstrumentState::NotAnswering);
    EXPECT_EQ(InstrumentInfo().FailedFrames, 5);
    EXPECT_EQ(StateChanges, 1) << "one change, not one per frame";

    Frame f;
    f.fill(-7.0f);
    EXPECT_EQ(AcquireFrame(f), 1);
    EXPECT_EQ(f[0], -7.0f);

    // Plugged in again: the next frame is taken and the state comes back.
    Fake->FrameStatus = 0;
    EXPECT_EQ(AcquireAveraged(1, 1, false).Status, TorvaneOk);
    EXPECT_EQ(CurveSlots[1][5], 3000.0f);
    EXPECT_EQ(InstrumentInfo().State, TInstrumentState::Connected);
    EXPECT_EQ(InstrumentInfo().FailedFrames, 0);
    EXPECT_EQ(StateChanges, 2);
}

TEST_F(InstrumentStatusTest, DamagedFramesAreDroppedAndTakenAgain)
{
    // A word above 12 bits cannot come from the converter; the library says 0.
    Fake->OnAcquire = [](uint16_t* b) {
        const bool damaged = TFakeInstrument::Get().Acquisitions % 2 == 1;  // 1st, 3rd ... damaged
        for (int i = 0; i < PixelCount; ++i)
            b[i] = damaged && i == 700 ? 40000 : 2000;
        b[PixelCount] = static_cast<uint16_t>(TFakeInstrument::Get().Acquisitions);
    };
    Frame f;
    f.fill(-1.0f);
    EXPECT_EQ(AcquireFrame(f), TorvaneBadFrame);
    EXPECT_EQ(f[0], -1.0f);
    EXPECT_EQ(AcquireFrame(f), TorvaneOk);
    EXPECT_EQ(f[2047 - 700], 2000.0f);
    EXPECT_EQ(InstrumentInfo().DamagedFrames, 1);
    EXPECT_EQ(InstrumentInfo().State, TInstrumentState::Connected) << "a damaged frame is no failure of the instrument";

    // The real-time step and the block average take another frame instead.
    ResetAverage();
    const TAveragedStep step = AcquireAveraged(2, 1, false);
    EXPECT_EQ(step.Status, TorvaneOk);
    EXPECT_EQ(step.FrameCount, 1);
    EXPECT_EQ(CurveSlots[2][PixelCount], 4.0f) << "frame 3 was damaged, frame 4 stored";
    GlobalState.NbMoyAcq = 3;
    EXPECT_EQ(AcquireTimeFrame(7), TorvaneOk);
    EXPECT_EQ(TimeFrames[7][100], 2000.0f);
    EXPECT_EQ(Fake->Acquisitions, 10);

    // Every frame damaged: the step gives up within its budget.
    Fake->OnAcquire = [](uint16_t* b) { b[0] = 65535; };
    const int before = Fake->Acquisitions;
    EXPECT_EQ(AcquireAveraged(2, 1, false).Status, TorvaneBadFrame);
    EXPECT_EQ(Fake->Acquisitions - before, AutoIntegrationMaxSteps);
}

TEST_F(InstrumentStatusTest, AStreamOfDamagedFramesIsAStateOfItsOwnUntilAGoodFrame)
{
    // Calls 1 ... 15: a good frame every fifth call, damaged ones between (a
    // glitch now and then); 16 ... 23 all damaged (a bad cable); 24 good.
    constexpr int Glitches = 3 * DamagedStreamFrames, Stream = DamagedStreamFrames + 3;
    Fake->OnAcquire = [](uint16_t* b) {
        const int n = TFakeInstrument::Get().Acquisitions;
        const bool damaged = n <= Glitches ? (n - 1) % DamagedStreamFrames != 0 : n <= Glitches + Stream;
        for (int i = 0; i < PixelCount; ++i)
            b[i] = 2000;
        if (damaged)
            b[300] = 50000;
    };
    Frame f;
    for (int k = 0; k < Glitches; ++k) {
        AcquireFrame(f);
        EXPECT_FALSE(DamagedStream(InstrumentInfo())) << k;
    }
    EXPECT_EQ(StateChanges, 0);
    for (int k = 0; k < Stream; ++k)
        EXPECT_EQ(AcquireFrame(f), TorvaneBadFrame);
    EXPECT_TRUE(DamagedStream(InstrumentInfo()));
    EXPECT_EQ(InstrumentInfo().State, TInstrumentState::Connected) << "the instrument answers";
    EXPECT_EQ(StateChanges, 1) << "one change when the stream starts, not one per frame";
    EXPECT_EQ(AcquireFrame(f), TorvaneOk);
    EXPECT_FALSE(DamagedStream(InstrumentInfo()));
    EXPECT_EQ(StateChanges, 2);
}

TEST_F(InstrumentStatusTest, TimeSpectrumThatCannotBeTakenIsMissingNotThePreviousOne)
{
    GlobalState.NbMoyAcq = 4;
    ASSERT_EQ(AcquireTimeFrame(2), TorvaneOk);
    TimeFrames[3] = TimeFrames[2];
    Fake->OnAcquire = [](uint16_t*) {
        if (TFakeInstrument::Get().Acquisitions == 6)
            TFakeInstrument::Get().FrameStatus = 1;  // fails in the middle of the block
    };
    EXPECT_EQ(AcquireTimeFrame(3), 1);
    EXPECT_EQ(Fake->Acquisitions, 6) << "no further frame is waited for";
    for (int i : {0, 1000, PixelCount})
        EXPECT_EQ(TimeFrames[3][i], 0.0f) << i;
    EXPECT_EQ(TimeFrames[2][10], 1000.0f);
    EXPECT_EQ(Told.TimeRows, (std::vector<int>{2, 3})) << "a gap is told as its spectrum, for its row to show it";
}

TEST_F(InstrumentStatusTest, RefusedTimeKeepsTheTimeInForce)
{
    ASSERT_EQ(SendIntegrationTime(40.0), 0);
    EXPECT_EQ(InstrumentInfo().TimeInForce, 40.0);
    Fake->TimeStatus = 4;
    EXPECT_EQ(SendIntegrationTime(20.0), 4);
    EXPECT_EQ(Fake->LastTime, 40.0);
    EXPECT_EQ(InstrumentInfo().TimeInForce, 40.0);
    EXPECT_TRUE(InstrumentInfo().TimeRefused);
    EXPECT_EQ(InstrumentInfo().RefusedTime, 20.0);
    EXPECT_EQ(StateChanges, 1);
    const int64_t refusals = InstrumentInfo().TimeRefusals;
    SendIntegrationTime(25.0);
    EXPECT_EQ(StateChanges, 1) << "still refused: no new change";
    EXPECT_EQ(InstrumentInfo().TimeRefusals, refusals + 1) << "but a new refusal to tell";
    EXPECT_EQ(InstrumentInfo().RefusedTime, 25.0);

    // The automatic time cannot move the instrument: the step is done at
    // once and the program keeps the time in force.
    Fill(4095);
    GlobalState.IntegrationTime = 40.0;
    ResetAverage();
    const int before = Fake->Acquisitions;
    const TAveragedStep step = AcquireAveraged(0, 5, true);
    EXPECT_TRUE(step.Done);
    EXPECT_EQ(Fake->Acquisitions - before, 1) << "no restart of the average for a time that is refused";
    EXPECT_EQ(GlobalState.IntegrationTime, 40.0);

    Fake->TimeStatus = 0;
    EXPECT_EQ(SendIntegrationTime(20.0), 0);
    EXPECT_FALSE(InstrumentInfo().TimeRefused);
    EXPECT_EQ(StateChanges, 2);
}

TEST_F(InstrumentStatusTest, TimeRefusedSinceTheOpenIsNotKnown)
{
    // Reopened: the instrument's own time is in force until one is accepted.
    ASSERT_EQ(OpenBoard(), 0);
    EXPECT_FALSE(InstrumentTimeKnown());
    Fake->TimeStatus = 4;
    Fill(4095);
    GlobalState.IntegrationTime = 10.0;
    ResetAverage();
    EXPECT_TRUE(AcquireAveraged(0, 1, true).Done);
    EXPECT_EQ(GlobalState.IntegrationTime, 10.0) << "back to the time before the step";
    EXPECT_FALSE(InstrumentTimeKnown());

    // Nothing open: a failed send is no refusal (the time goes out at the open).
    CloseBoard();
    EXPECT_EQ(InstrumentInfo().State, TInstrumentState::NotConnected);
    Fake->TimeStatus = 2;
    SendIntegrationTime(30.0);
    EXPECT_EQ(InstrumentInfo().TimeStatus, 2);
}

// A runner like the window's: the work on another thread, the caller waiting
// until it ends or until Abandon.
class ThreadRunner {
public:
    ThreadRunner()
    {
        TBlockingCallRunner r;
        r.RunBlocking = [this](std::function<void()> work) {
            std::unique_lock<std::mutex> lock(M);
            const uint64_t id = ++Issued;
            const uint64_t epoch = Epoch;
            Threads.emplace_back([this, id, work = std::move(work)] {
                {
                    // One work at a time, in order.
                    std::unique_lock<std::mutex> l(M);
                    Cv.wait(l, [&] { return Finished == id - 1; });
                }
                work();
                std::lock_guard<std::mutex> l(M);
                Finished = id;
                Cv.notify_all();
            });
            Cv.wait(lock, [&] { return Finished >= id || Epoch != epoch; });
            return Finished >= id;
        };
        r.AbandonBlocking = [this] {
            std::lock_guard<std::mutex> l(M);
            ++Epoch;
            Cv.notify_all();
        };
        SetBlockingCallRunner(r);
    }
    ~ThreadRunner()
    {
        SetBlockingCallRunner({});
        for (std::thread& t : Threads)
            t.join();
    }

private:
    std::mutex M;
    std::condition_variable Cv;
    uint64_t Issued = 0, Finished = 0, Epoch = 0;
    std::vector<std::thread> Threads;
};

std::thread::id CallThread;

TEST_F(InstrumentStatusTest, OnlyFramesThatMayBlockGoToTheWorker)
{
    ThreadRunner runner;
    Fake->OnAcquire = [](uint16_t*) { CallThread = std::this_thread::get_id(); };
    struct Case {
        const char* what;
        double time;  // ms sent first; 0: none accepted since the open
        bool trigger;
        int32_t failBefore;  // status of one frame taken before
        bool onWorker;
    };
    const Case cases[] = {
        {"short time", 10, false, 0, false},
        {"25 ms", 25, false, 0, false},
        {"long time", 26, false, 0, true},
        {"time not known", 0, false, 0, true},
        {"trigger", 10, true, 0, true},
        {"after a failed frame", 10, false, 1, true},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(OpenBoard(), 0);
        if (c.time > 0)
            SendIntegrationTime(c.time);
        SetTrigger(c.trigger);
        Frame f;
        if (c.failBefore) {
            Fake->FrameStatus = c.failBefore;
            AcquireFrame(f);
            Fake->FrameStatus = 0;
        }
        CallThread = {};
        ASSERT_EQ(AcquireFrame(f), TorvaneOk) << c.what;
        EXPECT_EQ(CallThread != std::this_thread::get_id(), c.onWorker) << c.what;
    }
}

// The stand-in's acquisition blocks until the test lets it go, like a
// trigger that does not come.
std::atomic<bool> TriggerHeld{false};
std::atomic<bool> InCall{false};

TEST_F(InstrumentStatusTest, AbandonedWaitStoresNothingAndSettingsFollowTheCall)
{
    ThreadRunner runner;
    Frame f;
    f.fill(-1.0f);
    ASSERT_EQ(AcquireFrame(f), TorvaneOk) << "through the runner";
    EXPECT_EQ(f[3], 1000.0f);
    EXPECT_FALSE(InstrumentCallPending());

    TriggerHeld = true;
    Fake->OnAcquire = [](uint16_t* b) {
        InCall = true;
        while (TriggerHeld)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        b[0] = 222;
        InCall = false;
    };
    // The user gives up while the call waits (STOP, Real Time released).
    std::thread user([] {
        while (!InCall)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        AbandonInstrumentWait();
    });
    f.fill(-1.0f);
    EXPECT_EQ(AcquireFrame(f), TorvaneAbandoned);
    user.join();
    EXPECT_EQ(f[2047], -1.0f) << "nothing taken";
    EXPECT_TRUE(InstrumentCallPending());
    EXPECT_EQ(InstrumentInfo().State, TInstrumentState::Connected) << "giving up is no failure of the instrument";

    // Settings meanwhile are kept, not sent into the running call.
    EXPECT_EQ(SendIntegrationTime(33.0), TorvaneDeferred);
    EXPECT_EQ(Fake->LastTime, -1.0);
    EXPECT_EQ(SetTrigger(false), TorvaneDeferred);

    // The edge comes: the call returns, the time goes out after it.
    TriggerHeld = false;
    while (InstrumentCallPending())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(Fake->LastTime, 33.0);
    PollInstrument();
    EXPECT_EQ(InstrumentInfo().TimeInForce, 33.0);

    // The next acquisition is a new frame, not the abandoned one.
    Fake->OnAcquire = [](uint16_t* b) { b[0] = 111; };
    EXPECT_EQ(AcquireFrame(f), TorvaneOk);
    EXPECT_EQ(f[2047], 111.0f);

    // A spectrum of a series given up the same way is no spectrum to show:
    // the observer is not told of it.
    TriggerHeld = true;
    Fake->OnAcquire = [](uint16_t*) {
        InCall = true;
        while (TriggerHeld)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        InCall = false;
    };
    std::thread stop([] {
        while (!InCall)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        AbandonInstrumentWait();
    });
    Told.TimeRows.clear();
    EXPECT_EQ(AcquireTimeFrame(5), TorvaneAbandoned);
    stop.join();
    TriggerHeld = false;
    while (InstrumentCallPending())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(Told.TimeRows.empty());
}

TEST_F(InstrumentStatusTest, ARefusedSettingSentAfterTheCallIsPublished)
{
    ThreadRunner runner;
    ASSERT_EQ(SendIntegrationTime(50.0), 0);
    TriggerHeld = true;
    Fake->OnAcquire = [](uint16_t*) {
        InCall = true;
        while (TriggerHeld)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        InCall = false;
    };
    std::thread user([this] {
        while (!InCall)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Typed while the frame is awaited; the instrument will refuse it.
        Fake->TimeStatus = 4;
        EXPECT_EQ(SendIntegrationTime(5.0), TorvaneDeferred);
        TriggerHeld = false;
    });
    Frame f;
    EXPECT_EQ(AcquireFrame(f), TorvaneOk);
    user.join();
    EXPECT_TRUE(InstrumentInfo().TimeRefused);
    EXPECT_EQ(InstrumentInfo().RefusedTime, 5.0);
    EXPECT_EQ(InstrumentInfo().TimeInForce, 50.0);
    EXPECT_EQ(StateChanges, 1);
}

}  // namespace
