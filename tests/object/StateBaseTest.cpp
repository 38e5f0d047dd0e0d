#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "object/StateBase.h"

namespace {

struct Machine : StateBase {
    void onStateChange() override {
        ++changes;
        seenTimeInState = timeInState;
    }
    int changes = 0;
    double seenTimeInState = -1;
};

} // namespace

TEST(StateBase, ImmediateChangesAndForce) {
    Machine m;
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.timeInState, 0.0);
    m.setState(0, 0, false);
    EXPECT_EQ(m.changes, 0);
    m.tick(0, 1.5);
    m.setState(0, 0, true);
    EXPECT_EQ(m.changes, 1);
    EXPECT_EQ(m.timeInState, 0.0);

    m.setState(4, -1.0, false); // a negative delay changes at once
    EXPECT_EQ(m.state, 4);
    EXPECT_EQ(m.changes, 2);
    m.setState(4, 0, false); // the current state after an immediate change is ignored
    EXPECT_EQ(m.changes, 2);
}

TEST(StateBase, DelayedChangeHappensOnTheTickThatUsesUpTheDelay) {
    Machine m;
    m.setState(3, 0.5, false);
    EXPECT_EQ(m.state, 0);
    const struct {
        int state;
        int changes;
    } afterTick[] = {{0, 0}, {0, 0}, {3, 1}, {3, 1}};
    for (int i = 0; i < 4; ++i) {
        m.tick(0, 0.2);
        EXPECT_EQ(m.state, afterTick[i].state) << i;
        EXPECT_EQ(m.changes, afterTick[i].changes) << i;
        if (i == 2) {
            EXPECT_EQ(m.seenTimeInState, 0.0); // the overshoot is dropped
            EXPECT_LE(m.stateLeft, 0.0);
        }
    }
    EXPECT_NEAR(m.timeInState, 0.2, 1e-12);
}

TEST(StateBase, RepeatedRequestsKeepOrRestartTheDelay) {
    Machine keep;
    keep.setState(2, 1.0, false);
    keep.tick(0, 0.6);
    EXPECT_NEAR(keep.timeInState, 0.6, 1e-12); // the clock runs while a change is pending
    keep.setState(2, 1.0, false);
    EXPECT_NEAR(keep.stateLeft, 0.4, 1e-12);
    keep.tick(0, 0.5);
    EXPECT_EQ(keep.state, 2);

    Machine forced;
    forced.setState(2, 1.0, false);
    forced.tick(0, 0.6);
    forced.setState(2, 1.0, true);
    EXPECT_DOUBLE_EQ(forced.stateLeft, 1.0);
    forced.tick(0, 0.5);
    EXPECT_EQ(forced.state, 0);

    Machine replaced;
    replaced.setState(2, 1.0, false);
    replaced.setState(5, 0.3, false);
    replaced.tick(0, 0.3);
    EXPECT_EQ(replaced.state, 5);
    EXPECT_EQ(replaced.changes, 1);
}

// A cycle of two states whose legs both take no time would change for ever within one call:
// each leg then lasts until the next tick. Otherwise every leg keeps its delay, a leg of no time
// (or less) changing at once and one that is no number never.
TEST(StateBase, ACycleWhoseLegsTakeNoTimeChangesOnceATick) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double delay, otherDelay;
        bool nextTick;
    } cases[] = {
        {0.5, 0.0, false}, {0.0, 0.5, false},  {-1.0, 2.0, false}, {0.0, nan, false},
        {0.0, 0.0, true},  {-inf, -1.0, true}, {0.0, -0.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << " then " << c.otherDelay);
        const double leg = StateBase::cycleLeg(c.delay, c.otherDelay);
        if (!c.nextTick) {
            EXPECT_EQ(leg, c.delay);
            continue;
        }
        Machine m;
        m.setState(1, leg, false);
        EXPECT_EQ(m.changes, 0);
        m.tick(0, 1e-6);
        EXPECT_EQ(m.state, 1);
        EXPECT_EQ(m.changes, 1);
    }
    EXPECT_TRUE(std::isnan(StateBase::cycleLeg(nan, 0.0)));
}
