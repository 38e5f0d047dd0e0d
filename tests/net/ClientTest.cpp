/*
 * Runs a client on a manual clock, some tests against a real server role in the same process, and
 * checks how it asks for a connection, is accepted or refused, loses its server and ends. Starting
 * a client records and logs the server's address; the requests leave from its ticks, so the tests
 * pass time by hand and count datagrams through a tap on the loopback. Two tests skip the network:
 * one hands packets straight to the client, the other feeds it keyboard state. The current role is
 * global to all of them, so the tests set it before work done in a role's name and the fixture
 * clears it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "ScopedQel.h"
#include "engine/QelInput.h"
#include "NetTestSupport.h"
#include "WorldSupport.h"
#include "net/Client.h"
#include "object/RuntimeClassManager.h"

using namespace nettest;
using namespace worldtest;

namespace {

// Counts the CONNECT datagrams on the loopback and passes everything on.
class ConnectCounter : public EmulatedLinkTap {
public:
    // The tap hooks itself in here and out in the destructor, so the network must outlive it. In
    // the tests the network is a fixture member and the counter a local, which gives that order.
    explicit ConnectCounter(QelNetwork* n) : net(n) { net->setTap(this); }
    ~ConnectCounter() override { net->setTap(nullptr); }
    void transmit(const NetAddress& from, const NetAddress& to, const uint8_t* bytes, int length) override {
        uint32_t head[2];
        // A datagram shorter than the two header words is not examined, only passed on. The words
        // are copied out because the byte pointer need not be aligned for uint32_t.
        if (length >= 8) {
            memcpy(head, bytes, 8);
            if (head[0] == NetHost::CONNECTION_MAGIC && head[1] == NetHost::CONNECT)
                connects++;
        }
        net->deliverEmulated(from, to, bytes, length);
    }
    QelNetwork* net;
    int connects = 0;
};

// Keeps the reasons of refusals in order of arrival, after the base class has handled each one.
class RefusedClient : public Client {
public:
    RefusedClient() : Client("BramboXmasdemo", 1.11, "Visitor", 0) {}
    void onReject(const UString& reason) override {
        Client::onReject(reason);
        reasons.push_back(reason);
    }
    std::vector<std::string> reasons;
};

// A server with a world and room for some clients, and a client that asks it to connect, ticked
// frame by frame on the manual clock.
struct ServerAndClient {
    // The endpoint must be open before the client starts, because the client takes the server's
    // address from its connection. A room of 0 makes a server that refuses everyone.
    ServerAndClient(u3test::FakeClock& c, int room) : clock(c) {
        openEndpoint(server, room);
        NetRole::setCurrent(&server);
        server.loadState(nullptr);
        openEndpoint(client, 1);
        client.start(server.connection->address);
    }
    // Moves the shared clock and the tick time forward by the same 25 ms, then ticks the server
    // before the client. Passing false leaves the server unticked, which the client sees as
    // silence.
    void step(bool withServer = true) {
        clock.advanceSeconds(0.025);
        t += 0.025;
        if (withServer)
            server.tick(t, 0.025);
        client.tick(t, 0.025);
    }
    u3test::FakeClock& clock;
    WorldServer server;
    RefusedClient client;
    double t = 0.0;
};

struct ClientTest : testing::Test {
    ClientTest() { worldtest::registerClasses(); }
    // The roles are locals of the test bodies and already destroyed here, so the global pointer
    // must not be left aimed at one.
    ~ClientTest() override { NetRole::setCurrent(nullptr); }
    u3test::FakeClock clock{CLOCK_START_MS};
    QelNetwork network;
};

} // namespace

TEST_F(ClientTest, StartAnnouncesTheServerAndSendsNothing) {
    ConsoleCapture console;
    ConnectCounter counter(&network);
    RefusedClient client;
    openEndpoint(client, 1);
    NetRole::setCurrent(nullptr);
    client.start(NetAddress(0x7F000001u, 999));
    EXPECT_TRUE(console.contains("     C  start |   Connecting to 127.0.0.1:999")) << consoleLines.size();
    EXPECT_EQ(counter.connects, 0);
    // With a server role current, the line carries the server's mark.
    WorldServer server;
    client.start(NetAddress(0x7F000001u, 998));
    EXPECT_TRUE(console.contains("S       start |   Connecting to 127.0.0.1:998"));
    EXPECT_EQ(client.serverAddress.getPort(), 998);
}

TEST_F(ClientTest, ConnectGoesOutOnceASecondUntilAServerAccepts) {
    ConnectCounter counter(&network);
    RefusedClient client;
    openEndpoint(client, 1);
    client.start(NetAddress(0x7F000001u, 999)); // nobody listens there
    // Tick times and the CONNECTs sent by then.
    const struct {
        double time;
        int connects;
    } rows[] = {{0.0, 0}, {0.3, 1}, {0.8, 1}, {1.3, 1}, {1.31, 2}, {2.0, 2}, {2.32, 3}, {9.0, 4}};
    // The first request leaves by 0.3, and the next needs more than a second: none at 1.3, one at
    // 1.31. The long gap from 2.32 to 9.0 adds a single request, so missed seconds are not made
    // up.
    for (const auto& row : rows) {
        client.tick(row.time, 0.025);
        EXPECT_EQ(counter.connects, row.connects) << row.time;
    }
}

TEST_F(ClientTest, AcceptedClientStopsAskingAndReportsTheServersSilence) {
    ConnectCounter counter(&network);
    ServerAndClient pair(clock, 4);
    RefusedClient& client = pair.client;
    // Twenty steps are half a second, less than the interval between requests, so the single
    // CONNECT counted below must have been enough.
    for (int i = 0; i < 20 && client.bFirstMessage; ++i)
        pair.step();
    ASSERT_FALSE(client.bFirstMessage);
    ASSERT_EQ(client.getNodeCount(), 1);
    EXPECT_EQ(counter.connects, 1);
    // Acceptance moves the next request out of reach instead of a second ahead.
    EXPECT_GT(client.nextConnectTime, 999999.0);
    EXPECT_EQ(client.roleState, ROLE_RUNNING);

    // The server falls silent: after the transport's 5 s the client ends, and it asks no
    // other server.
    int steps = 0;
    // The limit of 400 steps is 10 s, so a client that never noticed the silence would fail the
    // test rather than hang it.
    while (client.roleState == ROLE_RUNNING && steps < 400) {
        pair.step(false);
        ++steps;
    }
    EXPECT_EQ(client.roleState, ROLE_DISCONNECTED);
    EXPECT_NEAR(steps * 0.025, 5.0, 0.1);
    for (int i = 0; i < 100; ++i)
        pair.step(false);
    EXPECT_EQ(counter.connects, 1);
    EXPECT_EQ(client.getNodeCount(), 0);
}

TEST_F(ClientTest, RefusedClientHearsWhyAndKeepsAsking) {
    ConnectCounter counter(&network);
    ServerAndClient pair(clock, 0); // room for nobody
    RefusedClient& client = pair.client;
    for (int i = 0; i < 60; ++i) // 1.5 s
        pair.step();
    ASSERT_GE(client.reasons.size(), 1u);
    EXPECT_EQ(client.reasons[0], "Server is full.");
    // The first request goes out early in the 1.5 s and the second about a second later; a third
    // would need more than 2 s. The refusal therefore neither stops the requests nor speeds them
    // up.
    EXPECT_EQ(counter.connects, 2);
    EXPECT_EQ(client.getNodeCount(), 0);
    EXPECT_EQ(client.roleState, ROLE_RUNNING);
}

TEST_F(ClientTest, OnlyTheFirstMessageRunsTheGlobalHooks) {
    WorldServer server;
    NetRole::setCurrent(&server);
    server.loadState(nullptr);
    TestThing* thing = new TestThing();
    server.registerObject(thing, 0);
    server.root->add(thing);
    std::unique_ptr<Packet> state(server.createStatePacket(PACKET_NETWORK));

    Client client("BramboXmasdemo", 1.11, "Visitor", 0);
    client.processPacket(state.get());
    ASSERT_FALSE(state->failed()) << state->failure();
    EXPECT_FALSE(client.bFirstMessage);
    TestThing* copy = static_cast<TestThing*>(client.lookupObject(thing->objectUID));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->postGlobals, 1);
    EXPECT_EQ(copy->postReplicates, 1);

    // A later message copies the object again: its own hook runs, the global one does not.
    NetRole::setCurrent(&server);
    // The update is written with the server as current role and read with the client as current
    // role, so the role is switched around each half. The packet must be rewound between writing
    // and reading.
    Packet update(PACKET_NETWORK);
    server.writeCopyObj(thing, &update);
    update.rewindToRead();
    NetRole::setCurrent(&client);
    client.processPacket(&update);
    ASSERT_FALSE(update.failed()) << update.failure();
    EXPECT_EQ(copy->postReplicates, 2);
    EXPECT_EQ(copy->postGlobals, 1);
}

TEST_F(ClientTest, CtrlAltXEndsTheClientOnce) {
    u3test::ScopedQel engine(true);
    QelInput& input = engine.input();
    const struct {
        const char* name;
        bool down, wasDown;
        int modifiers;
        int32_t roleState;
    } rows[] = {
        {"Ctrl+Alt+X pressed", true, false, QelInput::MOD_CTRL_ALT, ROLE_EMERGENCY},
        {"Ctrl+X pressed", true, false, QelInput::MOD_CTRL, ROLE_RUNNING},
        {"Ctrl+Alt+X held from the frame before", true, true, QelInput::MOD_CTRL_ALT, ROLE_RUNNING},
        {"Ctrl+Alt without X", false, false, QelInput::MOD_CTRL_ALT, ROLE_RUNNING},
    };
    for (const auto& row : rows) {
        // Each row gets a new client, so the state reached in the first row cannot carry over. The
        // shortcut needs X down now and up in the frame before, with both modifiers.
        Client client("BramboXmasdemo", 1.11, "Visitor", 0);
        input.keys[key::DIK_X] = row.down;
        input.oldKeys[key::DIK_X] = row.wasDown;
        input.modifiers = row.modifiers;
        client.tick(0.5, 0.025);
        EXPECT_EQ(client.roleState, row.roleState) << row.name;
    }
}
