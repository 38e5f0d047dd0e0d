#pragma once
// Paces the frames: sleeps until one period has passed since the previous frame boundary,
// waking early by the measured sleep granularity, and records the boundaries from which every
// screen's frame delta is taken. Times are game time in seconds.
class TimeKeeper;

class FrameLimiter {
public:
    // Paces by the given time keeper; without one (the engine's own limiter), by the engine's.
    explicit FrameLimiter(TimeKeeper* keeper = nullptr) : timeKeeper(keeper) {}

    // The longest period, in seconds: no wait is ever longer.
    static constexpr double MAX_PERIOD = 1.0;

    // Restarts both boundaries at the current game time with a new period, taken into
    // 0..MAX_PERIOD (a period that is not a number is 0: no pacing).
    void init(double period);
    // Sleeps until one period has passed since the last boundary, never longer than the period.
    void wait();
    double elapsed() const;

    double accuracy = 0.0; // lateness of the last wake-up (negative when early)
    double lastFrameTime = 0.0;
    double previousFrameTime = 0.0;
    double period = 0.0;

private:
    TimeKeeper* keeper() const;
    double now() const;
    TimeKeeper* timeKeeper = nullptr;
};
