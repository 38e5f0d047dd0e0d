#include "game/mechanisms/BendyFlower.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "game/mechanisms/TriggerArea.h"
#include "game/pig/Pig.h"
#include "game/world/GameController.h"
#include "object/PropertyBool.h"
#include "object/Resources.h"

U3_IMPLEMENT_CLASS_ID(BendyFlower, 0x5eb2c281u, VegetationBend, BasicLink)

BendyFlower::BendyFlower() = default;

BendyFlower::~BendyFlower() {
    // The controller only compares with its checkpoint; a later flower at this address must not
    // count as already touched.
    if (GameController* GC = GameController::current())
        if (GC->activeCheckpoint == this)
            GC->activeCheckpoint = nullptr;
}

void BendyFlower::addPropertiesTo(QelBase* list) {
    VegetationBend::addPropertiesTo(list);
    list->add(new PropertyBool("bSaveSnapshot", 0, &bSaveSnapshot));
}

float BendyFlower::leanForce(float dx, float r) { return 4.0f * std::clamp((r + dx) / (2.0f * r), 0.0f, 1.0f) - 2.0f; }

void BendyFlower::tick(double time, double dt) {
    VegetationBend::tick(time, dt);
    A99Object* pig = pigWhileOnScreen();
    if (!pig || !collide(pig))
        return;

    const float r = IS_KIND_OF(pig, Pig) ? static_cast<Pig*>(pig)->radius : TriggerArea::PIG_RADIUS;
    const float dx = pig->position.x - position.x;
    // Replaces the push across the flower for the spring's next step. The spring bends the strip
    // towards its own y axis, which stands to the left (world -x) unless the flower is mirrored:
    // a mirrored flower leans to the same side of the world as an unmirrored one.
    const float side = xform.m[4] > 0.0f ? -1.0f : 1.0f;
    if (std::fabs(dx) < r)
        spring.force.y = leanForce(dx, r) * side;

    if (!bSaveSnapshot)
        return;
    if (IS_KIND_OF(pig, Pig))
        static_cast<Pig*>(pig)->setRespawnPoint(xform.m[12], xform.m[13], xform.m[14]);
    GameController* GC = GameController::current(); // there is one: it gave the pig
    if (GC->activeCheckpoint == this)
        return;
    findResource<Sound>("saveProgress")->playRandomPitch();
    GC->activeCheckpoint = this;
}
