#pragma once
// The one serialiser of network messages, level files, saved states and in-memory copies. Each
// primitive do... writes or reads by the packet's direction, so a format is written once as a
// sequence of calls. Bits are packed eight to a byte into bit bytes reserved in the stream where
// the first bit of each group goes; integers are variable-length; multi-byte values are
// little-endian.
//
// Reading never passes the end of the data. Data read from outside the process can be damaged
// or hostile, so a read that runs out of data or meets a value it cannot accept marks the packet
// failed instead of stopping the program: the read yields zero or null, every later read does
// too, and the caller drops the message or refuses the file. Writing faults are the program's
// own and stop it.
//
// The primitives are inline: an in-bounds read or write is a bounds check and a copy, and only
// what is rare (a new bit byte that does not fit, a read that passes the end, a damaged value, a
// growing buffer) leaves for the out-of-line paths in Packet.cpp.
#include <bit>
#include <cstdint>
#include <cstring>
#include <unordered_set>

#include "QelBase.h"
#include "engine/NetAddress.h"
#include "engine/UString.h"

class Node;
class RuntimeClass;
class V3;
struct UColor;

enum PacketType { PACKET_NETWORK = 1, PACKET_MEMORY = 2, PACKET_DEBUG = 4 };

class Packet : public QelBase {
public:
    enum { BUFFERSIZE = 1024, DEFAULT_CAPACITY = 65536 };

    // A negative capacity means 65,536 bytes; zero allocates nothing. The packet starts writing.
    explicit Packet(int type = PACKET_NETWORK, int capacity = -1);
    ~Packet() override;

    // A growable packet enlarges its buffer when a write would pass its capacity instead of
    // stopping the program; for messages whose size the writer cannot bound.
    void setGrowable(bool value) { bGrowable = value; }

    void rewindToRead();
    void reset();
    // Starts reading the first n bytes of the buffer, which something outside the packet has
    // filled (a received datagram, a recorded message). Code outside the packet changes the
    // direction, the length and the buffer only through this and the calls above.
    void beginReading(int n);

    // Bytes written so far while writing, the readable length while reading.
    int getContentLength() const { return bWriting ? static_cast<int>(cursor - start) : length; }
    int bytesLeft() const {
        return bWriting ? capacity - static_cast<int>(cursor - start) : length - static_cast<int>(cursor - start);
    }
    bool isAtEnd() const { return bFailed || cursor >= start + length; }
    bool failed() const { return bFailed; }
    const UString& failure() const { return failureText; }
    // Marks the packet failed (the first reason is kept).
    void fail(const UString& reason);
    // Whether a value read from the packet lies in least to most: a value outside fails the
    // packet, naming what the value is. False too for a packet that has failed already; true
    // while writing.
    bool inRange(int32_t value, int32_t least, int32_t most, const char* what);
    // The same for a number that must be finite: one that is not a number or is infinite fails
    // the packet.
    bool isFinite(double value, const char* what);
    // The reasons the two checks above give, in the same words wherever a value is refused (a
    // packet, a typed text): "'what' is value, outside least to most", "'what' is not a number".
    static UString outsideRange(const char* what, const UString& value, int32_t least, int32_t most);
    static UString notFinite(const char* what, double value);

    // A reading position, to read the same bytes twice.
    struct Mark {
        uint8_t* cursor;
        uint8_t* bitByte;
        uint8_t bitMask;
    };
    Mark mark() const { return {cursor, bitByte, bitMask}; }
    void rewindTo(const Mark& m);

    // A check reads an object's body into a scratch object of its class before it is read into
    // the object itself, so that a body that fails leaves the object untouched. While it
    // runs, child lists are checked as they would be read into the target (every child free,
    // none twice, none the target or an ancestor of it) but nothing is linked.
    struct Check {
        QelBase* target = nullptr;
        std::unordered_set<QelBase*> children;
    };
    Check* check = nullptr;
    // The class every child that the next object body lists must be of, or null for any: an
    // embedded list (PropertySubObject) sets it for its own body, which takes it at its start.
    const RuntimeClass* childClass = nullptr;
    // The object whose properties are being read or written (for an embedded object's body, its
    // owner), and the owner of the next body, which an embedded object's property
    // (PropertySubObject) sets from the first for the body it embeds and which that body takes
    // at its start. An embedded object has no parent link to its owner, so the child lists of
    // its body are checked against the owner's place in the tree.
    QelBase* propertiesOwner = nullptr;
    QelBase* embeddingOwner = nullptr;

