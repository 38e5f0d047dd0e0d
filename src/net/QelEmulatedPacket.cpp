/*
 * Copies the bytes, so the caller may reuse its buffer; a negative length gives an empty datagram.
 */
#include "QelEmulatedPacket.h"

QelEmulatedPacket::QelEmulatedPacket(const NetAddress& from_, const NetAddress& to_, const uint8_t* bytes, int length)
    : from(from_), to(to_), data(bytes, bytes + (length > 0 ? length : 0)) {}
