#pragma once
// A group row: its child rows hang below it, indented, while it is expanded; a click folds or
// unfolds it. A folded group's children are inactive and take no room.
#include "game/editor/GUIProperty.h"

class GUIPropertyContainer : public GUIProperty {
public:
    explicit GUIPropertyContainer(Property* property);

    bool onEvent(Event* event) override;
    void layout(V3& position, int width) override;

    bool bExpanded = true;
};
