/*
 * Checks how objects in the tree live, tick, render, pick, pass events and die, mostly by looking
 * at what they report. Probes write entries such as "a:tick" into a shared journal, and comparing
 * the whole journal checks both which calls happened and their order. Roots usually sit on the
 * stack while children come from new, because a parent deletes the children it still holds. A
 * journal is declared before the probes that point to it, so it is still there when their
 * destructors write to it.
 */
#include <gtest/gtest.h>

#include "FatalPath.h"
#include "ObjectTestSupport.h"
#include "engine/MemoryFile.h"
#include "engine/MemoryImageFile.h"
#include "object/Event.h"
#include "object/ObjectClasses.h"
#include "object/ReferenceBase.h"

using objtest::Journal;
using objtest::Probe;

TEST(QelBase, FreshObjectAndTheGlobalList) {
    QelBase* o = new QelBase();
    EXPECT_TRUE(o->bVisible);
    EXPECT_FALSE(o->bSkipVisibility);
    EXPECT_FALSE(o->bDisabled);
    EXPECT_EQ(o->objectUID, -1);
    EXPECT_EQ(o->state, 0);
    EXPECT_EQ(o->eventHandler, nullptr);
    EXPECT_TRUE(objtest::inGlobalList(o));
    // The object is gone after deleteMe, so this copy serves only as an address to look up and
    // must not be dereferenced.
    const QelBase* gone = o;
    o->deleteMe();
    EXPECT_FALSE(objtest::inGlobalList(gone));
}

TEST(QelBase, MemoryFilesAreListedAsBaseObjectsWhileTheyLive) {
    registerObjectClasses(); // which has memory files listed
    BasicLink& list = QelBase::globalObjects();
    // Counts are compared with this baseline, taken after registration, so objects already in the
    // list do not matter.
    const int before = list.count();
    MemoryFile* file = new MemoryFile("");
    ASSERT_EQ(list.count(), before + 1);
    // New objects join at the end of the list, so the last link belongs to the file just made.
    EXPECT_EQ(QelBase::ownerOf(list.lastChild)->getRuntimeClass()->name, "QelBase");
    MemoryImageFile* image = new MemoryImageFile(2, 2); // a memory file too
    EXPECT_EQ(list.count(), before + 2);
    // The older file goes first, which shows that an entry can leave from before the end of the
    // list.
    delete file;
    EXPECT_EQ(list.count(), before + 1);
    delete image;
    EXPECT_EQ(list.count(), before);
}

TEST(QelBase, TickRunsStatesFirstAndDeletesMarkedChildrenRightAway) {
    Journal journal;
    struct Parent : Probe {
        using Probe::Probe;
        // Adds an entry for the state hook, so its place relative to the ticks shows up in the
        // journal.
        void onStateChange() override { note("state"); }
    } parent("p", &journal);
    Probe* a = new Probe("a", &journal);
    Probe* b = new Probe("b", &journal);
    Probe* c = new Probe("c", &journal);
    Probe* d = new Probe("d", &journal);
    for (Probe* x : {a, b, c, d})
        parent.add(x);
    a->deleteSelfInTick = true;
    b->inactive = 1;
    c->pendingDelete = 1;
    parent.setState(1, 0.1, false);
    parent.tick(0, 0.2);
    // The state hook runs inside tick, before any child. a ticks once and is deleted before c is
    // looked at, c is deleted without ticking, and b leaves no entry. d still ticks, so deletions
    // during the walk do not cut it short.
    EXPECT_EQ(journal, (Journal{"p:tick", "p:state", "a:tick", "a:delete", "c:delete", "d:tick"}));
    EXPECT_EQ(parent.count(), 2); // b stays, inactive

    journal.clear();
    parent.render();
    EXPECT_EQ(journal, (Journal{"p:render", "d:render"}));
}

TEST(QelBase, DeleteMeAndRegisteredObjects) {
    {
        // The role stays in force until this block closes and records the objects handed to it,
        // which tells the two deletion routes apart.
        objtest::ScopedRole role;
        QelBase* plain = new QelBase();
        plain->deleteMe(); // not registered: deleted at once
        EXPECT_TRUE(objtest::ScopedRole::destroyed().empty());

        QelBase* registered = new QelBase();
        // Any value other than the initial -1 used here makes the object count as registered.
        registered->objectUID = 7;
        registered->deleteMe(); // through the role
        EXPECT_EQ(objtest::ScopedRole::destroyed(), (std::vector<QelBase*>{registered}));

        // Children of an object are deleted through deleteMe, registered ones through the role.
        QelBase* parent = new QelBase();
        QelBase* child = new QelBase();
        child->objectUID = 8;
        parent->add(child);
        parent->deleteMe();
        // The parent kept its -1 and so bypasses the role; only the child, with 8, is added to the
        // record.
        EXPECT_EQ(objtest::ScopedRole::destroyed().back(), child);
    }
    QelBase* registered = new QelBase();
    registered->objectUID = 9;
    registered->deleteMe(); // no role: deleted at once
}

TEST(QelBaseDeathTest, DeletingARegisteredObjectDirectlyIsFatal) {
    // The expected text is a regular expression, hence the escaped parentheses and full stop; the
    // 12 in it comes from objectUID.
    EXPECT_FATAL(
        {
            objtest::ScopedRole role;
            QelBase* o = new QelBase();
            o->objectUID = 12;
            delete o;
        },
        "Deletion of registered object 12 is not allowed \\(use NETDELETE instead\\)\\.");
}

