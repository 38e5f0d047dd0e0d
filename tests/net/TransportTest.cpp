#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "NetTestSupport.h"
#include "net/NetReader.h"
#include "net/TransportTexts.h"

using namespace nettest;

namespace {

// Keeps a copy of every emulated datagram and passes it on unchanged.
struct RecordingTap : EmulatedLinkTap {
    explicit RecordingTap(QelNetwork* n) : net(n) { net->setTap(this); }
    ~RecordingTap() override { net->setTap(nullptr); }
    void transmit(const NetAddress& from, const NetAddress& to, const uint8_t* bytes, int length) override {
        sent.emplace_back(reinterpret_cast<const char*>(bytes), length);
        if (!drop)
            net->deliverEmulated(from, to, bytes, length);
    }
    QelNetwork* net;
    std::vector<std::string> sent;
    bool drop = false;
};

struct DataHeader {
    uint32_t id = 0;
    int sequence = 0, ack = 0, request = 0, length = -1;
    bool more = false;
};

// Reads a data datagram back field by field, as the receiving side does.
DataHeader parseData(const std::string& bytes) {
    Packet p(PACKET_NETWORK, static_cast<int>(bytes.size()));
    p.doBytes(const_cast<char*>(bytes.data()), static_cast<int>(bytes.size()));
    p.rewindToRead();
    NetReader r(&p);
    DataHeader h;
    EXPECT_TRUE(r.readRaw32(&h.id) && r.readUInt(&h.sequence) && r.readBit(&h.more) && r.readUInt(&h.ack));
    bool bit;
    while (r.left() > 0 && r.readBit(&bit)) {
        if (!bit) {
            EXPECT_TRUE(r.readUInt(&h.request));
        } else {
            uint32_t crc;
            EXPECT_TRUE(r.readUInt(&h.length) && r.readRaw32(&crc));
            EXPECT_EQ(r.left(), h.length);
            break;
        }
    }
    return h;
}

// A server and a client host on the emulated loopback, with a manual clock.
struct HostPair {
    u3test::FakeClock clock{CLOCK_START_MS};
    QelNetwork net;
    RecordingHost server{true, "Host"};
    RecordingHost client{false, "Guest"};

    explicit HostPair(bool emulate = true, int maxNodes = 4) {
        net.bEmulateLocalhost = emulate;
        openEndpoint(server, maxNodes);
        openEndpoint(client, 1);
    }
    // Services both sides until nothing more moves (real sockets need a moment to deliver).
    void pump(int rounds = 3) {
        for (int i = 0; i < rounds; ++i) {
            server.service();
            client.service();
        }
    }
    bool connect() {
        client.sendConnect(server.connection->address);
        for (int i = 0; i < 200 && client.connects.empty() && client.rejects.empty(); ++i)
            pump(1);
        return !client.connects.empty();
    }
    Node* serverNode() { return server.nodes.empty() ? nullptr : server.nodes.front(); }
    Node* clientNode() { return client.nodes.empty() ? nullptr : client.nodes.front(); }
    // One network tick: each side sends a message to its peer, then both service.
    void tick(const std::string& fromClient = "", const std::string& fromServer = "") {
        clock.advanceSeconds(0.05);
        if (clientNode())
            sendMessage(client, clientNode(), fromClient);
        if (serverNode())
            sendMessage(server, serverNode(), fromServer);
        server.service();
        client.service();
    }
};

} // namespace

