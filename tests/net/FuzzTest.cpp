#include <gtest/gtest.h>

#include <random>

#include "NetTestSupport.h"

using namespace nettest;

namespace {

// Keeps every datagram the endpoints send, as seeds for mutation, and passes it on.
struct CollectingTap : EmulatedLinkTap {
    explicit CollectingTap(QelNetwork* n) : net(n) { net->setTap(this); }
    ~CollectingTap() override { net->setTap(nullptr); }
    void transmit(const NetAddress& from, const NetAddress& to, const uint8_t* bytes, int length) override {
        seeds.emplace_back(reinterpret_cast<const char*>(bytes), length);
        net->deliverEmulated(from, to, bytes, length);
    }
    QelNetwork* net;
    std::vector<std::string> seeds;
};

} // namespace

// Several thousand random, forged and mutated datagrams at a listening server with one
// connected client: nothing may crash, stop the program or make anything grow without bound.
TEST(NetFuzz, HostileDatagramsAreSurvived) {
    u3test::FakeClock clock{CLOCK_START_MS};
    QelNetwork net;
    RecordingHost server(true), client(false);
    openEndpoint(server, 4);
    openEndpoint(client, 1);
    CollectingTap tap(&net);
    client.sendConnect(server.connection->address);
    server.service();
    client.service();
    ASSERT_EQ(client.nodes.size(), 1u);
    for (int i = 0; i < 20; ++i) {
        clock.advanceSeconds(0.05);
        sendMessage(client, client.nodes.front(), patternMessage(i, i * 97));
        sendMessage(server, server.nodes.front(), patternMessage(i, 40));
        server.service();
        client.service();
    }
    RecordingHost other(false, "Other", "Brambo2");
    other.connection = new NetConnection(NetAddress(0x7F000001u, 0));
    other.bOwnsConnection = true;
    other.sendConnect(server.connection->address);
    other.sendReject(server.connection->address, "No.");
    std::vector<std::string> seeds = tap.seeds;
    net.setTap(nullptr);
    ASSERT_GT(seeds.size(), 20u);

    std::mt19937 random(20261214);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
    const NetAddress target = server.connection->address;
    const uint32_t clientId = static_cast<uint32_t>(client.hostUID);
    for (int round = 0; round < 6000; ++round) {
        std::string d;
        switch (pick(4)) {
        case 0: // noise, sometimes behind a valid sender id or the connection magic
            d = pick(2) ? raw32(pick(2) ? clientId : NetHost::CONNECTION_MAGIC) : "";
            for (int n = pick(300); n > 0; --n)
                d += char(random());
            break;
        case 1: { // connection datagrams with every type and wild string lengths
            d = raw32(NetHost::CONNECTION_MAGIC) + raw32(pick(6));
            int len = pick(3) ? pick(40) : static_cast<int>(random() & 0x7FFFFFFF);
            for (uint32_t v = static_cast<uint32_t>(len);; v >>= 7) {
                d += char((v & 0x7F) | (v > 0x7F ? 0x80 : 0));
                if (v <= 0x7F)
                    break;
            }
            for (int n = pick(60); n > 0; --n)
                d += char(random());
            break;
        }
        default: { // a real datagram with flipped bytes, cut short or extended
            d = seeds[pick(static_cast<int>(seeds.size()))];
            for (int n = 1 + pick(4); n > 0 && !d.empty(); --n)
                d[pick(static_cast<int>(d.size()))] ^= char(1 + pick(255));
            if (pick(4) == 0 && !d.empty())
                d.resize(pick(static_cast<int>(d.size())));
            if (pick(8) == 0)
                d += std::string(pick(700), char(random()));
            break;
        }
        }
        // Most come from the connected client's own address, the rest from strangers.
        NetAddress from = client.connection->address;
        if (pick(4) == 0)
            from.setPort(static_cast<uint16_t>(100 + pick(50)));
        net.deliverEmulated(from, target, reinterpret_cast<const uint8_t*>(d.data()), static_cast<int>(d.size()));
        if (round % 50 == 49) {
            clock.advanceSeconds(0.05);
            server.service();
            EXPECT_EQ(server.connection->receive(), nullptr); // everything for it was read
            EXPECT_LE(server.nodes.size(), 4u);
            EXPECT_TRUE(server.inQready.empty());
            for (Node* n : server.nodes) {
                EXPECT_LE(n->inQarrived.size(), static_cast<size_t>(Node::SEQUENCE_WINDOW));
                size_t held = 0;
                for (Packet* p : n->inQcontiguous)
                    held += p->length;
                EXPECT_LE(held, static_cast<size_t>(Node::MAX_MESSAGE_SIZE));
                // The server's own unacknowledged datagrams: none sent during the fuzz.
                EXPECT_LE(n->outQunacked.size(), 40u);
            }
        }
    }
    server.service();
}
