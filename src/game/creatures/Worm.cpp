/*
 * Moves a worm along its path and settles what it touches. Outside edit mode, a tick first lets
 * the base class act, then looks for a loose apple to spoil, then for the pig, and last advances
 * the crawl and its frames. Both contacts only set pendingDelete, so the later steps still work on
 * a live object.
 */
#include "game/creatures/Worm.h"

#include "app/Global.h"
#include "fx/EffectGlint.h"
#include "game/creatures/CreatureRules.h"
#include "object/Resources.h"

U3_IMPLEMENT_CLASS_ID(Worm, 0x00319c45u, PathFollower, BasicLink)

Worm::Worm() {
    collisionSensitivity = 0.75f;
    pSkins = findResource<Texture>("worm");
    pSkin = creatures::frameOf(pSkins, 0);
    crawl.set(0.0f);
    crawl.setTarget(1.0f, 0.0f);
}

Worm::~Worm() = default;

UString Worm::whyNot(Reshaping reshaping) const { return creatures::whyNotReshaped(reshaping, "a worm", true); }

UString Worm::whyNotPictured() const { return creatures::whyNotPictured("a worm", "wriggle"); }

Skin* Worm::ownPicture() const { return creatures::frameOf(pSkins, 0); }

void Worm::tick(double time, double dt) {
    PathFollower::tick(time, dt);
    if (isEditMode())
        return;

    // A worm that is gone still finishes this tick; the walk of its list removes it.
    creatures::forTouchingApples(this, [this](Apple* apple) {
        if (!apple->isLoose())
            return true;
        apple->spoil(Apple::SPOIL_WORM);
        pendingDelete = 1;
        return false;
    });
    // Tested even when an apple has just been spoiled, so a worm touching both in one tick also
    // gives its sound and glints.
    if (creatures::touchingPig(this)) {
        pendingDelete = 1;
        playSoundAt(findResource<Sound>("wormDie"), false);
        GameController* GC = GameController::current();
        if (effectsDetail() >= 1 && GC && GC->fgEffectsList) {
            const V3 c = boundsCenter;
            GC->fgEffectsList->add(
                new EffectGlint(5, c.x, c.y, c.z, 10.0f, 25.0f, 0.0f, 2.0f * PI, UColor(255, 180, 107, 255), 1.0));
        }
    }

    creatures::crawlAlongPath(this, crawl, pSkins, STRIDE, true, time, dt);
}
