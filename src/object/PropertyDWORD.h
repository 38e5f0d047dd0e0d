#pragma once
// Binds an unsigned 32-bit word, carried as its 4 bytes.
#include <cstdint>

#include "Property.h"

class PropertyDWORD : public Property {
    U3_DECLARE_CLASS()
public:
    PropertyDWORD(const UString& name, int flags, uint32_t* value) : Property(name, flags), pValue(value) {}
    void netSerializeProperty(Packet* packet) override;
    UString value2string() override;
    UString string2value(const UString& text) override;
    uint32_t* pValue;
};
