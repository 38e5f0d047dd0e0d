#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "WorldSupport.h"
#include "net/NetRole.h"
#include "net/PacketMemory.h"
#include "net/QelNetwork.h"
#include "object/RuntimeClassManager.h"

using namespace worldtest;

namespace {

struct PacketMemoryTest : testing::Test {
    PacketMemoryTest() { worldtest::registerClasses(); }
    QelNetwork network;
};

std::set<QelBase*> liveObjects() {
    std::set<QelBase*> all;
    for (BasicLink* node = QelBase::globalObjects().firstChild; node; node = node->next)
        all.insert(QelBase::ownerOf(node));
    return all;
}

TestThing* thing(QelBase* parent, int32_t value) {
    TestThing* t = new TestThing();
    t->value = value;
    t->label = "thing " + std::to_string(value);
    if (parent)
        parent->add(t);
    return t;
}

TestThing* childAt(QelBase* parent, int index) {
    BasicLink* node = parent->firstChild;
    while (node && index--)
        node = node->next;
    return static_cast<TestThing*>(node);
}

} // namespace

TEST_F(PacketMemoryTest, CopyingNullWritesOneZeroByte) {
    PacketMemory packet(PACKET_DEBUG, 64);
    EXPECT_EQ(packet.type, PACKET_DEBUG | PACKET_MEMORY);
    QelBase* none = nullptr;
    EXPECT_FALSE(packet.doPointer2(none));
    ASSERT_EQ(packet.getContentLength(), 1);
    EXPECT_EQ(packet.start[0], 0);
    packet.rewindToRead();
    QelBase* read = reinterpret_cast<QelBase*>(&packet);
    EXPECT_FALSE(packet.doPointer2(read));
    EXPECT_EQ(read, nullptr);
}

TEST_F(PacketMemoryTest, EveryPointedToObjectIsCopiedOnceWhileRawPointersKeepTheirTargets) {
    QelBase world;
    TestThing* outside = thing(&world, 1);
    thing(outside, 2); // a child of an object that is only pointed at
    TestThing* source = thing(&world, 10);
    TestThing* first = thing(source, 11);
    TestThing* second = thing(source, 12);
    TestThing* grandchild = thing(first, 13);
    TestThing* loose = new TestThing(); // in no tree, reached only through a pointer
    loose->value = 14;
    source->speed = 2.5f;
    source->pA = second; // two pointers at the same child
    source->pB = outside; // outside the copied object, pointed at three times
    source->ref.set(outside); // a reference that copies carry as the raw pointer
    first->pA = source; // back at the copied object itself
    first->pB = outside;
    second->pA = second; // at itself
    second->pB = outside;
    grandchild->pA = loose;
    grandchild->ref.set(first);

    const std::set<QelBase*> before = liveObjects();
    QelBase* made = PacketMemory::copyObject(source);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->getRuntimeClass(), TestThing::classDescriptor());
    TestThing* copy = static_cast<TestThing*>(made);

    // One new object per object reached: the copied subtree (4), the outside object with its
    // child (2) and the loose one.
    std::set<QelBase*> created;
    for (QelBase* o : liveObjects())
        if (!before.count(o))
            created.insert(o);
    ASSERT_EQ(created.size(), 7u);
    EXPECT_EQ(copy->parent, nullptr);

    TestThing* firstCopy = childAt(copy, 0);
    TestThing* secondCopy = childAt(copy, 1);
    ASSERT_EQ(copy->count(), 2);
    ASSERT_NE(firstCopy, nullptr);
    TestThing* grandchildCopy = childAt(firstCopy, 0);
    ASSERT_NE(grandchildCopy, nullptr);
    TestThing* outsideCopy = static_cast<TestThing*>(copy->pB);
    ASSERT_NE(outsideCopy, nullptr);
    TestThing* looseCopy = static_cast<TestThing*>(grandchildCopy->pA);
    ASSERT_NE(looseCopy, nullptr);
    for (TestThing* c : {copy, firstCopy, secondCopy, grandchildCopy, outsideCopy, looseCopy})
        EXPECT_TRUE(created.count(c));

    EXPECT_EQ(copy->value, 10);
    EXPECT_EQ(copy->speed, 2.5f);
    EXPECT_EQ(copy->label, "thing 10");
    EXPECT_EQ(grandchildCopy->value, 13);
    EXPECT_EQ(copy->pA, secondCopy);
    EXPECT_EQ(firstCopy->pA, copy);
    EXPECT_EQ(secondCopy->pA, secondCopy);
    // The outside object: one copy, with its own child copied, pointed at by all three.
    EXPECT_EQ(outsideCopy->value, 1);
    EXPECT_EQ(firstCopy->pB, outsideCopy);
    EXPECT_EQ(secondCopy->pB, outsideCopy);
    EXPECT_EQ(outsideCopy->parent, nullptr);
    ASSERT_EQ(outsideCopy->count(), 1);
    EXPECT_EQ(childAt(outsideCopy, 0)->value, 2);
    EXPECT_EQ(looseCopy->value, 14);
    // References that copies carry as the raw pointer keep their targets, inside the copied
    // object or not.
    EXPECT_EQ(copy->ref.get(), outside);
    EXPECT_EQ(grandchildCopy->ref.get(), first);

    // The source is untouched.
    EXPECT_EQ(source->pA, second);
    EXPECT_EQ(source->pB, outside);
    EXPECT_EQ(first->pA, source);
    EXPECT_EQ(source->count(), 2);
    EXPECT_EQ(source->parent, &world);
    EXPECT_EQ(outside->count(), 1);

    // Unregistered: one call of each hook on the top copy, none below it.
    EXPECT_EQ(copy->postReplicates, 1);
    EXPECT_EQ(copy->postGlobals, 1);
    EXPECT_EQ(firstCopy->postReplicates + firstCopy->postGlobals, 0);
    EXPECT_EQ(outsideCopy->postReplicates + outsideCopy->postGlobals, 0);
    EXPECT_EQ(copy->objectUID, -1);
    delete copy;
    delete outsideCopy;
    delete looseCopy;
    delete loose;
}

