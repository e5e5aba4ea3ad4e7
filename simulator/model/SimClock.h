// The time the simulated instrument lives in: when it is now, and waiting
// until a moment (a frame ready, a trigger edge). The instrument uses the
// steady clock of the machine and really waits, as the hardware does; a test
// gives it a clock of its own to step time exactly, whatever the load of the
// machine it runs on.
#pragma once
#include <chrono>

namespace TorvaneSim {

class TSimClock {
public:
    using TClock = std::chrono::steady_clock;
    virtual ~TSimClock() = default;
    virtual TClock::time_point Now() = 0;
    virtual void SleepUntil(TClock::time_point when) = 0;
};

// The machine's steady clock; waits block the calling thread.
TSimClock& SteadySimClock();

// A clock that moves only when told: Advance for the host's own work, and
// every wait of the instrument jumps straight to the moment waited for.
class TManualSimClock final : public TSimClock {
public:
    TClock::time_point Now() override { return Time; }
    void SleepUntil(TClock::time_point when) override
    {
        if (when > Time)
            Time = when;
    }
    void Advance(TClock::duration d) { Time += d; }

private:
    // Far from the epoch, so that moments computed before "now" stay valid.
    TClock::time_point Time = TClock::time_point(std::chrono::hours(24));
};

}  // namespace TorvaneSim
