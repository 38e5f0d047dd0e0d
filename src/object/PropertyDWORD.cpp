/*
 * Carries a 32-bit word as four raw bytes and shows it as eight hexadecimal digits, so 255 reads
 * 000000ff.
 */
#include "PropertyDWORD.h"

#include "Packet.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyDWORD, Property)

void PropertyDWORD::netSerializeProperty(Packet* packet) { packet->doBytes(pValue, 4); }

UString PropertyDWORD::value2string() { return formatString("%08x", *pValue); }

UString PropertyDWORD::string2value(const UString& text) { return scanWord(text, pValue); }
