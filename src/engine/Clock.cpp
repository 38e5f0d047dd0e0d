/*
 * Gives the installed clock or, while none is installed, a platform clock made on the first call
 * of current.
 */
#include "engine/Clock.h"

#include <ctime>

#include "engine/SystemClock.h"

namespace {
Clock* installed = nullptr;
} // namespace

Clock::~Clock() {}

int64_t Clock::wallSeconds() const { return static_cast<int64_t>(time(nullptr)); }

Clock& Clock::current() {
    static SystemClock platform;
    return installed ? *installed : platform;
}

void Clock::install(Clock* clock) { installed = clock; }
