/*
 * Hands the bound int straight to the packet and the text scanner, allowing the full 32-bit range
 * and consulting no flag.
 */
#include "PropertySecureInt.h"

#include "Packet.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertySecureInt, Property)

void PropertySecureInt::netSerializeProperty(Packet* packet) { packet->doInt(pValue); }

UString PropertySecureInt::value2string() { return formatString("%d", *pValue); }

UString PropertySecureInt::string2value(const UString& text) { return scanWhole(text, INT32_MIN, INT32_MAX, pValue); }
