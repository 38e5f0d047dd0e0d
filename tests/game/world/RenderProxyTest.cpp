/*
 * Checks that drawing and picking go through a list of proxies kept apart from the object tree, so
 * what lies on top can change without the objects moving. The fixture adds three things, a, b and
 * c, whose draws are recorded by name in a shared log. Tests rearrange, hide, nest or destroy
 * proxies, then compare the order that draw() returns. setProxyParent() is covered last, as the
 * way to place one object right above another.
 */
#include "WorldTestHelpers.h"
#include "game/world/RenderProxy.h"

using namespace gametest;

namespace {

class Proxies : public DrawnLevel {
protected:
    void SetUp() override {
        DrawnLevel::SetUp();
        a = addThing("a");
        b = addThing("b");
        c = addThing("c");
    }
    // The log is static and shared by all drawn things, so it is emptied first; the returned copy
    // holds just this one pass over the proxy list.
    std::vector<std::string> draw() {
        DrawnThing::drawLog.clear();
        controller->proxyList->render();
        return DrawnThing::drawLog;
    }
    std::vector<QelBase*> objects() const {
        std::vector<QelBase*> out;
        for (BasicLink* node = controller->objectList->firstChild; node; node = node->next)
            out.push_back(static_cast<QelBase*>(node));
        return out;
    }
    using Order = std::vector<std::string>;

    DrawnThing* a = nullptr;
    DrawnThing* b = nullptr;
    DrawnThing* c = nullptr;
};

} // namespace

TEST_F(Proxies, EachObjectGetsAProxyInTheProxyList) {
    for (DrawnThing* thing : {a, b, c}) {
        ASSERT_NE(thing->proxy, nullptr);
        EXPECT_EQ(thing->proxy->pOwner, thing);
        EXPECT_EQ(thing->proxy->parent, controller->proxyList);
        EXPECT_TRUE(thing->proxy->isValidUID());
        EXPECT_FALSE(thing->proxy->bOwnerHidden);
    }
}

TEST_F(Proxies, TheListDrawsOwnersInListOrderAndMovingAProxyChangesWhatIsOnTop) {
    EXPECT_EQ(draw(), (Order{"a", "b", "c"}));
    // Objects draw nothing where they sit in the tree.
    DrawnThing::drawLog.clear();
    controller->objectList->render();
    EXPECT_TRUE(DrawnThing::drawLog.empty());

    // Snapshot of the object order, compared at the end to show that shuffling proxies leaves the
    // tree alone.
    const std::vector<QelBase*> tree = objects();
    // Each move unlinks the proxy before inserting it elsewhere. The order goes from a, b, c to c,
    // a, b here, and by way of a, b, c to b, c, a below.
    controller->proxyList->remove(c->proxy);
    controller->proxyList->insertBefore(c->proxy, a->proxy);
    EXPECT_EQ(draw(), (Order{"c", "a", "b"}));
    controller->proxyList->remove(c->proxy);
    controller->proxyList->insertAfter(c->proxy, b->proxy);
    controller->proxyList->remove(a->proxy);
    controller->proxyList->addLast(a->proxy);
    EXPECT_EQ(draw(), (Order{"b", "c", "a"}));
    EXPECT_EQ(objects(), tree);
}

TEST_F(Proxies, AHiddenOwnerIsNotDrawn) {
    b->proxy->bOwnerHidden = true;
    EXPECT_EQ(draw(), (Order{"a", "c"}));
    b->proxy->bOwnerHidden = false;
    EXPECT_EQ(draw(), (Order{"a", "b", "c"}));
}

TEST_F(Proxies, AProxyUnderAnotherDrawsRightAfterItsOwnerAndOtherNodesTickButAreNotDrawn) {
    controller->proxyList->remove(c->proxy);
    a->proxy->addLast(c->proxy);
    Probe* other = new Probe();
    a->proxy->addLast(other);
    EXPECT_EQ(draw(), (Order{"a", "c", "b"}));
    EXPECT_EQ(other->renders, 0);
    // A hidden proxy draws nothing, not even what it carries.
    a->proxy->bOwnerHidden = true;
    EXPECT_EQ(draw(), (Order{"b"}));
    // Hiding stops drawing but not time: the probe under the hidden proxy still gets every world
    // step of the frame.
    frame();
    EXPECT_EQ(other->ticks, WORLD_STEPS_A_FRAME);
    EXPECT_EQ(other->renders, 0);
}

TEST_F(Proxies, PickingThroughAProxyReturnsItsOwner) {
    // The count is passed by pointer, so it is set again before each pick. It says how many hits
    // to pass over: with b and c both under the mouse, 0 gives c and 1 gives b.
    int skip = 0;
    EXPECT_EQ(b->proxy->pickObject(&skip), nullptr);
    b->underMouse = true;
    skip = 0;
    EXPECT_EQ(b->proxy->pickObject(&skip), b);
    // The list picks the top-most first: the last proxy under the mouse.
    c->underMouse = true;
    skip = 0;
    EXPECT_EQ(controller->proxyList->pickObject(&skip), c);
    skip = 1;
    EXPECT_EQ(controller->proxyList->pickObject(&skip), b);
}

TEST_F(Proxies, AnObjectTakesItsProxyWithItWhenDestroyed) {
    RenderProxy* proxy = b->proxy;
    // The id is read while the proxy still exists; after deleteMe() the pointer must not be
    // followed, so the lookup goes by id.
    const int32_t proxyId = proxy->objectUID;
    b->deleteMe();
    EXPECT_EQ(server->lookupObject(proxyId), nullptr);
    EXPECT_EQ(draw(), (Order{"a", "c"}));
    EXPECT_EQ(controller->proxyList->count(), 2);
}

TEST_F(Proxies, DrawnWithAnotherObjectMeansRightAfterItInTheListNeverNestedUnderIt) {
    c->setProxyParent(a);
    // The proxy stays a sibling in the list, so hiding a would not hide c as true nesting does.
    EXPECT_EQ(c->proxy->parent, controller->proxyList);
    EXPECT_EQ(a->proxy->next, c->proxy);
    EXPECT_EQ(draw(), (Order{"a", "c", "b"}));
    // Moving again takes it out of its old place first.
    c->setProxyParent(b);
    EXPECT_EQ(draw(), (Order{"a", "b", "c"}));
    a->setProxyParent(c);
    EXPECT_EQ(draw(), (Order{"b", "c", "a"}));
    // None puts it back at the end of the list.
    b->setProxyParent(nullptr);
    EXPECT_EQ(draw(), (Order{"c", "a", "b"}));
    // Still three after four moves: a proxy is relinked each time, neither duplicated nor lost.
    EXPECT_EQ(controller->proxyList->count(), 3);
}