    void doBytes(void* data, int n);
    void doBool(bool* value);
    void doBits(uint8_t* byte, int n);
    void doBit(uint8_t* byte, int i);
    void doInt(int32_t* value);
    void doUInt(int32_t* value);
    void doFloat(float* value);
    void doFloat(double* value);
    void doFloat16(float* value);
    void doFloat16(double* value);
    // z is set to 0 in both directions by the XY forms.
    void doFloat16XY(V3* v);
    void doFloat16XYZ(V3* v);
    void doFloatXY(V3* v);
    void doFloatXYZ(V3* v);
    // Blue, green, red, alpha: the little-endian word alpha<<24 | red<<16 | green<<8 | blue.
    void doUColor(UColor* c);
    // The address as a number whose most significant byte is the first of the dotted form
    // (4 bytes), then the port (2 bytes).
    void doNetAddress(NetAddress* a);
    void doUString(UString* s, int maxLength = -1);
    // Every string byte in a packet is combined with this constant. Files and messages written
    // with one value can only be read with the same value.
    static constexpr uint8_t STRING_SCRAMBLE = 0xA5;
    // An object as its object id (0 for null); true when the reference is not null.
    virtual bool doPointer2(QelBase*& object);
    // A weak reference's target: an object reference like doPointer2, except in a copy, which
    // copies the target only when the copy holds it anyway (see PacketMemory).
    virtual bool doReference(QelBase*& object) { return doPointer2(object); }
    // A resource as its registered name.
    void doResourcePointer2(QelBase*& object);
    // A resource that must be of the kind (or derived from it), as its registered name. Read, a
    // name of a resource of another kind fails the packet and gives null: what comes from outside
    // is never taken for something it is not. A null kind takes any resource.
    void doResourceOfKind(QelBase*& object, const RuntimeClass* kind);
    template <class T>
    void doResource(T*& resource) {
        QelBase* object = resource;
        doResourceOfKind(object, T::classDescriptor());
        resource = static_cast<T*>(object);
    }
    // A class as its id in debug packets, else as its position in the sorted registry.
    void doClassID(RuntimeClass*& c);
    void doHeader();

    // The 16-bit float form: sign, a 5-bit exponent from 2^-15 to 2^16 and 10 mantissa bits.
    static inline uint16_t floatToHalf(float value);
    static inline float halfToFloat(uint16_t word);

    // The next n bytes as a new reading packet (owned by the caller); null when fewer are left.
    Packet* split(int n);
    // A new packet with this one's content followed by n bytes of other's buffer from offset.
    Packet* append(Packet* other, int offset, int n);
    void copyTo(Packet* target);
    void copyHeader(Packet* target) const;
    // CRC-32 (zlib) of n bytes from offset; a negative n stands for the whole content.
    uint32_t crc32(int offset, int n) const;

    int type;
    // bWriting, capacity, length and start: read them freely, change them only through the
    // calls above, which keep the inline paths' limit computed from them.
    bool bWriting = true;
    Node* peer = nullptr;
    NetAddress address;
    double time = 0.0;
    int sequence = -1;
    bool bMore = false;
    uint8_t* bitByte = nullptr;
    // The bit byte in use and the mask of its last bit used; a mask of zero reserves a new bit
    // byte at the next bit.
    uint8_t bitMask = 0;
    int capacity;
    int length;
    uint8_t* start;
    uint8_t* cursor;

private:
    // Stores one byte of the buffer in the inline write paths. The store goes through char8_t,
    // which unlike unsigned char carries no licence to alias other objects: the compiler may then
    // keep the packet's own fields (cursor, bit byte, limits) in registers across a run of
    // writes instead of reloading them after every byte. Every other access of the buffer is
    // through unsigned char or memcpy, which stay ordered with these stores.
    static void put(uint8_t* at, uint8_t value) { *reinterpret_cast<char8_t*>(at) = static_cast<char8_t>(value); }
    // Little-endian stores of 2, 4 and 8 bytes, each one store of a vector of char8_t: the same
    // aliasing as put, so that the two stay ordered where they overlap.
    typedef char8_t Bytes2 __attribute__((vector_size(2), aligned(1)));
    typedef char8_t Bytes4 __attribute__((vector_size(4), aligned(1)));
    typedef char8_t Bytes8 __attribute__((vector_size(8), aligned(1)));
    static void put16(uint8_t* at, uint16_t value) {
        if constexpr (std::endian::native == std::endian::big)
            value = __builtin_bswap16(value);
        *reinterpret_cast<Bytes2*>(at) = __builtin_bit_cast(Bytes2, value);
    }
    static void put32(uint8_t* at, uint32_t value) {
        if constexpr (std::endian::native == std::endian::big)
            value = __builtin_bswap32(value);
        *reinterpret_cast<Bytes4*>(at) = __builtin_bit_cast(Bytes4, value);
    }
    static void put64(uint8_t* at, uint64_t value) {
        if constexpr (std::endian::native == std::endian::big)
            value = __builtin_bswap64(value);
        *reinterpret_cast<Bytes8*>(at) = __builtin_bit_cast(Bytes8, value);
    }
    friend void packetScramble(uint8_t* to, const uint8_t* from, size_t n);

