/*
 * Swims a fish along its path, bites a loose apple it touches and shows the next frame of its swim
 * cycle. The base class ticks first, because the placing uses the path position it leaves.
 */
#include "game/creatures/FishA.h"

#include "game/creatures/CreatureRules.h"
#include "object/Resources.h"

U3_IMPLEMENT_CLASS_ID(FishA, 0x052e3debu, PathFollower, BasicLink)

FishA::FishA() {
    collisionSensitivity = 0.75f;
    pSkins = findResource<Texture>("fishA");
    pSkin = creatures::frameOf(pSkins, 0);
    // The cycle has to be started here, as cycleFrame restarts it only after it has arrived.
    swim.set(0.0f);
    swim.setTarget(1.0f, 0.0f);
}

FishA::~FishA() = default;

UString FishA::whyNot(Reshaping reshaping) const { return creatures::whyNotReshaped(reshaping, "a fish", false); }

UString FishA::whyNotPictured() const { return creatures::whyNotPictured("a fish", "swim"); }

Skin* FishA::ownPicture() const { return creatures::frameOf(pSkins, 0); }

void FishA::tick(double time, double dt) {
    PathFollower::tick(time, dt);
    if (isEditMode())
        return;

    creatures::biteFirstLooseApple(this);

    const int frame = creatures::cycleFrame(swim, pSkins, time, dt);
    V3 p = pathPosition;
    V3 r = rotation;
    V3 s(creatures::facingOf(this), 1.0f, 1.0f);
    set(creatures::frameOf(pSkins, frame), &p, &r, &s);

    creatures::idleSoundNowAndThen(this, nextIdleSound, time, "fishIdle");
}
