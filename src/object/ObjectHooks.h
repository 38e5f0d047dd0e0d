#pragma once
// What the object model needs of layers above it: the replication role that registers objects
// and the resource manager that names resources. Those layers fill the hooks in when they start;
// while a hook is null the object model behaves as in a process without that layer (no role is
// current, nothing is a named resource).
#include <cstdint>

#include "engine/UString.h"

class QelBase;

struct ObjectHooks {
    // True while a replication role is current.
    bool (*hasCurrentRole)() = nullptr;
    // Destroys a registered object on every peer through the current role's root object.
    void (*destroyRegistered)(QelBase* object) = nullptr;
    // The current role's object with that id, or null when it has none.
    QelBase* (*findObject)(int32_t objectUID) = nullptr;
    // The name under which an object is registered as a resource; empty when it is not one.
    UString (*resourceName)(const QelBase* object) = nullptr;
    // The resource registered under a name, or null.
    QelBase* (*findResource)(const UString& name) = nullptr;
};

inline ObjectHooks objectHooks;
