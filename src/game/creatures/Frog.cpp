/*
 * Runs the life of a frog that snatches an apple with its tongue. netPostReplicate starts the
 * state machine in play; tick then looks for a target and moves on from idle through alert, attack
 * and swallow to digest, while onStateChange sets pictures, sounds and the tongue on entry to a
 * state. tongueProgress and tongueTarget carry the stroke from attack into swallow, and
 * caughtApple decides whether it ends in digest or back in idle. Head and tongue are separate
 * Renderables placed in the body's frame.
 */
#include "game/creatures/Frog.h"

#include <cmath>

#include "engine/Random.h"
#include "game/creatures/CreatureRules.h"
#include "game/world/RenderProxy.h"
#include "object/Resources.h"

U3_IMPLEMENT_CLASS_ID(Frog, 0x0028562eu, A99Object, BasicLink)

namespace {

// How fast the tongue goes out and comes back, in fractions of its reach per second.
constexpr float TONGUE_OUT_RATE = 2.0f;
constexpr float TONGUE_IN_RATE = 4.0f;
// Below this the tongue counts as back in the mouth.
constexpr float TONGUE_IN = 0.1f;

} // namespace

Frog::Frog() {
    pSkins = findResource<Texture>("frog");
    pSkin = creatures::frameOf(pSkins, FRAME_BODY);
    const V3 mouth = pSkin ? pSkin->origin : V3(0.0f, 0.0f, 0.0f);
    head = std::make_unique<Renderable>();
    head->pSkin = creatures::frameOf(pSkins, FRAME_HEAD_REST);
    head->position = mouth;
    head->updateVisuals();
    // The tongue is never hit-tested, so it keeps no inverse: a tongue of length 0 is fine.
    tongue = std::make_unique<Renderable>();
    tongue->pSkin = creatures::frameOf(pSkins, FRAME_TONGUE);
    // The tongue's picture starts at its left edge, so that it stretches out of the mouth.
    if (tongue->pSkin)
        tongue->pSkin->setOrigin(4);
    tongue->position = mouth;
    tongue->bHidden = true;
    tongue->updateVisuals();
}

Frog::~Frog() = default;

void Frog::netPostReplicate() {
    A99Object::netPostReplicate();
    if (!isEditMode())
        setState(STATE_IDLE, 0.0, false);
}

void Frog::updateVisuals() {
    A99Object::updateVisuals();
    head->setPostXform(xform);
    tongue->setPostXform(xform);
}

void Frog::renderObject() {
    A99Object::renderObject();
    head->draw();
    if (!tongue->bHidden)
        tongue->draw();
    if (isEditMode())
        drawEditorCircle(boundsCenter, ATTACK_RANGE, UColor(255, 255, 255, 255));
}

// A missing frame keeps the previous picture. updateVisuals runs either way, so a rotation set
// just before the call is applied with it.
void Frog::setHeadFrame(int frame) {
    if (Skin* skin = creatures::frameOf(pSkins, frame))
        head->pSkin = skin;
    head->updateVisuals();
}

void Frog::stretchTongue(float reach) {
    const Skin* skin = tongue->pSkin;
    // A picture 50 wide with a reach of 150 gets an x scale of 3. A missing picture or a zero
    // width gives 0 and avoids the division.
    tongue->scale = V3(skin && skin->width > 0.0f ? reach / skin->width : 0.0f, 1.0f, 1.0f);
    tongue->updateVisuals();
}

// Picks the nearest loose apple by squared distance, then tests that one against range and cone.
// The cone lies in world axes, on the side given by the sign of scale.x, and ignores rotation.z.
Apple* Frog::findTarget() {
    Apple* nearest = nullptr;
    float best = 0.0f;
    for (Apple* apple : Apple::inLevel(Apple::LOOSE)) {
        const V3 d = apple->position - position;
        const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
        if (!nearest || d2 < best) {
            nearest = apple;
            best = d2;
        }
    }
    if (!nearest || best > SIGHT_RANGE * SIGHT_RANGE)
        return nullptr;
    // atan2 gives -PI to PI, with 0 to the right. An apple 100 right and 50 up is at about 0.46,
    // inside PI / 4 (0.785); the leftward cone lies at both ends of the range, hence 3 PI / 4.
    const float alpha = std::atan2(nearest->position.y - position.y, nearest->position.x - position.x);
    if (scale.x > 0.0f && std::fabs(alpha) > PI / 4.0f)
        return nullptr;
    if (scale.x < 0.0f && std::fabs(alpha) < 3.0f * PI / 4.0f)
        return nullptr;
    return nearest;
}

