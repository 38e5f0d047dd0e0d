/*
 * Runs a server role and a client role in one process over an emulated loopback and checks what
 * passes between them. Simulated time moves only when the pair is ticked, so the tests wait by
 * ticking in bounded loops until a condition holds. The first test follows one object through
 * joining, a state change and destruction; the second has a joined client send a spawn command and
 * expects to see it dropped. The current role is global state, so the tests set it to the server
 * around server-side work and clear it afterwards.
 */
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "NetTestSupport.h"
#include "net/NetClasses.h"
#include "net/NetRole.h"
#include "net/RootObjectBase.h"
#include "net/Server.h"
#include "object/ObjectClasses.h"
#include "object/RuntimeClassManager.h"

using namespace nettest;

namespace {

struct GameServer : Server {
    GameServer() : Server("BramboXmasdemo", 1.11, "Host", 0, 4) {}
    RootObjectBase* createRootObject() override { return new RootObjectBase(); }
};

// A server role and a client role on the emulated loopback, ticked by a manual clock.
struct RolePair {
    RolePair() {
        u3test::registerClasses({registerObjectClasses, registerNetClasses});
        net.bEmulateLocalhost = true;
        openEndpoint(server, 4);
        openEndpoint(client, 1);
        NetRole::setCurrent(nullptr);
    }
    void tick(int rounds = 1) {
        for (int i = 0; i < rounds; ++i) {
            clock.advanceSeconds(0.05);
            server.tick(0, 0.05);
            client.tick(0, 0.05);
        }
    }
    // Members are built in this order and destroyed in reverse, so the clock and network outlive
    // both roles.
    u3test::FakeClock clock{CLOCK_START_MS};
    QelNetwork net;
    GameServer server;
    NetRole client{"BramboXmasdemo", 1.11, "Guest", 0, false};
};

} // namespace

TEST(RoleConnection, JoiningClientReceivesTheStateAndLaterChanges) {
    RolePair pair;
    NetRole::setCurrent(&pair.server);
    pair.server.loadState(nullptr);
    QelBase* thing = new QelBase();
    pair.server.registerObject(thing, 0);
    pair.server.root->netAdd(thing);
    NetRole::setCurrent(nullptr);

    pair.client.sendConnect(pair.server.connection->address);
    // At most 40 rounds of 0.05 s, or 2 simulated seconds; a join that never completes fails the
    // assertion below instead of hanging.
    for (int i = 0; i < 40 && !pair.client.root; ++i)
        pair.tick();
    ASSERT_NE(pair.client.root, nullptr);
    QelBase* copy = pair.client.lookupObject(thing->objectUID);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent, pair.client.root);
    EXPECT_EQ(pair.client.nextObjectUID, pair.server.nextObjectUID);

    // A replicated change made on the server reaches the client at a network tick.
    NetRole::setCurrent(&pair.server);
    thing->netSetStateRaw(4);
    NetRole::setCurrent(nullptr);
    for (int i = 0; i < 10 && copy->state != 4; ++i)
        pair.tick();
    EXPECT_EQ(copy->state, 4);

    // So does a registered object's destruction.
    const int32_t id = thing->objectUID;
    NetRole::setCurrent(&pair.server);
    thing->deleteMe();
    NetRole::setCurrent(nullptr);
    for (int i = 0; i < 10 && pair.client.lookupObject(id); ++i)
        pair.tick();
    EXPECT_EQ(pair.client.lookupObject(id), nullptr);
    EXPECT_EQ(pair.client.root->firstChild, nullptr);
}

TEST(RoleConnection, ClientThatSendsWorldCommandsIsDisconnected) {
    RolePair pair;
    NetRole::setCurrent(&pair.server);
    pair.server.loadState(nullptr);
    NetRole::setCurrent(nullptr);
    pair.client.sendConnect(pair.server.connection->address);
    for (int i = 0; i < 40 && !pair.client.root; ++i)
        pair.tick();
    // Proves the client had joined, so the zero count at the end means a disconnect.
    ASSERT_EQ(pair.server.getNodeCount(), 1);
    const size_t objects = pair.server.objectMap.size();

    Packet spawn(PACKET_NETWORK);
    uint8_t command = SPAWNOBJ;
    spawn.doBits(&command, 2);
    RuntimeClass* c = QelBase::classDescriptor();
    spawn.doClassID(c);
    pair.client.sendTo(&spawn, pair.client.nodes.front());
    pair.tick(5);
    // An unchanged count shows that the spawn had no effect before the client was removed.
    EXPECT_EQ(pair.server.objectMap.size(), objects);
    EXPECT_EQ(pair.server.getNodeCount(), 0);
}
