// The wait clock of the time acquisition: a high-resolution counter probed
// once, and a wait that keeps the window working while it runs.
#pragma once
#include <cstdint>
#include <functional>

struct TExClock {
    bool HighResAvailable = false;
    int64_t ClockFrequency = 1000;  // counts per second
};
// Probed on first use and fixed for the whole run.
const TExClock& ExClock();
int64_t ClockCounter();
double CounterToMs(int64_t counts);
int64_t MsToCounter(double ms);

// Waits until ClockCounter() reaches deadline. Window events (painting,
// clicks, closing) are processed meanwhile; stop() is asked at least every
// 10 ms and ends the wait at once when it turns true. The last 2 ms are spent
// on the counter itself, so the wait ends within a fraction of a millisecond
// of its deadline. Returns false when stop() ended it.
bool WaitUntil(int64_t deadline, const std::function<bool()>& stop);
