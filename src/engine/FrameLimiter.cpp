#include "engine/FrameLimiter.h"

#include "engine/Qel.h"
#include "engine/TimeKeeper.h"

TimeKeeper* FrameLimiter::keeper() const { return timeKeeper ? timeKeeper : (qel ? qel->timeKeeper : nullptr); }

double FrameLimiter::now() const {
    TimeKeeper* k = keeper();
    return k ? k->getTime() : 0.0;
}

void FrameLimiter::init(double p) {
    lastFrameTime = previousFrameTime = now();
    // Whoever asks (configuration, settings, console), a huge period would stall the game and
    // overflow the millisecond count of the sleep.
    period = p > MAX_PERIOD ? MAX_PERIOD : p > 0.0 ? p : 0.0;
}

double FrameLimiter::elapsed() const { return now() - lastFrameTime; }

void FrameLimiter::wait() {
    TimeKeeper* k = keeper();
    double remaining = lastFrameTime + period - now();
    // Never more than one period of at most MAX_PERIOD, also after the clock went back or with
    // a period set without init.
    double longest = period < MAX_PERIOD ? period : MAX_PERIOD;
    if (remaining > longest)
        remaining = longest;
    if (remaining > 0.0 && k) {
        remaining -= k->getSleepGranularity();
        if (remaining > 0.0)
            k->sleep(static_cast<uint32_t>(static_cast<int>(remaining * 1000.0)));
        else
            k->sleep(1);
    }
    double t = now();
    previousFrameTime = lastFrameTime;
    accuracy = t - (previousFrameTime + period);
    lastFrameTime = now();
}
