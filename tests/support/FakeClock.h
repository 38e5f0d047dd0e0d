#pragma once
// A simulated millisecond clock for tests: time moves only when the test says so or when
// something sleeps on it (by the request plus an optional overshoot). It is the process's clock
// for its whole life, so the engine's time keeper, the frame limiter, the audio device and the
// transport all run on it; clocks made later stack on it and are given back in reverse order.
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Clock.h"

namespace u3test {

class FakeClock : public Clock {
public:
    explicit FakeClock(uint32_t startMs = 1000, uint32_t sleepOvershootMs = 0);
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    uint32_t now() const override { return ticks; }
    void sleep(uint32_t milliseconds) override;
    // The system's calendar time until setDate fixes one.
    int64_t wallSeconds() const override { return date ? *date : Clock::wallSeconds(); }
    void setDate(int64_t secondsSince1970) { date = secondsSince1970; }

    void advance(uint32_t milliseconds) { ticks += milliseconds; }
    void set(uint32_t milliseconds) { ticks = milliseconds; }
    // The same clock in seconds, for tests that think in game time; set rounds to whole
    // milliseconds, advance carries what it rounds away into the next advance.
    double seconds() const { return static_cast<double>(ticks) / 1000.0; }
    void setSeconds(double seconds);
    void advanceSeconds(double seconds);
    // Every sleep requested so far, in milliseconds.
    const std::vector<uint32_t>& sleeps() const { return sleepLog; }
    void clearSleeps() { sleepLog.clear(); }

private:
    // Read also by threads the test starts (an upload's worker runs its time limit on it).
    std::atomic<uint32_t> ticks;
    uint32_t overshoot;
    double fraction = 0.0;
    Clock* previous;
    std::optional<int64_t> date;
    std::vector<uint32_t> sleepLog;
};

} // namespace u3test