    // Bytes that the next write or read may take without leaving the buffer or the data; none
    // (zero or less) for a failed reader, so that every read of it takes the slow path.
    int room() const { return static_cast<int>(limit - cursor); }
    // Whether the next n bytes can be written or read: one comparison of the cursor with the
    // limit, on addresses as numbers so that the sum may pass the buffer's end.
    bool fits(size_t n) const { return reinterpret_cast<uintptr_t>(cursor) + n <= reinterpret_cast<uintptr_t>(limit); }
    // Sets the limit from the direction, the buffer, the length and the failure: every change
    // of those ends with this.
    void updateLimit() { limit = bWriting ? start + capacity : (bFailed ? start : start + length); }
    // The next n bytes to write or read, with the cursor moved past them; null (and the packet
    // failed) when a read would pass the end.
    uint8_t* take(int n);
    // Moves to the next bit, reserving a new bit byte when needed; false when none can be read.
    [[gnu::cold]] bool nextBitSlow();

    // The general forms of the primitives, for what the inline paths leave: too little room, a
    // failed reader, a growable buffer, a negative count.
    [[gnu::cold]] void doBytesSlow(void* data, int n);
    [[gnu::cold]] void doIntSlow(int32_t* value);
    [[gnu::cold]] void doUIntSlow(int32_t* value);
    [[gnu::cold]] void doBitsSlow(uint8_t* byte, int n);
    [[gnu::cold]] void doUStringSlow(UString* s, int maxLength);
    // Marks a read failed with a formatted reason; kept apart so that the paths that never fail
    // carry none of its cost.
    [[gnu::cold, gnu::noinline]] void failRead(const char* format, ...) U3_PRINTF(2, 3);

    void grow(int needed);

    bool bFailed = false;
    bool bGrowable = false;
    // Where the inline paths stop: the end of the buffer while writing, the end of the data
    // while reading, the start for a failed reader. The buffer only changes here (grow), so
    // the limit lies inside it whatever the direction and the length say: a write to them that
    // misses updateLimit() can give a wrong read, never one outside the buffer.
    uint8_t* limit = nullptr;
    UString failureText;
};

// ---- The inline paths ---------------------------------------------------------------------

inline void Packet::doBytes(void* data, int n) {
    if (n > 0 && fits(static_cast<size_t>(n))) [[likely]] {
        if (bWriting)
            memcpy(cursor, data, static_cast<size_t>(n));
        else
            memcpy(data, cursor, static_cast<size_t>(n));
        cursor += n;
        return;
    }
    doBytesSlow(data, n);
}

inline void Packet::doBool(bool* value) {
    // The next bit of the current bit byte; a new bit byte at the cursor when that one is full.
    // A mask that is not zero always has its bit byte.
    const uint8_t mask = static_cast<uint8_t>(bitMask << 1);
    if (bWriting) {
        if (mask != 0) [[likely]] {
            bitMask = mask;
            put(bitByte, static_cast<uint8_t>(*bitByte | (*value ? mask : 0)));
            return;
        }
        if (cursor < limit) {
            bitByte = cursor++;
            bitMask = 1;
            put(bitByte, *value ? 1 : 0);
            return;
        }
    } else if (!bFailed) {
        if (mask != 0) [[likely]] {
            bitMask = mask;
            *value = (*bitByte & mask) != 0;
            return;
        }
        if (cursor < limit) {
            bitByte = cursor++;
            bitMask = 1;
            *value = (*bitByte & 1) != 0;
            return;
        }
    }
    if (!nextBitSlow()) {
        *value = false;
        return;
    }
    if (bWriting)
        put(bitByte, static_cast<uint8_t>(*bitByte | (*value ? bitMask : 0)));
    else
        *value = (*bitByte & bitMask) != 0;
}

