#pragma once
// The engine's one clock: game time in seconds from the millisecond tick counter, minus every
// period during which the engine was inactive. It also measures, once, how long a 1 ms sleep
// really takes, so that the frame limiter can wake in time.
#include <cstdint>

class TimeKeeper {
public:
    // The tick counter and the sleep; tests pass their own to drive time without waiting.
    using TickSource = uint32_t (*)();
    using Sleeper = void (*)(uint32_t milliseconds);

    // The engine's clock: the tick counter and sleep of the platform, unless a test has set
    // its own with setDefaultClock.
    TimeKeeper();
    TimeKeeper(TickSource ticks, Sleeper sleep);
    // The clock of every time keeper made afterwards with the default constructor; nulls give
    // the platform's back.
    static void setDefaultClock(TickSource ticks, Sleeper sleep);
    virtual ~TimeKeeper();

    double getTime() const;         // game time, seconds
    double getRawTime() const;      // the tick counter in seconds
    void sleep(uint32_t milliseconds) const { sleeper(milliseconds); }
    double getSleepGranularity() const { return sleepGranularity; }
    double getDiscardedTime() const { return discardedTime; }

    // Mode steps start and stop discarding time: on focus loss and return, or with
    // bTickWhilePaused only around the restoring of the presentation.
    virtual void onQELmodeChange(int oldMode, int newMode);
    void onModeChange(int oldMode, int newMode, bool tickWhilePaused);

private:
    void start();

    TickSource ticks;
    Sleeper sleeper;
    double sleepGranularity = 0.0;
    double discardStart = 0.0;
    double discardedTime = 0.0;
    uint32_t origin = 0;
};
