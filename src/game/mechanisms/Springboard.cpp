/*
 * Throws the pig, pushes loose apples away and wobbles after each launch. In tick, a pig inside
 * and a cooldown of exactly 0 set off a launch, which saves scale in placedScale and starts the
 * cooldown; the end of the same tick counts it down and derives scale from it. While the cooldown
 * runs, placedScale holds the resting scale.
 */
#include "game/mechanisms/Springboard.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "engine/Angles.h"
#include "game/pig/Apple.h"
#include "game/world/GameController.h"
#include "game/world/PhysicsObject.h"
#include "object/PropertyFloat.h"
#include "object/Resources.h"
#include "render/Skin.h"

U3_IMPLEMENT_CLASS_ID(Springboard, 0xd30e441bu, TriggerArea, BasicLink)

Springboard::Springboard() {
    board.set(findResource<Skin>("springboard:1"), nullptr, nullptr, nullptr);
    set(findResource<Skin>("springboard:0"), nullptr, nullptr, nullptr);
    triggerRadius = 40.0f;
}

Springboard::~Springboard() = default;

void Springboard::addPropertiesTo(QelBase* list) {
    TriggerArea::addPropertiesTo(list);
    list->add(new PropertyFloat("force", 0, &force));
}

void Springboard::updateVisuals() {
    A99Object::updateVisuals();
    V3 at = transformPoint(V3(0.0f, BOARD_Y, 0.0f), xform);
    V3 boardScale = restingScale();
    board.set(nullptr, &at, &rotation, &boardScale);
}

void Springboard::renderObject() {
    TriggerArea::renderObject();
    board.draw();
}

void Springboard::tick(double time, double dt) {
    TriggerArea::tick(time, dt);
    GameController* GC = GameController::current();
    if (!GC || GC->isEditMode())
        return;

    // The launch needs the board fully at rest, so a pig that stays is thrown once a second.
    if (bPigInside && cooldown == 0.0f) {
        // Must be saved before the wobble below overwrites scale.
        placedScale = scale;
        cooldown = COOLDOWN;
        A99Object* pig = GC->findPig();
        // Along the board's up as drawn: turned with it, and downwards when mirrored upside down.
        const float theta = rotation.z + (placedScale.y < 0.0f ? -PI / 2.0f : PI / 2.0f);
        // The velocity is replaced, not added to, so the pig's arrival speed does not matter:
        // unrotated and unmirrored, force 1024 gives about (0, 1024).
        if (IS_KIND_OF(pig, PhysicsObject))
            static_cast<PhysicsObject*>(pig)->velocity = V3(force * std::cos(theta), force * std::sin(theta), 0.0f);
        playSoundAt(findResource<Sound>("springboardSound"), false);
    }

    for (Apple* apple : Apple::inLevel(Apple::LOOSE)) {
        if (!collide(apple))
            continue;
        const V3 d = apple->position - position;
        const float length = d.length();
        // An apple exactly at the springboard's position has no direction, so it gets a zero push
        // instead of a division by zero.
        const V3 away = length > 0.0f ? d * (APPLE_PUSH / length) : V3(0.0f, 0.0f, 0.0f);
        Apple::kick(apple, this, away);
    }

    if (cooldown > 0.0f) {
        // Stopping at exactly 0 matters, because the launch test compares with 0.
        cooldown = std::max(0.0f, cooldown - static_cast<float>(dt));
        // The height factor is 1.75 at cooldown 0.75, 0.75 at 0.25 and 1 at 0, so the wobble ends
        // on the placed scale.
        scale = V3(placedScale.x, placedScale.y * (1.0f - cooldown * std::sin(2.0f * PI * cooldown)), placedScale.z);
        updateVisuals();
    }
}
