// Live redraws merged to one per display frame, on a clock the test moves: the
// first frame is drawn at once, frames inside a display frame wait for its end
// and are drawn once there, and the end of the data draws what waits.
#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "app/display/FrameCoalescer.h"

namespace {

using namespace std::chrono_literals;

struct Coalescer {
    TFrameCoalescer::TClock::time_point now{};
    int redraws = 0;
    std::vector<std::chrono::nanoseconds> scheduled;
    TFrameCoalescer c{{[this] { ++redraws; }, [this](std::chrono::nanoseconds w) { scheduled.push_back(w); },
                       [this] { return now; }},
                      16ms};
};

TEST(FrameCoalescer, FramesFasterThanTheScreenAreDrawnOncePerDisplayFrame)
{
    Coalescer t;
    t.c.Request();  // the first frame: at once
    EXPECT_EQ(t.redraws, 1);
    for (int k = 1; k <= 4; ++k) {  // frames every 3.5 ms
        t.now += 3500us;
        t.c.Request();
    }
    EXPECT_EQ(t.redraws, 1);
    EXPECT_TRUE(t.c.Waiting());
    ASSERT_EQ(t.scheduled.size(), 1u);  // one wake-up for the frame's end
    EXPECT_EQ(t.scheduled[0], 16ms - 3500us);
    t.now = TFrameCoalescer::TClock::time_point{} + 16ms;
    t.c.Due();
    EXPECT_EQ(t.redraws, 2);
    EXPECT_FALSE(t.c.Waiting());
    t.c.Due();  // nothing waits: nothing drawn
    EXPECT_EQ(t.redraws, 2);
}

TEST(FrameCoalescer, SlowFramesAreDrawnAtOnce)
{
    Coalescer t;
    for (int k = 0; k < 5; ++k) {
        t.c.Request();
        t.now += 20ms;
    }
    EXPECT_EQ(t.redraws, 5);
    EXPECT_TRUE(t.scheduled.empty());
}

TEST(FrameCoalescer, TheLastFramesAreDrawnWhenTheDataStops)
{
    Coalescer t;
    t.c.Request();
    t.now += 2ms;
    t.c.Request();
    EXPECT_EQ(t.redraws, 1);
    t.c.Flush();
    EXPECT_EQ(t.redraws, 2);
    t.c.Flush();  // nothing waits any more
    t.now += 14ms;
    t.c.Due();  // the wake-up asked before finds nothing
    EXPECT_EQ(t.redraws, 2);
    // A new frame within the display frame of that last redraw waits again.
    t.now += 1ms;
    t.c.Request();
    EXPECT_EQ(t.redraws, 2);
    EXPECT_EQ(t.scheduled.size(), 2u);
}

}  // namespace
