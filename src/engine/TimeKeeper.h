#pragma once
// The engine's game time: seconds from the process's millisecond clock (Clock::current()),
// minus every period during which the engine was inactive. It also measures, once, how long a
// 1 ms sleep really takes, so that the frame limiter can wake in time.
#include <cstdint>

class TimeKeeper {
public:
    TimeKeeper();
    virtual ~TimeKeeper();

    // Game time for the parts that also run without an engine (audio, transport): the engine's
    // time keeper's when there is one, else the process's clock in seconds.
    static double currentGameTime();

    double getTime() const; // game time, seconds
    double getRawTime() const; // the tick counter in seconds
    void sleep(uint32_t milliseconds) const;
    double getSleepGranularity() const { return sleepGranularity; }
    double getDiscardedTime() const { return discardedTime; }

    // Mode steps start and stop discarding time: on focus loss and return, or with
    // bTickWhilePaused only around the restoring of the presentation.
    virtual void onQELmodeChange(int oldMode, int newMode);
    void onModeChange(int oldMode, int newMode, bool tickWhilePaused);

private:
    void start();

    double sleepGranularity = 0.0;
    double discardStart = 0.0;
    double discardedTime = 0.0;
    uint32_t origin = 0;
};
