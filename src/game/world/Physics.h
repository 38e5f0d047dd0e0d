#pragma once
// The motion of one point mass: the force accumulated since the last tick, divided by the mass,
// changes the velocity, and the velocity moves the position, with velocity damping, a constant
// friction deceleration and a speed limit. A tick is cut into steps of at most 0.04 s. Owners
// (springs, the seesaw) hold one, add their forces and tick it themselves; it is stored inside
// them through its properties and has no class descriptor of its own.
#include "engine/V3.h"
#include "object/QelBase.h"

class Physics : public QelBase {
public:
    Physics();
    ~Physics() override;

    // Integrates dt seconds in steps; runs neither a state machine nor children. Clears the
    // force afterwards when bResetForce is set, even when dt is not positive.
    void tick(double time, double dt) override;
    void addPropertiesTo(QelBase* list) override;
    // One integration step of dt seconds.
    virtual void step(double time, double dt);

    // The longest step a tick takes.
    static constexpr float STEP = 0.04f;

    V3 position;
    // The position before the last step that moved.
    V3 oldPosition;
    V3 velocity;
    V3 acceleration;
    V3 force;
    float mass = 1.0f;
    // Constant deceleration against the motion, units per second squared.
    float friction = 0.0f;
    float maxSpeed = 1000000.0f;
    // Velocity damping per second.
    float vdamping = 0.0f;
    bool bResetForce = true;
};
