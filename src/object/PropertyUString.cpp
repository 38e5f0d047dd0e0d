#include "PropertyUString.h"

#include <cstdio>

#include "Packet.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyUString, Property)

void PropertyUString::netSerializeProperty(Packet* packet) { packet->doUString(pValue, -1); }

UString PropertyUString::value2string() { return *pValue; }

// A packet carries strings shorter than its buffer and its writer stops the program on a longer
// one, so text that long (an editor field typed past it) is ignored like any value that does not fit.
void PropertyUString::string2value(const UString& text) {
    if (text.size() < Packet::BUFFERSIZE)
        *pValue = text;
}
