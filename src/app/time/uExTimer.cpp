/*
 * Implements the wait clock on std::chrono::steady_clock. ExClock probes the tick rate once,
 * ClockCounter reads raw ticks, and the two conversions scale between ticks and milliseconds by
 * that rate. WaitUntil sleeps in nested Qt event loops until about FinalSpinMs before the
 * deadline, checking stop every StopPollMs. It then busy-waits on the counter for the rest.
 */
#include "app/time/uExTimer.h"

#include <chrono>

#include <QEventLoop>
#include <QTimer>

namespace {

using TClock = std::chrono::steady_clock;

constexpr double FinalSpinMs = 2.0;
constexpr int StopPollMs = 10;

}  // namespace

const TExClock& ExClock()
{
    static const TExClock clock = [] {
        TExClock c;
        using P = TClock::period;
        // Ticks per second from the clock's period ratio; for example, a period of 1/1000000000 s
        // gives 1000000000.
        c.ClockFrequency = static_cast<int64_t>(P::den / P::num);
        // Microseconds or finer count as high resolution.
        c.HighResAvailable = TClock::is_steady && c.ClockFrequency >= 1000000;
        return c;
    }();
    return clock;
}

int64_t ClockCounter() { return static_cast<int64_t>(TClock::now().time_since_epoch().count()); }

double CounterToMs(int64_t counts) { return static_cast<double>(counts) * 1000.0 / ExClock().ClockFrequency; }

int64_t MsToCounter(double ms) { return static_cast<int64_t>(ms * ExClock().ClockFrequency / 1000.0); }

bool WaitUntil(int64_t deadline, const std::function<bool()>& stop)
{
    // An empty stop function counts as never asking to stop.
    const auto stopped = [&] { return stop && stop(); };
    if (stopped())
        return false;
    // A loop left early (the application quitting) is simply entered again.
    for (double remaining = CounterToMs(deadline - ClockCounter()); remaining > FinalSpinMs;
         remaining = CounterToMs(deadline - ClockCounter())) {
        QEventLoop loop;
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
        QTimer poll;
        poll.setTimerType(Qt::PreciseTimer);
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (stopped() || CounterToMs(deadline - ClockCounter()) <= FinalSpinMs)
                loop.quit();
        });
        // The wake timer fires FinalSpinMs before the deadline, truncated to whole milliseconds:
        // 15.7 ms remaining starts a 13 ms timer.
        wake.start(static_cast<int>(remaining - FinalSpinMs));
        poll.start(StopPollMs);
        loop.exec();
        if (stopped())
            return false;
    }
    // The rest on the counter: too short for the timers to hit precisely.
    while (ClockCounter() < deadline) {
    }
    return !stopped();
}
