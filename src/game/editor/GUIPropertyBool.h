#pragma once
// A switch row: a click inverts the bool, unless the property is read-only.
#include "game/editor/GUIProperty.h"

class GUIPropertyBool : public GUIProperty {
public:
    explicit GUIPropertyBool(Property* property);

    bool onEvent(Event* event) override;
};
