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
#include <cstdint>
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

    // A reading position, to read the same bytes twice.
    struct Mark {
        uint8_t* cursor;
        uint8_t* bitByte;
        uint8_t bitMask;
        int bitIndex;
    };
    Mark mark() const { return {cursor, bitByte, bitMask, bitIndex}; }
    void rewindTo(const Mark& m);

    // A check reads an object's body into a stand-in of the same class before it is read into
    // the object itself, so that a body that fails leaves the object untouched. While it
    // runs, child lists are checked as they would be read into the target (every child free,
    // none twice, none the target or an ancestor of it) but nothing is linked.
    struct Check {
        QelBase* target = nullptr;
        std::unordered_set<QelBase*> children;
    };
    Check* check = nullptr;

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
    // An object as its object id (0 for null); true when the reference is not null.
    virtual bool doPointer2(QelBase*& object);
    // A resource as its registered name.
    void doResourcePointer2(QelBase*& object);
    // A class as its id in debug packets, else as its position in the sorted registry.
    void doClassID(RuntimeClass*& c);
    void doHeader();

    // The 16-bit float form: sign, a 5-bit exponent from 2^-15 to 2^16 and 10 mantissa bits.
    static uint16_t floatToHalf(float value);
    static float halfToFloat(uint16_t word);

    // The next n bytes as a new reading packet (owned by the caller); null when fewer are left.
    Packet* split(int n);
    // A new packet with this one's content followed by n bytes of other's buffer from offset.
    Packet* append(Packet* other, int offset, int n);
    void copyTo(Packet* target);
    void copyHeader(Packet* target) const;
    // CRC-32 (zlib) of n bytes from offset; a negative n stands for the whole content.
    uint32_t crc32(int offset, int n) const;

    int type;
    bool bWriting = true;
    Node* peer = nullptr;
    NetAddress address;
    double time = 0.0;
    int sequence = -1;
    bool bMore = false;
    uint8_t* bitByte = nullptr;
    uint8_t bitMask = 0;
    int bitIndex = 0;
    int capacity;
    int length;
    uint8_t* start;
    uint8_t* cursor;

private:
    // The next n bytes to write or read, with the cursor moved past them; null (and the packet
    // failed) when a read would pass the end.
    uint8_t* take(int n);
    // Moves to the next bit, reserving a new bit byte when needed; false when none can be read.
    bool nextBit();

    void grow(int needed);

    bool bFailed = false;
    bool bGrowable = false;
    UString failureText;
};
