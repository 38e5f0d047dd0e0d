/*
 * Manages the packet's buffer, holds the rare paths of its primitives and builds the composite
 * forms (colours, addresses, object, resource and class references) from those primitives. Writing
 * and reading share the cursor, the current bit byte and the limit; when the limit leaves too
 * little room, the inline code comes here and take() grows the buffer, stops the program or fails
 * the read. A packet is written and turned round by rewindToRead(), or filled from outside and
 * opened by beginReading(), then read by the same sequence of calls that wrote it.
 */
#include "Packet.h"

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <zlib.h>

#include "ObjectReplication.h"
#include "QelBase.h"
#include "Resources.h"
#include "RuntimeClass.h"
#include "RuntimeClassManager.h"
#include "engine/Log.h"
#include "engine/UColor.h"
#include "engine/V3.h"

// A failed assertion whose statement reads as the packet's own limit.
#define PACKET_ASSERT(expr, statement)                                                                                 \
    do {                                                                                                               \
        if (!(expr))                                                                                                   \
            ::qelFatalAssert(__func__, __FILE__, __LINE__, "Assertion failed.", statement);                            \
    } while (0)

Packet::Packet(int type, int capacity) : type(type) {
    if (capacity < 0)
        capacity = DEFAULT_CAPACITY;
    this->capacity = capacity;
    // While writing, length only mirrors the capacity, and grow() moves the two together as long
    // as they are equal. rewindToRead() replaces it with the number of bytes written.
    length = capacity;
    start = capacity > 0 ? new uint8_t[capacity] : nullptr;
    cursor = start;
    updateLimit();
}

Packet::~Packet() { delete[] start; }

void Packet::rewindToRead() {
    PACKET_ASSERT(bWriting, "bWriting");
    // The length is taken from the cursor, so this must come before the cursor returns to the
    // start.
    length = static_cast<int>(cursor - start);
    cursor = start;
    bitByte = nullptr;
    // With a zero mask the first bit read takes its bit byte from the cursor, as the writer's
    // first bit did.
    bitMask = 0;
    bWriting = false;
    updateLimit();
}

void Packet::beginReading(int n) {
    PACKET_ASSERT(n >= 0 && n <= capacity, "n<=capacity");
    cursor = start;
    bitByte = nullptr;
    bitMask = 0;
    length = n;
    bWriting = false;
    bFailed = false;
    failureText.clear();
    updateLimit();
}

// The direction stays as it is: a writer starts again on an empty buffer, while a reader gets the
// whole capacity as its data.
void Packet::reset() {
    cursor = start;
    bitByte = nullptr;
    bitMask = 0;
    length = capacity;
    bFailed = false;
    failureText.clear();
    updateLimit();
}

// Only the position is restored. A failure since the mark was taken remains, and later reads still
// give zero or null.
void Packet::rewindTo(const Mark& m) {
    PACKET_ASSERT(!bWriting && m.cursor >= start && m.cursor <= start + length, "!bWriting");
    cursor = m.cursor;
    bitByte = m.bitByte;
    bitMask = m.bitMask;
}

void Packet::fail(const UString& reason) {
    if (!bFailed)
        failureText = reason;
    bFailed = true;
    // This is what closes a reader: the limit becomes the start, so fits() refuses every read of a
    // byte or more. A writer's limit stays at the end of its buffer.
    updateLimit();
}

bool Packet::inRange(int32_t value, int32_t least, int32_t most, const char* what) {
    if (bWriting)
        return true;
    if (bFailed)
        return false;
    if (value >= least && value <= most)
        return true;
    fail(outsideRange(what, formatString("%d", value), least, most));
    return false;
}

UString Packet::outsideRange(const char* what, const UString& value, int32_t least, int32_t most) {
    return formatString("'%s' is %s, outside %d to %d", what, value.c_str(), least, most);
}

UString Packet::notFinite(const char* what, double value) {
    return formatString("'%s' is %s", what, std::isnan(value) ? "not a number" : "infinite");
}

