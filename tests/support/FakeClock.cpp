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

void FakeClock::setSeconds(double seconds) {
    ticks = static_cast<uint32_t>(std::llround(seconds * 1000.0));
    fraction = 0.0;
}

// The part of a millisecond that a step leaves over is kept for the next, so that steps of a
// sixtieth of a second (16, 17, 17, 16, ... milliseconds) add up to their sum.
void FakeClock::advanceSeconds(double seconds) {
    const double milliseconds = seconds * 1000.0 + fraction;
    const double whole = std::round(milliseconds);
    fraction = milliseconds - whole;
    ticks += static_cast<uint32_t>(whole);
}

} // namespace u3test
