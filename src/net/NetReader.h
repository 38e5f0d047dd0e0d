#pragma once
// Reads the fields of a received datagram through the packet's own primitives and says, for
// each, whether it was really there: a short, truncated or garbled datagram from outside
// leaves the packet marked failed, and the transport drops it instead of acting on zeros.
#include <cstdint>

#include "engine/UString.h"

class Packet;

class NetReader {
public:
    explicit NetReader(Packet* packet) : packet(packet) {}

    int left() const;
    bool readRaw32(uint32_t* value); // 4 bytes, little-endian
    bool readUInt(int* value);
    bool readBit(bool* value);
    bool readHeader(); // the packet's sequence and more flag
    bool readFloat(float* value);
    bool readString(UString* value, int maxLength);

private:
    Packet* packet;
};
