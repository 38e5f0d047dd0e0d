/*
 * Turns a standing horse's head to the nearest apple it would eat and bites when the head touches
 * it. netPostReplicate starts it idle in play; tick picks a target and switches between idle and
 * alert, and a touch spoils the apple and enters eating, from which onStateChange books the return
 * to idle. The parts form a chain, the head in the body's frame and the lick in the head's, so the
 * head has to be updated before the lick.
 */
#include "game/creatures/Horse.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "game/creatures/CreatureRules.h"
#include "object/Resources.h"

U3_IMPLEMENT_CLASS_ID(Horse, 0x0555b681u, A99Object, BasicLink)

namespace {

// Where the head sits from the body's origin point when it looks right, and when it looks left.
const V3 HEAD_RIGHT(12.0f, 32.0f, 0.0f);
const V3 HEAD_LEFT(66.0f, 32.0f, 0.0f);
// Where the lick sits from the head's origin point.
const V3 LICK_OFFSET(-8.0f, -29.0f, 0.0f);
// How long a blink shows.
constexpr double BLINK = 0.1;
// How long the horse eats before it looks around again.
constexpr double EATING_TIME = 1.0;

V3 originOf(const Renderable& r) { return r.pSkin ? r.pSkin->origin : V3(0.0f, 0.0f, 0.0f); }

} // namespace

Horse::Horse() {
    pSkin = creatures::frameOf(findResource<Texture>("horse-body"), 0);
    headSkins = findResource<Texture>("horse-head");
    lickSkins = findResource<Texture>("horse-lick");
    head = std::make_unique<Renderable>();
    head->collisionSensitivity = 0.65f;
    head->pSkin = creatures::frameOf(headSkins, HEAD_REST);
    // Needs pSkin set already, since the head is placed from the body picture's origin.
    placeHead();
    head->updateVisuals();
    lick = std::make_unique<Renderable>();
    lick->pSkin = creatures::frameOf(lickSkins, 0);
    // Only the lick after a bite shows its tongue.
    lick->bHidden = true;
    lick->position = originOf(*head) + LICK_OFFSET;
    lick->setPostXform(head->xform);
    lickCurve.set(0.0f);
}

Horse::~Horse() = default;

void Horse::netPostReplicate() {
    A99Object::netPostReplicate();
    if (!isEditMode())
        setState(STATE_IDLE, 0.0, false);
}

void Horse::updateVisuals() {
    A99Object::updateVisuals();
    head->setPostXform(xform);
    lick->setPostXform(head->xform);
}

void Horse::renderObject() {
    A99Object::renderObject();
    head->draw();
    if (!lick->bHidden)
        lick->draw();
}

void Horse::placeHead() { head->position = originOf(*this) + (headFacing > 0.0f ? HEAD_RIGHT : HEAD_LEFT); }

// A missing frame keeps the previous picture. Unlike placing and turning, this needs no order, but
// the caller runs updateVisuals afterwards.
void Horse::setHeadFrame(int frame) {
    if (Skin* skin = creatures::frameOf(headSkins, frame))
        head->pSkin = skin;
}

Apple* Horse::findTarget() {
    Apple* nearest = nullptr;
    float best = 0.0f;
    for (Apple* apple : Apple::inLevel()) {
        // Apples in the pig's basket are fair game too.
        if (!apple->pSlot && !apple->isLoose())
            continue;
        const V3 d = apple->position - position;
        const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
        if (!nearest || d2 < best) {
            nearest = apple;
            best = d2;
        }
    }
    return nearest && best <= SIGHT_RANGE * SIGHT_RANGE ? nearest : nullptr;
}

void Horse::tick(double time, double dt) {
    A99Object::tick(time, dt);
    if (isEditMode())
        return;

    Apple* target = findTarget();
    switch (state) {
    case STATE_IDLE:
        if (target) {
            setState(STATE_ALERT, 0.0, false);
            break;
        }
        // With nextBlink at 10.0 the blink shows from just after 9.9 until the first tick past
        // 10.0, which draws the next time.
        setHeadFrame(nextBlink - time < BLINK ? HEAD_BLINK : HEAD_REST);
        head->updateVisuals();
        if (nextBlink < time)
            nextBlink = time + BLINK + 2.9 * randomFraction();
        if (nextIdleSound < time) {
            if (nextIdleSound > 0.0)
                playSoundAt(findResource<Sound>("horseIdle"), false);
            nextIdleSound = time + 5.0 + 5.0 * randomFraction();
        }
        break;
    case STATE_ALERT: {
        if (!target) {
            setState(STATE_IDLE, 0.0, false);
            break;
        }
        const float dx = target->position.x - position.x;
        // The body's scale already mirrors the head, so the side is taken relative to it: dx -50
        // with scale.x -1 gives +1. A dx of 0 gives -1.
        headFacing = dx * scale.x > 0.0f ? 1.0f : -1.0f;
        // fabs measures the angle from the side the head faces, at most a quarter turn up or down.
        // An apple 100 aside and 100 up gives 0.785, held to 0.5; the mirrored head then needs the
        // sign reversed.
        const float angle =
            std::clamp(std::atan2(target->position.y - position.y, std::fabs(dx)), -MAX_HEAD_ANGLE, MAX_HEAD_ANGLE);
        setHeadFrame(HEAD_ALERT);
        placeHead();
        head->rotation = V3(0.0f, 0.0f, angle * headFacing);
        head->scale = V3(headFacing, 1.0f, 1.0f);
        // Comes before collide, so that the touch is tested with the head as posed in this tick.
        head->updateVisuals();
        if (head->collide(target)) {
            target->spoil(Apple::SPOIL_BITTEN);
            setState(STATE_EATING, 0.0, false);
        }
        break;
    }
    default: break;
    }

    lick->setPostXform(head->xform);
    lickCurve.tick(time, dt);
    // With 5 frames a value of 0.6 gives 2.4, cut to frame 2; the last frame needs the full value
    // of 1.
    const int frame = static_cast<int>(static_cast<float>(creatures::frameCount(lickSkins) - 1) * lickCurve.value);
    if (Skin* skin = creatures::frameOf(lickSkins, frame))
        lick->pSkin = skin;
    lick->position = originOf(*head) + LICK_OFFSET;
    lick->updateVisuals();
}

void Horse::onStateChange() {
    A99Object::onStateChange();
    lick->bHidden = state != STATE_EATING;
    switch (state) {
    case STATE_IDLE:
        // The first idle period is silent.
        nextIdleSound = 0.0;
        break;
    case STATE_ALERT: playSoundAt(findResource<Sound>("horseAlert"), true); break;
    case STATE_EATING:
        playSoundAt(findResource<Sound>("horseDigest"), false);
        lickCurve.set(0.0f);
        lickCurve.setTarget(1.0f, 0.0f);
        // This delayed change ends the meal. The switch in tick has no case for eating, so no
        // second apple is bitten meanwhile.
        setState(STATE_IDLE, EATING_TIME, false);
        break;
    default: break;
    }
}
