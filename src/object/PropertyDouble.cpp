#include "PropertyDouble.h"

#include <cstdio>

#include "Packet.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyDouble, Property)

void PropertyDouble::netSerializeProperty(Packet* packet) {
    if (flags & PROP_FAST)
        packet->doFloat16(pValue);
    else
        packet->doFloat(pValue);
}

UString PropertyDouble::value2string() { return formatDecimal(*pValue); }

void PropertyDouble::string2value(const UString& text) {
    double v;
    if (sscanf(text.c_str(), "%lf", &v) == 1)
        *pValue = v;
}
