#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "FaultyLink.h"

using namespace nettest;

namespace {

// Messages one side sent and the other received, with their times.
struct Direction {
    std::vector<std::string> sent;
    std::vector<double> sentAt;
    std::vector<double> latencies;
    size_t deliveredMainPhase = 0;
};

class CheckingHost : public NetHost {
public:
    CheckingHost(bool server, Direction* incoming) : NetHost("BramboXmasdemo", 1.11, "P", 0, server), in(incoming) {}
    void processPacket(Packet* message) override {
        std::string bytes(reinterpret_cast<const char*>(message->start), message->length);
        size_t i = received.size();
        received.push_back(bytes);
        if (i < in->sent.size() && bytes == in->sent[i])
            in->latencies.push_back(clockNow() - in->sentAt[i]);
    }
    void onDisconnect(Node*) override { disconnects++; }
    Direction* in;
    std::vector<std::string> received;
    int disconnects = 0;
};

NetStats sum(NetConnection* c) {
    NetStats s = c->totals;
    s.add(*c->getCurrentStats());
    return s;
}

// The most either host held at the end of any step of a session.
struct Holdings {
    size_t arrivedChunks = 0; // chunks of one node waiting for a gap to fill
    long arrivedBytes = 0; // their bytes
    bool chunkOutsideWindow = false; // a waiting chunk the sequence window would not admit
    long contiguousBytes = 0; // in-order chunks of one node not yet joined into a message
    size_t readyAfterService = 0; // complete messages left over after a service
    size_t unacked = 0; // datagrams of one node waiting for their acknowledgement
    double oldestUnacked = 0; // seconds since the oldest of them was first sent
};

struct Outcome {
    double meanLatency = 0;
    int resends = 0;
    int resendRequests = 0;
    int lost = 0; // vanished or corrupted datagrams
    bool ok = true;
    Holdings most;
    double timeout = 0; // the hosts' silence limit
};

// When each sequence a host sent to its one peer first went out: the sequence counter after
// every step.
struct SendLog {
    std::vector<std::pair<int, double>> sentBy;
    double firstSent(int sequence) const {
        auto at = std::lower_bound(sentBy.begin(), sentBy.end(), std::pair<int, double>{sequence, -1e300});
        return at == sentBy.end() ? clockNow() : at->second;
    }
};

void measure(NetHost& host, SendLog& log, Holdings& most) {
    most.readyAfterService = std::max(most.readyAfterService, host.inQready.size());
    for (Node* n : host.nodes) {
        long arrived = 0, contiguous = 0;
        for (Packet* p : n->inQarrived) {
            arrived += p->length;
            if (p->sequence <= n->sequenceIn || p->sequence > n->sequenceIn + Node::SEQUENCE_WINDOW)
                most.chunkOutsideWindow = true;
        }
        for (Packet* p : n->inQcontiguous)
            contiguous += p->length;
        most.arrivedChunks = std::max(most.arrivedChunks, n->inQarrived.size());
        most.arrivedBytes = std::max(most.arrivedBytes, arrived);
        most.contiguousBytes = std::max(most.contiguousBytes, contiguous);
        most.unacked = std::max(most.unacked, n->outQunacked.size());
        if (!n->outQunacked.empty())
            most.oldestUnacked =
                std::max(most.oldestUnacked, clockNow() - log.firstSent(n->outQunacked.front()->sequence));
    }
}

// Drives a server and a client through the faulty link: every 0.05 s each side sends one
// message (any size, often empty) to the other, as roles do; afterwards empty messages keep
// flowing until everything sent has had time to arrive.
Outcome runSession(const Faults& faults, uint32_t seed, int ticks, bool checkDelivery = true) {
    u3test::FakeClock clock{CLOCK_START_MS};
    QelNetwork net;
    Direction toServer, toClient;
    CheckingHost server(true, &toServer), client(false, &toClient);
    openEndpoint(server, 4);
    openEndpoint(client, 1);
    FaultyLink link(&net, seed);
    client.sendConnect(server.connection->address);
    server.service();
    client.service();
    EXPECT_EQ(client.nodes.size(), 1u);
    if (client.nodes.empty()) {
        Outcome failed;
        failed.ok = false;
        return failed;
    }
    link.faults = faults;

    std::mt19937 sizes(seed * 7919u + 1);
    auto nextSize = [&]() {
        int r = static_cast<int>(sizes() % 100);
        if (r < 30)
            return 0;
        if (r < 70)
            return static_cast<int>(sizes() % 200);
        if (r < 95)
            return static_cast<int>(sizes() % 1500);
        return static_cast<int>(sizes() % 6000);
    };
    Outcome out;
    SendLog clientSent, serverSent;
    auto step = [&](bool payload) {
        clock.advanceSeconds(0.05);
        link.deliverDue();
        for (auto [host, dir] : {std::pair{(NetHost*)&client, &toServer}, std::pair{(NetHost*)&server, &toClient}}) {
            if (host->nodes.empty())
                continue;
            std::string m =
                payload ? patternMessage(static_cast<int>(dir->sent.size()) + (host == &server) * 1000000, nextSize())
                        : std::string();
            dir->sent.push_back(m);
            dir->sentAt.push_back(clockNow());
            sendMessage(*host, host->nodes.front(), m);
        }
        for (auto [host, log] : {std::pair{(NetHost*)&client, &clientSent}, std::pair{(NetHost*)&server, &serverSent}})
            if (!host->nodes.empty())
                log->sentBy.emplace_back(host->nodes.front()->sequenceOut, clockNow());
        server.service();
        client.service();
        measure(server, serverSent, out.most);
        measure(client, clientSent, out.most);
    };
    for (int i = 0; i < ticks; ++i)
        step(true);
    size_t mainToServer = toServer.sent.size(), mainToClient = toClient.sent.size();
    for (int i = 0; i < 2000 && (server.received.size() < mainToServer || client.received.size() < mainToClient); ++i)
        step(false);

    if (checkDelivery) {
        EXPECT_EQ(server.disconnects + client.disconnects, 0);
        EXPECT_GE(server.received.size(), mainToServer);
        EXPECT_GE(client.received.size(), mainToClient);
        for (auto [host, dir] : {std::pair{&server, &toServer}, std::pair{&client, &toClient}}) {
            // Exactly once, in order, byte for byte: what arrived is the start of what was sent.
            EXPECT_LE(host->received.size(), dir->sent.size());
            for (size_t i = 0; i < host->received.size() && i < dir->sent.size(); ++i)
                if (host->received[i] != dir->sent[i]) {
                    ADD_FAILURE() << "message " << i << " differs (" << host->received[i].size() << " bytes, sent "
                                  << dir->sent[i].size() << ")";
                    out.ok = false;
                    break;
                }
        }
    }
    double total = 0;
    size_t n = 0;
    for (Direction* d : {&toServer, &toClient})
        for (double l : d->latencies) {
            total += l;
            n++;
        }
    out.meanLatency = n ? total / n : 0;
    out.resends = sum(server.connection).resends + sum(client.connection).resends;
    out.resendRequests = sum(server.connection).resendRequests + sum(client.connection).resendRequests;
    out.lost = link.lost + link.corrupted;
    out.timeout = server.timeout;
    return out;
}

struct FaultScenario {
    const char* name;
    Faults faults;
    uint32_t seed;
};

// The limits the transport keeps whatever the wire does to its datagrams.
void expectBounded(const Outcome& o) {
    // What a peer can make a node hold: chunks only inside the sequence window, at most the
    // window's worth and the byte limit while they wait for a gap, at most one message's worth
    // of joined chunks; every complete message is handed on within the service.
    EXPECT_FALSE(o.most.chunkOutsideWindow);
    EXPECT_LE(o.most.arrivedChunks, static_cast<size_t>(Node::SEQUENCE_WINDOW));
    EXPECT_LE(o.most.arrivedBytes, static_cast<long>(Node::MAX_ARRIVED_BYTES));
    EXPECT_LE(o.most.contiguousBytes, static_cast<long>(Node::MAX_MESSAGE_SIZE));
    EXPECT_EQ(o.most.readyAfterService, 0u);
    // A sent datagram is acknowledged, or its peer dropped, well within two timeouts: the peer
    // asks again for a missing datagram with every message, and a side that hears nothing new
    // for a timeout drops the other (measured: at most 4.1 s here, with 5 s timeouts). Without
    // acknowledgements the datagrams would pile up for the whole session.
    EXPECT_LT(o.most.oldestUnacked, 2 * o.timeout);
    // Each resend answers a request, and a lost or spoiled datagram costs a few resends, not a
    // storm of them (measured: at most 1.8 per datagram here).
    EXPECT_LE(o.resends, o.resendRequests);
    EXPECT_LE(o.resends, 2.5 * o.lost);
}

} // namespace

