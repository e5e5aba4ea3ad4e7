// One redraw per display frame for data that comes faster than a screen shows
// it (the instrument's shortest times give near 300 frames a second). The first
// request after a quiet frame redraws at once; requests within a frame of the
// last redraw wait for that frame's end, where one redraw shows the newest data.
// Only redraws are merged: every frame still goes into the average before.
#pragma once
#include <chrono>
#include <functional>

class TFrameCoalescer {
public:
    using TClock = std::chrono::steady_clock;
    struct THooks {
        std::function<void()> Redraw;
        // Calls Due() once after `wait`; asked again only after that call.
        std::function<void(std::chrono::nanoseconds wait)> Schedule;
        std::function<TClock::time_point()> Now = [] { return TClock::now(); };
    };
    TFrameCoalescer(THooks hooks, std::chrono::nanoseconds frame);

    void Request();
    void Due();    // the end of the frame, as scheduled
    void Flush();  // the data stopped coming: a waiting redraw now
    bool Waiting() const { return FWaiting; }
    void SetFrame(std::chrono::nanoseconds frame) { FFrame = frame; }

private:
    void Draw(TClock::time_point now);

    THooks H;
    std::chrono::nanoseconds FFrame;
    TClock::time_point FLast{};
    bool FDrawn = false;
    bool FWaiting = false;
    bool FScheduled = false;
};
