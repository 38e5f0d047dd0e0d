#pragma once
// One remote peer of a host: its ids and address, the round-trip estimate, the sequence
// counters and the queues of chunks waiting to be joined and of datagrams waiting for their
// acknowledgement.
#include <list>

#include "engine/NetAddress.h"
#include "engine/UString.h"

class NetHost;
class Packet;

class Node {
public:
    // Limits on what a peer can make this side hold.
    enum {
        SEQUENCE_WINDOW = 4096, // datagrams further ahead of the last in-order one are dropped
        MAX_MESSAGE_SIZE = 65536, // largest message a peer may send
        MAX_ARRIVED_BYTES = 4 * 1024 * 1024 // chunk bytes held while waiting for a gap to fill
    };

    explicit Node(NetHost* host);
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Stores a received chunk (its sequence above sequenceIn) and hands every completed
    // message to the host's ready list. False when the peer broke the message size limit.
    bool newIncoming(Packet* chunk);
    void processAcks();
    int getResendRequest();

    int nodeUID = 0;
    // The peer's IP and port; the port moves to that of a newer datagram from the same IP that
    // passes every check of the node (a NAT mapping that changed), never to a stranger's.
    NetAddress address;
    int ackIn = 0;
    int sequenceIn = 0;
    double ping = 0.25;
    double lastReceiveTime = 0.0;
    UString playerName;
    std::list<Packet*> inQarrived;
    std::list<Packet*> inQcontiguous;
    std::list<Packet*> outQunacked;
    int sequenceOut = 0;
    int lastResendAsked = 0;

    NetHost* host;

private:
    bool joinMessages();
    long arrivedBytes = 0;
};
