#pragma once
// Binds a float: 4 bytes, or the 16-bit form with PROP_FAST. A packet's number is stored as it
// comes, infinities and numbers that are not numbers too (with PROP_FINITE only finite ones);
// typed text only as a number a level can carry (Property::scanNumber).
#include <cstdint>

#include "Property.h"

class PropertyFloat : public Property {
    U3_DECLARE_CLASS()
public:
    PropertyFloat(const UString& name, int flags, float* value) : Property(name, flags), pValue(value) {}
    void netSerializeProperty(Packet* packet) override;
    UString value2string() override;
    UString string2value(const UString& text) override;
    float* pValue;
};
