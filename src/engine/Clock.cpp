#include "engine/Clock.h"

#include "engine/SystemClock.h"

namespace {
Clock* installed = nullptr;
} // namespace

Clock::~Clock() {}

Clock& Clock::current() {
    static SystemClock platform;
    return installed ? *installed : platform;
}

void Clock::install(Clock* clock) { installed = clock; }
