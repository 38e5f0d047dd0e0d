#pragma once
// A weak reference to an object. While it is bound it is a child of its target's referrer list,
// so the target can clear it when it dies; its holder then receives an event with code 0.
#include "BasicLink.h"

class QelBase;
class Packet;

class ReferenceBase : public BasicLink {
public:
    explicit ReferenceBase(QelBase* holder) : holder(holder) {}
    // Unbinds like set(null): a bound reference tells its holder with the code 0 event. A
    // reference that is a member of its holder dies while the holder is being destroyed, so
    // the holder's handler then sees only the members declared before the reference.
    ~ReferenceBase() override;

    // Binds the reference to a new target (or none). Clearing a bound reference sends the
    // holder an event with code 0; retargeting sends nothing.
    void set(QelBase* newTarget);
    // The target as an object reference.
    void netSerialize(Packet* packet);

    QelBase* target = nullptr;
    QelBase* holder;
};

template <class T>
class Reference : public ReferenceBase {
public:
    explicit Reference(QelBase* holder) : ReferenceBase(holder) {}
    T* get() const { return static_cast<T*>(target); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return target != nullptr; }
};
