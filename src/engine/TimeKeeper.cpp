/*
 * Derives game time from the raw clock by subtracting a running total of discarded seconds. The
 * constructor runs start(), which measures the sleep granularity before any mode step can arrive.
 * Mode steps then work in pairs: one notes the raw time, its reverse adds the elapsed span to the
 * total.
 */
#include "engine/TimeKeeper.h"

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Qel.h"

TimeKeeper::TimeKeeper() { start(); }

double TimeKeeper::currentGameTime() {
    if (qel && qel->timeKeeper)
        return qel->timeKeeper->getTime();
    return static_cast<double>(Clock::current().now()) / 1000.0;
}

void TimeKeeper::start() {
    qelLog("TimeKeeper", "Starting...");
    double best = 999.0;
    // Ten rounds keep the shortest span, since a single sleep may be stretched by other work on
    // the machine.
    for (int i = 0; i < 10; ++i) {
        sleep(1);
        double t1 = getTime();
        sleep(1);
        double t2 = getTime();
        if (t2 - t1 < best)
            best = t2 - t1;
    }
    // A measurement of a second or more is dropped and the granularity stays 0.
    if (best < 1.0)
        sleepGranularity = best;
    qelLog("TimeKeeper", "Sleep() granularity: %.3lf ms.", sleepGranularity * 1000.0);
    origin = Clock::current().now();
    qelLog("TimeKeeper", "getTickCount() origin: %lu.", static_cast<unsigned long>(origin));
    qelLog("TimeKeeper", "Started.");
}

TimeKeeper::~TimeKeeper() {}

void TimeKeeper::sleep(uint32_t milliseconds) const { Clock::current().sleep(milliseconds); }

double TimeKeeper::getRawTime() const { return static_cast<double>(Clock::current().now()) / 1000.0; }

double TimeKeeper::getTime() const { return getRawTime() - discardedTime; }

void TimeKeeper::onQELmodeChange(int oldMode, int newMode) {
    onModeChange(oldMode, newMode, qel && qel->bTickWhilePaused);
}

void TimeKeeper::onModeChange(int oldMode, int newMode, bool tickWhilePaused) {
    int startFrom = tickWhilePaused ? MODE_INACTIVE : MODE_OK;
    int startTo = tickWhilePaused ? MODE_RESTORE_PRESENTATION : MODE_INACTIVE;
    if (oldMode == startFrom && newMode == startTo) {
        discardStart = getRawTime();
        qelLog("onQELmodeChange", "Starting to discard time at %.3lf.", discardStart);
    } else if (oldMode == startTo && newMode == startFrom) {
        // Left at raw time 12.0 and returned at 15.5, the total grows by 3.5.
        discardedTime += getRawTime() - discardStart;
        qelLog("onQELmodeChange", "Discarded time is now %.3lf.", discardedTime);
    }
}
