#pragma once
// Objects of a small replicated world for the copy, client and end-to-end tests, and a
// property-by-property comparison of two trees.
#include <string>

#include "net/RPC.h"
#include "net/RootObjectBase.h"
#include "net/Server.h"
#include "object/QelBase.h"
#include "object/ReferenceBase.h"

namespace worldtest {

// Values of each kind, two plain pointers and two weak references: one that copies keep raw
// (PROP_RAWPOINTER) and a plain one.
class TestThing : public QelBase {
    U3_DECLARE_CLASS()
public:
    TestThing() : ref(this), near(this) {}
    void addPropertiesTo(QelBase* list) override;
    void netPostReplicate() override;
    void netPostReplicateGlobal() override;

    int32_t value = 0;
    float speed = 0.0f;
    UString label;
    QelBase* pA = nullptr;
    QelBase* pB = nullptr;
    Reference<QelBase> ref;
    Reference<QelBase> near;

    // What the post-replication hooks saw.
    int postReplicates = 0;
    int postGlobals = 0;
    int32_t idAtFirstHook = 0;
    // Every run of either hook by any thing, so that a test sees the hooks of a copy that was
    // deleted before anyone could look at it; tests compare it before and after, never set it.
    static inline int hooksRunByAll = 0;
};

// A shape that keeps its points as the children of an embedded list object, as paths do.
class TestShape : public QelBase {
    U3_DECLARE_CLASS()
public:
    void addPropertiesTo(QelBase* list) override;

    int32_t closed = 0;
    QelBase points;
};

// Sets a thing's value on every peer.
class RPC_TestThing_setValue : public RPC {
    RPC_DECLARE_CALL(RPC_TestThing_setValue, TestThing)
    int32_t _value = 0;

    void netSerialize(Packet* packet) override;
    void call() override;
};

void sendSetValue(TestThing* thing, int32_t value);

// The class registry of these tests: the object and network libraries' classes and the
// world's own, sorted. Every fixture that builds packets calls it.
void registerClasses();

class WorldServer : public Server {
public:
    WorldServer() : Server("BramboXmasdemo", 1.11, "Player", 0, 4) {}
    RootObjectBase* createRootObject() override { return new RootObjectBase(); }
};

// The tree below an object as text: classes, ids, the values that travel between peers
// (pointers as the ids of their targets) and children in order; empty for null.
std::string describeTree(QelBase* object);
// The world of a role (its root and everything below), made current meanwhile, as text without
// the time each object has spent in its state, which runs on each peer's own clock.
std::string describeWorld(NetRole* role);
// Both trees describe the same.
void expectSameTree(QelBase* a, QelBase* b, const std::string& where);

} // namespace worldtest
