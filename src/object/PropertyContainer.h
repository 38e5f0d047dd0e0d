#pragma once
// A property that holds other properties: the form of every property list, and a way to group
// values under one name ("position" with "x", "y" and "z").
#include "Property.h"

class V3;

class PropertyContainer : public Property {
    U3_DECLARE_CLASS()
public:
    PropertyContainer(const UString& name, int flags) : Property(name, flags) {}
    // A 3D vector: a group of its components "x", "y" and "z" as plain floats, in that order,
    // which is how every vector travels and is stored in level files.
    static PropertyContainer* vector(const UString& name, V3* v);
    void netSerializeProperty(Packet* packet) override { serializeChildren(packet); }
    UString value2string() override { return firstChild ? "..." : "(empty)"; }
};
