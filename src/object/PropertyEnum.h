#pragma once
// An enumeration member: a signed variable-length integer on the wire, its number as text; text
// is taken only when it names one of the valueCount values.
#include <cstdint>
#include <cstdio>

#include "Packet.h"
#include "PropertyEnumBase.h"

template <class E>
class PropertyEnum : public PropertyEnumBase {
public:
    PropertyEnum(const UString& name, int flags, E* value, int32_t valueCount)
        : PropertyEnumBase(name, flags), pValue(value), valueCount(valueCount) {}

    void netSerializeProperty(Packet* packet) override {
        int32_t v = static_cast<int32_t>(*pValue);
        packet->doInt(&v);
        if (!packet->bWriting)
            *pValue = static_cast<E>(v);
    }
    UString value2string() override { return formatString("%d", static_cast<int32_t>(*pValue)); }
    void string2value(const UString& text) override {
        int32_t v;
        if (sscanf(text.c_str(), "%d", &v) == 1 && v >= 0 && v < valueCount)
            *pValue = static_cast<E>(v);
    }

    E* pValue;
    int32_t valueCount;
};