// A weak reference makes no copy of its own: one whose target the copy holds anyway (the copied
// object itself, what lies below it, what a plain pointer of it copies) names the target's copy,
// and one whose target lies outside names the same target as the source does.
TEST_F(PacketMemoryTest, AWeakReferenceNamesTheCopyOfWhatTheCopyHoldsAndKeepsAnyOtherTarget) {
    QelBase world;
    TestThing* outside = thing(&world, 1);
    thing(outside, 2);
    TestThing* source = thing(&world, 10);
    TestThing* first = thing(source, 11);
    TestThing* grandchild = thing(first, 12);
    TestThing* loose = new TestThing(); // in no tree, copied through a plain pointer
    loose->value = 13;
    source->near.set(outside);
    first->near.set(grandchild); // met before the grandchild is written
    grandchild->near.set(source);
    source->pA = loose;
    loose->near.set(loose);
    outside->near.set(source); // outside: not written at all

    const std::set<QelBase*> before = liveObjects();
    TestThing* copy = static_cast<TestThing*>(PacketMemory::copyObject(source));
    ASSERT_NE(copy, nullptr);
    std::set<QelBase*> created;
    for (QelBase* o : liveObjects())
        if (!before.count(o))
            created.insert(o);
    // The subtree (3) and the loose object: nothing outside.
    EXPECT_EQ(created.size(), 4u);
    TestThing* firstCopy = childAt(copy, 0);
    ASSERT_NE(firstCopy, nullptr);
    TestThing* grandchildCopy = childAt(firstCopy, 0);
    ASSERT_NE(grandchildCopy, nullptr);
    TestThing* looseCopy = static_cast<TestThing*>(copy->pA);
    ASSERT_NE(looseCopy, nullptr);

    EXPECT_EQ(copy->near.get(), outside);
    EXPECT_EQ(firstCopy->near.get(), grandchildCopy);
    EXPECT_EQ(grandchildCopy->near.get(), copy);
    EXPECT_EQ(looseCopy->near.get(), looseCopy);
    // The source's references are as they were.
    EXPECT_EQ(source->near.get(), outside);
    EXPECT_EQ(first->near.get(), grandchild);
    EXPECT_EQ(outside->near.get(), source);

    delete copy;
    delete looseCopy;
    delete loose;
}

TEST_F(PacketMemoryTest, EmbeddedListsAreCopiedWithTheirChildren) {
    TestShape shape;
    shape.closed = 1;
    std::vector<TestThing*> points;
    for (int i = 0; i < 3; ++i)
        points.push_back(thing(&shape.points, 20 + i));
    for (int i = 0; i < 3; ++i) {
        points[i]->pA = &shape; // the owner
        points[i]->pB = points[(i + 1) % 3]; // the next point
    }
    std::unique_ptr<QelBase> made(PacketMemory::copyObject(&shape));
    ASSERT_NE(made, nullptr);
    TestShape* copy = static_cast<TestShape*>(made.get());
    EXPECT_EQ(copy->closed, 1);
    ASSERT_EQ(copy->points.count(), 3);
    for (int i = 0; i < 3; ++i) {
        TestThing* p = childAt(&copy->points, i);
        EXPECT_NE(p, points[i]);
        EXPECT_EQ(p->value, 20 + i);
        EXPECT_EQ(p->pA, copy);
        EXPECT_EQ(p->pB, childAt(&copy->points, (i + 1) % 3));
    }
    EXPECT_EQ(shape.points.count(), 3);
}

