#pragma once
// Binds a colour; its text is "%08x" of the word alpha<<24 | red<<16 | green<<8 | blue.
#include "Property.h"
#include "engine/UColor.h"

class PropertyUColor : public Property {
    U3_DECLARE_CLASS()
public:
    PropertyUColor(const UString& name, int flags, UColor* value) : Property(name, flags), pValue(value) {}
    void netSerializeProperty(Packet* packet) override;
    UString value2string() override;
    UString string2value(const UString& text) override;

    UColor* pValue;
};