// The connection cases run over the emulated loopback and over real UDP on 127.0.0.1.
class Handshake : public ::testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(Transport, Handshake, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Emulated" : "Udp"; });

TEST_P(Handshake, HandshakeGivesBothSidesTheirIds) {
    ConsoleCapture console;
    HostPair h(GetParam());
    ASSERT_TRUE(h.connect());
    ASSERT_EQ(h.server.connects.size(), 1u);
    Node* s = h.serverNode();
    Node* c = h.clientNode();
    EXPECT_EQ(c->nodeUID, h.server.hostUID);
    EXPECT_EQ(h.client.hostUID, s->nodeUID);
    EXPECT_EQ(s->playerName, "Guest");
    EXPECT_EQ(c->playerName, "ServerPlayer");
    EXPECT_EQ(c->address.toString(), h.server.connection->address.toString());
    UString from = h.client.connection->address.toString();
    EXPECT_TRUE(console.contains("S       serviceInPacketSpecial |   New Connect attempt from " + from));
    EXPECT_TRUE(console.contains("S       serviceInPacketSpecial |   Accepting connection..."));
    EXPECT_TRUE(console.contains("S       serviceInPacketSpecial |   Done."));
    EXPECT_TRUE(console.contains("     C  serviceInPacketSpecial |   Connection acccepted by " +
                                 h.server.connection->address.toString()));

    h.tick("hello", "world");
    h.tick();
    ASSERT_GE(h.server.messages.size(), 1u);
    EXPECT_EQ(h.server.messages[0], "hello");
    EXPECT_EQ(h.server.senders[0], s);
    EXPECT_EQ(h.client.messages[0], "world");
}

TEST_P(Handshake, RepeatedConnectsFromOneAddressAreAnsweredOnce) {
    ConsoleCapture console;
    HostPair h(GetParam());
    for (int i = 0; i < 3; ++i)
        h.client.sendConnect(h.server.connection->address);
    h.server.service();
    EXPECT_EQ(h.server.nodes.size(), 1u);
    EXPECT_EQ(console.count("S       serviceInPacketSpecial |   " + h.client.connection->address.toString() +
                            " already exists"),
              2);
    h.client.service();
    EXPECT_EQ(h.client.connects.size(), 1u); // one ACCEPT only
}

TEST_P(Handshake, FullServerRejectsTheNextClient) {
    ConsoleCapture console;
    HostPair h(GetParam(), 1);
    ASSERT_TRUE(h.connect());
    RecordingHost late(false);
    openEndpoint(late, 1);
    late.sendConnect(h.server.connection->address);
    h.server.service();
    late.service();
    ASSERT_EQ(late.rejects.size(), 1u);
    EXPECT_EQ(late.rejects[0], "Server is full.");
    EXPECT_TRUE(
        console.contains("S       serviceInPacketSpecial |   Sending FULL to " + late.connection->address.toString()));
    EXPECT_EQ(h.server.nodes.size(), 1u);
}

namespace {
struct FrenchTexts : TransportTexts {
    UString text(const char* id) override {
        return strcmp(id, "ERRORINCOMPATIBLEGAME") == 0 ? "Jeu incompatible." : "";
    }
} frenchTexts;
} // namespace

TEST_P(Handshake, IncompatibleGameIsRejectedWithTheLanguageText) {
    HostPair h(GetParam());
    h.client.identity = "SomeOtherGame";
    h.client.sendConnect(h.server.connection->address);
    h.pump();
    ASSERT_EQ(h.client.rejects.size(), 1u);
    EXPECT_EQ(h.client.rejects[0], "Incompatible game.");
    EXPECT_TRUE(h.server.nodes.empty());

    TransportTexts::set(&frenchTexts);
    h.client.sendConnect(h.server.connection->address);
    h.pump();
    TransportTexts::set(nullptr);
    ASSERT_EQ(h.client.rejects.size(), 2u);
    EXPECT_EQ(h.client.rejects[1], "Jeu incompatible.");
}

// A client that finds the server's game incompatible refuses the server's acceptance; the server
// hears why.
TEST_P(Handshake, ServerHearsWhyAClientRefusesIt) {
    HostPair h(GetParam());
    h.server.identity = "SomeOtherGame";
    h.client.sendConnect(h.server.connection->address);
    for (int i = 0; i < 200 && h.server.rejects.empty(); ++i)
        h.pump(1);
    ASSERT_EQ(h.server.rejects.size(), 1u);
    EXPECT_EQ(h.server.rejects[0], "Incompatible game.");
    EXPECT_TRUE(h.client.connects.empty());
    EXPECT_TRUE(h.client.rejects.empty());
}

TEST_P(Handshake, NamesAreMadeUnique) {
    HostPair h(GetParam());
    std::vector<std::unique_ptr<RecordingHost>> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(std::make_unique<RecordingHost>(false, ""));
        openEndpoint(*clients.back(), 1);
        clients.back()->sendConnect(h.server.connection->address);
    }
    h.server.service();
    ASSERT_EQ(h.server.nodes.size(), 3u);
    std::vector<std::string> names;
    for (Node* n : h.server.nodes)
        names.push_back(n->playerName);
    EXPECT_EQ(names, (std::vector<std::string>{"Anonymous", "Anonymous-1", "Anonymous-2"}));
}

