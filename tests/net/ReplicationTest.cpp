/*
 * Checks how a server and its clients keep the same object world: where remote calls run and are
 * sent, how objects get ids, how state and level files are written and read, and how bad input is
 * turned down. Most tests build roles directly and carry bytes by hand from one role's
 * globalPacket or state packet into another's processPacket or loadState. The current role is
 * shared state that calls, object deletion and random draws work through, so tests switch it
 * before acting for one side. Refusal tests compare ids, maps and live object counts before and
 * after, since refused input must leave the world as it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <unistd.h>

#include "ScopedQel.h"
#include "FatalPath.h"
#include "ClassRegistry.h"
#include "WorldSupport.h"
#include "engine/QelInput.h"
#include "net/Client.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "net/QelBasePointer.h"
#include "net/QelNetwork.h"
#include "net/RPC.h"
#include "net/RPC_QelBase_add.h"
#include "net/RootObjectBase.h"
#include "net/Server.h"
#include "object/Packet.h"
#include "object/PropertyArray.h"
#include "object/PropertyContainer.h"
#include "object/PropertyInt.h"
#include "object/PropertyPointer.h"
#include "object/RuntimeClassManager.h"

namespace replication_test {

// An object whose body holds a counted array, as a terrain's heights.
struct Heights : QelBase {
    U3_DECLARE_CLASS()
public:
    // The object owns the array, whether a test allocated it or it was filled in while reading a
    // packet.
    ~Heights() override { delete[] heights; }
    void addPropertiesTo(QelBase* list) override {
        QelBase::addPropertiesTo(list);
        // The count is listed before the array that uses it, so that when a copy is read segments
        // is already known by the time the elements are.
        list->add(new PropertyInt("segments", 0, &segments));
        list->add(new PropertyArray<float>("heights[0]", 0, &heights, &segments));
    }
    int32_t segments = 0;
    // Null until filled. A copy that carries an array is refused by an object that already has
    // one, as CopiesThatFailLeaveTheObjectAsItWas checks.
    float* heights = nullptr;
};
U3_IMPLEMENT_CLASS(Heights, QelBase, BasicLink)

} // namespace replication_test

using replication_test::Heights;

namespace {

using CallBytes = std::vector<uint8_t>;

// Calls with every combination of flags; each counts its runs and may run an inner call.
template <int Flags>
struct TestCall : RPC {
    TestCall() : RPC(Flags) {}
    // A static of a class template exists once per flag value, so Call1 to Call7 have separate
    // counters. They persist between tests, which is why tests set them to zero before counting.
    static inline int runs = 0;
    static inline RPC* inner = nullptr;
    void call() override {
        ++runs;
        if (inner) {
            inner->send();
            inner->execute();
        }
    }
};

// Declares a call class for one flag value together with its descriptor. The helper macro it ends
// with may be defined further down, because macros are expanded where TEST_CALL is used, not where
// it is defined.
#define TEST_CALL(Name, Flags, Id)                                                                                     \
    struct Name : TestCall<Flags> {                                                                                    \
        static RuntimeClass* classDescriptor();                                                                        \
        RuntimeClass* getRuntimeClass() const override { return classDescriptor(); }                                   \
    };                                                                                                                 \
    U3_IMPLEMENT_CLASS_DESCRIPTOR_NOACCESSOR(Name, Id)

// Builds the descriptor with a fixed id, RPC as the parent class and a name derived from the id.
// The name for id 0x7e570003 is the one that shows up in the fatal message tested below.
#define U3_IMPLEMENT_CLASS_DESCRIPTOR_NOACCESSOR(Name, Id)                                                             \
    static RuntimeClass class##Name(Id, RuntimeClass::fixedIdName(Id).c_str(), RPC::classDescriptor(),                 \
                                    U3_FACTORY(Name, RPC));                                                            \
    RuntimeClass* Name::classDescriptor() { return &class##Name; }

TEST_CALL(Call1, 1, 0x7e570001u)
TEST_CALL(Call2, 2, 0x7e570002u)
TEST_CALL(Call3, 3, 0x7e570003u)
TEST_CALL(Call5, 5, 0x7e570005u)
TEST_CALL(Call7, 7, 0x7e570007u)

struct TestServer : Server {
    TestServer() : Server("BramboXmasdemo", 1.11, "Player", 0, 4) {}
    // Counts the roots made from scratch. A root that is read from a level does not pass through
    // here, so rootsMade stays 0 after a level is loaded into a fresh server.
    RootObjectBase* createRootObject() override {
        ++rootsMade;
        return new RootObjectBase();
    }
    int rootsMade = 0;
};

} // namespace

// An object that counts its post-replication hooks. Outside the anonymous namespace: the
// registry reaches the class through its descriptor, which nothing here names.
namespace replication_test {
struct Counted : QelBase {
    U3_DECLARE_CLASS()
public:
    // Keyed by object, so a hook that runs twice on one object shows as a count of 2 rather than
    // as another entry.
    static inline std::map<const QelBase*, int> globalCalls;
    // Holds the value each object had when its hook ran. An object whose hook came before its data
    // would leave the default 0 here.
    static inline std::vector<int> filledWhenCalled;
    int32_t value = 0;
    void addPropertiesTo(QelBase* list) override {
        QelBase::addPropertiesTo(list);
        list->add(new PropertyInt("value", 0, &value));
    }
    // Runs after replication has filled the object; recording the value at this moment lets a test
    // prove that order.
    void netPostReplicateGlobal() override {
        ++globalCalls[this];
        filledWhenCalled.push_back(value);
    }
};
U3_IMPLEMENT_CLASS(Counted, QelBase, BasicLink)
} // namespace replication_test

namespace {
using replication_test::Counted;

// The network subsystem (which holds the current role); roles tick a fixed frame time.
struct Fixture : testing::Test {
    // The descriptors are named explicitly so that the classes defined in this file are registered
    // along with the shared test classes.
    Fixture() {
        u3test::registerClasses({worldtest::registerClasses},
                                {Call1::classDescriptor(), Call2::classDescriptor(), Call3::classDescriptor(),
                                 Call5::classDescriptor(), Call7::classDescriptor(), Counted::classDescriptor(),
                                 Heights::classDescriptor()});
    }
    // Does not divide 50 ms evenly, so network ticks fall on uneven frames, which the tick test
    // relies on.
    static constexpr double FRAME_TIME = 0.016;
    // As a fixture member it outlives the roles declared in the test bodies, which are destroyed
    // first and may still clear the current role.
    QelNetwork network;
};

} // namespace

using Replication = Fixture;
using ReplicationDeathTest = Fixture;

TEST_F(Replication, WhereEachKindOfCallRuns) {
    // The expected outcome per flag value, on a server and on a client. Flags 5, for example, run
    // only on the server: a client writes the call to its packet and does nothing locally, while
    // the server runs it and sends nothing.
    struct Row {
        int flags;
        bool serverRuns, serverSends, clientRuns, clientSends;
    } rows[] = {
        {2, false, true, true, false},
        {5, true, false, false, true},
        {7, true, true, true, true},
    };
    for (const Row& row : rows) {
        for (bool server : {true, false}) {
            // Constructing a role makes it the current one, so send and execute below act for it
            // without a setCurrent.
            NetRole role("BramboXmasdemo", 1.11, "Player", 0, server);
            // The three classes are unrelated to each other, so the branches need a cast to the
            // common base to form one expression.
            RPC* call = row.flags == 2   ? static_cast<RPC*>(new Call2)
                        : row.flags == 5 ? static_cast<RPC*>(new Call5)
                                         : static_cast<RPC*>(new Call7);
            TestCall<2>::runs = TestCall<5>::runs = TestCall<7>::runs = 0;
            // Emptied first, so any content afterwards must come from the send below.
            role.resetGlobalPacket();
            call->send();
            call->execute();
            // Only one of the three classes was created in this round, so the sum is that call's
            // own count.
            const int runs = TestCall<2>::runs + TestCall<5>::runs + TestCall<7>::runs;
            EXPECT_EQ(runs, (server ? row.serverRuns : row.clientRuns) ? 1 : 0) << row.flags << server;
            EXPECT_EQ(role.globalPacket.getContentLength() > 0, server ? row.serverSends : row.clientSends)
                << row.flags << server;
            // execute may raise these flags while the call runs, and they must be down again
            // afterwards or later calls would be treated as nested.
            EXPECT_FALSE(role.bExecutesOnServer);
            EXPECT_FALSE(role.bExecutesOnClient);
            delete call;
        }
    }
    // Flags 3 and 1 on a server: run locally; 3 is sent, 1 is not.
    NetRole server("BramboXmasdemo", 1.11, "Player", 0, true);
    for (int flags : {1, 3}) {
        server.resetGlobalPacket();
        TestCall<1>::runs = TestCall<3>::runs = 0;
        RPC* call = flags == 1 ? static_cast<RPC*>(new Call1) : static_cast<RPC*>(new Call3);
        call->send();
        call->execute();
        EXPECT_EQ(TestCall<1>::runs + TestCall<3>::runs, 1);
        EXPECT_EQ(server.globalPacket.getContentLength() > 0, flags == 3);
        delete call;
    }
}

TEST_F(Replication, CallsInsideCallsAreNotSentAgain) {
    NetRole server("BramboXmasdemo", 1.11, "Player", 0, true);
    // Overrides call() without counting, so the runs counter for flags 3 shows only the inner
    // call.
    struct Outer : Call3 {
        RPC* in = nullptr;
        void call() override {
            in->send();
            in->execute();
        }
    } outer;
    Call3 inner;
    outer.in = &inner;
    TestCall<3>::runs = 0;
    server.resetGlobalPacket();
    outer.send();
    const int afterOuter = server.globalPacket.getContentLength();
    EXPECT_GT(afterOuter, 0);
    outer.execute();
    // A client that receives the outer call runs it and thereby the inner one too. Sending the
    // inner call as well would make the client run it twice.
    EXPECT_EQ(server.globalPacket.getContentLength(), afterOuter); // the inner call was not sent
    EXPECT_EQ(TestCall<3>::runs, 1); // but it ran
    EXPECT_FALSE(server.bExecutesOnServer);
    EXPECT_FALSE(server.bExecutesOnClient);

    // On a client, a flags-3 call made inside a received flags-3 call runs without error.
    NetRole client("BramboXmasdemo", 1.11, "Player", 0, false);
    // Setting both flags puts the client in the position of running a received flags-3 call.
    // Without them the send below would be fatal, as the next test shows.
    client.bExecutesOnServer = true;
    client.bExecutesOnClient = true;
    Call3 again;
    again.send();
    again.execute();
    // The counter was not reset for the client part: one run came from the server above and one
    // from here.
    EXPECT_EQ(TestCall<3>::runs, 2);
    EXPECT_TRUE(client.bExecutesOnServer); // restored to the outer call's flags
}

// Outside a running call a client has no right to begin a call with flags 3, and the attempt ends
// the program instead of being dropped.
TEST_F(ReplicationDeathTest, ClientMayNotStartServerCalls) {
    EXPECT_FATAL(
        {
            NetRole client("BramboXmasdemo", 1.11, "Player", 0, false);
            Call3 call;
            call.send();
        },
        "Can't call '_7e570003' client-side\\.");
}

TEST_F(Replication, RegistrationIdsRootAndSpawnCommands) {
    TestServer server;
    const int32_t start = server.nextObjectUID;
    // The first id varies within 2 to 257, so the test works relative to start. Id 1 is kept for
    // the root.
    EXPECT_GE(start, 2);
    EXPECT_LE(start, 257);
    QelBase a, b;
    // Both 0 and -1 ask for the next id from the counter, while a positive id is taken as given.
    server.registerObject(&a, 0);
    server.registerObject(&b, -1);
    EXPECT_EQ(a.objectUID, start);
    EXPECT_EQ(b.objectUID, start + 1);
    EXPECT_EQ(server.findObject(start), &a);
    // Two SPAWNOBJ commands were written.
    Packet& out = server.globalPacket;
    EXPECT_GT(out.getContentLength(), 0);
    server.resetGlobalPacket();

    // From inside a call that the clients run themselves, no SPAWNOBJ is written.
    server.bExecutesOnClient = true;
    // Clients that run the surrounding call create and register their own object in it, so a spawn
    // command would give them a second one.
    QelBase c;
    server.registerObject(&c, 0);
    EXPECT_EQ(out.getContentLength(), 0);
    server.bExecutesOnClient = false;

    // Without a packet, loadState makes a new root, registers it under id 1 and places it below
    // the server.
    server.loadState(nullptr);
    EXPECT_EQ(server.rootsMade, 1);
    ASSERT_NE(server.root, nullptr);
    EXPECT_EQ(server.root->objectUID, 1);
    EXPECT_EQ(server.root->parent, &server);

    // These objects live on the stack, and a role destroys registered objects left outside its
    // tree, so they have to leave the map first.
    for (QelBase* o : {&a, &b, &c})
        server.unregisterObject(o);
    EXPECT_EQ(a.objectUID, -1);
    EXPECT_EQ(server.lookupObject(start), nullptr);

    // A role destroyed while current leaves no dangling current role; spawned objects that were
    // never placed in the tree go with it.
    {
        NetRole role("BramboXmasdemo", 1.11, "Player", 0, false);
        EXPECT_EQ(NetRole::current(), &role);
        // Ownership of the new object passes to the role, which deletes it when the block ends
        // although it was never added to the tree.
        role.registerObject(new QelBase(), 0);
    }
    EXPECT_EQ(NetRole::current(), nullptr);
}

// The two ids differ on purpose: what is fatal is that the object already has an id, not that an
// id is in use.
TEST_F(ReplicationDeathTest, RegisteringAnObjectTwiceIsFatal) {
    EXPECT_FATAL(
        {
            TestServer server;
            QelBase* a = new QelBase();
            server.registerObject(a, 40);
            server.registerObject(a, 41);
        },
        "Statement: !o->isValidUID\\(\\)");
}

TEST_F(Replication, RegisteringUnderAUsedIdKeepsTheMappedObject) {
    for (bool serverSide : {true, false}) {
        NetRole role("BramboXmasdemo", 1.11, "Player", 0, serverSide);
        QelBase first, second, third;
        role.registerObject(&first, 40);
        role.registerObject(&second, 40);
        // The first object keeps the map entry. The second still carries 40 as its own id, but
        // lookups do not find it.
        EXPECT_EQ(role.lookupObject(40), &first);
        EXPECT_EQ(second.objectUID, 40);
        // The counter running into a used id is no different.
        role.nextObjectUID = 40;
        // The counter does not skip ids in use: the object gets 40 and the counter moves on to 41.
        role.registerObject(&third, 0);
        EXPECT_EQ(third.objectUID, 40);
        EXPECT_EQ(role.nextObjectUID, 41);
        EXPECT_EQ(role.lookupObject(40), &first);
        // Unregistering the newcomers leaves the mapped object mapped.
        role.unregisterObject(&second);
        // Removal has to check which object the entry belongs to. Erasing by id alone would take
        // the first object out of the map here.
        role.unregisterObject(&third);
        EXPECT_EQ(role.lookupObject(40), &first);
        EXPECT_EQ(second.objectUID, -1);
        role.unregisterObject(&first);
        EXPECT_EQ(role.lookupObject(40), nullptr);
        NetRole::setCurrent(nullptr);
    }
}

TEST_F(Replication, IdCountersOutOfRangeFromAPeerAreRefused) {
    struct Case {
        int32_t counter;
        bool taken;
    };
    // Accepted counters run from 2 to OBJECT_UID_LIMIT inclusive. A counter of 1 would hand out
    // the root's id, and values near INT32_MAX leave no room to count on.
    const Case cases[] = {{0, false},
                          {1, false},
                          {2, true},
                          {NetRole::OBJECT_UID_LIMIT, true},
                          {NetRole::OBJECT_UID_LIMIT + 1, false},
                          {INT32_MAX - 1, false},
                          {INT32_MAX, false}};
    for (const Case& c : cases) {
        TestServer writer;
        writer.loadState(nullptr);
        // Set directly on the writer, so its state packet is well formed except for the counter
        // under test.
        writer.nextObjectUID = c.counter;
        std::unique_ptr<Packet> state(writer.createStatePacket(PACKET_NETWORK));
        NetRole::setCurrent(nullptr);

        // A client takes the counter with the server's state, or refuses the state whole.
        Client client("BramboXmasdemo", 1.11, "Player", 0);
        // A marker value: it must survive a refused state and be replaced by an accepted one.
        client.nextObjectUID = 100;
        client.processPacket(state.get());
        EXPECT_EQ(!state->failed(), c.taken) << c.counter;
        EXPECT_EQ(client.nextObjectUID, c.taken ? c.counter : 100) << c.counter;
        // The state holds nothing but the root, so the map has one entry if it was taken and none
        // if it was refused.
        EXPECT_EQ(client.objectMap.size(), c.taken ? 1u : 0u) << c.counter;
        QelBase spawned;
        client.registerObject(&spawned, 0);
        // Whatever the peer sent, the next object spawned must not get the root's id or an invalid
        // one.
        EXPECT_GE(spawned.objectUID, 2) << c.counter;
        client.unregisterObject(&spawned);

        // A server refuses such a state as a level: nothing of it stays.
        Packet level(PACKET_NETWORK, state->length);
        // The client has already read through the state packet, so the server gets its own copy,
        // rewound from writing to reading.
        level.doBytes(state->start, state->length);
        level.rewindToRead();
        TestServer loaded;
        loaded.nextObjectUID = 100;
        EXPECT_EQ(loaded.loadState(&level), c.taken) << c.counter;
        if (!c.taken) {
            EXPECT_EQ(loaded.nextObjectUID, 100);
            EXPECT_TRUE(loaded.objectMap.empty());
            EXPECT_EQ(loaded.root, nullptr);
        }
        NetRole::setCurrent(nullptr);
    }
}

TEST_F(Replication, DeleteMeDestroysRegisteredObjectsEverywhereThroughOneCall) {
    TestServer server;
    server.loadState(nullptr);
    QelBase* parent = new QelBase();
    QelBase* child = new QelBase();
    server.registerObject(parent, 0);
    server.registerObject(child, 0);
    parent->add(child);
    server.root->add(parent);
    const int32_t parentId = parent->objectUID, childId = child->objectUID;

    // A client world with the same objects.
    NetRole client("BramboXmasdemo", 1.11, "Player", 0, false);
    // Taken before the deletion, this gives the client both objects under the server's ids, so the
    // later command finds them there.
    std::unique_ptr<Packet> state(server.createStatePacket(PACKET_NETWORK));
    NetRole::setCurrent(&client);
    client.processPacket(state.get());
    ASSERT_FALSE(state->failed()) << state->failure();
    ASSERT_NE(client.lookupObject(childId), nullptr);

    NetRole::setCurrent(&server);
    // Drops the spawn and other commands written so far, leaving only what deleteMe writes.
    server.resetGlobalPacket();
    // Deleting the parent takes the registered child with it. Both ids must vanish from the map,
    // not just the parent's.
    parent->deleteMe();
    EXPECT_EQ(server.lookupObject(parentId), nullptr);
    EXPECT_EQ(server.lookupObject(childId), nullptr);
    EXPECT_EQ(server.root->firstChild, nullptr);

    // Exactly one command went out, and the client that runs it loses both objects.
    Packet message(PACKET_NETWORK);
    // Carries the server's commands to the client by hand, without a connection.
    server.globalPacket.copyTo(&message);
    message.rewindToRead();
    NetRole::setCurrent(&client);
    uint8_t command = 0;
    client.processPacket(&message);
    EXPECT_FALSE(message.failed()) << message.failure();
    EXPECT_EQ(client.lookupObject(parentId), nullptr);
    EXPECT_EQ(client.lookupObject(childId), nullptr);
    (void)command;
    NetRole::setCurrent(nullptr);
}

// A role runs on the engine's frame delta, the same one every screen takes, debug speed keys
// included; only without an engine object on the time its caller gives.
TEST_F(Replication, RoleClockIsTheEnginesFrameDelta) {
    TestServer server;
    server.tick(0, FRAME_TIME);
    EXPECT_EQ(server.dt, FRAME_TIME) << "no engine object: the caller's time";

    // The server was built before the engine object existed, so the role has to look for it on
    // each tick, not once at construction.
    u3test::ScopedQel engine(true);
    engine.setFrameDelta(0.02);
    struct Case {
        const char* name;
        bool locked, f10, f11;
        double dt;
    };
    // Traced from a delta of 0.02: F10 takes a tenth, 0.002, and F11 five times, 0.1. With both
    // keys down the F11 result holds, and the debug lock gives the plain delta back.
    const Case cases[] = {
        {"no key", false, false, false, 0.02},
        {"F10 slows down", false, true, false, 0.002},
        {"F11 speeds up and wins over F10", false, true, true, 0.1},
        {"keys do nothing under the debug lock", true, false, true, 0.02},
    };
    for (const Case& k : cases) {
        engine->bDebugLock = k.locked;
        engine.input().keys[key::DIK_F10] = k.f10;
        engine.input().keys[key::DIK_F11] = k.f11;
        const double before = server.time;
        // The caller's 1.0 must be ignored here; a dt of 1.0 would show that the engine's delta
        // was not used.
        server.tick(0, 1.0);
        EXPECT_NEAR(server.dt, k.dt, 1e-12) << k.name;
        EXPECT_NEAR(server.time - before, k.dt, 1e-12) << k.name;
    }
}

TEST_F(Replication, NetworkTickEveryFiftyMillisecondsOfRoleTime) {
    TestServer server;
    std::vector<int> networkTicks;
    for (int i = 1; i <= 13; ++i) {
        server.tick(0, FRAME_TIME);
        if (server.bNetworkTick)
            networkTicks.push_back(i);
    }
    // The next network tick is due 0.05 seconds after the last one that happened, not on a fixed
    // grid. Tick 1 is at 0.016, so the next is due at 0.066 and falls on tick 5 at 0.080. The one
    // after is due at 0.130 and falls on tick 9 at 0.144, then 0.194 gives tick 13 at 0.208.
    EXPECT_EQ(networkTicks, (std::vector<int>{1, 5, 9, 13}));
    EXPECT_EQ(server.networkTickCount, 4);
    EXPECT_NEAR(server.time, 13 * 0.016, 1e-9);
    EXPECT_EQ(NetRole::current(), nullptr); // a tick leaves no current role

    // Calls of frames without a network tick are counted into the next network tick.
    Call3 call;
    // The ticks above left no current role, and send needs one to write to.
    NetRole::setCurrent(&server);
    call.send();
    call.send();
    const int index = Call3::classDescriptor()->index;
    server.tick(0, FRAME_TIME); // tick 14: no network tick
    EXPECT_FALSE(server.bNetworkTick);
    // The two calls stay in the running count until a network tick moves them to rpcCountsLastTick
    // and starts again from zero.
    EXPECT_EQ(server.rpcCounts[index], 2);
    EXPECT_EQ(server.rpcCountsLastTick[index], 0);
    // Tick 13 was at 0.208, so the next network tick is due at 0.258. Tick 16 at 0.256 just misses
    // it and tick 17 at 0.272 takes it.
    for (int i = 0; i < 3; ++i)
        server.tick(0, FRAME_TIME);
    EXPECT_TRUE(server.bNetworkTick);
    EXPECT_EQ(server.rpcCountsLastTick[index], 2);
    EXPECT_EQ(server.rpcCounts[index], 0);
    EXPECT_EQ(server.globalPacket.getContentLength(), 0); // sent (to nobody) and reset
}

TEST_F(Replication, LevelFileBytesAndLoadingReproduceTheWorld) {
    TestServer server;
    server.loadState(nullptr);
    // A new server starts counting at a varying id, so the counter is fixed here to make the
    // written bytes the same on every run.
    server.nextObjectUID = 3;
    QelBase* child = new QelBase();
    server.registerObject(child, 2);
    server.root->add(child);
    child->state = 3;
    child->timeInState = 0.5;
    child->stateLeft = 2.0; // a pending change is never saved

    std::unique_ptr<Packet> level(server.createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
    // Command numbers and child flags are gathered bit by bit into shared bytes. That is why the
    // first byte already covers the commands of later entries, and why the second COPYOBJ is split
    // between the first bit byte and the next one.
    const CallBytes expected = {
        0x65, // bit byte: SPAWNNAMED, SPAWNNAMED, COPYOBJ, children
        0x76, 0x09, 0x79, 0x04, 0x01, // root: class id 0x04790976, object id 1
        0xDD, 0x73, 0x8E, 0x4E, 0x02, // QelBase: class id 0x4e8e73dd, object id 2
        0x01, 0x00, 0x00, 0x00, 0x03, // COPYOBJ 1: state 0, timeInState 0, counter 3
        0xFB, 0xFC, 0xFD, 0xFE, 0x02, 0x00, // marker, children: 2, end
        0x01, // bit byte: second bit of COPYOBJ, no children
        0x02, 0x03, 0x00, 0x38, // COPYOBJ 2: state 3, timeInState 0.5
        0xFB, 0xFC, 0xFD, 0xFE, // marker
    };
    EXPECT_EQ(CallBytes(level->start, level->start + level->length), expected);

    // Loaded into a fresh server, the world comes back with the same ids and counter.
    TestServer loaded;
    // Differs from the saved counter, so the 3 found afterwards must have come from the level.
    loaded.nextObjectUID = 200;
    // Loading needs the server to be current while it works, and must put back whichever role was
    // current before.
    NetRole* before = NetRole::current();
    ASSERT_TRUE(loaded.loadState(level.get())) << level->failure();
    EXPECT_EQ(NetRole::current(), before);
    EXPECT_EQ(loaded.nextObjectUID, 3);
    ASSERT_NE(loaded.root, nullptr);
    QelBase* copy = loaded.lookupObject(2);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent, loaded.root);
    EXPECT_EQ(copy->state, 3);
    EXPECT_EQ(copy->timeInState, 0.5);
    EXPECT_EQ(copy->stateLeft, 0.0);
    // The root came out of the level itself, so none was made through createRootObject.
    EXPECT_EQ(loaded.rootsMade, 0);
}

TEST_F(Replication, DamagedLevelFilesAreRefusedNamingTheFile) {
    TestServer server;
    server.loadState(nullptr);
    for (int i = 0; i < 3; ++i) {
        QelBase* o = new QelBase();
        server.registerObject(o, 0);
        server.root->add(o);
    }
    std::unique_ptr<Packet> level(server.createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
    // Kept as plain bytes, because loading reads through a packet while the same level is needed
    // again for every cut.
    const CallBytes bytes(level->start, level->start + level->length);

    TestServer whole;
    EXPECT_TRUE(whole.loadLevel("a1", bytes.data(), static_cast<int>(bytes.size())));
    // The root and the three objects below it.
    EXPECT_EQ(whole.objectMap.size(), 4u);

    // Every cut and a flipped byte in the middle: refused, never read out of bounds.
    for (size_t n = 0; n < bytes.size(); ++n) {
        // A fresh server for each length, so nothing left by one attempt can hide or cause a
        // failure in the next.
        TestServer cut;
        UString error;
        EXPECT_FALSE(cut.loadLevel("a1", bytes.data(), static_cast<int>(n), &error)) << n;
        EXPECT_EQ(error.find("Level file 'a1' refused: "), 0u) << error;
    }
    CallBytes damaged = bytes;
    // Byte 0 holds command bits and the class id begins at byte 1, so this names a class that is
    // not the one written.
    damaged[2] ^= 0x5A; // inside the first class id
    TestServer bad;
    UString error;
    EXPECT_FALSE(bad.loadLevel("b9", damaged.data(), static_cast<int>(damaged.size()), &error));
    EXPECT_NE(error.find("'b9'"), UString::npos);
}

TEST_F(Replication, DamagedLevelsAreRefusedWholeAndNeverEndTheProgram) {
    // A small level of every kind of body: plain values, an array, a pointer and children.
    TestServer server;
    NetRole::setCurrent(&server);
    server.loadState(nullptr);
    Counted* counted = new Counted();
    counted->value = -7;
    server.registerObject(counted, 0);
    server.root->add(counted);
    Heights* heights = new Heights();
    heights->segments = 2;
    heights->heights = new float[2]{0.5f, -1.0f};
    server.registerObject(heights, 0);
    counted->add(heights);
    // Points at an object that is also in the level, so the reader has to resolve an id to one of
    // the objects it is loading.
    QelBasePointer* pointer = new QelBasePointer(heights);
    server.registerObject(pointer, 0);
    server.root->add(pointer);
    NetRole::setCurrent(nullptr);
    std::unique_ptr<Packet> level(server.createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
    const CallBytes bytes(level->start, level->start + level->length);

    const int liveBefore = QelBase::globalObjects().count();
    int refused = 0, taken = 0;
    // Loads the bytes into a fresh server: taken whole (a damaged value can still be a valid
    // one), or refused with the world as it was.
    auto load = [&](const CallBytes& data, const std::string& what) {
        TestServer fresh;
        fresh.nextObjectUID = 100;
        // Counted after the fresh server exists, so the server itself is in the number and only
        // objects left by the load can change it.
        const int live = QelBase::globalObjects().count();
        UString error;
        if (fresh.loadLevel("d1", data.data(), static_cast<int>(data.size()), &error)) {
            ++taken;
            // Even a level with a changed value that still reads as valid has to bring the root
            // and the three objects, not a part of them.
            EXPECT_EQ(fresh.objectMap.size(), 4u) << what;
            EXPECT_NE(fresh.root, nullptr) << what;
        } else {
            ++refused;
            EXPECT_EQ(error.find("Level file 'd1' refused: "), 0u) << what << ": " << error;
            EXPECT_TRUE(fresh.objectMap.empty()) << what;
            EXPECT_EQ(fresh.root, nullptr) << what;
            EXPECT_EQ(fresh.firstChild, nullptr) << what;
            EXPECT_EQ(fresh.nextObjectUID, 100) << what;
            // Loading must not announce anything to peers, so a refused level leaves no spawn
            // commands waiting to be sent.
            EXPECT_EQ(fresh.globalPacket.getContentLength(), 0) << what;
            EXPECT_EQ(QelBase::globalObjects().count(), live) << what;
        }
        EXPECT_EQ(NetRole::current(), &fresh) << what; // the role current before the load
    };
    load(bytes, "the whole level");
    EXPECT_EQ(taken, 1);
    for (size_t n = 0; n < bytes.size(); ++n)
        load(CallBytes(bytes.begin(), bytes.begin() + n), "cut at " + std::to_string(n));
    // Five patterns per byte change a low, a middle or the top bit, or all eight, so that flags,
    // lengths, ids and values are all hit in turn.
    for (size_t i = 0; i < bytes.size(); ++i)
        for (uint8_t flip : {0x01, 0x02, 0x10, 0x80, 0xFF}) {
            CallBytes damaged = bytes;
            damaged[i] ^= flip;
            load(damaged, "byte " + std::to_string(i) + " ^ " + std::to_string(flip));
        }
    EXPECT_EQ(QelBase::globalObjects().count(), liveBefore);
    // Most damage is caught; a few flips give another valid level.
    EXPECT_GT(refused, static_cast<int>(bytes.size() * 4));
}

TEST_F(Replication, CopiesThatFailLeaveTheObjectAsItWas) {
    NetRole client("BramboXmasdemo", 1.11, "Player", 0, false);
    QelBase* parent = new QelBase();
    client.registerObject(parent, 7);
    Counted* target = new Counted();
    target->value = 5;
    target->state = 2;
    client.registerObject(target, 5);
    parent->add(target);
    QelBase* loose = new QelBase();
    client.registerObject(loose, 6);
    Heights* heights = new Heights();
    heights->segments = 1;
    heights->heights = new float[1]{3.0f};
    client.registerObject(heights, 8);

    // A message with one copy of an object with the values of source and the children listed.
    auto copy = [](int32_t id, QelBase& source, const std::vector<int32_t>& children) {
        // Writes the message in the order the reader expects: the command in two bits, the object
        // id, its properties, a flag for children and then the child ids.
        auto p = std::make_unique<Packet>(PACKET_NETWORK, 256);
        uint8_t command = COPYOBJ;
        p->doBits(&command, 2);
        p->doUInt(&id);
        // The list refers to the fields of source, so serializing it writes that object's values.
        // The list itself belongs to the caller.
        std::unique_ptr<PropertyContainer> properties(source.getProperties());
        properties->netSerializeProperty(p.get());
        bool hasChildren = !children.empty();
        p->doBool(&hasChildren);
        for (int32_t child : children)
            p->doUInt(&child);
        // A zero ends the child list, which works because no registered object has id 0. Without
        // children the flag alone is enough and no end is written.
        if (hasChildren) {
            int32_t end = 0;
            p->doUInt(&end);
        }
        p->rewindToRead();
        return p;
    };
    // Only a source of values for the messages. It is never registered, and the message names the
    // target's id instead.
    Counted values;
    values.value = 9;
    values.state = 3;
    Heights otherHeights;
    otherHeights.segments = 1;
    otherHeights.heights = new float[1]{4.0f};

    // Looks at values, parent and children together, because a copy that fails late, in its child
    // list, must not leave the values it had already read.
    auto untouched = [&](const std::string& what) {
        EXPECT_EQ(target->value, 5) << what;
        EXPECT_EQ(target->state, 2) << what;
        EXPECT_EQ(target->parent, parent) << what;
        EXPECT_EQ(target->firstChild, nullptr) << what;
        EXPECT_EQ(loose->parent, nullptr) << what;
        EXPECT_EQ(heights->heights[0], 3.0f) << what;
    };
    auto refused = [&](std::unique_ptr<Packet> message, const std::string& what) {
        client.processPacket(message.get());
        EXPECT_TRUE(message->failed()) << what;
        untouched(what);
    };
    const auto whole = copy(5, values, {6});
    // Starts at 1, since a message without bytes holds no command that could fail.
    for (int n = 1; n < whole->length; ++n) {
        auto cut = std::make_unique<Packet>(PACKET_NETWORK, n);
        cut->doBytes(whole->start, n);
        cut->rewindToRead();
        refused(std::move(cut), "cut at " + std::to_string(n));
    }
    // The reader has to check the child list before moving anything: a repeated child, the parent
    // or the object itself would break the tree or close a loop in it.
    refused(copy(5, values, {6, 6}), "a child listed twice");
    refused(copy(5, values, {6, 7}), "the object's own parent as its child");
    refused(copy(5, values, {5}), "the object as its own child");
    // The target already holds an array of its own, so the copy is refused and the old element,
    // 3.0, must still be there.
    refused(copy(8, otherHeights, {}), "an array into an object that has one");

    // The whole copy is taken.
    client.processPacket(copy(5, values, {6}).get());
    EXPECT_EQ(target->value, 9);
    EXPECT_EQ(target->state, 3);
    EXPECT_EQ(loose->parent, target);
    NetRole::setCurrent(nullptr);
}

using worldtest::expectSameTree;

TEST_F(Replication, SaveThenLoadGivesAnIdenticalTreeAndOneGlobalHookEach) {
    TestServer server;
    NetRole::setCurrent(&server);
    server.loadState(nullptr);
    std::vector<Counted*> made;
    for (int i = 0; i < 20; ++i) {
        Counted* o = new Counted();
        o->value = 100 + i;
        o->state = i % 4;
        server.registerObject(o, 0);
        // The first five objects hang below the root and the other fifteen are dealt out among
        // them, three each: made[0] gets numbers 5, 10 and 15.
        QelBase* parent = i < 5 ? static_cast<QelBase*>(server.root) : made[i % 5];
        parent->add(o);
        made.push_back(o);
    }
    // Points at made[7], which lives elsewhere in the tree than the pointer's own level of
    // children requires, so only its id can connect the two after loading.
    QelBasePointer* pointer = new QelBasePointer(made[7]);
    server.registerObject(pointer, 0);
    made[2]->add(pointer);
    NetRole::setCurrent(nullptr);

    std::unique_ptr<Packet> level(server.createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
    // Both are static and may hold entries from earlier objects, so they are emptied just before
    // the load that is measured.
    Counted::globalCalls.clear();
    Counted::filledWhenCalled.clear();
    TestServer loaded;
    NetRole::setCurrent(nullptr);
    ASSERT_TRUE(loaded.loadState(level.get())) << level->failure();
    NetRole::setCurrent(&loaded);
    expectSameTree(server.root, loaded.root, "root");
    EXPECT_EQ(Counted::globalCalls.size(), 20u);
    for (auto& [object, calls] : Counted::globalCalls)
        EXPECT_EQ(calls, 1);
    // Each value is at least 100 by construction, so a smaller one would mean a hook ran before
    // its object was read.
    for (int value : Counted::filledWhenCalled)
        EXPECT_GE(value, 100); // every object was filled before any hook ran
    QelBasePointer* copied = static_cast<QelBasePointer*>(loaded.lookupObject(pointer->objectUID));
    // The pointer must lead to the copy in the loaded world, not to the original that the id
    // stands for on the first server.
    EXPECT_EQ(copied->pObject, loaded.lookupObject(made[7]->objectUID));

    // A second write and read leaves the ids unchanged.
    std::unique_ptr<Packet> again(loaded.createStatePacket(PACKET_NETWORK));
    // Writing the loaded world and reading it once more shows that ids and counter do not drift
    // over repeated saves.
    TestServer third;
    ASSERT_TRUE(third.loadState(again.get()));
    NetRole::setCurrent(&third);
    expectSameTree(server.root, third.root, "root");
    EXPECT_EQ(third.nextObjectUID, server.nextObjectUID);
    NetRole::setCurrent(nullptr);
}

TEST_F(Replication, RefusedCommandsNeverCrash) {
    TestServer server;
    server.loadState(nullptr);
    QelBase* object = new QelBase();
    server.registerObject(object, 5);
    server.root->add(object);
    Node* peer = reinterpret_cast<Node*>(&server); // only compared with null here

    // Builds a message holding one command: its number in two bits, followed by whatever the given
    // function writes. The packet comes back ready for reading.
    auto command = [](int number, const std::function<void(Packet&)>& fields) {
        auto p = std::make_unique<Packet>(PACKET_NETWORK, 256);
        uint8_t c = static_cast<uint8_t>(number);
        p->doBits(&c, 2);
        fields(*p);
        p->rewindToRead();
        return p;
    };
    RuntimeClass* qelBase = QelBase::classDescriptor();
    RuntimeClass* addCall = RPC_QelBase_add::classDescriptor();
    struct Case {
        const char* name;
        std::unique_ptr<Packet> packet;
        bool fromClient;
    };
    std::vector<Case> cases;
    // A spawn is something only a server may order, so this one, which is valid in form, is
    // refused because it has a peer.
    cases.push_back({"client spawn", command(SPAWNOBJ, [&](Packet& p) { p.doClassID(qelBase); }), true});
    cases.push_back({"client copy",
                     command(COPYOBJ,
                             [&](Packet& p) {
                                 int32_t id = 5;
                                 p.doUInt(&id);
                                 object->netSerialize(&p);
                             }),
                     true});
    // The target and the class are valid; what fails is that this call may not be started by a
    // client.
    cases.push_back({"call not client-callable",
                     command(RPCCALL,
                             [&](Packet& p) {
                                 p.doClassID(addCall);
                                 QelBase* t = object;
                                 p.doPointer2(t);
                                 p.doPointer2(t);
                             }),
                     true});
    // Written as a plain number in place of a class, so it lies beyond the registered classes and
    // must not be used to index them.
    cases.push_back({"unknown class index",
                     command(SPAWNOBJ,
                             [&](Packet& p) {
                                 int32_t index = 1000;
                                 p.doUInt(&index);
                             }),
                     false});
    // A known class, but not a call, so it cannot be created and run as one.
    cases.push_back({"class of the wrong kind", command(RPCCALL, [&](Packet& p) { p.doClassID(qelBase); }), false});
    cases.push_back({"spawn of a call class",
                     command(SPAWNNAMED,
                             [&](Packet& p) {
                                 p.doClassID(addCall);
                                 int32_t id = 60;
                                 p.doUInt(&id);
                             }),
                     false});
    // Id 5 belongs to the object above. Unlike registerObject, a spawn command from outside may
    // not name an id in use.
    cases.push_back({"spawn under a used id",
                     command(SPAWNNAMED,
                             [&](Packet& p) {
                                 p.doClassID(qelBase);
                                 int32_t id = 5;
                                 p.doUInt(&id);
                             }),
                     false});
    cases.push_back({"copy of an unknown id",
                     command(COPYOBJ,
                             [&](Packet& p) {
                                 int32_t id = 77;
                                 p.doUInt(&id);
                             }),
                     false});
    // The target is a child of the root, so adding the root below it would close a loop in the
    // tree.
    cases.push_back({"add of the target's own ancestor",
                     command(RPCCALL,
                             [&](Packet& p) {
                                 p.doClassID(addCall);
                                 QelBase* t = object;
                                 QelBase* r = server.root;
                                 p.doPointer2(t);
                                 p.doPointer2(r);
                             }),
                     false});
    // An add that would nest the tree one level deeper than data from outside may: the target
    // stands at the deepest level already.
    QelBase* deepest = server.root;
    // Adds MAX_TREE_DEPTH - 2 objects below the root. With the root and the server above it, the
    // chain is MAX_TREE_DEPTH objects long.
    for (int depth = 2; depth < QelBase::MAX_TREE_DEPTH; ++depth) {
        QelBase* below = new QelBase();
        deepest->add(below);
        deepest = below;
    }
    // Messages name objects by id, so the two ends used as add targets have to be registered,
    // while the rest of the chain need not be.
    server.registerObject(deepest->parentObject(), 0);
    server.registerObject(deepest, 0);
    QelBase* loose = new QelBase();
    server.registerObject(loose, 0);
    cases.push_back({"add below the deepest level",
                     command(RPCCALL,
                             [&](Packet& p) {
                                 p.doClassID(addCall);
                                 QelBase* t = deepest;
                                 QelBase* o = loose;
                                 p.doPointer2(t);
                                 p.doPointer2(o);
                             }),
                     false});
    // A truncated command: a copy whose body is cut short.
    {
        auto whole = command(COPYOBJ, [&](Packet& p) {
            int32_t id = 5;
            p.doUInt(&id);
            object->netSerialize(&p);
        });
        // Lacks only the last byte, so the id is found and reading the body runs out at its very
        // end.
        auto cut = std::make_unique<Packet>(PACKET_NETWORK, whole->length - 1);
        cut->doBytes(whole->start, whole->length - 1);
        cut->rewindToRead();
        cases.push_back({"truncated copy", std::move(cut), false});
    }

    NetRole::setCurrent(&server);
    for (Case& c : cases) {
        const size_t objects = server.objectMap.size();
        // A peer marks the message as coming from a client. With null it counts as the server's
        // own data, so those cases must fail on their content, not on who sent them.
        c.packet->peer = c.fromClient ? peer : nullptr;
        uint8_t number = 0;
        // processCommand takes the command number as an argument, so its two bits have to be
        // consumed first.
        c.packet->doBits(&number, 2);
        EXPECT_FALSE(server.processCommand(c.packet.get(), number)) << c.name;
        EXPECT_TRUE(c.packet->failed()) << c.name;
        EXPECT_EQ(server.objectMap.size(), objects) << c.name;
        EXPECT_EQ(object->parent, server.root) << c.name;
    }
    // The add refused below the deepest level is taken one level up.
    EXPECT_EQ(loose->parent, nullptr);
    // The same call with the target one level higher, so the new object lands beside the deepest
    // one and the limit holds. This shows that the refusal above came from depth alone.
    auto addAbove = command(RPCCALL, [&](Packet& p) {
        p.doClassID(addCall);
        QelBase* t = deepest->parentObject();
        QelBase* o = loose;
        p.doPointer2(t);
        p.doPointer2(o);
    });
    uint8_t number = 0;
    addAbove->doBits(&number, 2);
    EXPECT_TRUE(server.processCommand(addAbove.get(), number)) << addAbove->failure().c_str();
    EXPECT_EQ(loose->parent, deepest->parent);
    // Through processPacket a damaged level is dropped as a whole, with a warning only.
    auto damaged = command(SPAWNOBJ, [&](Packet& p) {
        int32_t index = 1000;
        p.doUInt(&index);
    });
    server.processPacket(damaged.get());
    EXPECT_TRUE(damaged->failed());
    TestServer fresh;
    // Copies values to id 1 in a server that has no objects yet, so there is nothing to fill and
    // the load fails.
    auto bad = command(COPYOBJ, [&](Packet& p) {
        int32_t id = 1;
        p.doUInt(&id);
    });
    EXPECT_FALSE(fresh.loadState(bad.get()));
    NetRole::setCurrent(nullptr);
}

// Id 1 is the root's, whether a spawn names it or takes it from a counter the peer set to 1:
// any other class there would be used as the root.
TEST_F(Replication, OnlyARootObjectTakesIdOne) {
    for (bool named : {true, false}) {
        NetRole client("BramboXmasdemo", 1.11, "Player", 0, false);
        // SPAWNOBJ carries no id and takes the next one from the counter, so this setting leads
        // the unnamed spawn to id 1 as well.
        client.nextObjectUID = 1;
        Packet message(PACKET_NETWORK, 256);
        uint8_t command = named ? SPAWNNAMED : SPAWNOBJ;
        message.doBits(&command, 2);
        RuntimeClass* plain = QelBase::classDescriptor();
        message.doClassID(plain);
        int32_t id = 1;
        // Only SPAWNNAMED is followed by an id; writing one after SPAWNOBJ would be read as the
        // next command.
        if (named)
            message.doUInt(&id);
        message.rewindToRead();
        NetRole::setCurrent(&client);
        client.processPacket(&message);
        NetRole::setCurrent(nullptr);
        EXPECT_TRUE(message.failed()) << named;
        EXPECT_NE(message.failure().find("object ID 1 must be a root object"), UString::npos) << message.failure();
        EXPECT_EQ(client.root, nullptr) << named;
        EXPECT_EQ(client.lookupObject(1), nullptr) << named;
    }
}

TEST_F(Replication, SharedRandomGenerator) {
    NetRandom seeded, fresh;
    // The seed equals the one an unseeded generator starts with, so both must give the same
    // sequence.
    seeded.seed(5489);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(seeded.next(), fresh.next()) << i;
    NetRandom check;
    check.seed(5489);
    uint32_t value = 0;
    for (int i = 0; i < 10000; ++i)
        value = check.next();
    // The value that the C++ standard gives for the 10000th draw of a default-seeded std::mt19937,
    // so the generator must follow that algorithm exactly.
    EXPECT_EQ(value, 4123659995u);

    // Both sides seeded through the root's call draw the same numbers.
    TestServer server;
    server.loadState(nullptr);
    NetRole client("BramboXmasdemo", 1.11, "Player", 0, false);
    std::unique_ptr<Packet> state(server.createStatePacket(PACKET_NETWORK));
    NetRole::setCurrent(&client);
    client.processPacket(state.get());
    ASSERT_NE(client.root, nullptr);
    NetRole::setCurrent(&server);
    server.resetGlobalPacket();
    // Runs on the server and writes the call for the clients, so both sides begin from the same
    // seed once the client has processed it.
    server.root->sendRandomSeed(1234);
    Packet message(PACKET_NETWORK);
    server.globalPacket.copyTo(&message);
    message.rewindToRead();
    NetRole::setCurrent(&client);
    client.processPacket(&message);
    ASSERT_FALSE(message.failed()) << message.failure();
    for (NetRole* role : {static_cast<NetRole*>(&server), &client}) {
        // Drawing is fatal unless both flags are set, because a number drawn on one side alone
        // would put the two generators out of step.
        role->bExecutesOnServer = role->bExecutesOnClient = true;
        NetRole::setCurrent(role);
    }
    NetRole::setCurrent(&server);
    // The client has to draw in this same order, first the integer and then the float, as each
    // draw moves the generator on.
    const uint32_t a = server.random.getI(1000000);
    const float fa = server.random.getF(10.0f);
    NetRole::setCurrent(&client);
    EXPECT_EQ(client.random.getI(1000000), a);
    EXPECT_EQ(client.random.getF(10.0f), fa);
    EXPECT_GE(fa, 0.0f);
    EXPECT_LT(fa, 10.0f);

    // Zero arguments do not draw; getI(1) does.
    NetRandom x, y;
    x.seed(7);
    y.seed(7);
    // The current role is still the client with both flags set, so the check inside getI passes
    // for these separate generators too.
    EXPECT_EQ(x.getI(0), 0u);
    EXPECT_EQ(x.getF(0.0f), 0.0f);
    EXPECT_EQ(x.next(), y.next());
    // The result can only be 0, yet a number is consumed. The extra y.next() below makes up for
    // it, and the last comparison shows both in step again.
    EXPECT_EQ(x.getI(1), 0u);
    y.next();
    EXPECT_EQ(x.next(), y.next());
    NetRole::setCurrent(nullptr);
}

// A newly built role has neither flag set, so the first draw fails the check. This keeps code that
// runs on one side only from using the shared generator.
TEST_F(ReplicationDeathTest, DrawingOutsideACallOnBothSidesIsFatal) {
    EXPECT_FATAL(
        {
            NetRole role("BramboXmasdemo", 1.11, "Player", 0, true);
            role.random.getI(5);
        },
        "Statement: THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient\n Function: getI");
}