bool Packet::isFinite(double value, const char* what) {
    if (bWriting)
        return true;
    if (bFailed)
        return false;
    if (std::isfinite(value))
        return true;
    fail(notFinite(what, value));
    return false;
}

void Packet::grow(int needed) {
    // Doubles until the need is met: with a capacity of 1024 and 1000 bytes used, a write of 100
    // needs 1100 and gives 2048. The size is 64 bits wide so that doubling past INT32_MAX reaches
    // the assertion instead of overflowing.
    int64_t size = capacity > 0 ? capacity : 1024;
    while (size < needed)
        size *= 2;
    PACKET_ASSERT(size <= INT32_MAX, "capacity<=INT32_MAX");
    uint8_t* bigger = new uint8_t[size];
    const int used = static_cast<int>(cursor - start);
    if (used > 0)
        memcpy(bigger, start, used);
    // The bit byte lies in the old buffer, so it is moved by its offset before that buffer is
    // freed; later bits go on filling the same byte. Any other address into the old buffer is
    // invalid from here on.
    if (bitByte)
        bitByte = bigger + (bitByte - start);
    delete[] start;
    start = bigger;
    cursor = start + used;
    if (length == capacity)
        length = static_cast<int>(size);
    capacity = static_cast<int>(size);
    updateLimit();
}

void Packet::failRead(const char* format, ...) {
    if (bFailed)
        return; // the first reason is kept
    UString reason;
    va_list args;
    va_start(args, format);
    vformatString(reason, format, args);
    va_end(args);
    fail(reason);
}

// A read that does not fit leaves the cursor where it was. For reads, n is compared with what is
// left and not added to the cursor first, so a huge count from damaged data cannot carry the
// address past the buffer.
uint8_t* Packet::take(int n) {
    if (bWriting) {
        if (bGrowable && n > capacity - (cursor - start))
            grow(static_cast<int>(cursor - start) + n);
        PACKET_ASSERT(n >= 0 && n <= capacity - (cursor - start), "cursor+n<=start+capacity");
    } else if (bFailed || n < 0 || n > length - (cursor - start)) {
        failRead("read of %d bytes passes the end of the data", n);
        return nullptr;
    }
    uint8_t* at = cursor;
    cursor += n;
    return at;
}

void Packet::doBytesSlow(void* data, int n) {
    uint8_t* at = take(n);
    if (!at) {
        // Clearing the destination is how doFloat, doFloat16 and doUColor give zero after a failed
        // read without a check of their own.
        if (n > 0)
            memset(data, 0, n);
        return;
    }
    if (n <= 0)
        return;
    if (bWriting)
        memcpy(at, data, n);
    else
        memcpy(data, at, n);
}

bool Packet::nextBitSlow() {
    // A mask of 0x40 moves to 0x80 in the same byte; 0x80 is shifted out to 0, which asks for a
    // new bit byte.
    bitMask = static_cast<uint8_t>(bitMask << 1);
    if (bitMask == 0) {
        uint8_t* at = take(1);
        if (!at) {
            bitByte = nullptr;
            return false;
        }
        // Bits are combined into the byte with OR and the buffer is not cleared when allocated, so
        // a new bit byte must start at zero.
        if (bWriting)
            *at = 0;
        bitByte = at;
        bitMask = 1;
    }
    // A failed reader may still have unread bits in its bit byte; the second test refuses them.
    return bitByte != nullptr && !(bFailed && !bWriting);
}

// Goes bit by bit from the lowest, so a group may cross into a new bit byte: with 6 bits used and
// n of 4, bits 0 and 1 fill the old byte and bits 2 and 3 open the next.
void Packet::doBitsSlow(uint8_t* byte, int n) {
    for (int i = 0; i < n; ++i)
        doBit(byte, i);
}

