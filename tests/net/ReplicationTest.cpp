#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <unistd.h>

#include "WorldSupport.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "net/QelBasePointer.h"
#include "net/QelNetwork.h"
#include "net/RPC.h"
#include "net/RPC_QelBase_add.h"
#include "net/RootObjectBase.h"
#include "net/Server.h"
#include "object/Packet.h"
#include "object/PropertyContainer.h"
#include "object/PropertyInt.h"
#include "object/PropertyPointer.h"
#include "object/RuntimeClassManager.h"

namespace {

using Bytes = std::vector<uint8_t>;

void stdoutToStderr() {
    fflush(stdout);
    dup2(2, 1);
}

// Calls with every combination of flags; each counts its runs and may run an inner call.
template <int Flags>
struct TestCall : RPC {
    TestCall() : RPC(Flags) {}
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

#define TEST_CALL(Name, Flags, Id)                                                       \
    struct Name : TestCall<Flags> {                                                      \
        static RuntimeClass* classDescriptor();                                          \
        RuntimeClass* getRuntimeClass() const override { return classDescriptor(); }     \
    };                                                                                   \
    U3_IMPLEMENT_CLASS_DESCRIPTOR_NOACCESSOR(Name, Id)

#define U3_IMPLEMENT_CLASS_DESCRIPTOR_NOACCESSOR(Name, Id)                                   \
    static RuntimeClass class##Name(Id, RuntimeClass::fixedIdName(Id).c_str(), RPC::classDescriptor(), \
                                    U3_FACTORY(Name, RPC));                                  \
    RuntimeClass* Name::classDescriptor() { return &class##Name; }

TEST_CALL(Call1, 1, 0x7e570001u)
TEST_CALL(Call2, 2, 0x7e570002u)
TEST_CALL(Call3, 3, 0x7e570003u)
TEST_CALL(Call5, 5, 0x7e570005u)
TEST_CALL(Call7, 7, 0x7e570007u)

struct TestServer : Server {
    TestServer() : Server("BramboXmasdemo", 1.11, "Player", 0, 4) {}
    RootObjectBase* createRootObject() override {
        ++rootsMade;
        return new RootObjectBase();
    }
    int rootsMade = 0;
};

// An object that counts its post-replication hooks.
struct Counted : QelBase {
    U3_DECLARE_CLASS()
public:
    static inline std::map<const QelBase*, int> globalCalls;
    static inline std::vector<int> filledWhenCalled;
    int32_t value = 0;
    void addPropertiesTo(QelBase* list) override {
        QelBase::addPropertiesTo(list);
        list->add(new PropertyInt("value", 0, &value));
    }
    void netPostReplicateGlobal() override {
        ++globalCalls[this];
        filledWhenCalled.push_back(value);
    }
};
U3_IMPLEMENT_CLASS(Counted, QelBase, BasicLink)

// The network subsystem (which holds the current role) and a fixed frame time.
struct Fixture : testing::Test {
    Fixture() {
        RuntimeClassManager::getInstance()->sortClasses();
        NetRole::setFrameTimeSource([] { return frameTime; });
    }
    ~Fixture() override { NetRole::setFrameTimeSource(nullptr); }
    static inline double frameTime = 0.016;
    QelNetwork network;
};

Bytes content(const Packet& p) { return Bytes(p.start, p.start + p.getContentLength()); }

} // namespace

using Replication = Fixture;
using ReplicationDeathTest = Fixture;

TEST_F(Replication, WhereEachKindOfCallRuns) {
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
            NetRole role("BramboXmasdemo", 1.11, "Player", 0, server);
            RPC* call = row.flags == 2 ? static_cast<RPC*>(new Call2) : row.flags == 5 ? static_cast<RPC*>(new Call5)
                                                                                      : static_cast<RPC*>(new Call7);
            TestCall<2>::runs = TestCall<5>::runs = TestCall<7>::runs = 0;
            role.resetGlobalPacket();
            call->send();
            call->execute();
            const int runs = TestCall<2>::runs + TestCall<5>::runs + TestCall<7>::runs;
            EXPECT_EQ(runs, (server ? row.serverRuns : row.clientRuns) ? 1 : 0) << row.flags << server;
            EXPECT_EQ(role.globalPacket.getContentLength() > 0, server ? row.serverSends : row.clientSends)
                << row.flags << server;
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
    EXPECT_EQ(server.globalPacket.getContentLength(), afterOuter);  // the inner call was not sent
    EXPECT_EQ(TestCall<3>::runs, 1);                                // but it ran
    EXPECT_FALSE(server.bExecutesOnServer);
    EXPECT_FALSE(server.bExecutesOnClient);

    // On a client, a flags-3 call made inside a received flags-3 call runs without error.
    NetRole client("BramboXmasdemo", 1.11, "Player", 0, false);
    client.bExecutesOnServer = true;
    client.bExecutesOnClient = true;
    Call3 again;
    again.send();
    again.execute();
    EXPECT_EQ(TestCall<3>::runs, 2);
    EXPECT_TRUE(client.bExecutesOnServer);  // restored to the outer call's flags
}

TEST_F(ReplicationDeathTest, ClientMayNotStartServerCalls) {
    EXPECT_EXIT(
        {
            stdoutToStderr();
            NetRole client("BramboXmasdemo", 1.11, "Player", 0, false);
            Call3 call;
            call.send();
        },
        testing::ExitedWithCode(255), "Can't call '_7e570003' client-side\\.");
}

TEST_F(Replication, RegistrationIdsRootAndSpawnCommands) {
    TestServer server;
    const int32_t start = server.nextObjectUID;
    EXPECT_GE(start, 2);
    EXPECT_LE(start, 257);
    QelBase a, b;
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
    QelBase c;
    server.registerObject(&c, 0);
    EXPECT_EQ(out.getContentLength(), 0);
    server.bExecutesOnClient = false;

    server.loadState(nullptr);
    EXPECT_EQ(server.rootsMade, 1);
    ASSERT_NE(server.root, nullptr);
    EXPECT_EQ(server.root->objectUID, 1);
    EXPECT_EQ(server.root->parent, &server);

    for (QelBase* o : {&a, &b, &c})
        server.unregisterObject(o);
    EXPECT_EQ(a.objectUID, -1);
    EXPECT_EQ(server.lookupObject(start), nullptr);

    // A role destroyed while current leaves no dangling current role; spawned objects that were
    // never placed in the tree go with it.
    {
        NetRole role("BramboXmasdemo", 1.11, "Player", 0, false);
        EXPECT_EQ(NetRole::current(), &role);
        role.registerObject(new QelBase(), 0);
    }
    EXPECT_EQ(NetRole::current(), nullptr);
}

TEST_F(ReplicationDeathTest, RegisteringTwiceOrUnderAUsedIdIsFatal) {
    EXPECT_EXIT(
        {
            stdoutToStderr();
            TestServer server;
            QelBase* a = new QelBase();
            QelBase* b = new QelBase();
            server.registerObject(a, 40);
            server.registerObject(b, 40);
        },
        testing::ExitedWithCode(255), "Statement: objectMap.find\\(id\\)==objectMap.end\\(\\)");
    EXPECT_EXIT(
        {
            stdoutToStderr();
            TestServer server;
            QelBase* a = new QelBase();
            server.registerObject(a, 40);
            server.registerObject(a, 41);
        },
        testing::ExitedWithCode(255), "Statement: !o->isValidUID\\(\\)");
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
    std::unique_ptr<Packet> state(server.createStatePacket(PACKET_NETWORK));
    NetRole::setCurrent(&client);
    client.processPacket(state.get());
    ASSERT_FALSE(state->failed()) << state->failure();
    ASSERT_NE(client.lookupObject(childId), nullptr);

    NetRole::setCurrent(&server);
    server.resetGlobalPacket();
    parent->deleteMe();
    EXPECT_EQ(server.lookupObject(parentId), nullptr);
    EXPECT_EQ(server.lookupObject(childId), nullptr);
    EXPECT_EQ(server.root->firstChild, nullptr);

    // Exactly one command went out, and the client that runs it loses both objects.
    Packet message(PACKET_NETWORK);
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

TEST_F(Replication, NetworkTickEveryFiftyMillisecondsOfRoleTime) {
    TestServer server;
    frameTime = 0.016;
    std::vector<int> networkTicks;
    for (int i = 1; i <= 13; ++i) {
        server.tick(0, 0);
        if (server.bNetworkTick)
            networkTicks.push_back(i);
    }
    EXPECT_EQ(networkTicks, (std::vector<int>{1, 5, 9, 13}));
    EXPECT_EQ(server.networkTickCount, 4);
    EXPECT_NEAR(server.time, 13 * 0.016, 1e-9);
    EXPECT_EQ(NetRole::current(), nullptr);  // a tick leaves no current role

    // Calls of frames without a network tick are counted into the next network tick.
    Call3 call;
    NetRole::setCurrent(&server);
    call.send();
    call.send();
    const int index = Call3::classDescriptor()->index;
    server.tick(0, 0);  // tick 14: no network tick
    EXPECT_FALSE(server.bNetworkTick);
    EXPECT_EQ(server.rpcCounts[index], 2);
    EXPECT_EQ(server.rpcCountsLastTick[index], 0);
    for (int i = 0; i < 3; ++i)
        server.tick(0, 0);
    EXPECT_TRUE(server.bNetworkTick);
    EXPECT_EQ(server.rpcCountsLastTick[index], 2);
    EXPECT_EQ(server.rpcCounts[index], 0);
    EXPECT_EQ(server.globalPacket.getContentLength(), 0);  // sent (to nobody) and reset
}

TEST_F(Replication, LevelFileBytesAndLoadingReproduceTheWorld) {
    TestServer server;
    server.loadState(nullptr);
    server.nextObjectUID = 3;
    QelBase* child = new QelBase();
    server.registerObject(child, 2);
    server.root->add(child);
    child->state = 3;
    child->timeInState = 0.5;
    child->stateLeft = 2.0;  // a pending change is never saved

    std::unique_ptr<Packet> level(server.createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
    const Bytes expected = {
        0x65,                                      // bit byte: SPAWNNAMED, SPAWNNAMED, COPYOBJ, children
        0x76, 0x09, 0x79, 0x04, 0x01,              // root: class id 0x04790976, object id 1
        0xDD, 0x73, 0x8E, 0x4E, 0x02,              // QelBase: class id 0x4e8e73dd, object id 2
        0x01, 0x00, 0x00, 0x00, 0x03,              // COPYOBJ 1: state 0, timeInState 0, counter 3
        0xFB, 0xFC, 0xFD, 0xFE, 0x02, 0x00,        // marker, children: 2, end
        0x01,                                      // bit byte: second bit of COPYOBJ, no children
        0x02, 0x03, 0x00, 0x38,                    // COPYOBJ 2: state 3, timeInState 0.5
        0xFB, 0xFC, 0xFD, 0xFE,                    // marker
    };
    EXPECT_EQ(Bytes(level->start, level->start + level->length), expected);

    // Loaded into a fresh server, the world comes back with the same ids and counter.
    TestServer loaded;
    loaded.nextObjectUID = 200;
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
    const Bytes bytes(level->start, level->start + level->length);

    TestServer whole;
    EXPECT_TRUE(whole.loadLevel("a1", bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_EQ(whole.objectMap.size(), 4u);

    // Every cut and a flipped byte in the middle: refused, never read out of bounds.
    for (size_t n = 0; n < bytes.size(); ++n) {
        TestServer cut;
        UString error;
        EXPECT_FALSE(cut.loadLevel("a1", bytes.data(), static_cast<int>(n), &error)) << n;
        EXPECT_EQ(error.find("Level file 'a1' refused: "), 0u) << error;
    }
    Bytes damaged = bytes;
    damaged[2] ^= 0x5A;  // inside the first class id
    TestServer bad;
    UString error;
    EXPECT_FALSE(bad.loadLevel("b9", damaged.data(), static_cast<int>(damaged.size()), &error));
    EXPECT_NE(error.find("'b9'"), UString::npos);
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
        QelBase* parent = i < 5 ? static_cast<QelBase*>(server.root) : made[i % 5];
        parent->add(o);
        made.push_back(o);
    }
    QelBasePointer* pointer = new QelBasePointer(made[7]);
    server.registerObject(pointer, 0);
    made[2]->add(pointer);
    NetRole::setCurrent(nullptr);

    std::unique_ptr<Packet> level(server.createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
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
    for (int value : Counted::filledWhenCalled)
        EXPECT_GE(value, 100);  // every object was filled before any hook ran
    QelBasePointer* copied = static_cast<QelBasePointer*>(loaded.lookupObject(pointer->objectUID));
    EXPECT_EQ(copied->pObject, loaded.lookupObject(made[7]->objectUID));

    // A second write and read leaves the ids unchanged.
    std::unique_ptr<Packet> again(loaded.createStatePacket(PACKET_NETWORK));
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
    Node* peer = reinterpret_cast<Node*>(&server);  // only compared with null here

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
    cases.push_back({"client spawn", command(SPAWNOBJ, [&](Packet& p) { p.doClassID(qelBase); }), true});
    cases.push_back({"client copy", command(COPYOBJ, [&](Packet& p) {
                         int32_t id = 5;
                         p.doUInt(&id);
                         object->netSerialize(&p);
                     }),
                     true});
    cases.push_back({"call not client-callable", command(RPCCALL, [&](Packet& p) {
                         p.doClassID(addCall);
                         QelBase* t = object;
                         p.doPointer2(t);
                         p.doPointer2(t);
                     }),
                     true});
    cases.push_back({"unknown class index", command(SPAWNOBJ, [&](Packet& p) {
                         int32_t index = 1000;
                         p.doUInt(&index);
                     }),
                     false});
    cases.push_back({"class of the wrong kind", command(RPCCALL, [&](Packet& p) { p.doClassID(qelBase); }), false});
    cases.push_back({"spawn of a call class", command(SPAWNNAMED, [&](Packet& p) {
                         p.doClassID(addCall);
                         int32_t id = 60;
                         p.doUInt(&id);
                     }),
                     false});
    cases.push_back({"spawn under a used id", command(SPAWNNAMED, [&](Packet& p) {
                         p.doClassID(qelBase);
                         int32_t id = 5;
                         p.doUInt(&id);
                     }),
                     false});
    cases.push_back({"copy of an unknown id", command(COPYOBJ, [&](Packet& p) {
                         int32_t id = 77;
                         p.doUInt(&id);
                     }),
                     false});
    cases.push_back({"add of the target's own ancestor", command(RPCCALL, [&](Packet& p) {
                         p.doClassID(addCall);
                         QelBase* t = object;
                         QelBase* r = server.root;
                         p.doPointer2(t);
                         p.doPointer2(r);
                     }),
                     false});
    // A truncated command: a copy whose body is cut short.
    {
        auto whole = command(COPYOBJ, [&](Packet& p) {
            int32_t id = 5;
            p.doUInt(&id);
            object->netSerialize(&p);
        });
        auto cut = std::make_unique<Packet>(PACKET_NETWORK, whole->length - 1);
        cut->doBytes(whole->start, whole->length - 1);
        cut->rewindToRead();
        cases.push_back({"truncated copy", std::move(cut), false});
    }

    NetRole::setCurrent(&server);
    for (Case& c : cases) {
        const size_t objects = server.objectMap.size();
        c.packet->peer = c.fromClient ? peer : nullptr;
        uint8_t number = 0;
        c.packet->doBits(&number, 2);
        EXPECT_FALSE(server.processCommand(c.packet.get(), number)) << c.name;
        EXPECT_TRUE(c.packet->failed()) << c.name;
        EXPECT_EQ(server.objectMap.size(), objects) << c.name;
        EXPECT_EQ(object->parent, server.root) << c.name;
    }
    // Through processPacket a damaged level is dropped as a whole, with a warning only.
    auto damaged = command(SPAWNOBJ, [&](Packet& p) {
        int32_t index = 1000;
        p.doUInt(&index);
    });
    server.processPacket(damaged.get());
    EXPECT_TRUE(damaged->failed());
    TestServer fresh;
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
        client.nextObjectUID = 1;
        Packet message(PACKET_NETWORK, 256);
        uint8_t command = named ? SPAWNNAMED : SPAWNOBJ;
        message.doBits(&command, 2);
        RuntimeClass* plain = QelBase::classDescriptor();
        message.doClassID(plain);
        int32_t id = 1;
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
    seeded.seed(5489);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(seeded.next(), fresh.next()) << i;
    NetRandom check;
    check.seed(5489);
    uint32_t value = 0;
    for (int i = 0; i < 10000; ++i)
        value = check.next();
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
    server.root->sendRandomSeed(1234);
    Packet message(PACKET_NETWORK);
    server.globalPacket.copyTo(&message);
    message.rewindToRead();
    NetRole::setCurrent(&client);
    client.processPacket(&message);
    ASSERT_FALSE(message.failed()) << message.failure();
    for (NetRole* role : {static_cast<NetRole*>(&server), &client}) {
        role->bExecutesOnServer = role->bExecutesOnClient = true;
        NetRole::setCurrent(role);
    }
    NetRole::setCurrent(&server);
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
    EXPECT_EQ(x.getI(0), 0u);
    EXPECT_EQ(x.getF(0.0f), 0.0f);
    EXPECT_EQ(x.next(), y.next());
    EXPECT_EQ(x.getI(1), 0u);
    y.next();
    EXPECT_EQ(x.next(), y.next());
    NetRole::setCurrent(nullptr);
}

TEST_F(ReplicationDeathTest, DrawingOutsideACallOnBothSidesIsFatal) {
    EXPECT_EXIT(
        {
            stdoutToStderr();
            NetRole role("BramboXmasdemo", 1.11, "Player", 0, true);
            role.random.getI(5);
        },
        testing::ExitedWithCode(255), "Statement: THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient\n Function: getI");
}
