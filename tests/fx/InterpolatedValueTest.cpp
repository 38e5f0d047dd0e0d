/*
 * Checks numbers and vectors that glide from a start to a target along a numbered curve. The
 * static curve functions come first, then whole moves: setTarget or changeTarget names the end,
 * and ticks advance the parameter t by rate times dt. setTarget begins a new move at the current
 * value with t at 0, while changeTarget keeps the start and t and swaps only the end. In angle
 * mode a target is placed within half a turn, so a value may leave the range of 0 to 2π during a
 * move and is wrapped when it ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FatalPath.h"
#include "engine/Angles.h"
#include "engine/V3.h"
#include "fx/InterpolatedValue.h"
#include "fx/InterpolatedVector.h"

namespace {

// Counts the ticks it receives.
class TickCounter : public QelBase {
public:
    // Both arguments are ignored: what matters is whether a tick arrives at all.
    void tick(double time, double dt) override { ++ticks; }
    int ticks = 0;
};

} // namespace

TEST(FxInterpolatedValue, CurvesAtKeyPoints) {
    // from 2 to 12; the shapes worked out by hand from their formulas.
    struct Case {
        int type;
        float at0, at25, at50, at100;
    };
    // A result is 2 + 10 times the shape. At t = 0.25 curve 1 gives t² = 0.0625, so 2.625; curve 2
    // gives 1 - 0.75² = 0.4375, so 6.375; curve 5 gives (1 - cos 45°) / 2, so about 3.464. Curves
    // 0 to 5 end at the target. Curves 6 to 8 reach it at t = 0.5 and are back at the start at t =
    // 1.
    const Case cases[] = {
        {0, 2.0f, 4.5f, 7.0f, 12.0f},           {1, 2.0f, 2.625f, 4.5f, 12.0f},
        {2, 2.0f, 6.375f, 9.5f, 12.0f},         {3, 2.0f, 5.826834f, 9.071068f, 12.0f},
        {4, 2.0f, 2.761205f, 4.928932f, 12.0f}, {5, 2.0f, 3.464466f, 7.0f, 12.0f},
        {6, 2.0f, 9.071068f, 12.0f, 2.0f},      {7, 2.0f, 7.0f, 12.0f, 2.0f},
        {8, 2.0f, 9.5f, 12.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_NEAR(InterpolatedValue::interpolate(c.type, 2.0f, 12.0f, 0.0f), c.at0, 1e-5);
        EXPECT_NEAR(InterpolatedValue::interpolate(c.type, 2.0f, 12.0f, 0.25f), c.at25, 1e-5);
        EXPECT_NEAR(InterpolatedValue::interpolate(c.type, 2.0f, 12.0f, 0.5f), c.at50, 1e-5);
        EXPECT_NEAR(InterpolatedValue::interpolate(c.type, 2.0f, 12.0f, 1.0f), c.at100, 1e-5);
    }
}

TEST(FxInterpolatedValue, ExtrapolatesUnlessClamped) {
    // Outside 0 to 1 the formula simply runs on: 2 + 10 * 1.5 = 17, and the square curve at t = 2
    // gives four times the way.
    EXPECT_FLOAT_EQ(InterpolatedValue::interpolate(0, 2.0f, 12.0f, 1.5f), 17.0f);
    EXPECT_FLOAT_EQ(InterpolatedValue::interpolate(1, 0.0f, 10.0f, 2.0f), 40.0f);
    EXPECT_FLOAT_EQ(InterpolatedValue::interpolate(0, 2.0f, 12.0f, -0.5f), -3.0f);
    EXPECT_FLOAT_EQ(InterpolatedValue::interpolateClamped(0, 2.0f, 12.0f, 1.5f), 12.0f);
    EXPECT_FLOAT_EQ(InterpolatedValue::interpolateClamped(0, 2.0f, 12.0f, -0.5f), 2.0f);
    // The limit applies to t, not to the result. Here t = 3 becomes 1, where this there-and-back
    // curve has returned to its start, 2.
    EXPECT_FLOAT_EQ(InterpolatedValue::interpolateClamped(6, 2.0f, 12.0f, 3.0f), 2.0f);
}

TEST(FxInterpolatedValue, UnknownCurveIsFatal) {
    // The known curves are 0 to 8, so 9 and -1 lie just outside on either side.
    EXPECT_FATAL(InterpolatedValue::interpolate(9, 0.0f, 1.0f, 0.5f),
                 "Unknown InterpolatedValue type.*Function: interpolate\\(");
    // The message names interpolate here too, because the clamped form passes the type on to it.
    EXPECT_FATAL(InterpolatedValue::interpolateClamped(-1, 0.0f, 1.0f, 0.5f),
                 "Unknown InterpolatedValue type.*Function: interpolate\\(");
}

// Neither class can list its properties; the call ends the program instead of returning an empty
// list.
TEST(FxInterpolatedValue, PropertiesAreFatal) {
    EXPECT_FATAL(
        {
            InterpolatedValue v(0, 1.0f, true, false);
            QelBase list;
            v.addPropertiesTo(&list);
        },
        "Unimplemented\\..*Function: addPropertiesTo");
    EXPECT_FATAL(
        {
            InterpolatedVector v(0, 1.0f, true);
            QelBase list;
            v.addPropertiesTo(&list);
        },
        "Unimplemented\\..*Function: addPropertiesTo");
}

TEST(FxInterpolatedValue, LinearMoveClampedAndUnclamped) {
    struct Case {
        bool clamp;
        float values[3];
        float lastT;
    };
    // Rate 2 times 0.25 s moves t by 0.5 a tick, to 0.5, 1 and 1.5. With clamping t itself is held
    // at 1 and the value at 10; without it the line runs on to 15.
    const Case cases[] = {{true, {5.0f, 10.0f, 10.0f}, 1.0f}, {false, {5.0f, 10.0f, 15.0f}, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clamp);
        InterpolatedValue v(0, 2.0f, c.clamp, false);
        v.setTarget(10.0f, 0.0f);
        for (float expected : c.values) {
            // The absolute time is an arbitrary number, to show that the move depends on dt alone.
            v.tick(123.0, 0.25);
            EXPECT_FLOAT_EQ(v.value, expected);
        }
        EXPECT_FLOAT_EQ(v.t, c.lastT);
        EXPECT_FLOAT_EQ(v.from, 0.0f);
        EXPECT_FLOAT_EQ(v.to, 10.0f);
    }
}

// The negative rate would take t to -0.5 and the value to 0.5, behind the start. Clamping puts t
// back to 0.
TEST(FxInterpolatedValue, ClampHoldsANegativeParameterAtTheStart) {
    InterpolatedValue v(0, -1.0f, true, false);
    v.set(3.0f);
    // A rate of 0 keeps the one from the constructor, here -1.
    v.setTarget(8.0f, 0.0f);
    v.tick(0.0, 0.5);
    EXPECT_EQ(v.t, 0.0f);
    EXPECT_FLOAT_EQ(v.value, 3.0f);
}

TEST(FxInterpolatedValue, SetTargetKeepsTheRateUnlessPositive) {
    struct Case {
        float newRate, rate;
    };
    for (const Case& c : {Case{0.0f, 3.0f}, Case{-2.0f, 3.0f}, Case{0.5f, 0.5f}}) {
        InterpolatedValue v(0, 3.0f, true, false);
        v.set(1.0f);
        // Brings t to 0.3 first, so that the reset by setTarget can be seen.
        v.tick(0.0, 0.1);
        v.setTarget(4.0f, c.newRate);
        EXPECT_EQ(v.rate, c.rate);
        EXPECT_EQ(v.from, 1.0f);
        EXPECT_EQ(v.t, 0.0f);
    }
}

TEST(FxInterpolatedValue, SetTargetMidMoveStartsFromTheCurrentValue) {
    InterpolatedValue v(0, 1.0f, true, false);
    v.setTarget(10.0f, 0.0f);
    v.tick(0.0, 0.4);
    v.setTarget(0.0f, 0.0f);
    // 0.4 of the way to 10. The new move runs from there, so half of it gives 2.
    EXPECT_FLOAT_EQ(v.from, 4.0f);
    v.tick(0.0, 0.5);
    EXPECT_FLOAT_EQ(v.value, 2.0f);
}

TEST(FxInterpolatedValue, ChangeTargetContinuesTheCurve) {
    InterpolatedValue v(0, 1.0f, true, false);
    v.setTarget(10.0f, 0.0f);
    v.tick(0.0, 0.5);
    v.changeTarget(20.0f);
    EXPECT_EQ(v.from, 0.0f);
    EXPECT_FLOAT_EQ(v.t, 0.5f);
    // t goes on from 0.5 to 0.75 on the line from 0 to 20, which gives 15. The move does not
    // continue from the value of 5 reached before, so a changed target can make the value jump.
    v.tick(0.0, 0.25);
    EXPECT_FLOAT_EQ(v.value, 15.0f);
}

TEST(FxInterpolatedValue, AngleTargetsTakeTheShortWay) {
    struct Case {
        float value, target, to;
    };
    // The target is first brought into 0 to 2π, then shifted by a whole turn if it lies more than
    // half a turn from the value. From 6.0 to 0.5 is 5.5 back, so the move goes up to about 6.783
    // instead.
    const Case cases[] = {
        {6.0f, 0.5f, 0.5f + TWO_PI}, // across 2π upwards
        {0.2f, -1.0f, -1.0f}, // wrapped to 2π - 1, then back below 0
        {0.2f, 3.0f, 3.0f}, // less than half a turn: as given
        {0.2f, 3.0f + TWO_PI, 3.0f}, // whole turns are dropped
        {3.0f, 6.2f, 6.2f - TWO_PI}, // just over half a turn: the other way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        InterpolatedValue v(0, 4.0f, true, true);
        EXPECT_EQ(v.angleMode, 1.0f);
        v.set(c.value);
        v.setTarget(c.target, 0.0f);
        EXPECT_NEAR(v.to, c.to, 1e-5);
        EXPECT_EQ(v.from, c.value);
    }
}

TEST(FxInterpolatedValue, AngleMoveRisesThroughTwoPiAndLandsWrapped) {
    // Curves 6 to 8 are left out because they come back to the start and would not land on the
    // target.
    for (int type = 0; type <= 5; ++type) {
        SCOPED_TRACE(type);
        InterpolatedValue v(type, 4.0f, true, true);
        v.set(6.0f);
        v.setTarget(0.5f, 0.0f);
        // Rate 4 puts t at 0.5 here and at 1 in the next tick. The target is held as 0.5 + 2π
        // during the move, so the value rises instead of swinging back.
        v.tick(0.0, 0.125);
        EXPECT_GT(v.value, 6.0f);
        EXPECT_LT(v.value, 0.5f + TWO_PI);
        v.tick(0.0, 0.125);
        // Once the move ends, the target is wrapped along with the value, so both lie in range for
        // the next one.
        EXPECT_NEAR(v.to, 0.5f, 1e-5);
        EXPECT_NEAR(v.value, 0.5f, 1e-5);
    }
}

TEST(FxInterpolatedValue, AngleTargetBelowZeroIsWrappedAtTheEnd) {
    InterpolatedValue v(0, 2.0f, true, true);
    v.set(0.2f);
    v.setTarget(-1.0f, 0.0f);
    v.tick(0.0, 0.25);
    // Halfway from 0.2 to -1. Readers of the value must cope with negative angles while a move
    // runs.
    EXPECT_NEAR(v.value, -0.4f, 1e-5);
    v.tick(0.0, 0.25);
    EXPECT_NEAR(v.to, TWO_PI - 1.0f, 1e-5);
    EXPECT_NEAR(v.value, TWO_PI - 1.0f, 1e-5);
}

TEST(FxInterpolatedValue, AngleChangeTargetStaysWithinHalfATurn) {
    struct Case {
        float to, target, result;
    };
    const Case cases[] = {
        {6.0f, 0.1f, 0.1f + TWO_PI},
        {0.2f, 6.0f, 6.0f - TWO_PI},
        {0.2f, 0.3f + 2 * TWO_PI, 0.3f},
        {1.0f, 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        InterpolatedValue v(0, 1.0f, true, true);
        // This puts value, start and target at the same angle, and the half turn is measured from
        // there: 0.1 is 5.9 below 6.0, so it becomes 0.1 + 2π.
        v.set(c.to);
        v.tick(0.0, 0.5);
        v.changeTarget(c.target);
        EXPECT_NEAR(v.to, c.result, 1e-4);
        EXPECT_EQ(v.from, c.to);
        // Choosing the shorter way must not restart the move.
        EXPECT_FLOAT_EQ(v.t, 0.5f);
    }
}

TEST(FxInterpolatedValue, SetJumpsAndWrapsAngles) {
    struct Case {
        bool angle;
        float x, stored;
    };
    // An angle is wrapped into one turn, so 7 is stored as about 0.717 and -1 as about 5.283.
    // Plain values are stored as given.
    const Case cases[] = {
        {true, 7.0f, 7.0f - TWO_PI}, {true, -1.0f, TWO_PI - 1.0f}, {true, 2.0f, 2.0f},
        {false, 7.0f, 7.0f},         {false, -1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        InterpolatedValue v(0, 1.0f, true, c.angle);
        // A move under way gives the start, target and t other values, so the checks show that set
        // drops it completely.
        v.setTarget(3.0f, 0.0f);
        v.tick(0.0, 0.5);
        v.set(c.x);
        EXPECT_NEAR(v.value, c.stored, 1e-5);
        EXPECT_EQ(v.from, v.value);
        EXPECT_EQ(v.to, v.value);
        EXPECT_EQ(v.t, 0.0f);
    }
}

// The tick moves the value and nothing more, so an object hung under one of these would never run
// and the time in state stands still.
TEST(FxInterpolatedValue, TickRunsNoStateMachineAndNoChildren) {
    InterpolatedValue v(0, 1.0f, true, false);
    TickCounter* child = new TickCounter();
    v.add(child);
    v.tick(0.0, 0.5);
    EXPECT_EQ(child->ticks, 0);
    EXPECT_EQ(v.timeInState, 0.0);

    InterpolatedVector w(0, 1.0f, true);
    TickCounter* other = new TickCounter();
    w.add(other);
    w.tick(0.0, 0.5);
    EXPECT_EQ(other->ticks, 0);
    EXPECT_EQ(w.timeInState, 0.0);
}

TEST(FxInterpolatedVector, MovesEachComponent) {
    struct Case {
        bool clamp;
        V3 last;
        float lastT;
    };
    // Rate 2 takes t to 1.5 in three ticks in both cases. Unclamped, the last value is 1.5 times
    // the target.
    const Case cases[] = {{true, V3(10.0f, -20.0f, 4.0f), 1.5f}, {false, V3(15.0f, -30.0f, 6.0f), 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clamp);
        InterpolatedVector v(0, 2.0f, c.clamp);
        v.setTarget(V3(10.0f, -20.0f, 4.0f));
        v.tick(0.0, 0.25);
        EXPECT_EQ(v.value, V3(5.0f, -10.0f, 2.0f));
        v.tick(0.0, 0.25);
        EXPECT_EQ(v.value, V3(10.0f, -20.0f, 4.0f));
        v.tick(0.0, 0.25);
        EXPECT_EQ(v.value, c.last);
        // t is never limited: with clamping only the value rests at the end.
        EXPECT_FLOAT_EQ(v.t, c.lastT);
    }
}

// Curve 8 has covered 0.75 of the way at t = 0.25: x is 1 + 4 * 0.75 = 4 and z is 1 - 4 * 0.75 =
// -2. The y component has equal ends and rests.
TEST(FxInterpolatedVector, EasedThereAndBack) {
    InterpolatedVector v(8, 1.0f, true);
    v.set(V3(1.0f, 1.0f, 1.0f));
    v.setTarget(V3(5.0f, 1.0f, -3.0f));
    v.tick(0.0, 0.25);
    EXPECT_EQ(v.value, V3(4.0f, 1.0f, -2.0f));
    v.tick(0.0, 0.75);
    EXPECT_EQ(v.value, V3(1.0f, 1.0f, 1.0f));
}

TEST(FxInterpolatedVector, TargetsAndJumps) {
    InterpolatedVector v(0, 1.0f, true);
    v.setTarget(V3(10.0f, 0.0f, 0.0f));
    v.tick(0.0, 0.5);
    v.changeTarget(V3(20.0f, 10.0f, 0.0f));
    EXPECT_EQ(v.from, V3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(v.t, 0.5f);
    // At t = 0.75 on the way from zero to the changed target: 0.75 * 20 = 15 and 0.75 * 10 = 7.5.
    v.tick(0.0, 0.25);
    EXPECT_EQ(v.value, V3(15.0f, 7.5f, 0.0f));

    // Called with a target alone, this restarts t from the current value and leaves the rate as it
    // was.
    v.setTarget(V3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(v.from, V3(15.0f, 7.5f, 0.0f));
    EXPECT_EQ(v.t, 0.0f);
    EXPECT_EQ(v.rate, 1.0f);

    // Replaces the move just begun, so that nothing is left to glide.
    v.set(V3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(v.value, V3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(v.from, v.value);
    EXPECT_EQ(v.to, v.value);
    EXPECT_EQ(v.t, 0.0f);
}
