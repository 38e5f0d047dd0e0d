/*
 * A one-shot blast: the switch marks the charge for removal, then throws the explodables in range
 * and adds the effects, sound and camera shake. All of that needs a current GameController;
 * without one the charge is still spent, but nothing is thrown, shown or heard.
 */
#include "game/mechanisms/ExplodableCenter.h"

#include "app/Global.h"
#include "audio/Sound.h"
#include "engine/Angles.h"
#include "fx/EffectPuffFire.h"
#include "fx/EffectPuffSmoke.h"
#include "fx/EffectSpark.h"
#include "game/mechanisms/Explodable.h"
#include "game/world/GameController.h"
#include "object/PropertyFloat.h"
#include "object/Resources.h"

U3_IMPLEMENT_CLASS_ID(ExplodableCenter, 0x5b8bcc01u, A99Object, BasicLink)

ExplodableCenter::ExplodableCenter() = default;

ExplodableCenter::~ExplodableCenter() = default;

void ExplodableCenter::addPropertiesTo(QelBase* list) {
    A99Object::addPropertiesTo(list);
    list->add(new PropertyFloat("explosionRadius", 0, &explosionRadius));
}

void ExplodableCenter::onSwitch() {
    // A charge goes off once.
    pendingDelete = true;
    local_deleteHull();

    GameController* GC = GameController::current();
    if (!GC)
        return;
    const V3 c = position;
    if (GC->explodableList) {
        for (BasicLink* link = GC->explodableList->firstChild; link; link = link->next) {
            QelBase* child = static_cast<QelBase*>(link);
            // The kind test makes the cast to Explodable below valid, since the list hands out
            // plain links. Items already due for deletion or disabled are passed over.
            if (child->pendingDelete || child->isDisabled() || !IS_KIND_OF(child, Explodable))
                continue;
            Explodable* item = static_cast<Explodable*>(child);
            // Range is taken from the item's position, not its outline. Each first explode draws
            // from LevelRandom, so the order of the list settles which item gets which draws.
            if (isWithinRadius(item->position, c, explosionRadius))
                item->explode(c);
        }
    }

    const UColor white(255, 255, 255, 255);
    if (GC->fgEffectsList) {
        if (effectsDetail() >= 1) {
            GC->fgEffectsList->add(
                new EffectPuffSmoke(15, c.x, c.y, c.z, 50.0f, 150.0f, 0.0f, TWO_PI, 0.33, 0.5, 3.0f, 4.0f, white));
            GC->fgEffectsList->add(
                new EffectSpark(20, c.x, c.y, c.z, 150.0f, 300.0f, 0.0f, TWO_PI, UColor(0, 0, 0, 0), 0.5, 2.0f));
        }
        GC->fgEffectsList->add(
            new EffectPuffFire(10, c.x, c.y, c.z, 10.0f, 100.0f, 0.0f, TWO_PI, 0.4, 0.6, 3.0f, 4.0f, white));
    }
    playSoundAt(findResource<Sound>("explosionSound"), true);
    GC->local_shake(0.15f, 0.75f);
}
