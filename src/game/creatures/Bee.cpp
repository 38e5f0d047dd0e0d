#include "game/creatures/Bee.h"

#include "game/creatures/CreatureRules.h"
#include "object/Resources.h"

U3_IMPLEMENT_CLASS_ID(Bee, 0x0001262cu, PathFollower, BasicLink)

Bee::Bee() {
    collisionSensitivity = 0.25f;
    pSkins = findResource<Texture>("bee");
    // Without a skin of its own until it flies, the editor shows the bee on its handle.
    editorSkin = creatures::frameOf(pSkins, 0);
    pAmbientSound = findResource<Sound>("beeBuzz");
}

Bee::~Bee() = default;

UString Bee::whyNot(Reshaping reshaping) const { return creatures::whyNotReshaped(reshaping, "a bee", false); }

UString Bee::whyNotPictured() const { return creatures::whyNotPictured("a bee", "wing beat"); }

Skin* Bee::ownPicture() const {
    // None until it flies: the editor shows it on its handle.
    return nullptr;
}

void Bee::tick(double time, double dt) {
    PathFollower::tick(time, dt);
    if (isEditMode())
        return;

    if (Pig* pig = creatures::touchingPig(this))
        pig->faint(this, false);

    wingPhase += WING_RATE * static_cast<float>(dt);
    while (wingPhase >= 1.0f)
        wingPhase -= 1.0f;
    const int frame = static_cast<int>(wingPhase * static_cast<float>(creatures::frameCount(pSkins) - 1));
    V3 p = pathPosition;
    V3 s(creatures::facingOf(this), 1.0f, 1.0f);
    set(creatures::frameOf(pSkins, frame), &p, nullptr, &s);
}
