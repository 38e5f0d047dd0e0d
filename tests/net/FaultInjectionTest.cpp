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

struct Outcome {
    double meanLatency = 0;
    int resends = 0;
    int lost = 0; // vanished or corrupted datagrams
    bool ok = true;
};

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
    if (client.nodes.empty())
        return {0, 0, 0, false};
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
    auto step = [&](bool payload) {
        clock.advanceSeconds(0.05);
        link.deliverDue();
        for (auto [host, dir] : {std::pair{(NetHost*)&client, &toServer}, std::pair{(NetHost*)&server, &toClient}}) {
            if (host->nodes.empty())
                continue;
            std::string m = payload ? patternMessage(static_cast<int>(dir->sent.size()) + (host == &server) * 1000000,
                                                     nextSize())
                                    : std::string();
            dir->sent.push_back(m);
            dir->sentAt.push_back(clockNow());
            sendMessage(*host, host->nodes.front(), m);
        }
        server.service();
        client.service();
    };
    for (int i = 0; i < ticks; ++i)
        step(true);
    size_t mainToServer = toServer.sent.size(), mainToClient = toClient.sent.size();
    for (int i = 0; i < 2000 && (server.received.size() < mainToServer || client.received.size() < mainToClient);
         ++i)
        step(false);

    Outcome out;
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
    out.lost = link.lost + link.corrupted;
    return out;
}

struct Scenario {
    const char* name;
    Faults faults;
    uint32_t seed;
};

} // namespace

TEST(FaultInjection, EveryMessageArrivesOnceInOrderIntact) {
    const int ticks = 300;
    Outcome clean = runSession(Faults{}, 1, ticks);
    EXPECT_EQ(clean.resends, 0);
    const Scenario scenarios[] = {
        {"5% loss", {0.05, 0, 0, 0, 0}, 11},
        {"20% loss", {0.20, 0, 0, 0, 0}, 12},
        {"20% loss, duplicates, reordering", {0.20, 0.10, 0.15, 0, 0}, 13},
        {"20% loss, 20% duplicates, long delays", {0.20, 0.20, 0.40, 0, 0}, 14},
        {"10% loss, corrupted chunks", {0.10, 0.05, 0.10, 0.10, 0}, 15},
        {"20% loss, duplicates, reordering, corrupted chunks", {0.20, 0.10, 0.15, 0.10, 0}, 16},
        {"20% loss, duplicates, reordering, corrupted chunks (2)", {0.20, 0.10, 0.15, 0.10, 0}, 17},
    };
    printf("fault-free: mean delivery latency %.3f s\n", clean.meanLatency);
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        Outcome o = runSession(s.faults, s.seed, ticks);
        EXPECT_TRUE(o.ok);
        printf("%-56s lost or corrupted %4d, resends %4d (%.2f per lost datagram), mean latency %.3f s "
               "(+%.3f s over fault-free)\n",
               s.name, o.lost, o.resends, o.lost ? double(o.resends) / o.lost : 0.0, o.meanLatency,
               o.meanLatency - clean.meanLatency);
    }
}

TEST(FaultInjection, CorruptedHeadersNeitherCrashNorHang) {
    // A flipped sequence or length may misplace a chunk (the checksum covers only the chunk),
    // so delivery is not checked here: both sides must merely survive and stay bounded.
    for (uint32_t seed : {21u, 22u, 23u}) {
        Faults f{0.05, 0.05, 0.1, 0.05, 0.10};
        runSession(f, seed, 200, false);
    }
}
