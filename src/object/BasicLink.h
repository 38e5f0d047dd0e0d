#pragma once
// The intrusive tree node every object is: its sibling links, the ends of its own child list and
// its parent. Lists need no allocation; walks honour two flags so that objects can be switched
// off or deleted while a list is being walked.
#include <cstdint>

class RuntimeClass;

class BasicLink {
public:
    BasicLink() = default;
    // Unlinks the node from its parent's list and deletes the children still in its own list,
    // the last child first.
    virtual ~BasicLink();
    BasicLink(const BasicLink&) = delete;
    BasicLink& operator=(const BasicLink&) = delete;

    static RuntimeClass* classDescriptor();
    virtual RuntimeClass* getRuntimeClass() const;
    // Deletes the node.
    virtual void deleteMe();

    // The list operations are called on the node whose child list they change. A node must be
    // in no list when it is inserted.
    BasicLink* addFirst(BasicLink* node); // returns the former first child
    void addLast(BasicLink* node);
    void insertAfter(BasicLink* node, BasicLink* sibling);
    void insertBefore(BasicLink* node, BasicLink* sibling);
    BasicLink* remove(BasicLink* node); // returns the node's former next sibling
    int count() const;
    BasicLink* getAt(int n) const; // n <= 0 gives the first child
    BasicLink* getRandomChild() const;
    void setChildrenInactive(bool value);
    void deleteAllChildren();

    BasicLink* prev = nullptr;
    BasicLink* next = nullptr;
    BasicLink* firstChild = nullptr;
    BasicLink* lastChild = nullptr;
    BasicLink* parent = nullptr;
    uint8_t pendingDelete = 0;
    uint8_t inactive = 0;
    // Counts the changes of the child list (every insertion and removal), so that an index kept
    // beside the list can tell when it is out of date.
    uint32_t childChanges = 0;

protected:
    void unlinkChild(BasicLink* node);
};
