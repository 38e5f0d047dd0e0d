#include "object/Resources.h"

#include "engine/Log.h"
#include "engine/ResourceManager.h"
#include "object/ObjectHooks.h"
#include "object/QelBase.h"
#include "object/RuntimeClass.h"

QelBase* findResourceOfKind(const UString& name, const RuntimeClass* kind, bool mustExist) {
    ResourceManager* directory = objectHooks.resources();
    QelBase* found = directory ? directory->find(name, mustExist) : nullptr;
    if (!found) {
        if (mustExist)
            QEL_ERROR("Could not find resource '%s'.", name.c_str());
        return nullptr;
    }
    if (!found->getRuntimeClass()->isKindOf(kind))
        QEL_ERROR("Resource '%s' is not a %s.", name.c_str(), kind->name.c_str());
    return found;
}
