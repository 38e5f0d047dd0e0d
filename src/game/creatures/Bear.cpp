/*
 * Walks a bear along its path and animates five extra pictures around its body. In each tick the
 * base class moves first, then the bear deals with apples and the pig, advances its gait and
 * places its body from the new path position. One gait phase drives both the body's rocking and
 * the swinging parts, and updateVisuals hands the body's matrix on to them.
 */
#include "game/creatures/Bear.h"

#include <cmath>

#include "game/creatures/CreatureRules.h"
#include "object/Resources.h"

U3_IMPLEMENT_CLASS_ID(Bear, 0x0025eb9au, PathFollower, BasicLink)

namespace {

// Where the body sits above the path point, in the path's direction.
constexpr float BEAR_BODY_LIFT = 45.0f;

} // namespace

Bear::Bear() {
    collisionSensitivity = 0.7f;
    pSkins = findResource<Texture>("bear");
    pSkin = creatures::frameOf(pSkins, 0);
    const V3 origin = pSkin ? pSkin->origin : V3(0.0f, 0.0f, 0.0f);
    const V3 offsets[PART_COUNT] = {V3(-10.0f, 16.0f, 0.0f), V3(5.0f, 5.0f, 0.0f), V3(0.0f, 0.0f, 0.0f),
                                    V3(0.0f, 0.0f, 0.0f), V3(0.0f, 0.0f, 0.0f)};
    for (int k = 0; k < PART_COUNT; ++k) {
        parts[k] = std::make_unique<Renderable>();
        parts[k]->pSkin = creatures::frameOf(pSkins, k + 1);
        parts[k]->position = origin + offsets[k];
        parts[k]->updateVisuals();
    }
}

Bear::~Bear() = default;

V3 Bear::offsetFromPath() const {
    // A path angle of PI becomes 0 here, so the lift still points up when the path heads left.
    return rotateAboutZ(V3(0.0f, BEAR_BODY_LIFT, 0.0f), creatures::uprightAngle(pathAngle));
}

UString Bear::whyNot(Reshaping reshaping) const { return creatures::whyNotReshaped(reshaping, "a bear", true); }

void Bear::tick(double time, double dt) {
    PathFollower::tick(time, dt);
    if (isEditMode())
        return;

    creatures::forTouchingApples(this, [](Apple* apple) {
        // Returning true moves on to the next apple; the first one in a slot or loose is bitten
        // and ends the walk.
        if (!apple->pSlot && !apple->isLoose())
            return true;
        apple->spoil(Apple::SPOIL_BITTEN);
        return false;
    });
    if (Pig* pig = creatures::touchingPig(this))
        pig->faint(this, false);

    BezierPath* path = pPath.get();
    creatures::advanceGait(gaitPhase, path ? path->totalLength : 0.0f, pathSpeed, STRIDE, dt);
    const float tilt = creatures::uprightAngle(pathAngle);
    V3 p = pathPosition + offsetFromPath();
    V3 r(0.0f, 0.0f, tilt + creatures::gaitRock(this, PI / 32.0f, gaitPhase));
    V3 s(creatures::facingOf(this), 1.0f, 1.0f);
    set(nullptr, &p, &r, &s);

    if (bVisible) {
        // Parts 0 and 3 swing half a cycle apart from parts 1 and 2. At phase 0 the swings are
        // -PI/16, PI/8, 3PI/16 and -3PI/16.
        const float theta = -2.0f * PI * gaitPhase;
        const float swing[PART_COUNT - 1] = {
            (PI / 16.0f) * std::cos(theta + PI),
            (PI / 16.0f) * std::cos(theta) + PI / 16.0f,
            (PI / 8.0f) * std::cos(theta) + PI / 16.0f,
            (PI / 8.0f) * std::cos(theta + PI) - PI / 16.0f,
        };
        // The last part gets no swing and follows the body alone.
        for (int k = 0; k < PART_COUNT - 1; ++k) {
            parts[k]->rotation.z = swing[k];
            parts[k]->updateVisuals();
        }
    }
}

void Bear::updateVisuals() {
    PathFollower::updateVisuals();
    for (auto& part : parts)
        part->setPostXform(xform);
}

void Bear::renderObject() {
    parts[3]->draw();
    parts[2]->draw();
    parts[1]->draw();
    PathFollower::renderObject();
    parts[0]->draw();
    parts[4]->draw();
}
