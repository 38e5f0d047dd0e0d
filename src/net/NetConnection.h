#pragma once
// One UDP endpoint: a bound non-blocking datagram socket, or, for 127.0.0.1 while the network
// subsystem emulates the local host, a socket-less endpoint on the in-memory queue. Counts
// its traffic per second of the last ten seconds and in running totals, and can hold back or
// drop received datagrams to simulate latency, jitter and loss.
#include <deque>
#include <list>
#include <random>
#include <vector>

#include "NetStats.h"
#include "engine/NetAddress.h"
#include "object/Packet.h"

class FontQuad;

class NetConnection {
public:
    explicit NetConnection(NetAddress address);
    virtual ~NetConnection();
    NetConnection(const NetConnection&) = delete;
    NetConnection& operator=(const NetConnection&) = delete;

    // Sends the datagram's bytes; false (counted and logged) when the system refused them.
    bool sendRaw(Packet* datagram, NetAddress destination);
    Packet* receiveRaw();
    Packet* receive();
    void releasePacket(Packet* packet);
    NetStats* getCurrentStats();

    // The chosen counter over the history, oldest first (what a traffic graph draws).
    std::vector<int> getHistoryValues(NetStats::Counter counter) const;
    // Draws the counter over the history in the box (x0, y0 top-left, x1, y1 bottom-right)
    // through the registered drawer; nothing before two entries exist.
    virtual void drawGraph(FontQuad* font, float x0, float y0, float x1, float y1, const UString& title,
                           NetStats::Counter counter);

    NetAddress address;
    std::deque<NetStats*> history;
    NetStats totals;
    double historyLength = 10.0;
    bool bEmulated = false;
    Packet receivePacket;
    std::list<Packet*> inQsimulated;
    double simLatency = 0.0;
    double simJitter = 0.0;
    double simLoss = 0.0;
    int socket = -1;

private:
    double simRandom();
    std::minstd_rand simGenerator;
};
