#pragma once
// A row for an object embedded in the edited one: Ctrl+F makes the editor edit it.
#include "game/editor/GUIProperty.h"

class GUIPropertySubObject : public GUIProperty {
public:
    explicit GUIPropertySubObject(Property* property);

    bool onEvent(Event* event) override;
};
