#include "PropertyFloat.h"

#include <cstdio>

#include "Packet.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyFloat, Property)

void PropertyFloat::netSerializeProperty(Packet* packet) {
    if (flags & PROP_FAST)
        packet->doFloat16(pValue);
    else
        packet->doFloat(pValue);
}

UString PropertyFloat::value2string() { return formatDecimal(*pValue); }

void PropertyFloat::string2value(const UString& text) {
    float v;
    if (sscanf(text.c_str(), "%f", &v) == 1)
        *pValue = v;
}
