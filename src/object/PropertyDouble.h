#pragma once
// Binds a double, carried as a 4-byte float (precision is lost), or the 16-bit form with PROP_FAST.
// A packet's number is stored as it comes, infinities and numbers that are not numbers too (with
// PROP_FINITE only finite ones); typed text only as a number a level can carry, one finite as
// that float (Property::scanNumber).
#include <cstdint>

#include "Property.h"

class PropertyDouble : public Property {
    U3_DECLARE_CLASS()
public:
    PropertyDouble(const UString& name, int flags, double* value) : Property(name, flags), pValue(value) {}
    void netSerializeProperty(Packet* packet) override;
    UString value2string() override;
    UString string2value(const UString& text) override;
    double* pValue;
};