TEST_P(Handshake, AcceptOrRejectFromAnotherAddressIsIgnored) {
    HostPair h(GetParam());
    RecordingHost stranger(true);
    stranger.connection = new NetConnection(NetAddress(0x7F000001u, 0));
    stranger.bOwnsConnection = true;
    h.client.sendConnect(h.server.connection->address);
    stranger.sendReject(h.client.connection->address, "Go away.");
    Node fake(&stranger);
    fake.address = h.client.connection->address;
    stranger.sendAccept(&fake);
    h.client.service();
    EXPECT_TRUE(h.client.rejects.empty());
    EXPECT_TRUE(h.client.connects.empty());
    h.pump();
    EXPECT_EQ(h.client.connects.size(), 1u);
}

TEST(Transport, MessagesAreCutIntoChunksBySize) {
    struct Case {
        int size;
        std::vector<int> chunks;
    } cases[] = {{0, {0}}, {1, {1}}, {511, {511}}, {512, {257, 255}}, {1024, {342, 342, 340}}, {65536, {}}};
    HostPair h;
    ASSERT_TRUE(h.connect());
    RecordingTap tap(&h.net);
    int index = 0;
    for (const Case& c : cases) {
        tap.sent.clear();
        std::string m = patternMessage(index++, c.size);
        sendMessage(h.client, h.clientNode(), m);
        std::vector<int> lengths;
        for (size_t i = 0; i < tap.sent.size(); ++i) {
            DataHeader d = parseData(tap.sent[i]);
            lengths.push_back(d.length);
            EXPECT_EQ(d.more, i + 1 < tap.sent.size()) << c.size;
            EXPECT_EQ(d.id, static_cast<uint32_t>(h.client.hostUID));
        }
        if (!c.chunks.empty())
            EXPECT_EQ(lengths, c.chunks) << c.size;
        else
            EXPECT_EQ(lengths.size(), 65536u / 512 + 1);
        h.server.service();
        ASSERT_EQ(h.server.messages.size(), static_cast<size_t>(index)) << c.size;
        EXPECT_EQ(h.server.messages.back(), m) << c.size;
    }
}

TEST(Transport, ChunksInReverseOrderAreJoinedOnce) {
    HostPair h;
    ASSERT_TRUE(h.connect());
    RecordingTap tap(&h.net);
    tap.drop = true;
    std::string m = patternMessage(7, 600);
    sendMessage(h.client, h.clientNode(), m);
    ASSERT_EQ(tap.sent.size(), 2u);
    NetAddress from = h.client.connection->address, to = h.server.connection->address;
    auto deliver = [&](const std::string& d) {
        h.net.deliverEmulated(from, to, reinterpret_cast<const uint8_t*>(d.data()), static_cast<int>(d.size()));
    };
    deliver(tap.sent[1]);
    h.server.service();
    EXPECT_TRUE(h.server.messages.empty());
    EXPECT_EQ(h.serverNode()->inQarrived.size(), 1u);
    deliver(tap.sent[1]); // waiting duplicate: dropped
    deliver(tap.sent[0]);
    h.server.service();
    ASSERT_EQ(h.server.messages.size(), 1u);
    EXPECT_EQ(h.server.messages[0], m);
    EXPECT_EQ(h.server.connection->getCurrentStats()->outOfOrder, 1);
    deliver(tap.sent[0]); // already delivered in order: ignored entirely
    deliver(tap.sent[1]);
    h.server.service();
    EXPECT_EQ(h.server.messages.size(), 1u);
}