void Packet::doIntSlow(int32_t* value) {
    if (bWriting) {
        int32_t v = *value == INT32_MIN ? -INT32_MAX : *value;
        uint32_t m = static_cast<uint32_t>(v < 0 ? -v : v);
        // The first byte holds the low six bits of the magnitude, the sign in 0x40 and a
        // continuation flag in 0x80. For -100, the magnitude 100 gives 0x24 | 0x40 | 0x80 = 0xE4,
        // then 100 >> 6 = 1 gives 0x01. The bytes must match those of the inline doInt(), since
        // either path may read them.
        uint8_t b = static_cast<uint8_t>((m & 0x3F) | (v < 0 ? 0x40 : 0) | (m > 63 ? 0x80 : 0));
        doBytes(&b, 1);
        if (m > 63) {
            uint32_t r = m >> 6;
            do {
                b = static_cast<uint8_t>((r & 0x7F) | ((r >> 7) ? 0x80 : 0));
                doBytes(&b, 1);
                r >>= 7;
            } while (r);
        }
        return;
    }
    uint8_t b = 0;
    doBytes(&b, 1);
    const bool negative = (b & 0x40) != 0;
    // Five bytes can carry 6 + 4 * 7 = 34 bits, so the magnitude is gathered in 64 bits and the
    // range test below sees any excess.
    uint64_t m = b & 0x3F;
    int shift = 6;
    for (int count = 1; b & 0x80; ++count) {
        if (count == 5) {
            fail("variable-length integer longer than 5 bytes");
            break;
        }
        // A read past the end sets b to zero, which also ends the loop.
        doBytes(&b, 1);
        m |= static_cast<uint64_t>(b & 0x7F) << shift;
        shift += 7;
    }
    if (m > INT32_MAX)
        fail("signed integer out of range");
    if (bFailed) {
        *value = 0;
        return;
    }
    *value = negative ? -static_cast<int32_t>(m) : static_cast<int32_t>(m);
}

void Packet::doUIntSlow(int32_t* value) {
    if (bWriting) {
        // The inline doUInt() passes negative values here even when there is room, so this
        // assertion covers both paths.
        PACKET_ASSERT(*value >= 0, "*value>=0");
        uint32_t r = static_cast<uint32_t>(*value);
        // Seven bits a byte, lowest first: 300 is written as 0xAC, then 0x02.
        do {
            uint8_t b = static_cast<uint8_t>((r & 0x7F) | ((r >> 7) ? 0x80 : 0));
            doBytes(&b, 1);
            r >>= 7;
        } while (r);
        return;
    }
    uint64_t m = 0;
    // Starts with the continuation flag set so that the loop reads at least one byte.
    uint8_t b = 0x80;
    for (int count = 0, shift = 0; b & 0x80; ++count, shift += 7) {
        if (count == 5) {
            fail("variable-length integer longer than 5 bytes");
            break;
        }
        doBytes(&b, 1);
        m |= static_cast<uint64_t>(b & 0x7F) << shift;
    }
    if (m > INT32_MAX)
        fail("unsigned integer out of range");
    *value = bFailed ? 0 : static_cast<int32_t>(m);
}

void Packet::doFloat16XY(V3* v) {
    doFloat16(&v->x);
    doFloat16(&v->y);
    v->z = 0.0f;
}

void Packet::doFloat16XYZ(V3* v) {
    doFloat16(&v->x);
    doFloat16(&v->y);
    doFloat16(&v->z);
}

void Packet::doFloatXY(V3* v) {
    doFloat(&v->x);
    doFloat(&v->y);
    v->z = 0.0f;
}

void Packet::doFloatXYZ(V3* v) {
    doFloat(&v->x);
    doFloat(&v->y);
    doFloat(&v->z);
}

void Packet::doUColor(UColor* c) {
    // A failed read leaves these bytes zero, so every channel of the colour becomes zero, alpha
    // included.
    uint8_t bytes[4] = {c->b, c->g, c->r, c->a};
    doBytes(bytes, 4);
    if (!bWriting)
        *c = UColor(bytes[2], bytes[1], bytes[0], bytes[3]);
}

