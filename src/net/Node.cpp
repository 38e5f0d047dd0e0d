/*
 * Turns chunks that may arrive late, twice or out of order into whole messages for the host.
 * newIncoming sorts a chunk into inQarrived and moves the run without gaps on to inQcontiguous,
 * from which joinMessages builds messages for host->inQready. sequenceIn is the last sequence
 * moved on, and both getResendRequest and the next newIncoming start from it. The three queues own
 * their packets, which the destructor deletes.
 */
#include "Node.h"

#include <algorithm>

#include "NetConnection.h"
#include "NetHost.h"
#include "QelNetwork.h"
#include "engine/Log.h"
#include "object/Packet.h"

Node::Node(NetHost* host_) : lastReceiveTime(QelNetwork::getTime()), host(host_) {}

Node::~Node() {
    for (Packet* p : inQarrived)
        delete p;
    for (Packet* p : inQcontiguous)
        delete p;
    for (Packet* p : outQunacked)
        delete p;
}

// Takes over the chunk whatever the result: it is queued or deleted, so the caller must not touch
// it afterwards.
bool Node::newIncoming(Packet* p) {
    QEL_ASSERT(p->sequence > sequenceIn);
    if (arrivedBytes + p->length > MAX_ARRIVED_BYTES) {
        delete p; // asked for again once the gap before it has filled
        return true;
    }
    // Searches from the back, so a chunk that arrives in order is placed at once. With 6 and 8
    // held, 7 goes before 8, while a second 8 is deleted and still counts as success.
    auto it = inQarrived.end();
    while (it != inQarrived.begin() && (*std::prev(it))->sequence >= p->sequence) {
        if ((*std::prev(it))->sequence == p->sequence) {
            delete p;
            return true;
        }
        --it;
    }
    if (!inQarrived.empty() && it != inQarrived.end() && host->connection)
        host->connection->getCurrentStats()->outOfOrder++;
    inQarrived.insert(it, p);
    arrivedBytes += p->length;

    // With sequenceIn 4 and 6 and 7 held, the arrival of 5 moves all three on and leaves
    // sequenceIn at 7.
    while (!inQarrived.empty() && inQarrived.front()->sequence == sequenceIn + 1) {
        Packet* first = inQarrived.front();
        inQarrived.pop_front();
        arrivedBytes -= first->length;
        inQcontiguous.push_back(first);
        sequenceIn++;
        lastReceiveTime = QelNetwork::getTime();
    }
    return joinMessages();
}

bool Node::joinMessages() {
    for (;;) {
        long size = 0;
        int count = 0;
        bool complete = false;
        for (Packet* c : inQcontiguous) {
            size += c->length;
            count++;
            if (!c->bMore) {
                complete = true;
                break;
            }
        }
        // Tested before completeness, so a peer that never ends its message can't make the run
        // grow without bound.
        if (size > MAX_MESSAGE_SIZE) {
            qelLog("newIncoming", "WARNING: message from %s exceeds %d bytes.", address.toString().c_str(),
                   MAX_MESSAGE_SIZE);
            return false;
        }
        if (!complete)
            return true;
        Packet* message;
        // A message of one chunk is handed on as it is, without a copy.
        if (count == 1) {
            message = inQcontiguous.front();
            inQcontiguous.pop_front();
        } else {
            message = new Packet(PACKET_NETWORK, static_cast<int>(size));
            for (int i = 0; i < count; ++i) {
                Packet* c = inQcontiguous.front();
                inQcontiguous.pop_front();
                c->copyTo(message);
                delete c;
            }
            message->rewindToRead();
        }
        message->peer = this;
        host->inQready.push_back(message);
    }
}

// An acknowledgement covers every sequence up to ackIn, so outQunacked must stay in ascending
// order. The smallest age among the packets it releases is the sample: a ping of 0.25 and a sample
// of 0.05 give 0.23. Without a release, ping stays as it was.
void Node::processAcks() {
    double best = 1000000.0;
    double now = QelNetwork::getTime();
    while (!outQunacked.empty() && ackIn >= outQunacked.front()->sequence) {
        best = std::min(best, now - outQunacked.front()->time);
        delete outQunacked.front();
        outQunacked.pop_front();
    }
    if (best < 1000000.0)
        ping = 0.9 * ping + 0.1 * best;
}

// Names one missing sequence per call, or 0 when there is no gap, and moves on through the gaps
// before starting again. With sequenceIn 4 and 6 and 9 held, successive calls give 5, 7, 8 and
// then 5 again.
int Node::getResendRequest() {
    if (inQarrived.empty())
        return 0;
    int expected = sequenceIn + 1;
    int lowest = 0;
    for (Packet* p : inQarrived) {
        if (p->sequence > expected) {
            // Missing: expected .. p->sequence - 1, considered as a range, never one by one.
            if (!lowest)
                lowest = expected;
            if (p->sequence - 1 > lastResendAsked) {
                int r = std::max(expected, lastResendAsked + 1);
                lastResendAsked = r;
                return r;
            }
        }
        expected = std::max(expected, p->sequence + 1);
    }
    if (lowest)
        lastResendAsked = lowest;
    return lowest;
}