TEST(Transport, GapsAreAskedForInTurn) {
    HostPair h;
    ASSERT_TRUE(h.connect());
    Node* n = h.serverNode();
    // Sequences 1-4 arrived in order, 6 and 8 wait: 5 and 7 are missing.
    n->sequenceIn = 4;
    for (int s : {6, 8}) {
        Packet* p = new Packet(PACKET_NETWORK, 0);
        p->beginReading(0);
        p->sequence = s;
        n->inQarrived.push_back(p);
    }
    std::vector<int> asked;
    for (int i = 0; i < 5; ++i)
        asked.push_back(n->getResendRequest());
    EXPECT_EQ(asked, (std::vector<int>{5, 7, 5, 7, 5}));

    // A huge gap is one range, not a walk over every missing number.
    n->inQarrived.back()->sequence = 2000000000;
    n->lastResendAsked = 0;
    EXPECT_EQ(n->getResendRequest(), 5);
    EXPECT_EQ(n->getResendRequest(), 7);
    EXPECT_EQ(n->getResendRequest(), 8);
    EXPECT_EQ(n->getResendRequest(), 9);
}

TEST(Transport, ResendsWaitForMoreThanThePing) {
    HostPair h;
    ASSERT_TRUE(h.connect());
    RecordingTap tap(&h.net);
    // The server's first datagram to the client is lost.
    tap.drop = true;
    sendMessage(h.server, h.serverNode(), "lost");
    tap.drop = false;
    sendMessage(h.server, h.serverNode(), "second");
    h.client.service(); // client now waits for sequence 1
    ASSERT_EQ(h.clientNode()->inQarrived.size(), 1u);
    Node* s = h.serverNode();
    s->ping = 0.25;
    s->outQunacked.front()->time = clockNow();
    h.clock.advanceSeconds(0.1);
    tap.sent.clear();
    sendMessage(h.client, h.clientNode(), "ask"); // carries the request for 1
    ASSERT_EQ(parseData(tap.sent.back()).request, 1);
    h.server.service();
    EXPECT_EQ(h.server.connection->getCurrentStats()->resendRequests, 1);
    EXPECT_EQ(h.server.connection->getCurrentStats()->resends, 0);
    h.clock.advanceSeconds(0.2); // 0.3 s after the send
    sendMessage(h.client, h.clientNode(), "ask again");
    h.server.service();
    EXPECT_EQ(h.server.connection->getCurrentStats()->resends, 1);
    h.client.service();
    ASSERT_EQ(h.client.messages.size(), 2u);
    EXPECT_EQ(h.client.messages[0], "lost");
    EXPECT_EQ(h.client.messages[1], "second");
}

TEST(Transport, SilentPeerIsDroppedAfterFiveSeconds) {
    HostPair h;
    ASSERT_TRUE(h.connect());
    h.tick("a", "b");
    double last = h.serverNode()->lastReceiveTime;
    // The client keeps sending only an old datagram: no new in-order chunk.
    RecordingTap tap(&h.net);
    sendMessage(h.client, h.clientNode(), "x");
    h.server.service();
    std::string old = tap.sent.back();
    h.clock.setSeconds(last + 5.0);
    h.net.deliverEmulated(h.client.connection->address, h.server.connection->address,
                          reinterpret_cast<const uint8_t*>(old.data()), static_cast<int>(old.size()));
    h.server.service();
    EXPECT_EQ(h.server.nodes.size(), 1u); // exactly 5 s: still there
    h.clock.setSeconds(h.serverNode()->lastReceiveTime + 5.01);
    h.net.deliverEmulated(h.client.connection->address, h.server.connection->address,
                          reinterpret_cast<const uint8_t*>(old.data()), static_cast<int>(old.size()));
    h.server.service();
    EXPECT_TRUE(h.server.nodes.empty());
    EXPECT_EQ(h.server.disconnects, 1);
}

