/*
 * Binds a string owned elsewhere: packets and accepted text write straight into the member, and
 * text too long for a packet is refused.
 */
#pragma once
// Binds a string.
#include <cstdint>

#include "Property.h"

class PropertyUString : public Property {
    U3_DECLARE_CLASS()
public:
    PropertyUString(const UString& name, int flags, UString* value) : Property(name, flags), pValue(value) {}
    void netSerializeProperty(Packet* packet) override;
    UString value2string() override;
    UString string2value(const UString& text) override;
    UString* pValue;
};