TEST(QelBase, PickObjectPrefersLaterChildrenAndCanSkipHits) {
    Probe root("root");
    Probe* a = new Probe("a");
    Probe* b = new Probe("b");
    Probe* hidden = new Probe("hidden");
    root.add(a);
    root.add(b);
    root.add(hidden);
    // With the mouse inside all four, only order and flags can decide the result.
    a->mouseInside = b->mouseInside = hidden->mouseInside = root.mouseInside = true;
    hidden->inactive = 1;

    struct {
        int skip;
        QelBase* expected;
    } cases[] = {{0, b}, {1, a}, {2, &root}, {3, nullptr}};
    // Hits are counted from the last child back to the first, then the parent: skipping 0 gives b,
    // 1 gives a, 2 gives root and 3 leaves nothing. hidden uses up no skip. The count is passed by
    // address, so each case works on its own copy.
    for (auto& c : cases) {
        int skip = c.skip;
        EXPECT_EQ(root.pickObject(&skip), c.expected) << c.skip;
    }
    b->bDisabled = true;
    int skip = 0;
    EXPECT_EQ(root.pickObject(&skip), a);
    // Disabling the root rules out the whole subtree, even though a is still enabled.
    root.bDisabled = true;
    skip = 0;
    EXPECT_EQ(root.pickObject(&skip), nullptr);
}

TEST(QelBase, EventsAreCapturedHandledAndBubbled) {
    Journal journal;
    Probe top("top", &journal);
    Probe* middle = new Probe("mid", &journal);
    Probe* target = new Probe("t", &journal);
    top.add(middle);
    middle->add(target);

    Event e;
    e.code = 9;
    QelBase::deliverEvent(&e, target);
    EXPECT_EQ(e.target, target);
    // Capture runs from the root down to the target's parent, then the target handles the event,
    // then bubbling climbs back up. The target itself gets neither capture nor bubble.
    EXPECT_EQ(journal, (Journal{"top:capture9", "mid:capture9", "t:event9", "mid:bubble9", "top:bubble9"}));

    // A disabled ancestor swallows the capture phase for its whole subtree.
    journal.clear();
    middle->bDisabled = true;
    QelBase::deliverEvent(&e, target);
    // Even top, which is enabled and sits above the disabled object, records nothing.
    EXPECT_EQ(journal, (Journal{}));
    // The target's own flag is still false; the answer comes from its ancestor, and never from a
    // descendant, as top shows.
    EXPECT_TRUE(target->isDisabled());
    EXPECT_FALSE(top.isDisabled());

    // A disabled target skips its own handler; bubbling stops at a disabled object.
    journal.clear();
    middle->bDisabled = false;
    target->bDisabled = true;
    Probe* leaf = new Probe("leaf", &journal);
    target->add(leaf);
    QelBase::deliverEvent(&e, target);
    EXPECT_EQ(journal, (Journal{"top:capture9", "mid:capture9", "mid:bubble9", "top:bubble9"}));
    journal.clear();
    QelBase::deliverEvent(&e, leaf);
    EXPECT_EQ(journal, (Journal{})); // the disabled parent captures: consumed
    target->bDisabled = false;

    // A handler that consumes ends the delivery; an event handler object receives the phases.
    journal.clear();
    middle->bubble = true;
    QelBase::deliverEvent(&e, target);
    // Had middle not consumed the event, "top:bubble9" would be the last entry.
    EXPECT_EQ(journal.back(), "mid:bubble9");
    journal.clear();
    Probe handler("h", &journal);
    handler.handle = true;
    QelBase plain;
    plain.eventHandler = &handler;
    // The true result comes from the handler's handle flag, passed back through plain.
    EXPECT_TRUE(plain.onEvent(&e));
    EXPECT_EQ(journal, (Journal{"h:event9"}));
}

TEST(QelBase, AncestryQueries) {
    QelBase root;
    QelBase* child = new QelBase();
    Probe* grandchild = new Probe("g");
    root.add(child);
    child->add(grandchild);
    EXPECT_TRUE(grandchild->isDescendantOf(&root));
    // An object counts as its own descendant.
    EXPECT_TRUE(grandchild->isDescendantOf(grandchild));
    EXPECT_FALSE(root.isDescendantOf(child));
    EXPECT_FALSE(root.isDescendantOf(nullptr));
    // The search starts at the object itself and accepts derived classes, so the probe matches
    // both kinds before any ancestor is considered.
    EXPECT_EQ(grandchild->findAncestorOfKind(QelBase::classDescriptor()), grandchild);
    EXPECT_EQ(grandchild->findAncestorOfKind(BasicLink::classDescriptor()), grandchild);
    root.remove(child);
    EXPECT_EQ(child->parent, nullptr);
    // remove only detaches the child, so root will no longer delete it; deleting it here takes the
    // grandchild along.
    child->deleteMe();
}

TEST(QelBase, IdentityUsesTheFullPointerWidth) {
    QelBase o;
    UString text = QelBase::identity(&o);
    // Two hex digits per byte, leading zeros included: 16 characters where pointers have 8 bytes.
    EXPECT_EQ(text.size(), sizeof(void*) * 2);
    // stoull is needed because unsigned long can be narrower than a pointer, as on 64-bit Windows.
    EXPECT_EQ(std::stoull(text, nullptr, 16), reinterpret_cast<uintptr_t>(&o));
}

TEST(QelBase, ClearDeletesEveryChildLastFirst) {
    Journal journal;
    QelBase root;
    for (const char* n : {"a", "b", "c"})
        root.add(new Probe(n, &journal));
    root.clear();
    EXPECT_EQ(journal, (Journal{"c:delete", "b:delete", "a:delete"}));
    EXPECT_EQ(root.firstChild, nullptr);
}