TEST_P(Handshake, DisconnectNoticeRemovesThePeer) {
    HostPair h(GetParam());
    ASSERT_TRUE(h.connect());
    h.client.disconnectAll();
    EXPECT_TRUE(h.client.nodes.empty());
    h.server.service();
    EXPECT_TRUE(h.server.nodes.empty());
    EXPECT_EQ(h.server.disconnects, 1);
}

namespace {

// The client behind a NAT: its datagrams reach the server from the outside address, and only
// datagrams to the outside address reach it. When the mapping moves, datagrams to the old
// outside address are lost.
struct MovingNat : EmulatedLinkTap {
    MovingNat(QelNetwork* n, const NetAddress& client) : net(n), inside(client), outside(client) { net->setTap(this); }
    ~MovingNat() override { net->setTap(nullptr); }
    void move() { outside.setPort(static_cast<uint16_t>(outside.getPort() + 1000)); }
    void transmit(const NetAddress& from, const NetAddress& to, const uint8_t* bytes, int length) override {
        if (from.sameIPAndPort(inside))
            net->deliverEmulated(outside, to, bytes, length);
        else if (to.sameIPAndPort(outside))
            net->deliverEmulated(from, inside, bytes, length);
        else if (!to.sameIPAndPort(inside))
            net->deliverEmulated(from, to, bytes, length);
    }
    QelNetwork* net;
    NetAddress inside, outside;
};

// A data datagram written field by field: sender id, sequence, ack and one chunk with its
// checksum (spoiled on request).
std::string forgeData(uint32_t id, int sequence, int ack, const std::string& chunk, bool badChecksum = false) {
    Packet body(PACKET_NETWORK, 65536);
    if (!chunk.empty())
        body.doBytes(const_cast<char*>(chunk.data()), static_cast<int>(chunk.size()));
    Packet p(PACKET_NETWORK, 65536);
    std::string id4 = raw32(id);
    p.doBytes(id4.data(), 4);
    p.sequence = sequence;
    p.bMore = false;
    p.doHeader();
    p.doUInt(&ack);
    bool bit = true;
    p.doBool(&bit);
    int n = static_cast<int>(chunk.size());
    p.doUInt(&n);
    std::string crc = raw32(body.crc32(0, -1) ^ (badChecksum ? 1u : 0u));
    p.doBytes(crc.data(), 4);
    std::string head(reinterpret_cast<const char*>(p.start), p.cursor - p.start);
    return head + chunk;
}

} // namespace

// A peer whose NAT gives it a new port keeps its connection: the server follows it to the new
// port once a datagram from there passes the node's checks, and answers it there.
TEST(Transport, PeerWhoseNatMappingChangesKeepsItsConnection) {
    HostPair h;
    ASSERT_TRUE(h.connect());
    MovingNat nat(&h.net, h.client.connection->address);
    std::vector<std::string> toServer, toClient;
    auto tick = [&](bool payload) {
        size_t i = toServer.size();
        toServer.push_back(payload ? patternMessage(static_cast<int>(i), 50 + 7 * static_cast<int>(i)) : "");
        toClient.push_back(payload ? patternMessage(1000 + static_cast<int>(i), 700) : "");
        h.tick(toServer.back(), toClient.back());
    };
    for (int i = 0; i < 10; ++i)
        tick(true);
    nat.move();
    // Longer than the timeout: a side starved of the other's datagrams drops it.
    for (int i = 0; i < 150; ++i)
        tick(true);
    for (int i = 0; i < 10; ++i)
        tick(false);
    ASSERT_EQ(h.server.nodes.size(), 1u);
    ASSERT_EQ(h.client.nodes.size(), 1u);
    EXPECT_EQ(h.server.disconnects + h.client.disconnects, 0);
    EXPECT_TRUE(h.serverNode()->address.sameIPAndPort(nat.outside));
    ASSERT_EQ(h.server.messages.size(), toServer.size());
    ASSERT_EQ(h.client.messages.size(), toClient.size());
    EXPECT_TRUE(h.server.messages == toServer);
    EXPECT_TRUE(h.client.messages == toClient);
}

