/*
 * Checks the intrusive sibling list and its iterator: linking at both ends and in the middle, who
 * deletes whom, and which nodes a walk returns. The nodes carry an id, so the tests compare plain
 * vectors of numbers; ids reads the raw links in both directions, while walk goes through the
 * iterator. Nodes on the heap are left to the list or an explicit delete, and those on the stack
 * are unlinked before their test ends. Deletions are logged in a vector that must outlive the
 * nodes writing to it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "object/BasicLink.h"
#include "object/BasicLinkEmbedded.h"
#include "object/BasicLinkIterator.h"

namespace {

// A node that records its own deletion.
struct LinkNode : BasicLink {
    explicit LinkNode(int id, std::vector<int>* deleted = nullptr) : id(id), deleted(deleted) {}
    // Runs before the base destructor deletes the children, so a parent's id is logged ahead of
    // theirs.
    ~LinkNode() override {
        if (deleted)
            deleted->push_back(id);
    }
    int id;
    std::vector<int>* deleted;
};

// Each child must be a LinkNode, as the casts are unchecked. Calling this also verifies the parent
// pointers and that both link directions agree.
std::vector<int> ids(const BasicLink& list) {
    std::vector<int> out;
    for (BasicLink* c = list.firstChild; c; c = c->next) {
        out.push_back(static_cast<LinkNode*>(c)->id);
        EXPECT_EQ(c->parent, &list);
    }
    // The backward links tell the same story.
    std::vector<int> back;
    // Inserting at the front turns the backward walk round again: visiting 2, then 1 gives {1, 2},
    // which can be compared with the forward result.
    for (BasicLink* c = list.lastChild; c; c = c->prev)
        back.insert(back.begin(), static_cast<LinkNode*>(c)->id);
    EXPECT_EQ(out, back);
    return out;
}

std::vector<int> walk(BasicLink* list, uint32_t flags) {
    std::vector<int> out;
    for (BasicLinkIterator<LinkNode> it(list, flags); !it.atEnd; it.advance())
        out.push_back(it->id);
    return out;
}

} // namespace

TEST(BasicLink, InsertAndRemoveKeepBothEnds) {
    BasicLink list;
    LinkNode a(1), b(2), c(3), d(4);
    list.addLast(&a);
    list.remove(&a);
    EXPECT_EQ(list.firstChild, nullptr);
    EXPECT_EQ(list.lastChild, nullptr);
    EXPECT_EQ(a.parent, nullptr);

    list.addLast(&a);
    list.addLast(&b);
    // remove only unlinks and does not delete, so the same stack node can be inserted again later.
    EXPECT_EQ(list.remove(&a), &b); // the former next sibling
    EXPECT_EQ(list.firstChild, &b);
    EXPECT_EQ(list.lastChild, &b);

    // The return value is the former first child, now the sibling after the new one.
    EXPECT_EQ(list.addFirst(&a), &b);
    EXPECT_EQ(ids(list), (std::vector<int>{1, 2}));
    list.insertAfter(&c, &b); // after the last: becomes last
    EXPECT_EQ(list.lastChild, &c);
    list.insertBefore(&d, &a); // before the first: becomes first
    EXPECT_EQ(list.firstChild, &d);
    EXPECT_EQ(ids(list), (std::vector<int>{4, 1, 2, 3}));
    list.remove(&b);
    // With b out, the list is 4, 1, 3; putting it after d gives 4, 2, 1, 3.
    list.insertAfter(&b, &d);
    EXPECT_EQ(ids(list), (std::vector<int>{4, 2, 1, 3}));
    // The last child has no next sibling, hence null.
    EXPECT_EQ(list.remove(&c), nullptr);
    EXPECT_EQ(list.lastChild, &a);
    list.insertBefore(&c, &a);
    EXPECT_EQ(ids(list), (std::vector<int>{4, 2, 3, 1}));

    EXPECT_EQ(list.count(), 4);
    // A negative index yields the first child, whereas one past the end yields null.
    EXPECT_EQ(list.getAt(-3), &d);
    EXPECT_EQ(list.getAt(0), &d);
    EXPECT_EQ(list.getAt(3), &a);
    EXPECT_EQ(list.getAt(4), nullptr);
    while (list.firstChild)
        list.remove(list.firstChild);

    BasicLink empty;
    LinkNode only(9);
    empty.insertAfter(&only, nullptr); // into an empty list: the only child
    EXPECT_EQ(empty.firstChild, &only);
    EXPECT_EQ(empty.lastChild, &only);
    empty.remove(&only);
}

TEST(BasicLink, RandomChildAndInactiveFlags) {
    BasicLink list;
    EXPECT_EQ(list.getRandomChild(), nullptr);
    LinkNode a(1), b(2), c(3);
    list.addLast(&a);
    EXPECT_EQ(list.getRandomChild(), &a);
    list.addLast(&b);
    list.addLast(&c);
    // The draws check only that each result is a child of the list, not how evenly they fall.
    for (int i = 0; i < 20; ++i) {
        BasicLink* r = list.getRandomChild();
        EXPECT_TRUE(r == &a || r == &b || r == &c);
    }
    // Must be set before the call below, which skips pending nodes.
    b.pendingDelete = 1;
    list.setChildrenInactive(true);
    EXPECT_EQ(a.inactive, 1);
    EXPECT_EQ(b.inactive, 0); // pending nodes are left alone
    EXPECT_EQ(c.inactive, 1);
    list.setChildrenInactive(false);
    EXPECT_EQ(a.inactive, 0);
    while (list.firstChild)
        list.remove(list.firstChild);
}

TEST(BasicLink, DestructionDeletesChildrenLastFirst) {
    std::vector<int> deleted;
    {
        BasicLink outer;
        LinkNode* parent = new LinkNode(0, &deleted);
        outer.addLast(parent);
        for (int i = 1; i <= 3; ++i)
            parent->addLast(new LinkNode(i, &deleted));
        delete parent; // unlinks itself from outer, then deletes its children
        EXPECT_EQ(outer.firstChild, nullptr);
        EXPECT_EQ(deleted, (std::vector<int>{0, 3, 2, 1}));

        deleted.clear();
        for (int i = 1; i <= 3; ++i)
            outer.addLast(new LinkNode(i, &deleted));
        outer.deleteAllChildren();
        EXPECT_EQ(deleted, (std::vector<int>{3, 2, 1}));
        EXPECT_EQ(outer.count(), 0);
    }

    // An embedded link leaves the list it is in untouched and deletes no child.
    BasicLink list;
    LinkNode first(1), last(3);
    LinkNode child(7, &deleted);
    // Drops the ids logged above, so that an entry found later can only come from the child.
    deleted.clear();
    list.addLast(&first);
    // Only the address is kept, for comparison once the embedded link no longer exists.
    const void* gone;
    {
        BasicLinkEmbedded embedded(&child);
        gone = &embedded;
        list.addLast(&embedded);
        list.addLast(&last);
        embedded.addLast(&child);
    }
    EXPECT_TRUE(deleted.empty());
    EXPECT_EQ(static_cast<const void*>(first.next), gone); // nobody unlinked it
    EXPECT_EQ(static_cast<const void*>(last.prev), gone);
    // The neighbours still point at the destroyed link, so they are joined by hand before the list
    // is touched again. The child's parent is cleared as well, because a node unlinks itself from
    // its parent when destroyed.
    first.next = &last;
    last.prev = &first;
    child.parent = nullptr;
    while (list.firstChild)
        list.remove(list.firstChild);
}

TEST(BasicLinkIterator, FlagsDecideWhatTheWalkReturns) {
    // Ids listed in inactive and pending get that mark before the walk. In the fourth case 1 and 2
    // are returned although inactive, while 3 and 4 stay hidden because the flag does not cover
    // pending nodes.
    struct Case {
        const char* name;
        std::vector<int> inactive, pending;
        uint32_t flags;
        std::vector<int> expected;
    } cases[] = {
        {"plain", {}, {}, 0, {1, 2, 3, 4}},
        {"skips inactive and pending", {2}, {3}, 0, {1, 4}},
        {"all skipped ends at once", {1, 2}, {3, 4}, 0, {}},
        {"inactive returned with bit 2", {1, 2}, {3, 4}, BasicLinkIteratorBase::WITH_INACTIVE, {1, 2}},
        {"backwards", {3}, {}, BasicLinkIteratorBase::BACKWARDS, {4, 2, 1}},
    };
    for (const Case& c : cases) {
        BasicLink list;
        LinkNode nodes[4] = {LinkNode(1), LinkNode(2), LinkNode(3), LinkNode(4)};
        for (LinkNode& n : nodes) {
            list.addLast(&n);
            for (int i : c.inactive)
                n.inactive |= n.id == i;
            for (int p : c.pending)
                n.pendingDelete |= n.id == p;
        }
        EXPECT_EQ(walk(&list, c.flags), c.expected) << c.name;
        // When nothing qualifies, a new iterator must already be at its end, before any advance.
        if (c.expected.empty()) {
            BasicLinkIterator<LinkNode> it(&list);
            EXPECT_TRUE(it.atEnd) << c.name;
        }
        while (list.firstChild)
            list.remove(list.firstChild);
    }
    EXPECT_TRUE(walk(nullptr, 0).empty());
}

TEST(BasicLinkIterator, DeletesPendingNodesOnlyAfterPassingThem) {
    std::vector<int> deleted;
    BasicLink list;
    for (int i = 1; i <= 4; ++i)
        list.addLast(new LinkNode(i, &deleted));
    // The index counts from zero, so 1 is the node with id 2.
    static_cast<LinkNode*>(list.getAt(1))->pendingDelete = 1; // 2 is pending from the start

    std::vector<int> seen;
    // Leaving 1 passes over 2 and deletes it, so the log holds {2} when the walk stands on 3. Node
    // 3, marked there, must survive until the walk moves on to 4.
    for (BasicLinkIterator<LinkNode> it(&list, BasicLinkIteratorBase::DELETE_PENDING); !it.atEnd; it.advance()) {
        seen.push_back(it->id);
        EXPECT_TRUE(deleted.size() <= seen.size());
        if (it->id == 3) {
            it->pendingDelete = 1; // marked by the caller while the walk stands on it
            EXPECT_EQ(deleted, (std::vector<int>{2}));
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(deleted, (std::vector<int>{2, 3}));
    // Reads the links after the deletions: 1 and 4 must now be direct neighbours in both
    // directions.
    EXPECT_EQ(ids(list), (std::vector<int>{1, 4}));

    // The caller may remove the node it stands on and the walk goes on after it.
    seen.clear();
    for (BasicLinkIterator<LinkNode> it(&list); !it.atEnd; it.advance()) {
        seen.push_back(it->id);
        // The next advance must not depend on the node just deleted; reaching 4 shows that the
        // walk kept its place.
        if (it->id == 1)
            delete it.current();
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 4}));
    EXPECT_EQ(ids(list), (std::vector<int>{4}));
}
