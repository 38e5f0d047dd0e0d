#pragma once
// An object embedded in its owner, serialised in place within the owner's values: its own
// properties and its child list. An embedded list whose code takes its children as one class
// names that class: a child of another class read from a packet fails it. The objects of an
// embedded list stay leaves (QelBase::linking).
#include "Property.h"

class PropertySubObject : public Property {
    U3_DECLARE_CLASS()
public:
    PropertySubObject(const UString& name, int flags, QelBase* object, const RuntimeClass* childClass = nullptr)
        : Property(name, flags), pValue(object), childClass(childClass) {
        // Every read of the owner's body makes its properties, so the mark is there before the
        // body gives the embedded object any children.
        object->bEmbedded = true;
    }
    void netSerializeProperty(Packet* packet) override;
    UString value2string() override { return "sub(" + identity(pValue) + ")"; }

    QelBase* pValue;
    const RuntimeClass* childClass;
};