inline void Packet::doBit(uint8_t* byte, int i) {
    const uint8_t mask = static_cast<uint8_t>(1u << i);
    bool bit = (*byte & mask) != 0;
    doBool(&bit);
    if (!bWriting)
        *byte = static_cast<uint8_t>(bit ? (*byte | mask) : (*byte & ~mask));
}

inline void Packet::doBits(uint8_t* byte, int n) {
    // All n bits at once when they fit in the current bit byte above the bits it already holds;
    // a group that needs a new bit byte takes the general path.
    if ((bWriting || !bFailed) && bitMask != 0 && n > 0) [[likely]] {
        const int used = std::countr_zero(bitMask) + 1;
        if (used + n <= 8) [[likely]] {
            const unsigned low = (1u << n) - 1;
            if (bWriting)
                put(bitByte, static_cast<uint8_t>(*bitByte | ((*byte & low) << used)));
            else
                *byte = static_cast<uint8_t>((*byte & ~low) | ((*bitByte >> used) & low));
            bitMask = static_cast<uint8_t>(1u << (used + n - 1));
            return;
        }
    }
    doBitsSlow(byte, n);
}

inline void Packet::doUInt(int32_t* value) {
    // The longest encoding is 5 bytes: with that much room, one check covers every byte.
    if (fits(5)) [[likely]] {
        uint8_t* at = cursor;
        if (bWriting) {
            if (*value >= 0) [[likely]] {
                uint32_t r = static_cast<uint32_t>(*value);
                while (r >= 0x80) {
                    put(at++, static_cast<uint8_t>(r | 0x80));
                    r >>= 7;
                }
                put(at++, static_cast<uint8_t>(r));
                cursor = at;
                return;
            }
        } else {
            uint32_t b = at[0];
            uint64_t m = b & 0x7F;
            int count = 1;
            while ((b & 0x80) && count < 5) {
                b = at[count];
                m |= static_cast<uint64_t>(b & 0x7F) << (7 * count);
                ++count;
            }
            cursor = at + count;
            if (!(b & 0x80) && m <= INT32_MAX) [[likely]] {
                *value = static_cast<int32_t>(m);
                return;
            }
            failRead((b & 0x80) ? "variable-length integer longer than 5 bytes" : "unsigned integer out of range");
            *value = 0;
            return;
        }
    }
    doUIntSlow(value);
}

inline void Packet::doInt(int32_t* value) {
    if (fits(5)) [[likely]] {
        uint8_t* at = cursor;
        if (bWriting) {
            // The magnitude and the sign by integer arithmetic alone, which measured faster here
            // than comparisons and conditional moves. -2^31 has no encoding; the nearest value
            // that has one (-2^31 + 1) is written instead.
            const uint32_t x = static_cast<uint32_t>(*value);
            const uint32_t negative = static_cast<uint32_t>(static_cast<int32_t>(x) >> 31); // all ones or zero
            uint32_t m = (x ^ negative) - negative;
            m -= m >> 31;
            const uint32_t sign = negative & 0x40;
            if (m <= 63) [[likely]] {
                put(at, static_cast<uint8_t>(m | sign));
                cursor = at + 1;
                return;
            }
            put(at++, static_cast<uint8_t>((m & 0x3F) | sign | 0x80));
            uint32_t r = m >> 6;
            while (r >= 0x80) {
                put(at++, static_cast<uint8_t>(r | 0x80));
                r >>= 7;
            }
            put(at++, static_cast<uint8_t>(r));
            cursor = at;
            return;
        }
        uint32_t b = at[0];
        const bool negative = (b & 0x40) != 0;
        uint64_t m = b & 0x3F;
        int count = 1;
        while ((b & 0x80) && count < 5) {
            b = at[count];
            m |= static_cast<uint64_t>(b & 0x7F) << (7 * count - 1);
            ++count;
        }
        cursor = at + count;
        if (!(b & 0x80) && m <= INT32_MAX) [[likely]] {
            *value = negative ? -static_cast<int32_t>(m) : static_cast<int32_t>(m);
            return;
        }
        failRead((b & 0x80) ? "variable-length integer longer than 5 bytes" : "signed integer out of range");
        *value = 0;
        return;
    }
    doIntSlow(value);
}

