#include "PropertyFloat.h"

#include <cmath>
#include <cstdio>

#include "Packet.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyFloat, Property)

void PropertyFloat::netSerializeProperty(Packet* packet) {
    float v = *pValue;
    if (flags & PROP_FAST)
        packet->doFloat16(&v);
    else
        packet->doFloat(&v);
    // No object takes a value that is not a number or is infinite from outside.
    if (packet->isFinite(v, name.c_str()))
        *pValue = v;
}

UString PropertyFloat::value2string() { return formatDecimal(*pValue); }

void PropertyFloat::string2value(const UString& text) {
    float v;
    // Text that is no finite number is ignored, as a packet carrying one is refused.
    if (sscanf(text.c_str(), "%f", &v) == 1 && std::isfinite(v))
        *pValue = v;
}
