#include "game/world/Physics.h"

#include <cmath>

#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"

namespace {

float lengthSquared(const V3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

} // namespace

Physics::Physics() = default;

Physics::~Physics() = default;

void Physics::tick(double time, double dt) {
    float remaining = static_cast<float>(dt);
    double stepTime = time;
    while (remaining > 0.0f) {
        const float length = remaining > STEP ? STEP : remaining;
        step(stepTime, length);
        // Less by a whole step, not by the step taken: after a short last step the loop ends.
        remaining -= STEP;
        stepTime += length;
    }
    if (bResetForce)
        force = V3(0.0f, 0.0f, 0.0f);
}

void Physics::step(double, double dtIn) {
    const float dt = static_cast<float>(dtIn);
    // A mass of zero or less would divide by zero: such a point takes no acceleration.
    acceleration = mass > 0.0f ? force * (1.0f / mass) : V3(0.0f, 0.0f, 0.0f);
    velocity += acceleration * dt;
    if (vdamping > 0.0f) {
        const V3 damping = velocity * (vdamping * dt);
        // Damping that would reverse the motion stops it.
        if (lengthSquared(damping) > lengthSquared(velocity))
            velocity = V3(0.0f, 0.0f, 0.0f);
        else
            velocity -= damping;
    }
    const float speedSquared = lengthSquared(velocity);
    if (!(speedSquared > 0.0f))
        return;
    if (friction > 0.0f) {
        const V3 braking = normalize(velocity) * (-dt * friction);
        if (lengthSquared(braking) > speedSquared)
            velocity = V3(0.0f, 0.0f, 0.0f);
        else
            velocity += braking;
    }
    // The limit scales by the speed before friction.
    if (speedSquared > maxSpeed * maxSpeed)
        velocity *= maxSpeed / std::sqrt(speedSquared);
    oldPosition = position;
    position += velocity * dt;
}

void Physics::addPropertiesTo(QelBase* list) {
    QelBase::addPropertiesTo(list);
    list->add(PropertyContainer::vector("position", &position));
    list->add(PropertyContainer::vector("oldPosition", &oldPosition));
    list->add(PropertyContainer::vector("velocity", &velocity));
    list->add(PropertyContainer::vector("acceleration", &acceleration));
    list->add(PropertyContainer::vector("force", &force));
    list->add(new PropertyFloat("mass", 0, &mass));
    list->add(new PropertyFloat("friction", 0, &friction));
    list->add(new PropertyFloat("maxSpeed", 0, &maxSpeed));
    list->add(new PropertyFloat("vdamping", 0, &vdamping));
    list->add(new PropertyBool("bResetForce", 0, &bResetForce));
}
