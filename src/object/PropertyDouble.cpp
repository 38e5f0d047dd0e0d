#include "PropertyDouble.h"

#include <cmath>
#include <cstdio>

#include "Packet.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyDouble, Property)

void PropertyDouble::netSerializeProperty(Packet* packet) {
    double v = *pValue;
    if (flags & PROP_FAST)
        packet->doFloat16(&v);
    else
        packet->doFloat(&v);
    // No object takes a value that is not a number or is infinite from outside.
    if (packet->isFinite(v, name.c_str()))
        *pValue = v;
}

UString PropertyDouble::value2string() { return formatDecimal(*pValue); }

void PropertyDouble::string2value(const UString& text) {
    double v;
    // Text that is no finite number is ignored, as a packet carrying one is refused.
    if (sscanf(text.c_str(), "%lf", &v) == 1 && std::isfinite(v))
        *pValue = v;
}
