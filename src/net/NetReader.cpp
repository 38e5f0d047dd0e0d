#include "NetReader.h"

#include <cstring>

#include "object/Packet.h"

NetReader::NetReader(Packet* p) : packet(p), end(p->start + p->length) {}

int NetReader::left() const { return static_cast<int>(end - packet->cursor); }

bool NetReader::readRaw32(uint32_t* value) {
    if (left() < 4)
        return false;
    const uint8_t* c = packet->cursor;
    *value = uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16 | uint32_t(c[3]) << 24;
    packet->cursor += 4;
    return true;
}

bool NetReader::readUInt(int* value) {
    uint32_t v = 0;
    const uint8_t* c = packet->cursor;
    for (int i = 0; i < 5; ++i) {
        if (c + i >= end)
            return false;
        uint8_t b = c[i];
        v |= uint32_t(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) {
            if (v > 0x7FFFFFFFu)
                return false;
            packet->cursor += i + 1;
            *value = static_cast<int>(v);
            return true;
        }
    }
    return false;
}

bool NetReader::readBit(bool* value) {
    bitMask = uint8_t(bitMask << 1);
    bitIndex++;
    if (!bitMask) {
        if (left() < 1)
            return false;
        bitByte = packet->cursor++;
        bitMask = 1;
        bitIndex = 0;
    }
    *value = ((*bitByte & bitMask) >> bitIndex) != 0;
    return true;
}

bool NetReader::readFloat(float* value) {
    if (left() < 4)
        return false;
    packet->doFloat(value);
    return true;
}

bool NetReader::readString(UString* value, int maxLength) {
    uint8_t* mark = packet->cursor;
    int n = 0;
    if (!readUInt(&n))
        return false;
    bool fits = n < Packet::BUFFERSIZE && (maxLength < 0 || n <= maxLength) && n <= left();
    packet->cursor = mark;
    if (!fits)
        return false;
    packet->doUString(value, maxLength);
    return true;
}