void Packet::doNetAddress(NetAddress* a) {
    uint32_t ip = a->getIP();
    uint16_t port = a->getPort();
    doBytes(&ip, 4);
    doBytes(&port, 2);
    if (!bWriting) {
        a->setIP(ip);
        a->setPort(port);
    }
}

void Packet::doUStringSlow(UString* s, int maxLength) {
    if (bWriting) {
        int32_t n = static_cast<int32_t>(s->size());
        // The longest string that can be written is 1023 bytes. maxLength limits reads only; a
        // writer is not held to it.
        PACKET_ASSERT(s->size() < BUFFERSIZE, "length<BUFFERSIZE");
        doUInt(&n);
        uint8_t* at;
        if (n <= room()) {
            at = cursor;
            cursor += n;
        } else {
            at = take(n);
        }
        packetScramble(at, reinterpret_cast<const uint8_t*>(s->data()), static_cast<size_t>(n));
        return;
    }
    int32_t n = 0;
    doUInt(&n);
    if (n >= BUFFERSIZE)
        failRead("string of %d bytes is too long", n);
    else if (maxLength >= 0 && n > maxLength)
        failRead("string of %d bytes is longer than %d", n, maxLength);
    else if (n > room())
        take(n); // fails the read: the string passes the end of the data
    // A string that cannot be read is empty, like every other value of a failed read.
    if (bFailed) {
        s->clear();
        return;
    }
    const uint8_t* at = cursor;
    // The cursor passes all n bytes even when a zero byte cuts the string short, so the next value
    // is read from its own place.
    cursor += n;
    // A byte that decodes to zero ends the string.
    s->resize(static_cast<size_t>(n));
    // With n of 5 and 0xA5 as the third stored byte, that byte decodes to zero and the string
    // keeps two bytes.
    s->resize(packet_detail::unscramble(reinterpret_cast<uint8_t*>(s->data()), at, static_cast<size_t>(n)));
}

bool Packet::doPointer2(QelBase*& object) {
    int32_t id = 0;
    if (bWriting) {
        id = object ? object->objectUID : 0;
        PACKET_ASSERT(id >= 0, "objectUID>=0");
        doUInt(&id);
        return id != 0;
    }
    doUInt(&id);
    object = nullptr;
    if (id == 0 || bFailed)
        return false;
    // A nonzero id that finds no object fails the packet, also when no replication layer is set.
    // Both null and an unknown id return false; failed() tells them apart.
    if (ObjectReplication* replication = ObjectReplication::get())
        object = replication->findObject(id);
    if (!object)
        fail(formatString("Could not find object ID %d", id));
    return object != nullptr;
}

void Packet::doResourcePointer2(QelBase*& object) {
    UString s;
    if (bWriting) {
        s = resourceNameOf(object);
        // An object without a name would be written as an empty string, which the reader takes for
        // null.
        if (object)
            PACKET_ASSERT(s != "", "s!=\"\"");
        doUString(&s, -1);
        return;
    }
    doUString(&s, -1);
    object = nullptr;
    if (s.empty() || bFailed)
        return;
    object = findResourceNamed(s);
    if (!object)
        fail(formatString("Could not find resource '%s'.", printablePart(s).c_str()));
}

void Packet::doResourceOfKind(QelBase*& object, const RuntimeClass* kind) {
    doResourcePointer2(object);
    if (bWriting || !object || !kind || object->getRuntimeClass()->isKindOf(kind))
        return;
    fail(formatString("the resource '%s' is not a %s", resourceNameOf(object).c_str(), kind->typeName.c_str()));
    // doResource() casts the result without a check, so an object of another class must not be
    // returned.
    object = nullptr;
}

