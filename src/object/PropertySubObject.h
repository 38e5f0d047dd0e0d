#pragma once
// An object embedded in its owner, serialised in place within the owner's values: its own
// properties and its child list.
#include "Property.h"

class PropertySubObject : public Property {
    U3_DECLARE_CLASS()
public:
    PropertySubObject(const UString& name, int flags, QelBase* object) : Property(name, flags), pValue(object) {}
    void netSerializeProperty(Packet* packet) override { pValue->netSerialize(packet); }
    UString value2string() override { return "sub(" + identity(pValue) + ")"; }

    QelBase* pValue;
};
