#include "game/creatures/Hedgehog.h"

#include <cmath>

#include "game/creatures/CreatureRules.h"
#include "game/world/LevelRandom.h"
#include "net/QelBasePointer.h"
#include "object/Resources.h"

U3_IMPLEMENT_CLASS_ID(Hedgehog, 0xc202bd9bu, PathFollower, BasicLink)

namespace {

constexpr float HEDGEHOG_BODY_LIFT = 32.0f;
constexpr int FRAME_BODY = 0;
constexpr int FRAME_BLINK = 1;
constexpr int FRAME_FOOT = 2;

} // namespace

Hedgehog::Hedgehog() {
    collisionSensitivity = 0.55f;
    pSkins = findResource<Texture>("hedgy");
    pSkin = creatures::frameOf(pSkins, FRAME_BODY);
    pAmbientSound = findResource<Sound>("hedgehogSqueak");
    maxAmbientRadius = 250.0f;
    for (int i = 0; i < FOOT_COUNT; ++i) {
        feet[i] = std::make_unique<Renderable>();
        feet[i]->pSkin = creatures::frameOf(pSkins, FRAME_FOOT);
        feet[i]->scale = i < 2 ? V3(1.0f, 1.0f, 1.0f) : V3(0.8f, 0.8f, 1.0f);
        if (i >= 2)
            feet[i]->color = UColor(192, 192, 192, 255);
        feet[i]->updateVisuals();
    }
    // Standing: the editor draws it on its feet, as it plays.
    poseFeet();
}

Hedgehog::~Hedgehog() = default;

std::vector<Apple*> Hedgehog::liveImpaledApples() {
    // The entries hold plain pointers: an apple counts only while it is still one of the level's
    // apples, so one deleted meanwhile (in the editor, say) is never touched.
    std::vector<Apple*> result;
    for (BasicLink* entry = impaledApples.firstChild; entry; entry = entry->next) {
        if (entry->pendingDelete)
            continue;
        QelBase* target = static_cast<QelBasePointer*>(entry)->pObject;
        for (Apple* apple : Apple::inLevel()) {
            if (apple == target) {
                result.push_back(apple);
                break;
            }
        }
    }
    return result;
}

void Hedgehog::impale(Apple* apple) {
    apple->spoil(Apple::SPOIL_HELD);
    // The apple keeps its place on the spines: its position in the hedgehog's frame, carried
    // by the hedgehog's matrix from now on. A hedgehog scaled to nothing (a level may hold one)
    // has no frame to put it in: the apple sits at its middle.
    if (hasInverse()) {
        bHasInvXform = true;
        updateVisuals();
        apple->position = world2local(apple->position);
        bHasInvXform = false;
    } else {
        apple->position = V3(0.0f, 0.0f, 0.0f);
    }
    apple->updateVisuals();
    impaledApples.addLast(new QelBasePointer(apple));
    playSoundAt(findResource<Sound>("appleSquish"), true);
}

V3 Hedgehog::offsetFromPath() const {
    return rotateAboutZ(V3(0.0f, HEDGEHOG_BODY_LIFT, 0.0f), creatures::uprightAngle(pathAngle));
}

UString Hedgehog::whyNot(Reshaping reshaping) const { return creatures::whyNotReshaped(reshaping, "a hedgehog", true); }

UString Hedgehog::whyNotPictured() const { return creatures::whyNotPictured("a hedgehog", "blink"); }

Skin* Hedgehog::ownPicture() const { return creatures::frameOf(pSkins, FRAME_BODY); }

void Hedgehog::tick(double time, double dt) {
    PathFollower::tick(time, dt);
    if (isEditMode())
        return;

    creatures::forTouchingApples(this, [this](Apple* apple) {
        if (apple->isLoose())
            impale(apple);
        return true;
    });
    if (Pig* pig = creatures::touchingPig(this))
        pig->faint(this, false);

    const double blinkAt = nextBlink;
    const int frame = blinkAt - time < 0.1 ? FRAME_BLINK : FRAME_BODY;
    if (blinkAt < time)
        // The blink is the hedgehog's own frame, which its peers are sent: a gameplay draw.
        nextBlink = time + 0.1 + 1.9 * LevelRandom::current().fraction();

    BezierPath* path = pPath.get();
    creatures::advanceGait(gaitPhase, path ? path->totalLength : 0.0f, pathSpeed, STRIDE, dt);
    const float tilt = creatures::uprightAngle(pathAngle);
    V3 p = pathPosition + offsetFromPath();
    V3 r(0.0f, 0.0f, tilt + creatures::gaitRock(this, PI / 64.0f, gaitPhase));
    V3 s(creatures::facingOf(this), 1.0f, 1.0f);
    set(creatures::frameOf(pSkins, frame), &p, &r, &s);

    if (bVisible)
        poseFeet();
}

void Hedgehog::poseFeet() {
    const float theta = -2.0f * PI * gaitPhase;
    const float theta2 = theta + PI / 4.0f;
    const V3 places[FOOT_COUNT] = {
        V3(4.0f + 3.0f * std::cos(theta), -25.0f + 2.0f * std::sin(theta), 0.0f),
        V3(-18.0f - 3.0f * std::cos(theta), -23.0f - 2.0f * std::sin(theta), 0.0f),
        V3(18.0f + 3.0f * std::cos(theta2), -25.0f + 2.0f * std::sin(theta2), 0.0f),
        V3(-4.0f - 3.0f * std::cos(theta2), -23.0f - 2.0f * std::sin(theta2), 0.0f),
    };
    const float turns[FOOT_COUNT] = {
        (PI / 8.0f) * std::cos(theta),
        -(PI / 8.0f) * std::cos(theta),
        (PI / 8.0f) * std::cos(theta2),
        PI / 4.0f - (PI / 8.0f) * std::cos(theta2),
    };
    for (int i = 0; i < FOOT_COUNT; ++i) {
        feet[i]->position = places[i];
        feet[i]->rotation.z = turns[i];
        feet[i]->updateVisuals();
    }
}

void Hedgehog::updateVisuals() {
    PathFollower::updateVisuals();
    for (auto& foot : feet)
        foot->setPostXform(xform);
    for (Apple* apple : liveImpaledApples())
        apple->setPostXform(xform);
}

void Hedgehog::renderObject() {
    feet[3]->draw();
    feet[2]->draw();
    feet[1]->draw();
    PathFollower::renderObject();
    feet[0]->draw();
}
