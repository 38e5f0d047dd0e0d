#pragma once
// TEMPORARY stand-in until the object library's serialiser lands; replaced wholesale on merge.
#include <cstdint>

#include "engine/NetAddress.h"
#include "engine/UString.h"

class Node;

enum { PACKET_NETWORK = 1, PACKET_MEMORY = 2, PACKET_DEBUG = 4 };

class Packet {
public:
    enum { BUFFERSIZE = 1024 };
    Packet(int type = PACKET_NETWORK, int capacity = -1);
    virtual ~Packet();
    void rewindToRead();
    void reset();
    void doBytes(void* data, int n);
    void doBool(bool* b);
    void doBit(uint8_t* byte, int i);
    void doUInt(int* v);
    void doFloat(float* f);
    void doFloat(double* d);
    void doUString(UString* s, int maxLength);
    void doHeader();
    Packet* split(int n);
    Packet* append(Packet* other, int offset, int n);
    void copyTo(Packet* target);
    void copyHeader(Packet* target);
    uint32_t crc32(int offset, int n);
    int getContentLength() const { return bWriting ? int(cursor - start) : length; }

    int type;
    bool bWriting = true;
    Node* peer = nullptr;
    NetAddress address;
    double time = 0;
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
    void nextBit();
};
