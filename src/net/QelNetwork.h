#pragma once
// The engine's network subsystem: the emulated-loopback setting, the current replication
// role and the in-memory queue that stands in for UDP between endpoints on 127.0.0.1.
#include <cstdint>
#include <deque>

#include "engine/NetAddress.h"
#include "engine/UString.h"

class NetRole;
class QelEmulatedPacket;
class MemoryIniFile;
class RuntimeClass;

// Sees every datagram an emulated endpoint sends before it is queued. Without a tap the
// datagram is queued at once; a tap may drop, hold, copy or alter it and hands what is to
// arrive to QelNetwork::deliverEmulated.
class EmulatedLinkTap {
public:
    virtual ~EmulatedLinkTap() = default;
    virtual void transmit(const NetAddress& from, const NetAddress& to, const uint8_t* bytes, int length) = 0;
};

class QelNetwork {
public:
    // Registered under its own name, without parent or factory.
    static RuntimeClass* classDescriptor();
    virtual RuntimeClass* getRuntimeClass() const;

    // Reads its key from the given configuration (the engine's, when null and there is one).
    explicit QelNetwork(MemoryIniFile* config = nullptr);
    virtual ~QelNetwork();
    QelNetwork(const QelNetwork&) = delete;
    QelNetwork& operator=(const QelNetwork&) = delete;

    void queueEmulated(const NetAddress& from, const NetAddress& to, const uint8_t* bytes, int length);
    // Appends a datagram to the queue, bypassing any tap.
    void deliverEmulated(const NetAddress& from, const NetAddress& to, const uint8_t* bytes, int length);
    // Takes the oldest datagram addressed to `to`; copies at most `capacity` bytes of it.
    bool receiveEmulated(const NetAddress& to, NetAddress* from, uint8_t* bytes, int capacity, int* length);
    void flushEmulatedPackets(const NetAddress& from);
    uint16_t allocateEmulatedPort();
    int getQueueLength() const { return static_cast<int>(queue.size()); }
    static UString getErrorString(int error);

    void setTap(EmulatedLinkTap* t) { tap = t; }

    // Game time for the transport in seconds: the engine's time keeper's, else (without an
    // engine) the process's clock.
    static double getTime();

    bool bEmulateLocalhost = false;
    NetRole* currentRole = nullptr;
    uint16_t nextEmulatedPort = 1;

private:
    std::deque<QelEmulatedPacket*> queue;
    EmulatedLinkTap* tap = nullptr;
};

// The network subsystem of the running engine, or null.
QelNetwork* theNetwork();

#define THEROLE (theNetwork()->currentRole)
