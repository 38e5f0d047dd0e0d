#include "Packet.h"

#include <cstring>
#include <zlib.h>

#include "engine/Log.h"

static const uint8_t stringKey = 0x5A;

Packet::Packet(int type_, int capacity_) : type(type_) {
    capacity = capacity_ < 0 ? 65536 : capacity_;
    start = capacity ? new uint8_t[capacity] : nullptr;
    cursor = start;
    length = capacity;
}
Packet::~Packet() { delete[] start; }
void Packet::rewindToRead() {
    QEL_ASSERT(bWriting);
    length = int(cursor - start);
    cursor = start;
    bitByte = nullptr; bitMask = 0; bitIndex = 0;
    bWriting = false;
}
void Packet::reset() {
    cursor = start; bitByte = nullptr; bitMask = 0; bitIndex = 0; length = capacity;
}
void Packet::doBytes(void* data, int n) {
    if (n <= 0) return;
    if (bWriting) memcpy(cursor, data, n); else memcpy(data, cursor, n);
    cursor += n;
}
void Packet::nextBit() {
    bitMask = uint8_t(bitMask << 1);
    bitIndex++;
    if (!bitMask) {
        if (bWriting) *cursor = 0;
        bitByte = cursor++;
        bitMask = 1;
        bitIndex = 0;
    }
}
void Packet::doBit(uint8_t* byte, int i) {
    nextBit();
    if (bWriting) *bitByte |= uint8_t((((*byte >> i) & 1) << bitIndex) & bitMask);
    else *byte = uint8_t((*byte & ~(1 << i)) | (((*bitByte & bitMask) >> bitIndex) << i));
}
void Packet::doBool(bool* b) {
    uint8_t v = *b ? 1 : 0;
    doBit(&v, 0);
    *b = v & 1;
}
void Packet::doUInt(int* v) {
    if (bWriting) {
        uint32_t u = uint32_t(*v);
        do {
            uint8_t b = u & 0x7F;
            u >>= 7;
            if (u) b |= 0x80;
            *cursor++ = b;
        } while (u);
    } else {
        uint32_t u = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t b = *cursor++;
            u |= uint32_t(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        *v = int(u);
    }
}
void Packet::doFloat(float* f) { doBytes(f, 4); }
void Packet::doFloat(double* d) { float f = float(*d); doFloat(&f); *d = f; }
void Packet::doUString(UString* s, int maxLength) {
    int n = int(s->size());
    doUInt(&n);
    QEL_ASSERT(n < BUFFERSIZE);
    if (!bWriting && maxLength >= 0) QEL_ASSERT(n <= maxLength);
    char buf[BUFFERSIZE];
    if (bWriting) {
        for (int i = 0; i < n; ++i) buf[i] = char((*s)[i] ^ stringKey);
        doBytes(buf, n);
    } else {
        doBytes(buf, n);
        for (int i = 0; i < n; ++i) buf[i] = char(buf[i] ^ stringKey);
        buf[n] = 0;
        *s = UString(buf);
    }
}
void Packet::doHeader() { doUInt(&sequence); doBool(&bMore); }
void Packet::copyHeader(Packet* t) {
    t->bWriting = bWriting; t->peer = peer; t->address = address; t->time = time;
    t->sequence = sequence; t->bMore = bMore;
}
Packet* Packet::split(int n) {
    Packet* p = new Packet(type, n);
    copyHeader(p);
    if (n) memcpy(p->start, cursor, n);
    p->length = n;
    cursor += n;
    return p;
}
Packet* Packet::append(Packet* other, int offset, int n) {
    int c = getContentLength();
    Packet* p = new Packet(type, c + n);
    copyHeader(p);
    if (c) memcpy(p->start, start, c);
    if (n) memcpy(p->start + c, other->start + offset, n);
    p->cursor = p->start + c + n;
    return p;
}
void Packet::copyTo(Packet* t) {
    if (t->getContentLength() == 0) { copyHeader(t); t->bWriting = true; }
    int c = getContentLength();
    if (c) memcpy(t->cursor, start, c);
    t->cursor += c;
}
uint32_t Packet::crc32(int offset, int n) {
    if (n < 0) n = getContentLength();
    return uint32_t(::crc32(0L, start + offset, uInt(n)));
}
