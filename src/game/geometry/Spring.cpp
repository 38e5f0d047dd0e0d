/*
 * Adds the pull towards the rest point and damps the velocity before Physics::tick integrates.
 */
#include "game/geometry/Spring.h"

#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"

Spring::Spring() : restPoint(position) {}

Spring::~Spring() = default;

void Spring::addPropertiesTo(QelBase* list) {
    Physics::addPropertiesTo(list);
    list->add(PropertyContainer::vector("restPoint", &restPoint));
    list->add(new PropertyFloat("k", 0, &k));
    list->add(new PropertyFloat("damping", 0, &damping));
}

void Spring::tick(double time, double dt) {
    force += (position - restPoint) * -k;
    // A fraction above 1 would reverse the velocity: damping 30 with dt 0.05 gives 1.5, so it
    // stops.
    const float s = static_cast<float>(dt) * damping;
    if (s > 1.0f)
        velocity = V3(0.0f, 0.0f, 0.0f);
    else
        velocity -= velocity * s;
    Physics::tick(time, dt);
}
