#include "FakeClock.h"

#include <cmath>

namespace u3test {

FakeClock::FakeClock(uint32_t startMs, uint32_t sleepOvershootMs)
    : ticks(startMs), overshoot(sleepOvershootMs), previous(&Clock::current()) {
    Clock::install(this);
}

// Gives back the clock that was current before (the platform's, or an enclosing fake).
FakeClock::~FakeClock() { Clock::install(previous); }

void FakeClock::sleep(uint32_t milliseconds) {
    sleepLog.push_back(milliseconds);
    ticks += milliseconds + overshoot;
}

void FakeClock::setSeconds(double seconds) { ticks = static_cast<uint32_t>(std::llround(seconds * 1000.0)); }

void FakeClock::advanceSeconds(double seconds) { ticks += static_cast<uint32_t>(std::llround(seconds * 1000.0)); }

} // namespace u3test
