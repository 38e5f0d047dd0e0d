/*
 * Passes each read on to the packet and answers with the packet's failure state, so a caller can
 * stop at the first missing field.
 */
#include "NetReader.h"

#include "object/Packet.h"

int NetReader::left() const { return packet->failed() ? 0 : packet->bytesLeft(); }

// Assembles the bytes by shifts, so the host's byte order does not matter; *value is written even
// when the read fails.
bool NetReader::readRaw32(uint32_t* value) {
    uint8_t b[4] = {};
    packet->doBytes(b, 4);
    *value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return !packet->failed();
}

bool NetReader::readUInt(int* value) {
    packet->doUInt(value);
    return !packet->failed();
}

bool NetReader::readBit(bool* value) {
    packet->doBool(value);
    return !packet->failed();
}

bool NetReader::readHeader() {
    packet->doHeader();
    return !packet->failed();
}

bool NetReader::readFloat(float* value) {
    packet->doFloat(value);
    return !packet->failed();
}

bool NetReader::readString(UString* value, int maxLength) {
    packet->doUString(value, maxLength);
    return !packet->failed();
}
