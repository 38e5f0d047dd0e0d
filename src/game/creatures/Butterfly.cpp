#include "game/creatures/Butterfly.h"

#include <algorithm>

#include "game/creatures/CreatureRules.h"
#include "game/world/LevelRandom.h"
#include "object/PropertyReference.h"
#include "object/Resources.h"

U3_IMPLEMENT_CLASS_ID(Butterfly, 0xf9894be1u, PathFollower, BasicLink)

namespace {

// Wing beat and flutter rates per second.
constexpr float OPEN_RATE = 4.0f;
constexpr float CLOSE_RATE = 8.0f;
constexpr float BEAT_LIFT = 512.0f;
constexpr float GRAVITY_FLYING = 256.0f;
constexpr float GRAVITY_RESTING = 64.0f;

} // namespace

Butterfly::Butterfly() {
    // It holds still until something gives it a direction, and never turns back by itself.
    pathDir = 0;
    endpointDelay = 999999.0;
    pSkins = findResource<Texture>("butterfly");
    editorSkin = creatures::frameOf(pSkins, 0);
}

Butterfly::~Butterfly() { pNeededForSittingOn.set(nullptr); }

void Butterfly::addPropertiesTo(QelBase* list) {
    PathFollower::addPropertiesTo(list);
    list->add(new PropertyReference<A99Object>("pNeededForSittingOn", 0, &pNeededForSittingOn));
}

void Butterfly::reverse() {
    pathDir = pathDir == 0 ? 1 : -pathDir;
    flutterSpeed = 0.0f;
    flutterHeight = 0.0f;
}

UString Butterfly::whyNot(Reshaping reshaping) const {
    return creatures::whyNotReshaped(reshaping, "a butterfly", false);
}

UString Butterfly::whyNotPictured() const { return creatures::whyNotPictured("a butterfly", "wings"); }

Skin* Butterfly::ownPicture() const {
    // None until it flies: the editor shows it on its handle.
    return nullptr;
}

void Butterfly::tick(double time, double dt) {
    PathFollower::tick(time, dt);
    if (isEditMode())
        return;
    const float h = static_cast<float>(dt);

    const bool flying = pathAlpha > 0.0f && pathAlpha < 1.0f;
    if (!flying) {
        A99Object* seat = pNeededForSittingOn.get();
        if (pathAlpha > 0.5f && seat && !collide(seat))
            reverse();
        // One reversal a tick: a pig touch in the same tick would undo the flight back.
        else if (creatures::touchingPig(this))
            reverse();
    }

    if (wingOpen == 0.0f && flutterHeight < 0.0f) {
        // The flutter moves the butterfly itself: a gameplay draw.
        const float r = LevelRandom::current().fraction();
        wingTarget = flying ? 0.5f + 0.5f * r : 0.25f + 0.25f * r;
    }
    if (wingTarget > wingOpen) {
        flutterSpeed += BEAT_LIFT * h;
        // A beat opens the wings as far as its target and no further: in one long frame a
        // resting butterfly would otherwise spread them wider than half.
        wingOpen = std::min(wingOpen + OPEN_RATE * h, wingTarget);
    } else {
        wingTarget = 0.0f;
        wingOpen -= CLOSE_RATE * h;
    }
    wingOpen = wingOpen < 0.0f ? 0.0f : wingOpen > 1.0f ? 1.0f : wingOpen;

    flutterSpeed -= (flying ? GRAVITY_FLYING : GRAVITY_RESTING) * h;
    flutterHeight += flutterSpeed * h;

    // At both ends the flutter fades out, so a resting butterfly sits exactly on the path point.
    float envelope = 1.0f;
    if (pathAlpha < 0.25f)
        envelope = 4.0f * pathAlpha;
    else if (pathAlpha > 0.75f)
        envelope = 1.0f - 4.0f * (pathAlpha - 0.75f);

    // The picture looks left: it is mirrored while the path heads right.
    const float facing = creatures::facingOf(this, true);
    const int frame = static_cast<int>(wingOpen * static_cast<float>(creatures::frameCount(pSkins) - 1));
    V3 p = pathPosition + V3(0.0f, envelope * flutterHeight, 0.0f);
    V3 s(facing, 1.0f, 1.0f);
    set(creatures::frameOf(pSkins, frame), &p, nullptr, &s);
}
