#pragma once
// The live children of a list, for a range-for: those neither pending deletion nor inactive, in
// order; a null list has none. With a class, only the children of that class (or derived from
// it), and with an admission test only those it admits as well. The walk reads the next child
// before the loop's body works on the current one (BasicLinkIterator), so the body may remove or
// mark the current child, but must not delete the one after it.
//
//   for (QelBase* child : liveChildren(list)) ...
//   for (Apple* apple : liveChildren<Apple>(GC->appleList)) ...
//   for (Apple* apple : liveChildren<Apple>(GC->appleList, &Apple::passes, Apple::LOOSE)) ...
#include <type_traits>

#include "object/BasicLinkIterator.h"
#include "object/LiveChildren.h"
#include "object/QelBase.h"
#include "object/RuntimeClass.h"

// Neither pending deletion nor inactive: what every walk visits.
inline bool isLive(const BasicLink* node) { return !node->pendingDelete && !node->inactive; }

template <class T>
class LiveChildren {
public:
    // Whether a live child of the class is visited, given the walk's `how`.
    using Admit = bool (*)(const T* child, int how);

    explicit LiveChildren(const BasicLink* list, Admit admit = nullptr, int how = 0)
        : list(const_cast<BasicLink*>(list)), admit(admit), how(how) {}

    class iterator {
    public:
        iterator(BasicLink* list, Admit admit, int how) : walk(list, 0), admit(admit), how(how) { settle(); }
        T* operator*() const { return static_cast<T*>(walk.currentLink); }
        iterator& operator++() {
            walk.advance();
            settle();
            return *this;
        }
        bool operator!=(std::nullptr_t) const { return !walk.atEnd; }

    private:
        // Moves on to the first child from here that the walk visits.
        void settle() {
            while (!walk.atEnd && !visits(walk.currentLink))
                walk.advance();
        }
        bool visits(BasicLink* node) const {
            if constexpr (!std::is_same_v<T, BasicLink> && !std::is_same_v<T, QelBase>) {
                if (!node->getRuntimeClass()->isKindOf(T::classDescriptor()))
                    return false;
            }
            return !admit || admit(static_cast<T*>(node), how);
        }

        BasicLinkIteratorBase walk;
        Admit admit;
        int how;
    };

    iterator begin() const { return iterator(list, admit, how); }
    std::nullptr_t end() const { return nullptr; }
    bool empty() const { return !(begin() != nullptr); }

private:
    BasicLink* list;
    Admit admit;
    int how;
};

template <class T = QelBase>
LiveChildren<T> liveChildren(const BasicLink* list) {
    return LiveChildren<T>(list);
}

template <class T>
LiveChildren<T> liveChildren(const BasicLink* list, typename LiveChildren<T>::Admit admit, int how) {
    return LiveChildren<T>(list, admit, how);
}
