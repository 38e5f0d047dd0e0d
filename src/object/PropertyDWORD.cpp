#include "PropertyDWORD.h"

#include <cstdio>

#include "Packet.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyDWORD, Property)

void PropertyDWORD::netSerializeProperty(Packet* packet) { packet->doBytes(pValue, 4); }

UString PropertyDWORD::value2string() { return formatString("%08x", *pValue); }

void PropertyDWORD::string2value(const UString& text) {
    unsigned v;
    if (sscanf(text.c_str(), "%x", &v) == 1)
        *pValue = v;
}
