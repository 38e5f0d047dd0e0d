/*
 * Converts a colour to and from one hexadecimal word, so opaque red reads ffff0000.
 */
#include "PropertyUColor.h"

#include "Packet.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyUColor, Property)

void PropertyUColor::netSerializeProperty(Packet* packet) { packet->doUColor(pValue); }

UString PropertyUColor::value2string() {
    const UColor& c = *pValue;
    return formatString("%08x", (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b);
}

UString PropertyUColor::string2value(const UString& text) {
    uint32_t word = 0;
    UString fault = scanWord(text, &word);
    // Alpha is the word's top byte but the constructor's last argument: 80ff0000 gives red 255 and
    // alpha 128.
    if (fault.empty())
        *pValue = UColor(uint8_t(word >> 16), uint8_t(word >> 8), uint8_t(word), uint8_t(word >> 24));
    return fault;
}
