#include "game/editor/GUIPropertyBool.h"

#include "object/Event.h"
#include "object/PropertyBool.h"

GUIPropertyBool::GUIPropertyBool(Property* shown) : GUIProperty(shown) {}

bool GUIPropertyBool::onEvent(Event* event) {
    if (event->code != EVENT_CLICK)
        return GUIProperty::onEvent(event);
    // A read-only switch still takes the click, so it does not fall through to what lies below.
    auto* p = dynamic_cast<PropertyBool*>(property.get());
    if (p && !isReadOnly()) {
        if (const UString why = p->refusal(!*p->pValue); !why.empty()) {
            // The switch shows its value as a glyph; the console says it in words.
            sayNotSet(why, *p->pValue ? "on" : "off");
        } else {
            *p->pValue = !*p->pValue;
            sendChange();
        }
    }
    return true;
}
