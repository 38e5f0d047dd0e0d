#pragma once
// A damped spring on a point mass: the mass is pulled back towards its rest point with a force
// proportional to the displacement, and its velocity is damped each tick. Owners embed one,
// push it through its force and tick it themselves; a bending plant reads its y as the extra
// bend angle. Not a level object and not registered: it is stored inside its owner.
#include "engine/V3.h"
#include "game/world/Physics.h"

class Spring : public Physics {
public:
    Spring();
    ~Spring() override;

    // Adds the spring force to whatever was pushed since the last tick, damps the velocity
    // (stopping it when the damping of this tick exceeds 1), then integrates.
    void tick(double time, double dt) override;
    void addPropertiesTo(QelBase* list) override;

    V3 restPoint;
    float k = 1.0f;
    float damping = 0.0f;
};
