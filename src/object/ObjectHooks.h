#pragma once
// What the object model needs of the replication layer above it: the current role, which
// registers objects. That layer fills the hooks in when it starts; while they are null the object
// model behaves as in a process without networking (no role is current).
#include <cstdint>

#include "engine/UString.h"

class QelBase;
class ResourceManager;

struct ObjectHooks {
    // True while a replication role is current.
    bool (*hasCurrentRole)() = nullptr;
    // Destroys a registered object on every peer through the current role's root object.
    void (*destroyRegistered)(QelBase* object) = nullptr;
    // The current role's object with that id, or null when it has none.
    QelBase* (*findObject)(int32_t objectUID) = nullptr;
    // The resource directory that names resources; when null, the engine's. Tests set their own.
    ResourceManager* resourceManager = nullptr;

    ResourceManager* resources() const;
    // The name of a resource, empty for null or an object that is not one.
    UString resourceName(const QelBase* object) const;
    // The resource of that name, or null.
    QelBase* findResource(const UString& name) const;
};

inline ObjectHooks objectHooks;
