/*
 * Carries a bool through a packet and shows its state as one glyph character.
 */
#include "PropertyBool.h"

#include <cstdio>

#include "Packet.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyBool, Property)

void PropertyBool::netSerializeProperty(Packet* packet) { packet->doBool(pValue); }

UString PropertyBool::value2string() { return UString(1, static_cast<char>(*pValue ? 14 : 13)); }
