/*
 * Plays a whole session between a server and a client over a wire that can lose, repeat and
 * reorder datagrams, and checks that both worlds end up the same. The server builds a world, the
 * client joins and receives it, then the server spawns, calls, copies and deletes while frames
 * pass. Equality is judged by comparing descriptions of the two worlds, after giving the transport
 * time to catch up. Server-side changes are made with the server as current role, which is cleared
 * again before the session steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FaultyLink.h"
#include "WorldSupport.h"
#include "net/Client.h"
#include "net/PacketMemory.h"
#include "net/QelBasePointer.h"
#include "object/RuntimeClassManager.h"

using namespace nettest;
using namespace worldtest;

namespace {

const double FRAME = 0.025;

// A server and a client in one process over the emulated loopback, each with its own endpoint,
// ticked frame by frame on one manual clock, with a faulty wire between them.
struct Session {
    Session(const Faults& faults, uint32_t seed) {
        worldtest::registerClasses();
        server = new WorldServer();
        openEndpoint(*server, 4);
        client = new Client("BramboXmasdemo", 1.11, "Visitor", 0);
        openEndpoint(*client, 1);
        NetRole::setCurrent(nullptr);
        link = std::make_unique<FaultyLink>(&network, seed);
        link->faults = faults;
    }
    // The roles are deleted in the body, while the network and the link, which are members, still
    // exist. The server may be null here because the test deletes it early, and deleting null does
    // nothing.
    ~Session() {
        NetRole::setCurrent(nullptr);
        delete server;
        delete client;
    }

    // Time moves first, so datagrams that have become due reach the endpoints before either role
    // ticks. A null server is skipped, which lets the client run on alone.
    void step() {
        clock.advanceSeconds(FRAME);
        link->deliverDue();
        if (server)
            server->tick(clockNow(), FRAME);
        client->tick(clockNow(), FRAME);
    }
    // Steps until the condition holds; false when it did not within the limit.
    bool runUntil(const std::function<bool()>& done, int maxSteps) {
        // The condition is tested before each step and once more after the last, so a success on
        // the final step still counts.
        for (int i = 0; i < maxSteps; ++i) {
            if (done())
                return true;
            step();
        }
        return done();
    }
    bool inStep() const { return describeWorld(server) == describeWorld(client); }

    u3test::FakeClock clock{CLOCK_START_MS};
    QelNetwork network;
    WorldServer* server = nullptr;
    Client* client = nullptr;
    std::unique_ptr<FaultyLink> link;
};

// Creates and registers an object but does not place it in the tree; the caller must add it to a
// parent.
TestThing* newThing(NetRole* role, int32_t value, const char* label) {
    TestThing* t = new TestThing();
    t->value = value;
    t->speed = value * 0.5f;
    t->label = label;
    role->registerObject(t, 0);
    return t;
}

// What a server does to make a new registered object (with its registered children) appear
// on its peers: their contents after their spawns, then the object in its place.
void replicateNew(NetRole* server, QelBase* object, QelBase* parent) {
    // Walks the subtree depth first, each parent before its children. For a door with a hinge that
    // gives door, hinge, and then the door's place in the world. The lambda is held in a
    // std::function so that it can call itself.
    std::function<void(QelBase*)> copyAll = [&](QelBase* o) {
        server->writeCopyObj(o, nullptr);
        for (BasicLink* node = o->firstChild; node; node = node->next)
            copyAll(static_cast<QelBase*>(node));
    };
    copyAll(object);
    parent->netAdd(object);
}

struct Scenario {
    const char* name;
    Faults faults;
    uint32_t seed;
};

} // namespace

TEST(EndToEnd, ClientFollowsTheServerAndReportsItsDisappearance) {
    // The last two rows have the same faults and differ in the seed, giving two different runs of
    // bad luck.
    const Scenario scenarios[] = {
        {"clean loopback", Faults{}, 1},
        {"10% loss, duplicates, reordering", Faults{0.10, 0.10, 0.15, 0, 0}, 2},
        {"10% loss, duplicates, reordering (2)", Faults{0.10, 0.10, 0.15, 0, 0}, 3},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        Session session(s.faults, s.seed);
        WorldServer* server = session.server;
        Client* client = session.client;

        // The server's world before anyone joins.
        NetRole::setCurrent(server);
        server->loadState(nullptr);
        TestThing* a = newThing(server, 1, "apple");
        TestThing* b = newThing(server, 2, "basket");
        TestThing* b1 = newThing(server, 3, "slot one");
        TestThing* b2 = newThing(server, 4, "slot two");
        TestThing* e = newThing(server, 5, "ephemeral");
        QelBasePointer* list = new QelBasePointer(b);
        server->registerObject(list, 0);
        for (QelBase* o : {static_cast<QelBase*>(a), static_cast<QelBase*>(b), static_cast<QelBase*>(e),
                           static_cast<QelBase*>(list)})
            server->root->add(o);
        b->add(b1);
        b->add(b2);
        // The references point both ways in registration order: b refers back to a, while a refers
        // ahead to e and b to its own child b2. The joining client has to resolve both kinds.
        b->pA = a;
        b->pB = b2;
        b->ref.set(a);
        b1->pA = b;
        a->ref.set(e);
        a->setState(3, 0, false);
        NetRole::setCurrent(nullptr);

        client->start(server->connection->address);
        // Being in step is not enough by itself; the client must also have had its first message.
        // The limit of 2000 steps is 50 s on the manual clock.
        ASSERT_TRUE(session.runUntil([&] { return !client->bFirstMessage && session.inStep(); }, 2000))
            << "server:\n"
            << describeWorld(server) << "client:\n"
            << describeWorld(client);
        EXPECT_EQ(client->getNodeCount(), 1);
        EXPECT_EQ(client->nextObjectUID, server->nextObjectUID);

        // Spawns, remote calls, a copy and deletions on the server.
        NetRole::setCurrent(server);
        TestThing* d = newThing(server, 6, "door");
        TestThing* d1 = newThing(server, 7, "hinge");
        d->add(d1);
        d->pA = b2;
        d1->pB = d;
        replicateNew(server, d, server->root);
        sendSetValue(a, 42);
        sendSetValue(b2, -7);
        b->netSetState(5, 0);
        // The copy is taken while b1 is still under b, and it must have a valid UID of its own
        // before it can be replicated. It goes under d, where its parent is checked on the client
        // at the end.
        QelBase* copy = PacketMemory::copyObject(b);
        ASSERT_NE(copy, nullptr);
        ASSERT_TRUE(copy->isValidUID());
        replicateNew(server, copy, d);
        e->deleteMe(); // clears a's weak reference on both sides
        b1->deleteMe();
        EXPECT_EQ(a->ref.get(), nullptr);
        NetRole::setCurrent(nullptr);

        // Some seconds of play: a call every frame, now and then a spawn, a copy or a deletion.
        std::vector<QelBase*> spawned;
        for (int i = 0; i < 200; ++i) {
            NetRole::setCurrent(server);
            // Odd frames set a and even ones b2, so the last frame, 199, leaves 199 in a. The
            // client's copy is checked for that value below.
            sendSetValue(i % 2 ? a : b2, i);
            if (i % 10 == 0) {
                TestThing* t = newThing(server, 100 + i, "spawned");
                t->pA = a;
                replicateNew(server, t, server->root);
                spawned.push_back(t);
            }
            if (i % 25 == 5) {
                QelBase* c = PacketMemory::copyObject(b);
                replicateNew(server, c, server->root);
                spawned.push_back(c);
            }
            // Deletes the oldest spawned object. The list cannot be empty: the first spawn is at
            // frame 0 and the first deletion at 15, and 28 objects are added against 10 removed.
            if (i % 20 == 15) {
                spawned.front()->deleteMe();
                spawned.erase(spawned.begin());
            }
            NetRole::setCurrent(nullptr);
            session.step();
        }

        ASSERT_TRUE(session.runUntil([&] { return session.inStep(); }, 2000)) << "server:\n"
                                                                              << describeWorld(server) << "client:\n"
                                                                              << describeWorld(client);
        NetRole::setCurrent(client);
        TestThing* clientA = static_cast<TestThing*>(client->lookupObject(a->objectUID));
        ASSERT_NE(clientA, nullptr);
        EXPECT_EQ(clientA->value, 199);
        EXPECT_EQ(clientA->ref.get(), nullptr);
        EXPECT_EQ(client->lookupObject(copy->objectUID)->parent, client->lookupObject(d->objectUID));
        // Equal map sizes show that deleted objects left no entry behind on one side alone.
        EXPECT_EQ(client->objectMap.size(), server->objectMap.size());
        NetRole::setCurrent(nullptr);
        EXPECT_EQ(client->roleState, ROLE_RUNNING);

        // The server goes away; the client notices within the transport's timeout.
        delete server;
        // Must follow the delete, since both step and the session's destructor use this pointer.
        // The 300 steps allowed next are 7.5 s.
        session.server = nullptr;
        ASSERT_TRUE(session.runUntil([&] { return client->roleState != ROLE_RUNNING; }, 300));
        EXPECT_EQ(client->roleState, ROLE_DISCONNECTED);
        EXPECT_STREQ(client->getStateTextId(), "QUITDISCONNECTED");
        EXPECT_EQ(client->getNodeCount(), 0);
        printf("%-40s datagrams %d, lost %d, duplicated %d, %.2f s of play\n", s.name, session.link->sent,
               session.link->lost, session.link->duplicated, clockNow() - 1000.0);
    }
}
