/*
 * Swings an object between two angles by moving a parameter from 0 to 1 and back, with a wait at
 * the ends. In play, tick moves and clamps rotatorAlpha, runs the end wait and then calls
 * applyRotation, which eases the parameter and turns the object only when the eased value changed.
 * Switches and touches meet in trigger, which only sets bActivated, rotatorDir and lastTouchFrame;
 * the movement itself follows in tick.
 */
#include "game/mechanisms/Rotator.h"

#include <cmath>

#include "engine/Qel.h"
#include "fx/InterpolatedValue.h"
#include "object/PropertyBool.h"
#include "object/PropertyDouble.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "scene/Context.h"

U3_IMPLEMENT_CLASS_ID(Rotator, 0xb37e5b0bu, A99Object, BasicLink)

Rotator::Rotator() {
    // Whatever stands on the hull is carried through the pose of the frame's start.
    bHasInvXform = true;
}

Rotator::~Rotator() = default;

float Rotator::easedAlpha() const {
    return bSinusoidal ? InterpolatedValue::interpolate(EASE_SINE_SLOW_BOTH, 0.0f, 1.0f, rotatorAlpha) : rotatorAlpha;
}

void Rotator::turnTo(float eased) {
    // Linear between the angles: with the defaults an eased value of 0.25 gives -0.3927 + 0.7854 *
    // 0.25, about -0.196 radians.
    rotation.z = angle1 + (angle2 - angle1) * eased;
    updateVisuals();
}

void Rotator::applyRotation() {
    const float b = easedAlpha();
    if (b != lastAlpha)
        turnTo(b);
    lastAlpha = b;
}

void Rotator::onEdited() {
    // What the sheet sets (the angles, the parameter, the easing) turns it at once, as it starts
    // in play.
    lastAlpha = easedAlpha();
    turnTo(lastAlpha);
    A99Object::onEdited();
}

void Rotator::netPostReplicate() {
    A99Object::netPostReplicate();
    // Without this the first end reached would have no wait, since endpointTimer starts at 0.
    endpointTimer = endpointDelay;
    applyRotation();
}

void Rotator::addPropertiesTo(QelBase* list) {
    A99Object::addPropertiesTo(list);
    list->add(new PropertyFloat("angle1", 0, &angle1));
    list->add(new PropertyFloat("angle2", 0, &angle2));
    list->add(new PropertyFloat("rotatorAlpha", 0, &rotatorAlpha));
    list->add(new PropertyFloat("rotatorSpeed", 0, &rotatorSpeed));
    list->add(new PropertyInt("rotatorDir", 0, &rotatorDir));
    list->add(new PropertyBool("bSinusoidal", 0, &bSinusoidal));
    list->add(new PropertyBool("bOnceOnly", 0, &bOnceOnly));
    list->add(new PropertyBool("bActivated", 0, &bActivated));
    list->add(new PropertyDouble("endpointDelay", 0, &endpointDelay));
    list->add(new PropertyBool("bActivatedByTouch", 0, &bActivatedByTouch));
}

UString Rotator::whyNot(Reshaping reshaping) const {
    if (reshaping != TURNING)
        return UString();
    return "a rotator takes the turn of its swing between angle1 and angle2 (its sheet)";
}

void Rotator::tick(double time, double dt) {
    A99Object::tick(time, dt);
    if (isEditMode())
        return;
    // At speed 0.1 a full swing takes 10 seconds, whatever the tick length.
    if (bActivated)
        rotatorAlpha += rotatorDir * rotatorSpeed * static_cast<float>(dt);
    // The clamp holds the parameter at the end, so this branch runs again each tick until the wait
    // is over. A once-only rotator keeps its direction and stays here until trigger reverses it.
    if (rotatorAlpha <= 0.0f) {
        rotatorAlpha = 0.0f;
        if (!bOnceOnly) {
            endpointTimer -= dt;
            if (endpointTimer < 0.0) {
                endpointTimer = endpointDelay;
                rotatorDir = 1;
            }
        }
    }
    if (rotatorAlpha >= 1.0f) {
        rotatorAlpha = 1.0f;
        if (!bOnceOnly) {
            endpointTimer -= dt;
            if (endpointTimer < 0.0) {
                endpointTimer = endpointDelay;
                rotatorDir = -1;
            }
        }
    }
    applyRotation();
}

void Rotator::trigger() {
    // Calls in consecutive frames count as one long touch. After a call in frame 100, one in frame
    // 101 only updates the record; without that one, a call in frame 102 could turn the swing
    // back.
    const int32_t n = Context::currentStep();
    if (lastTouchFrame == -1)
        bActivated = true;
    else if (lastTouchFrame < n - 1 && (rotatorAlpha <= 0.0f || rotatorAlpha >= 1.0f))
        rotatorDir = -rotatorDir;
    lastTouchFrame = n;
}

void Rotator::onSwitch() { trigger(); }

void Rotator::onPigTouch() {
    if (bActivatedByTouch)
        trigger();
}

void Rotator::renderObject() {
    A99Object::renderObject();
    if (!isEditMode())
        return;
    const float r = boundsRadius;
    for (float a : {angle1, angle2}) {
        const V3 d(r * std::cos(a), r * std::sin(a), 0.0f);
        drawEditorArrow(position - d, position + d, UColor(255, 255, 255, 255));
    }
}
