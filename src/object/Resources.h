#pragma once
// Resources of a known kind, found by name in the resource directory (resourceDirectory(): the
// engine's, or a test's own). A resource of another kind under the name would be read as
// something it is not, so a wrong kind is as fatal as a missing name.
//
//   Sound* click = findResource<Sound>("mouseClick");        // fatal when missing or no Sound
//   Skin* ruler = findResourceIfAny<Skin>("horizontalRuler:0"); // null when missing
#include "engine/UString.h"

class QelBase;
class ResourceManager;
class RuntimeClass;

// The resource directory that names resources: the one set, else the engine's (null without
// an engine object). A test sets its own; set returns the one it replaces.
ResourceManager* resourceDirectory();
ResourceManager* setResourceDirectory(ResourceManager* directory);
// The name of a resource, empty for null or an object that is not one.
UString resourceNameOf(const QelBase* object);
// The resource of that name of any kind, or null.
QelBase* findResourceNamed(const UString& name);

// The resource of that name when it is of the kind (or derived from it); a wrong kind is fatal,
// and so is a missing name with mustExist (else null).
QelBase* findResourceOfKind(const UString& name, const RuntimeClass* kind, bool mustExist);

template <class T>
T* findResource(const UString& name) {
    return static_cast<T*>(findResourceOfKind(name, T::classDescriptor(), true));
}

template <class T>
T* findResourceIfAny(const UString& name) {
    return static_cast<T*>(findResourceOfKind(name, T::classDescriptor(), false));
}
