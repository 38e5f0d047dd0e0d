#include "PropertySecureInt.h"

#include <cstdio>

#include "Packet.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertySecureInt, Property)

void PropertySecureInt::netSerializeProperty(Packet* packet) { packet->doInt(pValue); }

UString PropertySecureInt::value2string() { return formatString("%d", *pValue); }

void PropertySecureInt::string2value(const UString& text) {
    int32_t v;
    if (sscanf(text.c_str(), "%d", &v) == 1)
        *pValue = v;
}
