#include "PropertyUString.h"

#include "Packet.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyUString, Property)

void PropertyUString::netSerializeProperty(Packet* packet) { packet->doUString(pValue, -1); }

UString PropertyUString::value2string() { return *pValue; }

// A packet carries strings shorter than its buffer and its writer stops the program on a longer
// one, so text that long (an editor field typed past it) is refused like any value that does not fit.
UString PropertyUString::string2value(const UString& text) {
    if (text.size() >= Packet::BUFFERSIZE)
        return formatString("'%s' is %zu bytes long; a level carries %d at most", name.c_str(), text.size(),
                            Packet::BUFFERSIZE - 1);
    *pValue = text;
    return UString();
}
