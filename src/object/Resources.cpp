/*
 * Looks up resources by name in a single directory: the override when one is set, otherwise the
 * engine's. The lookups all ask resourceDirectory() anew, so a replaced directory takes effect at
 * once, and with no directory at all nothing is found.
 */
#include "object/Resources.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "object/QelBase.h"
#include "object/RuntimeClass.h"

static ResourceManager* ownDirectory = nullptr;

ResourceManager* resourceDirectory() {
    if (ownDirectory)
        return ownDirectory;
    return qel ? qel->resourceManager : nullptr;
}

ResourceManager* setResourceDirectory(ResourceManager* directory) { return std::exchange(ownDirectory, directory); }

UString resourceNameOf(const QelBase* object) {
    ResourceManager* directory = resourceDirectory();
    return object && directory ? directory->getName(object) : UString();
}

QelBase* findResourceNamed(const UString& name) {
    ResourceManager* directory = resourceDirectory();
    return directory ? directory->find(name, false) : nullptr;
}

QelBase* findResourceOfKind(const UString& name, const RuntimeClass* kind, bool mustExist) {
    ResourceManager* directory = resourceDirectory();
    QelBase* found = directory ? directory->find(name, mustExist) : nullptr;
    if (!found) {
        if (mustExist)
            QEL_ERROR("Could not find resource '%s'.", name.c_str());
        return nullptr;
    }
    // isKindOf climbs the parent chain, so a derived class passes. The templates in the header
    // depend on this check, as their static_cast tests nothing.
    if (!found->getRuntimeClass()->isKindOf(kind))
        QEL_ERROR("Resource '%s' is not a %s.", name.c_str(), kind->name.c_str());
    return found;
}
