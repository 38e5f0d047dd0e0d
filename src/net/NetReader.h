#pragma once
// Reads a received datagram in the packet format (raw bytes, unsigned varints, bits packed
// into bit bytes) without ever passing its end. Every read reports whether the bytes were
// there; a datagram from outside is parsed only through this reader, so a short, truncated
// or garbled one is refused instead of being read past its end.
#include <cstdint>

#include "engine/UString.h"

class Packet;

class NetReader {
public:
    // Reads from the packet's cursor to its readable end; the packet's cursor follows.
    explicit NetReader(Packet* packet);

    int left() const;
    bool readRaw32(uint32_t* value);
    bool readUInt(int* value);
    bool readBit(bool* value);
    bool readFloat(float* value);
    // A string of at most maxLength bytes (and below the packet's string limit).
    bool readString(UString* value, int maxLength);

private:
    Packet* packet;
    const uint8_t* end;
    const uint8_t* bitByte = nullptr;
    uint8_t bitMask = 0;
    int bitIndex = 0;
};
