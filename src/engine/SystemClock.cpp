/*
 * Forwards to the platform's tick counter and sleep; keeps no state.
 */
#include "engine/SystemClock.h"

#include "engine/Platform.h"

uint32_t SystemClock::now() const { return getTickCount(); }

void SystemClock::sleep(uint32_t milliseconds) { sleepMs(milliseconds); }
