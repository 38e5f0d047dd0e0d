#pragma once
// An enumeration member: a signed variable-length integer on the wire, its number as text. Only
// the valueCount values 0 to valueCount - 1 are ever stored: text naming another value is
// ignored, and a packet carrying one fails (a file or a peer cannot put a value into the member
// that its enumeration does not have).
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
        if (!packet->bWriting && packet->inRange(v, 0, valueCount - 1, name.c_str()))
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
