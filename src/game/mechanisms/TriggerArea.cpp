/*
 * Compares the pig's distance with the trigger radius on every tick in play and turns changes in
 * the answer into calls. The tick keeps the previous answer, stores the new one, and calls
 * onPigEnter or onPigLeave when the two differ. The editor side works on the same radius: a key
 * sets it and the renderer draws it.
 */
#include "game/mechanisms/TriggerArea.h"

#include <cmath>

#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/pig/Pig.h"
#include "game/world/GameController.h"
#include "object/Event.h"
#include "object/PropertyFloat.h"
#include "object/Resources.h"
#include "render/Skin.h"
#include "scene/Context.h"

U3_IMPLEMENT_CLASS_ID(TriggerArea, 0x5123138du, A99Object, BasicLink)

TriggerArea::TriggerArea() { editorSkin = findResource<Skin>("editor_icons:1"); }

TriggerArea::~TriggerArea() = default;

bool TriggerArea::isPigAt(V3 pigPosition, float pigRadius) const {
    const float dx = pigPosition.x - position.x, dy = pigPosition.y - position.y, dz = pigPosition.z - position.z;
    const float reach = triggerRadius + pigRadius;
    // Comparing squares avoids a square root. With a trigger radius of 50 and a pig radius of 40,
    // a pig 89 units away is inside (8100 > 7921), and one exactly 90 away is outside.
    return reach * reach > dx * dx + dy * dy + dz * dz;
}

void TriggerArea::tick(double time, double dt) {
    A99Object::tick(time, dt);
    GameController* GC = GameController::current();
    if (!GC || GC->isEditMode())
        return;
    // Taken before bPigInside is overwritten, as without the old value a crossing could not be
    // told from staying put.
    const bool wasInside = bPigInside;
    A99Object* pig = GC->findPig();
    bPigInside = isPigAt(pig->position, IS_KIND_OF(pig, Pig) ? static_cast<Pig*>(pig)->radius : PIG_RADIUS);
    if (bPigInside && !wasInside)
        onPigEnter();
    else if (!bPigInside && wasInside)
        onPigLeave();
}

bool TriggerArea::onEvent(Event* event) {
    const QelInput* input = qel ? qel->input : nullptr;
    if (event->code == EVENT_KEY && input && input->keys[key::DIK_T] && input->modifiers == QelInput::MOD_NONE) {
        if (Context* screen = findContextIfAny()) {
            const V3 d = screen->mouseWorldPos - position;
            triggerRadius = d.length();
            return true;
        }
    }
    return A99Object::onEvent(event);
}

void TriggerArea::addPropertiesTo(QelBase* list) {
    A99Object::addPropertiesTo(list);
    list->add(new PropertyFloat("triggerRadius", 0, &triggerRadius));
}

void TriggerArea::renderObject() {
    if (triggerAreasShown())
        drawEditorCircle(position, triggerRadius, UColor(255, 255, 0, 128));
    A99Object::renderObject();
}
