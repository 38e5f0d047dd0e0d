/*
 * Keeps the sibling, parent and end pointers of an intrusive child list consistent. An insertion
 * or removal raises childChanges once, and removal ends in unlinkChild, which clears the node's
 * own links so that it can be inserted again. A parent owns its children: destroying it deletes
 * them.
 */
#include "BasicLink.h"

#include <cstdlib>

#include "RuntimeClass.h"

static RuntimeClass basicLinkClass(RuntimeClass::hashName("BasicLink"), "BasicLink", &basicLinkClass,
                                   []() -> void* { return new BasicLink(); });

RuntimeClass* BasicLink::classDescriptor() { return &basicLinkClass; }
RuntimeClass* BasicLink::getRuntimeClass() const { return &basicLinkClass; }

BasicLink::~BasicLink() {
    // Leaving the parent's list first keeps the parent from pointing at freed memory.
    if (parent)
        parent->unlinkChild(this);
    deleteAllChildren();
}

void BasicLink::deleteMe() { delete this; }

void BasicLink::unlinkChild(BasicLink* node) {
    ++childChanges;
    // The node must be a child of this one, as a list of one is emptied without comparing:
    // unlinking B twice from the list A, B would drop A the second time.
    if (firstChild == lastChild) {
        firstChild = lastChild = nullptr;
    } else if (node == firstChild) {
        firstChild = node->next;
    } else if (node == lastChild) {
        lastChild = node->prev;
    }
    if (node->prev)
        node->prev->next = node->next;
    if (node->next)
        node->next->prev = node->prev;
    node->prev = node->next = nullptr;
    node->parent = nullptr;
}

BasicLink* BasicLink::addFirst(BasicLink* node) {
    ++childChanges;
    BasicLink* former = firstChild;
    node->parent = this;
    node->prev = nullptr;
    node->next = firstChild;
    if (firstChild)
        firstChild->prev = node;
    else
        lastChild = node;
    firstChild = node;
    return former;
}

void BasicLink::addLast(BasicLink* node) {
    ++childChanges;
    node->parent = this;
    node->next = nullptr;
    node->prev = lastChild;
    if (lastChild)
        lastChild->next = node;
    else
        firstChild = node;
    lastChild = node;
}

void BasicLink::insertAfter(BasicLink* node, BasicLink* sibling) {
    // addLast counts the change itself. Past this test sibling is not the last child, so
    // sibling->next can be followed.
    if (!firstChild || !sibling || sibling == lastChild) {
        addLast(node);
        return;
    }
    ++childChanges;
    node->parent = this;
    node->prev = sibling;
    node->next = sibling->next;
    sibling->next->prev = node;
    sibling->next = node;
}

void BasicLink::insertBefore(BasicLink* node, BasicLink* sibling) {
    if (!firstChild || !sibling || sibling == firstChild) {
        addFirst(node);
        return;
    }
    ++childChanges;
    node->parent = this;
    node->next = sibling;
    node->prev = sibling->prev;
    sibling->prev->next = node;
    sibling->prev = node;
}

BasicLink* BasicLink::remove(BasicLink* node) {
    // Read before unlinking, which clears next.
    BasicLink* following = node->next;
    unlinkChild(node);
    return following;
}

int BasicLink::count() const {
    int n = 0;
    for (BasicLink* c = firstChild; c; c = c->next)
        ++n;
    return n;
}

BasicLink* BasicLink::getAt(int n) const {
    // With three children, 2 gives the last one and 3 gives null.
    BasicLink* c = firstChild;
    for (int i = 0; c && i < n; ++i)
        c = c->next;
    return c;
}

BasicLink* BasicLink::getRandomChild() const {
    // Avoids a modulo by zero on an empty list, and draws no random number when there is no
    // choice.
    if (!firstChild || firstChild == lastChild)
        return firstChild;
    return getAt(rand() % count());
}

void BasicLink::setChildrenInactive(bool value) {
    for (BasicLink* c = firstChild; c; c = c->next)
        if (!c->pendingDelete)
            c->inactive = value ? 1 : 0;
}

void BasicLink::deleteAllChildren() {
    while (BasicLink* child = lastChild) {
        // Unlinked first, so the child's destructor finds no parent and does not unlink itself
        // again.
        unlinkChild(child);
        delete child;
    }
}
