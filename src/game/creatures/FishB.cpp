/*
 * Swims a fish along its path and lets it leap at loose apples ahead of it in its own area. A tick
 * drops a target that no longer qualifies, may choose a new one, then moves lunge towards 1 with a
 * target or back towards 0 without. The drawn position is blended from the path point and
 * lungePoint by that value.
 */
#include "game/creatures/FishB.h"

#include <algorithm>

#include "game/creatures/CreatureRules.h"
#include "game/mechanisms/DangerArea.h"
#include "object/PropertyReference.h"
#include "object/Resources.h"

U3_IMPLEMENT_CLASS_ID(FishB, 0x052e3decu, PathFollower, BasicLink)

FishB::FishB() {
    collisionSensitivity = 0.75f;
    pSkins = findResource<Texture>("fishB");
    pSkin = creatures::frameOf(pSkins, 0);
    swim.set(0.0f);
    swim.setTarget(1.0f, 0.0f);
}

FishB::~FishB() = default;

void FishB::addPropertiesTo(QelBase* list) {
    PathFollower::addPropertiesTo(list);
    // In in-memory copies the reference travels as a raw pointer.
    list->add(new PropertyReference<DangerArea>("pAttackArea", PROP_RAWPOINTER, &pAttackArea));
}

bool FishB::isValidTarget(Apple* apple, float facing) {
    if (!apple || apple->pendingDelete || apple->inactive || !apple->isLoose())
        return false;
    // Without a pond of its own the fish hunts apples that lie in no area at all.
    if (apple->findDangerArea() != pAttackArea.get())
        return false;
    const float ahead = apple->position.x - position.x;
    // An apple exactly level in x counts as ahead only for a fish facing left.
    return facing > 0.0f ? ahead > 0.0f : ahead <= 0.0f;
}

UString FishB::whyNot(Reshaping reshaping) const { return creatures::whyNotReshaped(reshaping, "a fish", false); }

UString FishB::whyNotPictured() const { return creatures::whyNotPictured("a fish", "swim"); }

Skin* FishB::ownPicture() const { return creatures::frameOf(pSkins, 0); }

void FishB::tick(double time, double dt) {
    PathFollower::tick(time, dt);
    if (isEditMode())
        return;

    const float facing = creatures::facingOf(this);
    // Checked every tick, since the apple may stop being loose or change area, or the fish may
    // turn away from it.
    if (attackTarget.get() && !isValidTarget(attackTarget.get(), facing))
        attackTarget.set(nullptr);

    // It leaps only from its path: a new apple is chosen once it has glided all the way back.
    if (!attackTarget.get() && lunge == 0.0f) {
        // The first valid apple in list order is taken, not the nearest.
        for (Apple* apple : Apple::inLevel(Apple::LOOSE)) {
            if (isValidTarget(apple, facing)) {
                attackTarget.set(apple);
                break;
            }
        }
    }

    if (Apple* target = attackTarget.get()) {
        // Kept after the target is gone, so that the glide back starts from where the apple last
        // was.
        lungePoint = target->position;
        lunge += static_cast<float>(dt);
        if (collide(target)) {
            target->spoil(Apple::SPOIL_BITTEN);
            attackTarget.set(nullptr);
        }
    } else {
        lunge -= static_cast<float>(dt);
    }
    // The clamp brings lunge to exactly 0, which the test for choosing a new apple relies on.
    lunge = std::clamp(lunge, 0.0f, 1.0f);
    // At lunge 0.25 the fish is a quarter of the way from its moving path point to the apple.
    V3 p = pathPosition + (lungePoint - pathPosition) * lunge;

    swim.rate = attackTarget.get() ? ATTACK_SWIM_RATE : SWIM_RATE;
    const int frame = creatures::cycleFrame(swim, pSkins, time, dt);
    V3 r = rotation;
    V3 s(facing, 1.0f, 1.0f);
    set(creatures::frameOf(pSkins, frame), &p, &r, &s);

    creatures::idleSoundNowAndThen(this, nextIdleSound, time, "fishIdle");
}
