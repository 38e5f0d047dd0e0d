#pragma once
// Binds a bool; one bit on the wire. Its text is a single glyph code (14 ticked, 13 not) and it takes no text.
#include <cstdint>

#include "Property.h"

class PropertyBool : public Property {
    U3_DECLARE_CLASS()
public:
    PropertyBool(const UString& name, int flags, bool* value) : Property(name, flags), pValue(value) {}
    void netSerializeProperty(Packet* packet) override;
    UString value2string() override;
    // Why the member may not take the value from the editor's switch, or empty when it may: a
    // kind of switch whose owner asks more of it says so here.
    virtual UString refusal(bool value) const { return UString(); }
    bool* pValue;
};
