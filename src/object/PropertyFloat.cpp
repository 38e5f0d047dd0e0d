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
    // Any number is taken as it comes, infinities and numbers that are not numbers too, except
    // where the owner's code cannot run on them.
    if (packet->bWriting || packet->failed())
        return;
    if (!(flags & PROP_FINITE) || packet->isFinite(v, name.c_str()))
        *pValue = v;
}

UString PropertyFloat::value2string() { return formatDecimal(*pValue); }

UString PropertyFloat::string2value(const UString& text) {
    float v;
    if (sscanf(text.c_str(), "%f", &v) != 1)
        return notA("a number", text);
    if ((flags & PROP_FINITE) && !std::isfinite(v))
        return Packet::notFinite(name.c_str(), v);
    *pValue = v;
    return UString();
}
