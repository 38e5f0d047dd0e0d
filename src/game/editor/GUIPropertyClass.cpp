#include "game/editor/GUIPropertyClass.h"

#include <cmath>

#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "fx/ContextBlender.h"
#include "game/editor/GUIPropertyRPC.h"
#include "game/world/EditorObject.h"
#include "game/world/GameController.h"
#include "net/NetRole.h"
#include "object/Event.h"
#include "object/PropertyClass.h"
#include "object/PropertyRPCBase.h"
#include "scene/Context.h"
#include "scene/EventManager.h"

GUIPropertyClass::GUIPropertyClass(Property* shown) : GUIPropertyContainer(shown) { bExpanded = false; }

bool GUIPropertyClass::onEvent(Event* event) {
    // The entry's own keys never bubble through the entry itself.
    if (event->code == EVENT_KEY && ctrlPressed(key::DIK_X))
        placeInstance();
    return GUIPropertyContainer::onEvent(event);
}

bool GUIPropertyClass::onBubbleEvent(Event* event) {
    if (event->code == EVENT_KEY && ctrlPressed(key::DIK_X))
        placeInstance();
    return GUIPropertyContainer::onBubbleEvent(event);
}

QelBase* GUIPropertyClass::placeInstance() {
    auto* entry = dynamic_cast<PropertyClass*>(property.get());
    NetRole* role = NetRole::current();
    GameController* GC = GameController::current();
    if (!entry || !entry->pInstance || !role || !GC)
        return nullptr;
    QelBase* object = entry->pInstance;
    auto* levelObject = dynamic_cast<EditorObject*>(object);
    // As its class makes it, the instance is not built: it has no proxy and would be drawn
    // nowhere, in the editor or in play. Its construct call builds it first, with the arguments
    // of the entry's construct row, as Ctrl+X on that row does; one that cannot run (said on the
    // console) places nothing and leaves the instance in the list to be filled in.
    if (levelObject && !levelObject->proxy) {
        auto* construct = dynamic_cast<PropertyRPCBase*>(entry->findConstructor());
        if (!construct || !GUIPropertyRPC::runCall(construct))
            return nullptr;
    }
    // From here on the object belongs to the level, not to the entry.
    entry->pInstance = nullptr;
    role->registerObject(object, 0);
    object->netPostReplicate();
    object->netPostReplicateGlobal();
    QelBase* list = levelObject && levelObject->homeList ? levelObject->homeList : GC->objectList;
    list->add(object);
    const V3 mouse = GC->contextGame ? GC->contextGame->mouseWorldPos : V3(0.0f, 0.0f, 0.0f);
    const V3 at(std::trunc(mouse.x), std::trunc(mouse.y), 0.0f);
    if (levelObject) {
        levelObject->setPosition(at);
    } else if (auto* drawn = dynamic_cast<Renderable*>(object)) {
        drawn->position = at;
        drawn->updateVisuals();
    }
    if (qel && qel->eventManager) {
        qel->eventManager->sendEvent(EVENT_EDITED, this, object);
    } else {
        Event edited;
        edited.code = EVENT_EDITED;
        edited.source = this;
        QelBase::deliverEvent(&edited, object);
    }
    return object;
}
