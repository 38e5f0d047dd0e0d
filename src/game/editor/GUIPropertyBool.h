#pragma once
// A switch row: a click inverts the bool, unless the property is read-only or refuses the new
// value (PropertyBool::refusal, said on the console).
#include "game/editor/GUIProperty.h"

class GUIPropertyBool : public GUIProperty {
public:
    explicit GUIPropertyBool(Property* property);

    bool onEvent(Event* event) override;
};
