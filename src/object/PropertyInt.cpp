#include "PropertyInt.h"

#include <cstdio>

#include "Packet.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyInt, Property)

void PropertyInt::netSerializeProperty(Packet* packet) {
    if (flags & PROP_UNSIGNED)
        packet->doUInt(pValue);
    else
        packet->doInt(pValue);
}

UString PropertyInt::value2string() { return formatString("%d", *pValue); }

void PropertyInt::string2value(const UString& text) {
    int32_t v;
    if (sscanf(text.c_str(), "%d", &v) == 1)
        *pValue = v;
}
