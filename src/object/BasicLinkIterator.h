#pragma once
// A walk over the children of one node that passes over inactive nodes (unless asked not to),
// never returns a node pending deletion and can delete such nodes behind it. The next node is
// read before the caller works on the current one, so the caller may remove or mark the current
// node, but must not delete the one after it.
#include <cstdint>

#include "BasicLink.h"

class BasicLinkIteratorBase {
public:
    enum : uint32_t {
        BACKWARDS = 1, // walk through prev, from the last child
        DELETE_PENDING = 2, // delete pending nodes behind the walk
        WITH_INACTIVE = 4, // also return inactive nodes
    };

    BasicLinkIteratorBase(BasicLink* list, uint32_t flags)
        : flags(flags), list(list),
          upcoming(list ? ((flags & BACKWARDS) ? list->lastChild : list->firstChild) : nullptr) {
        advance();
    }

    void advance();

    uint8_t atEnd = 0;
    BasicLink* currentLink = nullptr;
    uint32_t flags;
    BasicLink* list;
    BasicLink* upcoming;
};

template <class T>
class BasicLinkIterator : public BasicLinkIteratorBase {
public:
    explicit BasicLinkIterator(BasicLink* list, uint32_t flags = 0) : BasicLinkIteratorBase(list, flags) {}
    T* current() const { return static_cast<T*>(currentLink); }
    T* operator->() const { return current(); }
};