TEST_F(PacketMemoryTest, CopiesOfRegisteredObjectsRunTheirHooksAndAreThenRegistered) {
    WorldServer server;
    NetRole::setCurrent(&server);
    server.loadState(nullptr);
    TestThing* source = thing(server.root, 30);
    server.registerObject(source, 0);
    TestThing* registeredChild = thing(source, 31);
    server.registerObject(registeredChild, 0);
    TestThing* plainChild = thing(source, 32);
    TestThing* pointedAt = thing(server.root, 33); // registered, outside the copied object
    server.registerObject(pointedAt, 0);
    source->pA = pointedAt;
    server.resetGlobalPacket();

    const int32_t nextId = server.nextObjectUID;
    TestThing* copy = static_cast<TestThing*>(PacketMemory::copyObject(source));
    ASSERT_NE(copy, nullptr);
    TestThing* childCopy = childAt(copy, 0);
    TestThing* plainCopy = childAt(copy, 1);
    TestThing* pointedCopy = static_cast<TestThing*>(copy->pA);
    ASSERT_NE(pointedCopy, nullptr);
    EXPECT_NE(pointedCopy, pointedAt);

    // Fresh ids for the copies of registered objects; the unregistered one stays so.
    for (TestThing* c : {copy, childCopy, pointedCopy}) {
        EXPECT_TRUE(c->isValidUID());
        EXPECT_GE(c->objectUID, nextId);
        EXPECT_EQ(server.lookupObject(c->objectUID), c);
    }
    EXPECT_EQ(server.nextObjectUID, nextId + 3);
    EXPECT_EQ(plainCopy->objectUID, -1);
    EXPECT_EQ(plainChild->objectUID, -1);

    // Each registered copy ran each hook once, before it was registered; the top copy too,
    // only once.
    for (TestThing* c : {copy, childCopy, pointedCopy}) {
        EXPECT_EQ(c->postReplicates, 1);
        EXPECT_EQ(c->postGlobals, 1);
        EXPECT_EQ(c->idAtFirstHook, -1);
    }
    EXPECT_EQ(plainCopy->postReplicates + plainCopy->postGlobals, 0);
    // The server announced the new objects to its peers.
    EXPECT_GT(server.globalPacket.getContentLength(), 0);

    server.root->add(copy);
    server.root->add(pointedCopy);
    NetRole::setCurrent(nullptr);
}

// A copy that cannot be read back (here a shape whose value its class refuses) is made not at
// all: null, the packet failed naming the value and the class, nothing left made, linked or
// registered, not even the registered object copied before the refusal, and the program goes
// on.
TEST_F(PacketMemoryTest, ACopyThatCannotBeReadBackLeavesNothingBehind) {
    WorldServer server;
    NetRole::setCurrent(&server);
    server.loadState(nullptr);
    TestThing* source = thing(server.root, 40);
    server.registerObject(source, 0);
    TestThing* before = thing(server.root, 41); // copied whole before the refusal
    server.registerObject(before, 0);
    source->pA = before;
    TestShape refused;
    refused.closed = 2;
    thing(&refused.points, 42);
    source->pB = &refused;
    thing(source, 43);

    PacketMemory packet(PACKET_DEBUG, 4096);
    const std::set<QelBase*> live = liveObjects();
    const size_t mapped = server.objectMap.size();
    const int32_t nextId = server.nextObjectUID;
    const int hooks = TestThing::hooksRunByAll;
    QelBase* written = source;
    packet.doPointer2(written);
    packet.rewindToRead();
    QelBase* copy = reinterpret_cast<QelBase*>(&packet);
    EXPECT_FALSE(packet.doPointer2(copy));
    EXPECT_EQ(copy, nullptr);
    EXPECT_TRUE(packet.failed());
    EXPECT_NE(packet.failure().find("'closed' is 2"), UString::npos) << packet.failure().c_str();
    EXPECT_EQ(packet.failedClass, UString("TestShape"));
    EXPECT_EQ(liveObjects(), live);
    EXPECT_EQ(server.objectMap.size(), mapped);
    EXPECT_EQ(server.nextObjectUID, nextId);
    // Not even the copy of the object read whole before the refusal ran a hook: hooks run once
    // the whole copy is read.
    EXPECT_EQ(TestThing::hooksRunByAll, hooks);

    // The whole copy says the same.
    EXPECT_EQ(PacketMemory::copyObject(source), nullptr);
    EXPECT_EQ(liveObjects(), live);
    EXPECT_EQ(TestThing::hooksRunByAll, hooks);
    NetRole::setCurrent(nullptr);
}
