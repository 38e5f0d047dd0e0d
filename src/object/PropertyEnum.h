#pragma once
// An enumeration member: a signed variable-length integer on the wire, its number as text. Text
// is taken only when it names one of the valueCount values 0 to valueCount - 1; a packet's value
// is kept as it comes, whatever it is: a level file or a peer may carry a value the enumeration
// does not name, and the owner gives such a value a meaning of its own (most often none). The
// enumeration therefore has the fixed underlying type int32_t, which holds every value the wire
// can bring, so that storing one is never undefined.
#include <cstdint>
#include <type_traits>

#include "Packet.h"
#include "PropertyEnumBase.h"

template <class E>
class PropertyEnum : public PropertyEnumBase {
    static_assert(std::is_same_v<std::underlying_type_t<E>, int32_t>,
                  "an enumeration read from outside is declared 'enum Name : int32_t'");

public:
    PropertyEnum(const UString& name, int flags, E* value, int32_t valueCount)
        : PropertyEnumBase(name, flags), pValue(value), valueCount(valueCount) {}

    void netSerializeProperty(Packet* packet) override {
        int32_t v = static_cast<int32_t>(*pValue);
        packet->doInt(&v);
        if (!packet->bWriting && !packet->failed())
            *pValue = static_cast<E>(v);
    }
    UString value2string() override { return formatString("%d", static_cast<int32_t>(*pValue)); }
    UString string2value(const UString& text) override {
        int32_t v = 0;
        UString fault = scanWhole(text, 0, valueCount - 1, &v);
        if (fault.empty())
            *pValue = static_cast<E>(v);
        return fault;
    }

    E* pValue;
    int32_t valueCount;
};
