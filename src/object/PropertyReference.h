#pragma once
// A property bound to the owner's weak reference: it carries the reference's target like a
// pointer and re-links the reference to every new target it stores.
#include "PropertyReferenceBase.h"
#include "ReferenceBase.h"

template <class T>
class PropertyReference : public PropertyReferenceBase {
public:
    PropertyReference(const UString& name, int flags, Reference<T>* reference)
        : PropertyReferenceBase(name, flags, &pointer, T::classDescriptor()), pReference(reference),
          pointer(reference->get()) {}

    void updatePointer(QelBase* object) override {
        pointer = static_cast<T*>(object);
        pReference->set(object);
    }

    Reference<T>* pReference;
    T* pointer;
};
