#include "PropertyUColor.h"

#include <cstdio>

#include "Packet.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyUColor, Property)

void PropertyUColor::netSerializeProperty(Packet* packet) { packet->doUColor(pValue); }

UString PropertyUColor::value2string() {
    const UColor& c = *pValue;
    return formatString("%08x", (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b);
}

void PropertyUColor::string2value(const UString& text) {
    unsigned word;
    if (sscanf(text.c_str(), "%x", &word) == 1)
        *pValue = UColor(uint8_t(word >> 16), uint8_t(word >> 8), uint8_t(word), uint8_t(word >> 24));
}
