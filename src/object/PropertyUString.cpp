#include "PropertyUString.h"

#include <cstdio>

#include "Packet.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyUString, Property)

void PropertyUString::netSerializeProperty(Packet* packet) { packet->doUString(pValue, -1); }

UString PropertyUString::value2string() { return *pValue; }

void PropertyUString::string2value(const UString& text) { *pValue = text; }
