/*
 * Moves a snail along its path, biting the first loose apple it touches and showing its crawl; the
 * PathFollower tick runs in the editor too, the rest in play alone.
 */
#include "game/creatures/Snail.h"

#include "game/creatures/CreatureRules.h"
#include "object/Resources.h"

U3_IMPLEMENT_CLASS_ID(Snail, 0x061bee17u, PathFollower, BasicLink)

Snail::Snail() {
    collisionSensitivity = 0.55f;
    pSkins = findResource<Texture>("snail");
    pSkin = creatures::frameOf(pSkins, 0);
    pAmbientSound = findResource<Sound>("snailWalk");
    maxAmbientRadius = 150.0f;
    // The curve is put at 0 before it gets its target, so the crawl starts from 0 towards 1.
    crawl.set(0.0f);
    crawl.setTarget(1.0f, 0.0f);
}

Snail::~Snail() = default;

UString Snail::whyNot(Reshaping reshaping) const { return creatures::whyNotReshaped(reshaping, "a snail", true); }

UString Snail::whyNotPictured() const { return creatures::whyNotPictured("a snail", "crawl"); }

Skin* Snail::ownPicture() const { return creatures::frameOf(pSkins, 0); }

void Snail::tick(double time, double dt) {
    PathFollower::tick(time, dt);
    if (isEditMode())
        return;

    creatures::biteFirstLooseApple(this);

    creatures::crawlAlongPath(this, crawl, pSkins, STRIDE, false, time, dt);
}
