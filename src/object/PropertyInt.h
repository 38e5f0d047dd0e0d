#pragma once
// Binds an int: a signed variable-length integer, or an unsigned one with PROP_UNSIGNED.
#include <cstdint>

#include "Property.h"

class PropertyInt : public Property {
    U3_DECLARE_CLASS()
public:
    PropertyInt(const UString& name, int flags, int32_t* value) : Property(name, flags), pValue(value) {}
    void netSerializeProperty(Packet* packet) override;
    UString value2string() override;
    void string2value(const UString& text) override;
    int32_t* pValue;
};
