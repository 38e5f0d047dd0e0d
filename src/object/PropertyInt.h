#pragma once
// Binds an int: a signed variable-length integer, or an unsigned one with PROP_UNSIGNED. An int
// that counts or indexes something has the range its owner can take: a packet carrying a value
// outside it fails, and text naming one is refused (the member keeps its value).
#include <cstdint>

#include "Property.h"

class PropertyInt : public Property {
    U3_DECLARE_CLASS()
public:
    PropertyInt(const UString& name, int flags, int32_t* value, int32_t least = INT32_MIN, int32_t most = INT32_MAX)
        : Property(name, flags), pValue(value), least(least), most(most) {}
    void netSerializeProperty(Packet* packet) override;
    UString value2string() override;
    UString string2value(const UString& text) override;
    int32_t* pValue;
    int32_t least;
    int32_t most;
};
