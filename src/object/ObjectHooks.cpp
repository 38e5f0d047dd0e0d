/*
 * Translates between resources and their names through one directory: the one set in the hooks,
 * else the engine's. With neither, a name comes back empty and a lookup null.
 */
#include "ObjectHooks.h"

#include "engine/Qel.h"
#include "engine/ResourceManager.h"

ResourceManager* ObjectHooks::resources() const {
    if (resourceManager)
        return resourceManager;
    return qel ? qel->resourceManager : nullptr;
}

UString ObjectHooks::resourceName(const QelBase* object) const {
    ResourceManager* directory = resources();
    return object && directory ? directory->getName(object) : UString();
}

QelBase* ObjectHooks::findResource(const UString& name) const {
    ResourceManager* directory = resources();
    return directory ? directory->find(name, false) : nullptr;
}