TEST(FaultInjection, EveryMessageArrivesOnceInOrderIntact) {
    const int ticks = 300;
    Outcome clean = runSession(Faults{}, 1, ticks);
    EXPECT_EQ(clean.resends, 0);
    const FaultScenario scenarios[] = {
        {"5% loss", {0.05, 0, 0, 0, 0}, 11},
        {"20% loss", {0.20, 0, 0, 0, 0}, 12},
        {"20% loss, duplicates, reordering", {0.20, 0.10, 0.15, 0, 0}, 13},
        {"20% loss, 20% duplicates, long delays", {0.20, 0.20, 0.40, 0, 0}, 14},
        {"10% loss, corrupted chunks", {0.10, 0.05, 0.10, 0.10, 0}, 15},
        {"20% loss, duplicates, reordering, corrupted chunks", {0.20, 0.10, 0.15, 0.10, 0}, 16},
        {"20% loss, duplicates, reordering, corrupted chunks (2)", {0.20, 0.10, 0.15, 0.10, 0}, 17},
    };
    printf("fault-free: mean delivery latency %.3f s\n", clean.meanLatency);
    for (const FaultScenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        Outcome o = runSession(s.faults, s.seed, ticks);
        EXPECT_TRUE(o.ok);
        printf("%-56s lost or corrupted %4d, resends %4d (%.2f per lost datagram), mean latency %.3f s "
               "(+%.3f s over fault-free)\n",
               s.name, o.lost, o.resends, o.lost ? double(o.resends) / o.lost : 0.0, o.meanLatency,
               o.meanLatency - clean.meanLatency);
        printf("%-56s most held: %zu chunks waiting (%ld bytes), %zu unacknowledged, the oldest %.2f s\n", "",
               o.most.arrivedChunks, o.most.arrivedBytes, o.most.unacked, o.most.oldestUnacked);
        expectBounded(o);
    }
}

TEST(FaultInjection, CorruptedHeadersLeaveBothSidesBounded) {
    // A flipped sequence or length may misplace a chunk (the checksum covers only the chunk),
    // so delivery is not checked here: both sides must survive and stay within their limits.
    for (uint32_t seed : {21u, 22u, 23u}) {
        SCOPED_TRACE(seed);
        Faults f{0.05, 0.05, 0.1, 0.05, 0.10};
        Outcome o = runSession(f, seed, 200, false);
        printf("corrupted headers, seed %u: lost or corrupted %d, resends %d; most held: %zu chunks waiting (%ld "
               "bytes), %zu unacknowledged, the oldest %.2f s\n",
               seed, o.lost, o.resends, o.most.arrivedChunks, o.most.arrivedBytes, o.most.unacked,
               o.most.oldestUnacked);
        expectBounded(o);
    }
}
