#pragma once
// Binds an int that always travels in the signed form.
#include <cstdint>

#include "Property.h"

class PropertySecureInt : public Property {
    U3_DECLARE_CLASS()
public:
    PropertySecureInt(const UString& name, int flags, int32_t* value) : Property(name, flags), pValue(value) {}
    void netSerializeProperty(Packet* packet) override;
    UString value2string() override;
    UString string2value(const UString& text) override;
    int32_t* pValue;
};
