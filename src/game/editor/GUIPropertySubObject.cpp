/*
 * Turns Ctrl+F on a row into editing the object its property points to, and then gives that object
 * the input focus; other events go to the plain row.
 */
#include "game/editor/GUIPropertySubObject.h"

#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "game/editor/Editor.h"
#include "object/Event.h"
#include "object/PropertySubObject.h"
#include "scene/EventManager.h"

GUIPropertySubObject::GUIPropertySubObject(Property* shown) : GUIProperty(shown) { prefix = UString(1, '\x80'); }

bool GUIPropertySubObject::onEvent(Event* event) {
    auto* p = dynamic_cast<PropertySubObject*>(property.get());
    if (event->code != EVENT_KEY || !p || !ctrlPressed(key::DIK_F))
        return GUIProperty::onEvent(event);
    // Read out first, since p is reached through a row that edit() may delete.
    QelBase* object = p->pValue;
    // Editing another object deletes this row: nothing of it is touched afterwards.
    if (Editor* editor = findEditor())
        editor->edit(object);
    if (qel && qel->eventManager)
        qel->eventManager->setFocus(object);
    return true;
}
