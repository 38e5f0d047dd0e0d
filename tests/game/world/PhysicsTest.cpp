/*
 * Drives Physics through tick() and reads back its public fields, so the tests pin down how one
 * tick is cut into steps and what each step does to force, velocity and position. RecordingPhysics
 * overrides step() to log the calls that tick() makes, then hands over to the base step so the
 * motion still happens. Expected values are worked by hand for short ticks, mostly a single step
 * of 0.04. The last test looks at the property list instead, flattened into strings by
 * propertyNames().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/world/Physics.h"
#include "object/PropertyContainer.h"

namespace {

// Records the steps a tick takes.
class RecordingPhysics : public Physics {
public:
    // Works because tick() reaches step() through virtual dispatch. Without the call to the base,
    // the steps would be logged but the point would not move.
    void step(double time, double dt) override {
        times.push_back(time);
        lengths.push_back(dt);
        Physics::step(time, dt);
    }
    std::vector<double> times;
    std::vector<double> lengths;
};

void expectV3(const V3& v, float x, float y, float z) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

// Flattens one level of nesting, so a property x, y, z under position reads "position(x,y,z)". The
// caller owns the container that getProperties() returns, so the names are copied into strings
// before it is freed.
std::vector<std::string> propertyNames(QelBase* object) {
    std::unique_ptr<PropertyContainer> list(object->getProperties());
    std::vector<std::string> names;
    for (BasicLink* node = list->firstChild; node; node = node->next) {
        Property* p = static_cast<Property*>(node);
        std::string name = p->name.c_str();
        for (BasicLink* child = p->firstChild; child; child = child->next)
            name += std::string(child == p->firstChild ? "(" : ",") + static_cast<Property*>(child)->name.c_str();
        if (p->firstChild)
            name += ")";
        names.push_back(name);
    }
    return names;
}

} // namespace

TEST(Physics, CutsATickIntoStepsOfAtMostFourHundredths) {
    struct Case {
        double dt;
        std::vector<float> lengths;
    };
    // A tick of 0.1 gives two full steps and a remainder of 0.02, while exact multiples such as
    // 0.08 leave no extra short step. A zero or negative tick takes no step at all.
    const std::vector<Case> cases = {
        {0.1, {0.04f, 0.04f, 0.02f}}, {0.04, {0.04f}}, {0.01, {0.01f}}, {0.08, {0.04f, 0.04f}}, {0.0, {}}, {-0.5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt);
        RecordingPhysics p;
        p.tick(10.0, c.dt);
        // An assertion rather than an expectation, because the loop below indexes both recorded
        // vectors by the expected count.
        ASSERT_EQ(p.lengths.size(), c.lengths.size());
        double time = 10.0;
        for (size_t i = 0; i < c.lengths.size(); ++i) {
            EXPECT_FLOAT_EQ(static_cast<float>(p.lengths[i]), c.lengths[i]);
            // Each step is given the time at which it starts: 10.0, 10.04 and 10.08 for the tick
            // of 0.1.
            EXPECT_NEAR(p.times[i], time, 1e-6);
            time += p.lengths[i];
        }
    }
}

// The force is dropped, not kept for a later tick, even though no step ran to use it; the velocity
// shows that it had no effect.
TEST(Physics, ATickWithoutTimeStillClearsTheForce) {
    RecordingPhysics p;
    p.force = V3(5.0f, 0.0f, 0.0f);
    p.tick(0.0, 0.0);
    EXPECT_TRUE(p.lengths.empty());
    expectV3(p.force, 0.0f, 0.0f, 0.0f);
    expectV3(p.velocity, 0.0f, 0.0f, 0.0f);
}

TEST(Physics, ForceOverMassAcceleratesAndMoves) {
    Physics p;
    p.mass = 2.0f;
    p.position = V3(1.0f, 2.0f, 3.0f);
    p.force = V3(10.0f, -20.0f, 0.0f);
    p.tick(0.0, 0.04);
    // Acceleration is 10 / 2 = 5, and velocity 5 * 0.04 = 0.2. The position moves by the new
    // velocity, 1 + 0.2 * 0.04 = 1.008; moving by the velocity from before the step would leave it
    // at 1.
    expectV3(p.acceleration, 5.0f, -10.0f, 0.0f);
    expectV3(p.velocity, 0.2f, -0.4f, 0.0f);
    expectV3(p.oldPosition, 1.0f, 2.0f, 3.0f);
    expectV3(p.position, 1.008f, 1.984f, 3.0f);
    expectV3(p.force, 0.0f, 0.0f, 0.0f);
}

TEST(Physics, APointAtRestKeepsItsOldPosition) {
    Physics p;
    p.velocity = V3(10.0f, 0.0f, 0.0f);
    p.tick(0.0, 0.04);
    expectV3(p.oldPosition, 0.0f, 0.0f, 0.0f);
    expectV3(p.position, 0.4f, 0.0f, 0.0f);
    // With no velocity the steps leave oldPosition at 0 instead of copying the current 0.4 into
    // it, so it still tells where the last movement came from.
    p.velocity = V3(0.0f, 0.0f, 0.0f);
    p.tick(0.0, 0.1);
    expectV3(p.oldPosition, 0.0f, 0.0f, 0.0f);
    expectV3(p.position, 0.4f, 0.0f, 0.0f);
}

TEST(Physics, DampingAndFrictionSlowOrStopButNeverReverse) {
    struct Case {
        const char* what;
        float vdamping, friction, startSpeed, speedAfter;
    };
    // Damping takes a share of the speed: 10 * 0.04 = 0.4 leaves 6 of 10, and a share of 1.2 stops
    // at zero. Friction takes a fixed amount: 50 * 0.04 = 2 leaves 8, while 100 * 0.04 = 4 exceeds
    // the speed of 1 and also ends at zero.
    const std::vector<Case> cases = {
        {"damping 10/s over 0.04 s", 10.0f, 0.0f, 10.0f, 6.0f},
        {"damping times dt of 1.2", 30.0f, 0.0f, 10.0f, 0.0f},
        {"friction 50 over 0.04 s", 0.0f, 50.0f, 10.0f, 8.0f},
        {"friction that would reverse", 0.0f, 100.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Physics p;
        p.vdamping = c.vdamping;
        p.friction = c.friction;
        // Along a diagonal, so that friction's direction is tested too.
        p.velocity = V3(0.6f * c.startSpeed, -0.8f * c.startSpeed, 0.0f);
        p.tick(0.0, 0.04);
        expectV3(p.velocity, 0.6f * c.speedAfter, -0.8f * c.speedAfter, 0.0f);
        expectV3(p.position, 0.6f * c.speedAfter * 0.04f, -0.8f * c.speedAfter * 0.04f, 0.0f);
    }
}

TEST(Physics, TheSpeedLimitUsesTheSpeedBeforeFriction) {
    Physics free;
    free.maxSpeed = 100.0f;
    // The speed is 500, so both components are scaled by 100 / 500, which keeps the direction. The
    // position then uses the limited velocity: 60 * 0.04 = 2.4.
    free.velocity = V3(300.0f, 400.0f, 0.0f);
    free.tick(0.0, 0.04);
    expectV3(free.velocity, 60.0f, 80.0f, 0.0f);
    EXPECT_FLOAT_EQ(free.velocity.length(), 100.0f);
    expectV3(free.position, 2.4f, 3.2f, 0.0f);

    // 500 less 40 of friction is 460, scaled by 100 / 500 (not by 100 / 460).
    Physics braked;
    braked.maxSpeed = 100.0f;
    braked.friction = 1000.0f;
    braked.velocity = V3(500.0f, 0.0f, 0.0f);
    braked.tick(0.0, 0.04);
    expectV3(braked.velocity, 92.0f, 0.0f, 0.0f);

    // The default limit does not act at the speeds of the game.
    Physics fast;
    fast.velocity = V3(5000.0f, 0.0f, 0.0f);
    fast.tick(0.0, 0.04);
    expectV3(fast.velocity, 5000.0f, 0.0f, 0.0f);
}

TEST(Physics, WithoutResetForcesAccumulateAcrossTicks) {
    for (bool reset : {true, false}) {
        SCOPED_TRACE(reset ? "reset" : "accumulate");
        Physics p;
        p.bResetForce = reset;
        p.force += V3(10.0f, 0.0f, 0.0f);
        p.tick(0.0, 0.04);
        p.force += V3(10.0f, 0.0f, 0.0f);
        p.tick(0.0, 0.04);
        // With reset, each tick sees a force of 10 and adds 0.4 to the velocity, 0.8 in total.
        // Without it the second tick sees 20, so the velocity gains 0.4 and then 0.8, making 1.2.
        expectV3(p.force, reset ? 0.0f : 20.0f, 0.0f, 0.0f);
        expectV3(p.acceleration, reset ? 10.0f : 20.0f, 0.0f, 0.0f);
        expectV3(p.velocity, reset ? 0.8f : 1.2f, 0.0f, 0.0f);
    }
}

TEST(Physics, AMasslessPointIgnoresTheForce) {
    // A mass of zero or below gives no acceleration instead of a division by it, and the velocity
    // the point already has is kept.
    for (float mass : {0.0f, -1.0f}) {
        Physics p;
        p.mass = mass;
        p.force = V3(10.0f, 0.0f, 0.0f);
        p.velocity = V3(1.0f, 0.0f, 0.0f);
        p.tick(0.0, 0.04);
        expectV3(p.acceleration, 0.0f, 0.0f, 0.0f);
        expectV3(p.velocity, 1.0f, 0.0f, 0.0f);
    }
}

TEST(Physics, StoresItsStateAsProperties) {
    Physics p;
    const std::vector<std::string> expected = {
        "position(x,y,z)", "oldPosition(x,y,z)", "velocity(x,y,z)", "acceleration(x,y,z)", "force(x,y,z)", "mass",
        "friction",        "maxSpeed",           "vdamping",        "bResetForce"};
    std::vector<std::string> names = propertyNames(&p);
    std::vector<std::string> base = propertyNames(std::make_unique<QelBase>().get());
    ASSERT_EQ(names.size(), base.size() + expected.size());
    // The inherited properties come first, in the base's own order, followed by those of Physics.
    // Comparing both ranges catches a reordering as well as a missing name.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + base.size()), base);
    EXPECT_EQ(std::vector<std::string>(names.begin() + base.size(), names.end()), expected);
    // Physics reports the runtime class of QelBase, so the descriptor cannot be used to tell the
    // two apart.
    EXPECT_EQ(p.getRuntimeClass(), QelBase::classDescriptor());
}
