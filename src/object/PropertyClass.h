#pragma once
// Makes a fresh object of a class and offers its constructor call as this property's only child;
// the level editor makes one per class that can be placed.
#include "PropertyContainer.h"

class PropertyClass : public PropertyContainer {
    U3_DECLARE_CLASS()
public:
    PropertyClass(const UString& name, int flags, RuntimeClass* c);
    ~PropertyClass() override;

    // Owned until the editor places it in a level; null from then on.
    QelBase* pInstance;
};
