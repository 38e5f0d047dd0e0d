#include "game/editor/GUIPropertyRPC.h"

#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "net/RPC.h"
#include "object/Event.h"
#include "object/PropertyClass.h"
#include "object/PropertyRPCBase.h"

GUIPropertyRPC::GUIPropertyRPC(Property* shown) : GUIPropertyContainer(shown) {
    color = UColor(255, 192, 192, 255);
    prefix += '\x03';
}

bool GUIPropertyRPC::onEvent(Event* event) {
    auto* p = dynamic_cast<PropertyRPCBase*>(property.get());
    if (event->code != EVENT_KEY || !p || !ctrlPressed(key::DIK_X))
        return GUIPropertyContainer::onEvent(event);
    // A class entry's constructor call aims at the entry's prepared instance; once the entry has
    // placed it the instance belongs to the level (and may be gone), so the call stays unrun.
    auto* entry = dynamic_cast<PropertyClass*>(p->parentObject());
    // A call the designer has not filled in enough runs not at all, and a constructor call
    // keeps its instance in the list, so that the designer can fill it in and try again.
    if ((!entry || entry->pInstance) && !runCall(p))
        return true;
    if (p->flags & PROP_CONSTRUCTOR)
        return GUIPropertyContainer::onEvent(event);
    return true;
}

bool GUIPropertyRPC::runCall(PropertyRPCBase* p) {
    auto* entry = dynamic_cast<PropertyClass*>(p->parentObject());
    RPC* call = p->getRPC();
    if (const UString fault = call->argumentFault(); !fault.empty()) {
        qelConsole("Not run: '%s'%s%s: %s.", p->name.c_str(), entry ? " of " : "", entry ? entry->name.c_str() : "",
                   fault.c_str());
        return false;
    }
    call->execute();
    return true;
}
