#pragma once
// A property that holds other properties: the form of every property list, and a way to group
// values under one name ("position" with "x", "y" and "z").
#include "Property.h"

class PropertyContainer : public Property {
    U3_DECLARE_CLASS()
public:
    PropertyContainer(const UString& name, int flags) : Property(name, flags) {}
    void netSerializeProperty(Packet* packet) override { serializeChildren(packet); }
    UString value2string() override { return firstChild ? "..." : "(empty)"; }
};
