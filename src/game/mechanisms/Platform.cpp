#include "game/mechanisms/Platform.h"

#include <algorithm>
#include <cmath>

#include "engine/Qel.h"
#include "object/PropertyBool.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"
#include "scene/Context.h"

U3_IMPLEMENT_CLASS_ID(Platform, 0x38d57d25u, PathFollower, BasicLink)

Platform::Platform() {
    // Whatever stands on the hull is carried through the pose of the frame's start.
    bHasInvXform = true;
}

Platform::~Platform() = default;

float Platform::orientationFor(float angle, float current) const {
    switch (orientationEnum) {
    case ORIENTATION_PATH: return angle;
    case ORIENTATION_PATH_CLAMPED: return std::clamp(angle, -ANGLE_LIMIT, ANGLE_LIMIT);
    case ORIENTATION_BANK: return maxBankAngle * std::sin(angle);
    default: return current;
    }
}

void Platform::tick(double time, double dt) {
    PathFollower::tick(time, dt);
    // Without a path to follow (none, or one of no segments) the platform stays where it was
    // placed, turned as it was placed.
    if (isEditMode() || !onPath())
        return;
    position = pathPosition;
    updateVisuals();
    rotation.z = orientationFor(pathAngle, rotation.z);
    updateVisuals();
}

void Platform::addPropertiesTo(QelBase* list) {
    PathFollower::addPropertiesTo(list);
    list->add(new PropertyBool("bActivatedByTouch", 0, &bActivatedByTouch));
    list->add(new PropertyEnum<OrientationEnum>("orientationEnum", 0, &orientationEnum, ORIENTATION_COUNT));
    list->add(new PropertyFloat("maxBankAngle", 0, &maxBankAngle));
}

UString Platform::whyNot(Reshaping reshaping) const {
    // Other orientations, which a level file may hold, keep the turn as ORIENTATION_FIXED does.
    const bool turnsWithItsPath = orientationEnum >= ORIENTATION_PATH && orientationEnum <= ORIENTATION_BANK;
    if (reshaping != TURNING || !turnsWithItsPath || !onPath())
        return UString();
    return "a platform takes its turn from its path as it rides, by its orientationEnum (0 keeps the turn it "
           "is given)";
}

void Platform::trigger() {
    const int32_t n = Context::currentStep();
    if (lastTouchFrame == -1)
        bActivated = true;
    else if (lastTouchFrame < n - 1 && (pathAlpha <= 0.0f || pathAlpha >= 1.0f))
        pathDir = -pathDir;
    lastTouchFrame = n;
}

void Platform::onSwitch() { trigger(); }

void Platform::onPigTouch() {
    if (bActivatedByTouch)
        trigger();
}
