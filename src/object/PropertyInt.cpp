#include "PropertyInt.h"

#include <cstdio>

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

void PropertyInt::string2value(const UString& text) {
    int32_t v;
    if (sscanf(text.c_str(), "%d", &v) == 1 && v >= least && v <= most)
        *pValue = v;
}