inline void Packet::doFloat(float* value) {
    if (fits(4)) [[likely]] {
        uint32_t bits;
        if (bWriting) {
            memcpy(&bits, value, 4);
            put32(cursor, bits);
        } else {
            memcpy(&bits, cursor, 4);
            memcpy(value, &bits, 4);
        }
        cursor += 4;
        return;
    }
    doBytesSlow(value, 4);
}

inline void Packet::doFloat(double* value) {
    float f = static_cast<float>(*value);
    doFloat(&f);
    if (!bWriting)
        *value = f;
}

namespace packet_detail {
// The smallest float whose value is not below the double 3.1e-5: comparing a float with it
// decides exactly what comparing the float widened to double with 3.1e-5 decides, without the
// conversion.
constexpr float halfFloorThreshold() {
    const float nearest = 3.1e-5f;
    if (static_cast<double>(nearest) >= 3.1e-5)
        return nearest;
    return std::bit_cast<float>(std::bit_cast<uint32_t>(nearest) + 1);
}
// The value stored for magnitudes below the threshold.
constexpr float HALF_FLOOR = 3.1e-5f;
constexpr float HALF_FLOOR_THRESHOLD = halfFloorThreshold();
static_assert(static_cast<double>(HALF_FLOOR_THRESHOLD) >= 3.1e-5 &&
              static_cast<double>(std::bit_cast<float>(std::bit_cast<uint32_t>(HALF_FLOOR_THRESHOLD) - 1)) < 3.1e-5);

inline uint64_t load64(const uint8_t* at) {
    uint64_t w;
    memcpy(&w, at, 8);
    return w;
}
inline uint32_t load32(const uint8_t* at) {
    uint32_t w;
    memcpy(&w, at, 4);
    return w;
}
constexpr uint64_t SCRAMBLE_WORD = 0x0101010101010101ull * Packet::STRING_SCRAMBLE;
// True when a byte of the word is zero.
constexpr bool hasZeroByte(uint64_t w) { return ((w - 0x0101010101010101ull) & ~w & 0x8080808080808080ull) != 0; }
constexpr bool hasZeroByte(uint32_t w) { return ((w - 0x01010101u) & ~w & 0x80808080u) != 0; }

// The reverse of the scrambling, stopping before the first byte that decodes to zero; returns
// the bytes decoded (n when no byte decodes to zero). Whole words as in packetScramble; a word
// with a zero byte is decoded byte by byte.
inline size_t unscramble(uint8_t* to, const uint8_t* from, size_t n) {
    size_t i = 0;
    if (n >= 8) {
        for (; i + 8 < n; i += 8) {
            const uint64_t w = load64(from + i) ^ SCRAMBLE_WORD;
            if (hasZeroByte(w)) [[unlikely]]
                goto bytes;
            memcpy(to + i, &w, 8);
        }
        const uint64_t last = load64(from + n - 8) ^ SCRAMBLE_WORD;
        if (!hasZeroByte(last)) [[likely]] {
            memcpy(to + n - 8, &last, 8);
            return n;
        }
    } else if (n >= 4) {
        const uint32_t first = load32(from) ^ static_cast<uint32_t>(SCRAMBLE_WORD);
        const uint32_t last = load32(from + n - 4) ^ static_cast<uint32_t>(SCRAMBLE_WORD);
        if (!hasZeroByte(first) && !hasZeroByte(last)) [[likely]] {
            memcpy(to, &first, 4);
            memcpy(to + n - 4, &last, 4);
            return n;
        }
    }
bytes:
    for (; i < n; ++i) {
        const uint8_t c = from[i] ^ Packet::STRING_SCRAMBLE;
        if (c == 0) [[unlikely]]
            break;
        to[i] = c;
    }
    return i;
}
} // namespace packet_detail

// Combines n bytes with the scramble constant on the way from a string to the buffer, a word at a
// time: 8 bytes and up as words, the last word overlapping the one before it when n is no
// multiple of 8; 4 to 7 bytes as two words of 4 that may overlap.
inline void packetScramble(uint8_t* to, const uint8_t* from, size_t n) {
    using namespace packet_detail;
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8)
            Packet::put64(to + i, load64(from + i) ^ SCRAMBLE_WORD);
        Packet::put64(to + n - 8, load64(from + n - 8) ^ SCRAMBLE_WORD);
    } else if (n >= 4) {
        Packet::put32(to, load32(from) ^ static_cast<uint32_t>(SCRAMBLE_WORD));
        Packet::put32(to + n - 4, load32(from + n - 4) ^ static_cast<uint32_t>(SCRAMBLE_WORD));
    } else {
        for (size_t i = 0; i < n; ++i)
            Packet::put(to + i, from[i] ^ Packet::STRING_SCRAMBLE);
    }
}