void Packet::doClassID(RuntimeClass*& c) {
    RuntimeClassManager* registry = RuntimeClassManager::getInstance();
    if (bWriting) {
        PACKET_ASSERT(c != nullptr, "*_class!=NULL");
        // Nothing in the stream tells which form was used, so writer and reader must agree on
        // PACKET_DEBUG: the id takes four bytes, an index below 128 takes one.
        if (type & PACKET_DEBUG) {
            uint32_t id = c->id;
            doBytes(&id, 4);
        } else {
            PACKET_ASSERT(c->index >= 0, "_class->index>=0");
            int32_t index = c->index;
            doUInt(&index);
        }
        return;
    }
    c = nullptr;
    if (type & PACKET_DEBUG) {
        uint32_t id = 0;
        doBytes(&id, 4);
        if (!bFailed && !(c = registry->findById(id)))
            fail(formatString("unknown class id %08x", id));
    } else {
        int32_t index = 0;
        doUInt(&index);
        // A failed read gives index 0, which may belong to a real class, so the lookup runs only
        // after a successful read.
        if (!bFailed && !(c = registry->findByIndex(index)))
            fail(formatString("unknown class index %d", index));
    }
}

void Packet::doHeader() {
    // A new packet's sequence is -1, which doUInt() refuses to write, so it must be set before the
    // header is written.
    doUInt(&sequence);
    doBool(&bMore);
}

Packet* Packet::split(int n) {
    if (n < 0 || n > bytesLeft()) {
        fail(formatString("split of %d bytes passes the end of the data", n));
        return nullptr;
    }
    Packet* piece = new Packet(type, n);
    // Also gives the piece this packet's direction, so its limit is computed again below, once its
    // length is set.
    copyHeader(piece);
    if (n > 0)
        memcpy(piece->start, cursor, n);
    piece->length = n;
    piece->updateLimit();
    // The current bit byte is kept: the next bits read from this packet still come from it, not
    // from after the piece.
    cursor += n;
    return piece;
}

Packet* Packet::append(Packet* other, int offset, int n) {
    // The range is checked against other's buffer, not its content; the caller must name bytes
    // that have been filled.
    PACKET_ASSERT(offset >= 0 && n >= 0 && offset + n <= other->capacity, "offset+n<=other->capacity");
    const int content = getContentLength();
    Packet* joined = new Packet(type, content + n);
    copyHeader(joined);
    if (content > 0)
        memcpy(joined->start, start, content);
    if (n > 0)
        memcpy(joined->start + content, other->start + offset, n);
    // A writer's content ends at its cursor; left at the start, the new packet would count as
    // empty. It is exactly full here, so further writes need setGrowable().
    joined->cursor = joined->start + content + n;
    return joined;
}

void Packet::copyTo(Packet* target) {
    const bool empty = target->bWriting ? target->cursor == target->start : target->length == 0;
    if (empty) {
        copyHeader(target);
        // copyHeader() has just copied this packet's direction, which may be reading; the target
        // must write to receive the bytes. A target that already has content keeps its own header
        // and only gains bytes.
        target->bWriting = true;
        target->updateLimit();
    }
    PACKET_ASSERT(target->bWriting, "target->bWriting");
    const int n = getContentLength();
    if (n > 0)
        memcpy(target->take(n), start, n);
}

// The type and any failure are not copied. The limit depends on the direction, so it is set again
// at the end.
void Packet::copyHeader(Packet* target) const {
    target->bWriting = bWriting;
    target->peer = peer;
    target->address = address;
    target->time = time;
    target->sequence = sequence;
    target->bMore = bMore;
    target->updateLimit();
}

uint32_t Packet::crc32(int offset, int n) const {
    if (n < 0) {
        // A negative n discards the offset as well.
        offset = 0;
        n = getContentLength();
    }
    PACKET_ASSERT(offset >= 0 && offset + n <= capacity, "offset+n<=capacity");
    return static_cast<uint32_t>(::crc32(0L, start + offset, static_cast<uInt>(n)));
}
