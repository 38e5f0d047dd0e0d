#include "PropertyInt.h"

#include <algorithm>

#include "Packet.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyInt, Property)

void PropertyInt::netSerializeProperty(Packet* packet) {
    int32_t v = *pValue;
    if (flags & PROP_UNSIGNED)
        packet->doUInt(&v);
    else
        packet->doInt(&v);
    if (packet->inRange(v, least, most, name.c_str()))
        *pValue = v;
}

UString PropertyInt::value2string() { return formatString("%d", *pValue); }

// The text takes what a packet can carry and bring back: the range, and for the unsigned form
// no number below 0, which could not be written.
UString PropertyInt::string2value(const UString& text) {
    return scanWhole(text, (flags & PROP_UNSIGNED) ? std::max(least, 0) : least, most, pValue);
}
