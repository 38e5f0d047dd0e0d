#include "game/mechanisms/Seesaw.h"

#include <cmath>

#include "game/world/GameController.h"
#include "object/PropertyFloat.h"

U3_IMPLEMENT_CLASS_ID(Seesaw, 0xc8f92f88u, A99Object, BasicLink)

Seesaw::Seesaw() {
    // Pushes are turned into the plank's own frame.
    bHasInvXform = true;
    tiltBody.mass = 1.0f;
    tiltBody.friction = 0.0f;
    tiltBody.maxSpeed = 1000000.0f;
    tiltBody.vdamping = 1.0f;
    tiltBody.bResetForce = true;
}

Seesaw::~Seesaw() = default;

void Seesaw::addPropertiesTo(QelBase* list) {
    A99Object::addPropertiesTo(list);
    list->add(new PropertyFloat("minAngle", 0, &minAngle));
    list->add(new PropertyFloat("maxAngle", 0, &maxAngle));
    list->add(new PropertyFloat("currentAngle", 0, &currentAngle));
}

void Seesaw::netPostReplicate() {
    A99Object::netPostReplicate();
    tiltBody.position.x = currentAngle;
}

bool Seesaw::holdWithinLimits(float* angle) const {
    bool held = false;
    if (*angle < minAngle) {
        *angle = minAngle;
        held = true;
    }
    if (*angle > maxAngle) {
        *angle = maxAngle;
        held = true;
    }
    return held;
}

void Seesaw::onEdited() {
    // The tilt the sheet sets, within its limits: where the plank stands when play starts.
    float a = currentAngle;
    holdWithinLimits(&a);
    rotation.z = a;
    A99Object::onEdited();
}

void Seesaw::applyForceToHull(A99Object*, V3 point, V3 pointBelow) {
    // A plank without a size has no lever to be pushed on.
    if (boundsRadius <= 0.0f)
        return;
    const V3 l1 = world2local(point);
    const V3 l2 = world2local(pointBelow);
    const V3 d = l2 - l1;
    const float length = std::sqrt(l1.x * l1.x + l1.y * l1.y + l1.z * l1.z);
    const V3 n = length > 0.0f ? l1 * (1.0f / length) : V3(0.0f, 0.0f, 0.0f);
    // Set, not added: of several pushes in a frame the last one counts.
    tiltBody.force.x = (n.x * d.y - n.y * d.x) * length / boundsRadius;
}

UString Seesaw::whyNot(Reshaping reshaping) const {
    if (reshaping != TURNING)
        return UString();
    return "a seesaw starts at its tilt currentAngle and is tilted by what stands on it, between minAngle and "
           "maxAngle (its sheet)";
}

void Seesaw::tick(double time, double dt) {
    A99Object::tick(time, dt);
    if (isEditMode())
        return;
    tiltBody.tick(time, dt);
    float a = tiltBody.position.x;
    // At a limit the plank stops dead.
    if (holdWithinLimits(&a))
        tiltBody.velocity.x = 0.0f;
    currentAngle = a;
    if (std::fabs(rotation.z - a) > ANGLE_EPSILON) {
        rotation.z = a;
        updateVisuals();
    }
    tiltBody.position.x = currentAngle;
}

void Seesaw::renderObject() {
    A99Object::renderObject();
    if (!isEditMode())
        return;
    const UColor white(255, 255, 255, 255);
    const float r = boundsRadius;
    for (float a : {minAngle, maxAngle}) {
        const V3 reach(r * std::cos(a), r * std::sin(a), 0.0f);
        drawEditorArrow(position - reach, position + reach, white);
    }
}
