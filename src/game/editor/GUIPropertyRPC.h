#pragma once
// A remote-call row: Ctrl+X runs the property's call on this peer only. The call's arguments
// are its child rows. A constructor call lets the key go on up to its class entry, which then
// places the freshly constructed instance. A call whose arguments cannot build anything (a
// picture it needs and does not name) is not run: the console says what it lacks, and the key
// stops there.
#include "game/editor/GUIPropertyContainer.h"

class PropertyRPCBase;

class GUIPropertyRPC : public GUIPropertyContainer {
public:
    explicit GUIPropertyRPC(Property* property);

    bool onEvent(Event* event) override;

    // Runs the property's call on this peer, unless its arguments cannot build anything: then
    // the console says what it lacks ("Not run: ...") and the answer is false.
    static bool runCall(PropertyRPCBase* property);
};