inline uint16_t Packet::floatToHalf(float f) {
    // On the magnitude's bits, whose order is the order of the values: both clamps become
    // conditional moves instead of branches on float comparisons.
    using namespace packet_detail;
    constexpr uint32_t LOW = std::bit_cast<uint32_t>(HALF_FLOOR_THRESHOLD);
    constexpr uint32_t FLOOR = std::bit_cast<uint32_t>(HALF_FLOOR);
    constexpr uint32_t HIGH = std::bit_cast<uint32_t>(130000.0f);
    const uint32_t bits = std::bit_cast<uint32_t>(f);
    uint32_t magnitude = bits & 0x7FFFFFFFu;
    // Either zero, and a value that is not a number, are written as zero.
    if (magnitude - 1 >= 0x7F800000u)
        return 0;
    magnitude = magnitude < LOW ? FLOOR : magnitude;
    magnitude = magnitude > HIGH ? HIGH : magnitude;
    // The exponent rebased from 127 to 15 (112 below) above 10 mantissa bits: one subtraction on
    // the magnitude's top 18 bits.
    return static_cast<uint16_t>(((bits >> 16) & 0x8000) | (((magnitude >> 13) - (112u << 10)) & 0x7FFF));
}

inline float Packet::halfToFloat(uint16_t h) {
    if (h == 0)
        return 0.0f;
    const uint32_t bits = (static_cast<uint32_t>(h & 0x8000) << 16) |
                          ((static_cast<uint32_t>(h & 0x7C00) << 13) + 0x38000000u) |
                          (static_cast<uint32_t>(h & 0x3FF) << 13);
    float f;
    memcpy(&f, &bits, 4);
    return f;
}

inline void Packet::doFloat16(float* value) {
    // The word goes byte by byte: two byte stores read back as one word would stall.
    if (fits(2)) [[likely]] {
        if (bWriting) {
            const uint16_t w = floatToHalf(*value);
            put16(cursor, w);
        } else {
            *value = halfToFloat(static_cast<uint16_t>(cursor[0] | (cursor[1] << 8)));
        }
        cursor += 2;
        return;
    }
    uint8_t b[2] = {0, 0};
    if (bWriting) {
        const uint16_t w = floatToHalf(*value);
        b[0] = static_cast<uint8_t>(w & 0xFF);
        b[1] = static_cast<uint8_t>(w >> 8);
    }
    doBytesSlow(b, 2);
    if (!bWriting)
        *value = halfToFloat(static_cast<uint16_t>(b[0] | (b[1] << 8)));
}

inline void Packet::doFloat16(double* value) {
    float f = static_cast<float>(*value);
    doFloat16(&f);
    if (!bWriting)
        *value = f;
}

// Always inlined: left to itself the compiler keeps a primitive of this length out of line, and
// the call with its register saves took a quarter of the time of writing a typical message.
[[gnu::always_inline]] inline void Packet::doUString(UString* s, int maxLength) {
    // A string shorter than 128 bytes has a one-byte length; with room for it and its bytes, one
    // check covers the whole string.
    if (bWriting) {
        const size_t n = s->size();
        if (n < 128 && fits(n + 1)) [[likely]] {
            uint8_t* at = cursor;
            cursor = at + 1 + n;
            put(at, static_cast<uint8_t>(n));
            packetScramble(at + 1, reinterpret_cast<const uint8_t*>(s->data()), n);
            return;
        }
    } else if (fits(1) && cursor[0] < 128) [[likely]] {
        const int n = cursor[0];
        if (fits(static_cast<size_t>(n) + 1) && (maxLength < 0 || n <= maxLength)) [[likely]] {
            const uint8_t* at = cursor + 1;
            cursor += 1 + n;
            s->resize(static_cast<size_t>(n));
            // A byte that decodes to zero ends the string.
            const size_t kept = packet_detail::unscramble(reinterpret_cast<uint8_t*>(s->data()), at, n);
            if (kept != static_cast<size_t>(n)) [[unlikely]]
                s->resize(kept);
            return;
        }
    }
    doUStringSlow(s, maxLength);
}
