#include "game/mechanisms/Explodable.h"

#include "engine/Angles.h"
#include "game/world/GameController.h"
#include "game/world/LevelRandom.h"

U3_IMPLEMENT_CLASS_ID(Explodable, 0x91c1ea60u, A99Object, BasicLink)

Explodable::Explodable() = default;

Explodable::~Explodable() = default;

void Explodable::netPostReplicate() {
    A99Object::netPostReplicate();
    if (GameController* GC = GameController::current())
        homeList = GC->explodableList;
}

void Explodable::explode(V3 centre) {
    if (exploded)
        return;
    exploded = 1;
    local_deleteHull();
    const V3 direction = normalize(position - centre);
    // The throw is the level's course: speed, side of the spin and its size, in this order.
    LevelRandom& random = LevelRandom::current();
    const float speed = 300.0f + 200.0f * random.fraction();
    velocity = direction * speed;
    const float sign = random.below(2) ? 1.0f : -1.0f;
    spinSpeed = sign * (TWO_PI * random.fraction() + TWO_PI);
}

void Explodable::tick(double time, double dt) {
    A99Object::tick(time, dt);
    if (isEditMode() || !exploded)
        return;
    position = position + velocity * static_cast<float>(dt);
    updateVisuals();
    rotation.z += spinSpeed * static_cast<float>(dt);
    updateVisuals();
    // The last draw found it outside the view: it has flown off for good.
    if (!bVisible)
        pendingDelete = true;
}