// The same peer's notice of leaving, from its new port before any data came from there: its id
// and IP are enough.
TEST(Transport, MovedPeerCanStillDisconnect) {
    HostPair h;
    ASSERT_TRUE(h.connect());
    MovingNat nat(&h.net, h.client.connection->address);
    nat.move();
    h.client.disconnectAll();
    h.server.service();
    EXPECT_TRUE(h.server.nodes.empty());
    EXPECT_EQ(h.server.disconnects, 1);
}

// Someone else on the client's IP, who may even know the client's id, sends from another port:
// nothing short of a datagram the node would take in full moves the client's node, and nothing
// of such a datagram (its ack, its chunk) is acted on.
TEST(Transport, StrangerOnThePeersIPCannotTakeItOver) {
    HostPair h;
    ASSERT_TRUE(h.connect());
    RecordingTap tap(&h.net);
    for (int i = 0; i < 3; ++i)
        h.tick(patternMessage(i, 100));
    const std::string delivered = tap.sent.front();
    // One message from the server waits for its acknowledgement; two fresh datagrams of the
    // client are held back, and the second is let through so that it waits for the first.
    tap.drop = true;
    sendMessage(h.server, h.serverNode(), "unacknowledged");
    tap.sent.clear();
    sendMessage(h.client, h.clientNode(), "first");
    sendMessage(h.client, h.clientNode(), "second");
    ASSERT_EQ(tap.sent.size(), 2u);
    const std::string first = tap.sent[0], second = tap.sent[1];
    const NetAddress client = h.client.connection->address, server = h.server.connection->address;
    NetAddress stranger = client;
    stranger.setPort(static_cast<uint16_t>(client.getPort() + 1000));
    auto deliver = [&](const NetAddress& from, const std::string& d) {
        h.net.deliverEmulated(from, server, reinterpret_cast<const uint8_t*>(d.data()), static_cast<int>(d.size()));
        h.server.service();
    };
    deliver(client, second);
    Node* n = h.serverNode();
    ASSERT_EQ(n->inQarrived.size(), 1u);

    const uint32_t id = static_cast<uint32_t>(h.client.hostUID);
    const int next = n->sequenceIn + 1, ackAll = n->sequenceOut;
    std::string noise;
    for (int i = 0; i < 40; ++i)
        noise += char(i * 37 + 11);
    auto cut = [](const std::string& d, size_t bytes) { return d.substr(0, d.size() - bytes); };
    tap.sent.clear();
    h.server.sendReject(server, "Go away.");
    const std::string reject = tap.sent.at(0);
    const struct {
        const char* what;
        std::string datagram;
    } forged[] = {
        {"another id", forgeData(id + 1, next + 2, ackAll, "x")},
        {"noise after the id", raw32(id) + noise},
        {"a replayed datagram", delivered},
        {"an old sequence", forgeData(id, n->sequenceIn, ackAll, "x")},
        {"a sequence beyond the window", forgeData(id, n->sequenceIn + Node::SEQUENCE_WINDOW + 1, ackAll, "x")},
        {"a copy of a datagram that waits for a gap", second},
        {"a chunk that fails its checksum", forgeData(id, next + 2, ackAll, "x", true)},
        {"bytes after the chunk", forgeData(id, next + 2, ackAll, "x") + "y"},
        {"a chunk cut short", cut(forgeData(id, next + 2, ackAll, "xy"), 1)},
        {"no chunk", cut(forgeData(id, next + 2, ackAll, ""), 5)}, // its length and checksum
        {"a disconnect notice with another id",
         raw32(NetHost::CONNECTION_MAGIC) + raw32(NetHost::DISCONNECT) + raw32(id + 1)},
        {"a refusal", reject},
    };
    const size_t unacked = n->outQunacked.size();
    const int ackIn = n->ackIn;
    ASSERT_GT(unacked, 0u);
    for (const auto& f : forged) {
        SCOPED_TRACE(f.what);
        deliver(stranger, f.datagram);
        ASSERT_EQ(h.server.nodes.size(), 1u);
        EXPECT_TRUE(n->address.sameIPAndPort(client));
        EXPECT_EQ(n->sequenceIn, next - 1);
        EXPECT_EQ(n->inQarrived.size(), 1u);
        EXPECT_EQ(n->ackIn, ackIn);
        EXPECT_EQ(n->outQunacked.size(), unacked);
    }
    EXPECT_TRUE(h.server.rejects.empty());

    // The client itself is still heard, at its own port.
    tap.drop = false;
    deliver(client, first);
    EXPECT_EQ(h.server.messages.size(), 5u);
    EXPECT_EQ(h.server.messages[3], "first");
    EXPECT_EQ(h.server.messages[4], "second");
    h.tick("later");
    EXPECT_EQ(h.server.messages.back(), "later");
    EXPECT_TRUE(n->address.sameIPAndPort(client));
}