// With no rotation, a left-facing head turns an alpha of 3.0 into about 0.14 and -3.0 into about
// -0.14, so the result passes smoothly through 0 where atan2 jumps from PI to -PI.
float Frog::headAngleTowards(float alpha) const {
    const float r = rotation.z;
    if (scale.x >= 0.0f)
        return alpha - r;
    // The mirrored head measures its angle from the left.
    return alpha + r <= 0.0f ? (-PI - alpha) + r : (PI - alpha) + r;
}

void Frog::tick(double time, double dt) {
    A99Object::tick(time, dt);
    if (isEditMode())
        return;

    Apple* target = findTarget();
    switch (state) {
    case STATE_IDLE: {
        const double d = nextIdleAnim - time;
        // The frames count down to nextIdleAnim: A for 0.1 seconds, B for 1.15 and C for the last
        // 0.75, after which a new time is drawn.
        setHeadFrame(d >= 2.0    ? FRAME_HEAD_REST
                     : d >= 1.9  ? FRAME_HEAD_IDLE_A
                     : d >= 0.75 ? FRAME_HEAD_IDLE_B
                                 : FRAME_HEAD_IDLE_C);
        if (nextIdleAnim < time)
            nextIdleAnim = time + 5.0 + 5.0 * randomFraction();
        if (nextCroak < time) {
            if (nextCroak > 0.0)
                playSoundAt(findResource<Sound>("frogIdle"), false);
            nextCroak = time + 5.0 + 5.0 * randomFraction();
        }
        if (target)
            setState(STATE_ALERT, 0.0, false);
        break;
    }
    case STATE_ALERT: {
        if (!target) {
            setState(STATE_IDLE, 0.0, false);
            break;
        }
        const V3 d = target->position - position;
        head->rotation.z = headAngleTowards(std::atan2(d.y, d.x));
        head->updateVisuals();
        if (d.x * d.x + d.y * d.y + d.z * d.z < ATTACK_RANGE * ATTACK_RANGE)
            setState(STATE_ATTACK, 0.0, false);
        break;
    }
    case STATE_ATTACK: {
        // A lost target leaves the tongue reaching for the last point it saw.
        if (target)
            tongueTarget = target->position;
        const V3 v = (tongueTarget - position) * tongueProgress;
        // The clamp lets the test below compare with exactly 1; at 2 per second that takes half a
        // second. v was taken before this step, so the first tick draws no length.
        tongueProgress = std::min(tongueProgress + TONGUE_OUT_RATE * static_cast<float>(dt), 1.0f);
        const float angle = headAngleTowards(std::atan2(tongueTarget.y - position.y, tongueTarget.x - position.x));
        head->rotation.z = angle;
        head->updateVisuals();
        tongue->rotation.z = angle;
        stretchTongue(v.length());
        if (tongueProgress == 1.0f) {
            // target is null if no apple is in sight at this moment, and the tongue then comes
            // back empty.
            caughtApple.set(target);
            setState(STATE_SWALLOW, 0.0, false);
        }
        break;
    }
    case STATE_SWALLOW: {
        const V3 p = position + (tongueTarget - position) * tongueProgress;
        // tongueProgress enters at 1 from the attack and drops below 0.1 after about 0.225
        // seconds.
        tongueProgress = std::max(tongueProgress - TONGUE_IN_RATE * static_cast<float>(dt), 0.0f);
        stretchTongue((p - position).length());
        if (Apple* apple = caughtApple.get()) {
            apple->position = p;
            apple->updateVisuals();
        }
        if (tongueProgress < TONGUE_IN)
            setState(caughtApple ? STATE_DIGEST : STATE_IDLE, 0.0, false);
        break;
    }
    default: break;
    }
}

void Frog::onStateChange() {
    A99Object::onStateChange();
    // Attack and swallow show the tongue again below, so no other state has to put it away.
    tongue->bHidden = true;
    switch (state) {
    case STATE_IDLE:
        head->rotation.z = 0.0f;
        setHeadFrame(FRAME_HEAD_REST);
        // The first idle period is silent.
        nextCroak = 0.0;
        break;
    case STATE_ALERT:
        setHeadFrame(FRAME_HEAD_ALERT);
        playSoundAt(findResource<Sound>("frogAlert"), true);
        break;
    case STATE_ATTACK:
        tongue->bHidden = false;
        setHeadFrame(FRAME_HEAD_ATTACK);
        tongueProgress = 0.0f;
        playSoundAt(findResource<Sound>("frogAttack"), false);
        break;
    case STATE_SWALLOW:
        tongue->bHidden = false;
        if (Apple* apple = caughtApple.get())
            apple->spoil(Apple::SPOIL_HELD);
        break;
    case STATE_DIGEST:
        head->rotation.z = 0.0f;
        setHeadFrame(FRAME_HEAD_DIGEST);
        if (Apple* apple = caughtApple.get()) {
            if (apple->proxy)
                apple->proxy->bOwnerHidden = true;
        }
        playSoundAt(findResource<Sound>("frogDigest"), true);
        break;
    default: break;
    }
}
