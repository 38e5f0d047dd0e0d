#pragma once
// An entry of the editor's class list. Its property holds a freshly made instance of the class
// and that instance's constructor call; Ctrl+X on the entry, or on the call's row below it,
// builds the instance with the call and places it in the level at the mouse. The entry then
// forgets the instance, so it places nothing more until the list is made again.
#include "game/editor/GUIPropertyContainer.h"

class QelBase;

class GUIPropertyClass : public GUIPropertyContainer {
public:
    explicit GUIPropertyClass(Property* property);

    bool onEvent(Event* event) override;
    bool onBubbleEvent(Event* event) override;

    // Builds the prepared instance with its construct call unless it is built already (the
    // call's row ran it), registers it with the current role, puts it into its level list at
    // the mouse (whole units, z 0) and forgets it. Returns the placed object, or null when
    // there was none to place, no level to place it in or a call that could not run.
    QelBase* placeInstance();
};