TEST(Transport, OversizedMessageDisconnectsThePeer) {
    HostPair h;
    ASSERT_TRUE(h.connect());
    // 140 chunks of 512 bytes, all marked as continued: more than one message may hold.
    Node* c = h.clientNode();
    std::string chunk = patternMessage(1, 512);
    for (int i = 0; i < 140; ++i) {
        Packet* m = makeMessage(chunk + chunk);
        h.client.sendChunk(m, c, 0, 512);
        delete m;
    }
    h.server.service();
    EXPECT_TRUE(h.server.nodes.empty());
    EXPECT_TRUE(h.server.messages.empty());
}

TEST(Transport, HandshakeAndTrafficOverRealUdp) {
    ConsoleCapture console;
    HostPair h(false);
    ASSERT_FALSE(h.server.connection->bEmulated);
    ASSERT_NE(h.server.connection->address.getPort(), 0);
    ASSERT_TRUE(h.connect());
    for (int i = 0; i < 40 && h.server.messages.size() < 3; ++i)
        h.tick(i < 3 ? patternMessage(i, 700 * i) : "");
    ASSERT_GE(h.server.messages.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(h.server.messages[i], patternMessage(i, 700 * i));

    RecordingHost late(false);
    openEndpoint(late, 1);
    h.server.maxNodes = 1;
    late.sendConnect(h.server.connection->address);
    for (int i = 0; i < 200 && late.rejects.empty(); ++i) {
        h.server.service();
        late.service();
    }
    ASSERT_EQ(late.rejects.size(), 1u);
    EXPECT_EQ(late.rejects[0], "Server is full.");
}

TEST_P(Handshake, PeerIsDroppedWhenTheOtherSideFallsSilent) {
    HostPair h(GetParam());
    ASSERT_TRUE(h.connect());
    // The server stops servicing; the client drops it once 5 s pass without news.
    h.clock.advanceSeconds(5.5);
    h.client.service();
    EXPECT_TRUE(h.client.nodes.empty());
    EXPECT_EQ(h.client.disconnects, 1);
}

TEST(Transport, HostIdsDoNotFollowTheCLibraryGenerator) {
    // Peers' ids guard who may talk to a host; a restarted generator must not repeat them.
    HostPair h;
    srand(7);
    int first = h.server.drawUID();
    srand(7);
    EXPECT_NE(h.server.drawUID(), first);
}
