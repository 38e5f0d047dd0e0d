#include <gtest/gtest.h>

#include <cmath>

#include "FakeClock.h"
#include "engine/FrameLimiter.h"
#include "engine/SystemClock.h"
#include "engine/Qel.h"
#include "engine/TimeKeeper.h"

// Simulated millisecond clocks: sleeping advances one by the request plus a fixed overshoot.
using u3test::FakeClock;

TEST(TimeKeeper, MeasuresTheSleepGranularity) {
    {
        FakeClock clock(1000, 9); // a 1 ms sleep takes 10 ms
        TimeKeeper keeper;
        EXPECT_NEAR(keeper.getSleepGranularity(), 0.010, 1e-9);
    }
    FakeClock clock(1000, 0);
    TimeKeeper exact;
    EXPECT_NEAR(exact.getSleepGranularity(), 0.001, 1e-9);
    EXPECT_NEAR(exact.getTime(), 1.020, 1e-9); // game time is the tick counter in seconds
}

TEST(Clock, FakeClocksStackAndGiveThePlatformsBack) {
    Clock* platform = &Clock::current();
    ASSERT_NE(dynamic_cast<SystemClock*>(platform), nullptr);
    {
        FakeClock outer(5000);
        {
            FakeClock inner(7000);
            EXPECT_EQ(Clock::current().now(), 7000u);
        }
        EXPECT_EQ(Clock::current().now(), 5000u);
    }
    EXPECT_EQ(&Clock::current(), platform);
}

TEST(TimeKeeper, CurrentGameTimeIsTheProcessClockWithoutAnEngine) {
    ASSERT_EQ(qel, nullptr);
    FakeClock clock(4321);
    EXPECT_DOUBLE_EQ(TimeKeeper::currentGameTime(), 4.321);
    clock.advance(79);
    EXPECT_DOUBLE_EQ(TimeKeeper::currentGameTime(), 4.4);
}

TEST(TimeKeeper, DiscardsInactivePeriods) {
    struct Case {
        bool tickWhilePaused;
        int startOld, startNew, stopOld, stopNew;
    } cases[] = {{false, 3, 2, 2, 3}, {true, 2, 1, 1, 2}};
    for (const Case& c : cases) {
        FakeClock clock(5000);
        TimeKeeper keeper;
        double before = keeper.getTime();
        keeper.onModeChange(c.startOld, c.startNew, c.tickWhilePaused);
        clock.advance(60000); // a minute away
        EXPECT_NEAR(keeper.getTime(), before + 60.0, 1e-9); // runs on while the pause lasts
        keeper.onModeChange(c.stopOld, c.stopNew, c.tickWhilePaused);
        EXPECT_NEAR(keeper.getTime(), before, 1e-9); // then the whole pause vanishes
        EXPECT_NEAR(keeper.getDiscardedTime(), 60.0, 1e-9);
        // The other steps leave the discarded time alone.
        keeper.onModeChange(c.tickWhilePaused ? 3 : 2, c.tickWhilePaused ? 2 : 1, c.tickWhilePaused);
        clock.advance(1000);
        keeper.onModeChange(c.tickWhilePaused ? 2 : 1, c.tickWhilePaused ? 3 : 2, c.tickWhilePaused);
        EXPECT_NEAR(keeper.getDiscardedTime(), 60.0, 1e-9);
    }
}

TEST(FrameLimiter, PacesFramesToThePeriod) {
    FakeClock clock(2000);
    TimeKeeper keeper;
    FrameLimiter limiter(&keeper);
    limiter.init(0.015);
    EXPECT_DOUBLE_EQ(limiter.lastFrameTime, keeper.getTime());
    EXPECT_DOUBLE_EQ(limiter.previousFrameTime, limiter.lastFrameTime);
    for (int frame = 0; frame < 20; ++frame) {
        clock.advance(5); // 5 ms of work
        limiter.wait();
        // Woken one granularity (1 ms) early, the sleep truncated to whole milliseconds: each
        // frame lasts 13 to 14 ms and never longer than the period.
        double delta = limiter.lastFrameTime - limiter.previousFrameTime;
        EXPECT_GE(delta, 0.013 - 1e-9);
        EXPECT_LE(delta, 0.014 + 1e-9);
        EXPECT_NEAR(limiter.accuracy, delta - 0.015, 1e-9);
    }
}

TEST(FrameLimiter, CoarseSleepWakesEarlyByTheGranularity) {
    FakeClock clock(2000, 9); // every sleep overshoots by 9 ms: granularity 10 ms
    TimeKeeper keeper;
    FrameLimiter limiter(&keeper);
    limiter.init(0.030);
    clock.advance(5);
    limiter.wait(); // remaining 25 ms - 10 ms = sleep 14 or 15 ms, which takes 23 or 24 ms
    EXPECT_GE(limiter.accuracy, -0.002 - 1e-9);
    EXPECT_LE(limiter.accuracy, -0.001 + 1e-9);
    // Less than the granularity left: a 1 ms sleep.
    clock.advance(25);
    uint32_t before = clock.now();
    limiter.wait();
    EXPECT_EQ(clock.now() - before, 10u);
}

TEST(FrameLimiter, OverrunningFrameDoesNotSleep) {
    FakeClock clock(2000);
    TimeKeeper keeper;
    FrameLimiter limiter(&keeper);
    limiter.init(0.015);
    clock.advance(40);
    uint32_t before = clock.now();
    limiter.wait();
    EXPECT_EQ(clock.now(), before);
    EXPECT_NEAR(limiter.accuracy, 0.025, 1e-9); // late by 25 ms
    EXPECT_NEAR(limiter.lastFrameTime - limiter.previousFrameTime, 0.040, 1e-9);
    clock.advance(7);
    EXPECT_NEAR(limiter.elapsed(), 0.007, 1e-9);
}

// However the period is asked for (configuration, settings, console), a wait never lasts longer
// than one period of at most a second: a huge period once slept 2^31 ms a frame.
TEST(FrameLimiter, NoWaitIsLongerThanOnePeriodOfAtMostASecond) {
    struct Case {
        double asked, period;
    } cases[] = {{1e9, 1.0}, {5.0, 1.0}, {HUGE_VAL, 1.0}, {0.5, 0.5}, {-3.0, 0.0}, {NAN, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        FakeClock clock(2000);
        TimeKeeper keeper;
        FrameLimiter limiter(&keeper);
        limiter.init(c.asked);
        EXPECT_EQ(limiter.period, c.period);
        for (int frame = 0; frame < 3; ++frame) {
            uint32_t before = clock.now();
            limiter.wait();
            EXPECT_LE(clock.now() - before, uint32_t(c.period * 1000.0));
        }
    }
    // A period set without init, and a clock that went back: still one period at most.
    FakeClock clock(2000);
    TimeKeeper keeper;
    FrameLimiter limiter(&keeper);
    limiter.init(0.02);
    limiter.lastFrameTime += 3600.0;
    uint32_t before = clock.now();
    limiter.wait();
    EXPECT_LE(clock.now() - before, 20u);
    limiter.period = 1e12;
    before = clock.now();
    limiter.wait();
    EXPECT_LE(clock.now() - before, 1000u);
}
