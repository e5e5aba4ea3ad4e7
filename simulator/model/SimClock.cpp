/*
 * Gives the machine's steady clock as a TSimClock: a single shared instance, created on first use,
 * whose waits block the calling thread until the requested moment.
 */
#include "model/SimClock.h"

#include <thread>

namespace TorvaneSim {

namespace {

class TSteadySimClock final : public TSimClock {
public:
    TClock::time_point Now() override { return TClock::now(); }
    void SleepUntil(TClock::time_point when) override { std::this_thread::sleep_until(when); }
};

}  // namespace

TSimClock& SteadySimClock()
{
    static TSteadySimClock clock;
    return clock;
}

}  // namespace TorvaneSim
