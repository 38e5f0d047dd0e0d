#pragma once
// What the object model needs of the replication layer above it: the current role, which
// registers objects. That layer sets its implementation when it starts; while none is set the
// object model behaves as in a process without networking (no role is current).
#include <cstdint>

#include "engine/Registered.h"

class QelBase;

class ObjectReplication : public Registered<ObjectReplication> {
public:
    // True while a replication role is current.
    virtual bool hasCurrentRole() = 0;
    // Destroys a registered object on every peer through the current role's root object.
    virtual void destroyRegistered(QelBase* object) = 0;
    // The current role's object with that id, or null when it has none.
    virtual QelBase* findObject(int32_t objectUID) = 0;

protected:
    ~ObjectReplication() = default;
};
