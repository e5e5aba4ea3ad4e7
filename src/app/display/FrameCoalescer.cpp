/*
 * Request redraws at once if nothing has been drawn yet or a whole frame has passed; otherwise it
 * marks a wait and schedules a single Due at the frame's end, where Due or Flush draws.
 */
#include "app/display/FrameCoalescer.h"

#include <utility>

TFrameCoalescer::TFrameCoalescer(THooks hooks, std::chrono::nanoseconds frame) : H(std::move(hooks)), FFrame(frame) {}

void TFrameCoalescer::Draw(TClock::time_point now)
{
    FWaiting = false;
    FLast = now;
    FDrawn = true;
    H.Redraw();
}

void TFrameCoalescer::Request()
{
    const TClock::time_point now = H.Now();
    if (!FDrawn || now - FLast >= FFrame) {
        Draw(now);
        return;
    }
    FWaiting = true;
    if (!FScheduled) {
        FScheduled = true;
        H.Schedule(FLast + FFrame - now);
    }
}

void TFrameCoalescer::Due()
{
    FScheduled = false;
    if (FWaiting)
        Draw(H.Now());
}

void TFrameCoalescer::Flush()
{
    if (FWaiting)
        Draw(H.Now());
}
