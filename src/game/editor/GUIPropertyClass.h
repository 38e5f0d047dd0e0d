#pragma once
// An entry of the editor's class list. Its property holds a freshly made instance of the class
// and that instance's constructor call; Ctrl+X on the entry (or, after the call ran, on the
// call's row below it) places the instance in the level at the mouse. The entry then forgets
// the instance, so it places nothing more until the list is made again.
#include "game/editor/GUIPropertyContainer.h"

class QelBase;

class GUIPropertyClass : public GUIPropertyContainer {
public:
    explicit GUIPropertyClass(Property* property);

    bool onEvent(Event* event) override;
    bool onBubbleEvent(Event* event) override;

    // Registers the prepared instance with the current role, puts it into its level list at
    // the mouse (whole units, z 0) and forgets it. Returns the placed object, or null when
    // there was none to place or no level to place it in.
    QelBase* placeInstance();
};
