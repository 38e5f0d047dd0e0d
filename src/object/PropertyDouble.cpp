#include "PropertyDouble.h"

#include "Packet.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyDouble, Property)

void PropertyDouble::netSerializeProperty(Packet* packet) {
    double v = *pValue;
    if (flags & PROP_FAST)
        packet->doFloat16(&v);
    else
        packet->doFloat(&v);
    // A number read is taken as it comes, infinities and numbers that are not numbers too,
    // except where the owner's code cannot run on them.
    if (packet->bWriting || packet->failed())
        return;
    if (!(flags & PROP_FINITE) || packet->isFinite(v, name.c_str()))
        *pValue = v;
}

UString PropertyDouble::value2string() { return formatDecimal(*pValue); }

UString PropertyDouble::string2value(const UString& text) {
    double v;
    if (UString why = scanNumber(text, &v); !why.empty())
        return why;
    *pValue = v;
    return UString();
}
