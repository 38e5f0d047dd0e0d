#pragma once
// A weak reference to an object. While it is bound it is a child of its target's referrer list,
// so the target can clear it when it dies; its holder then receives an event with code 0.
#include "BasicLink.h"

class QelBase;
class Packet;

class ReferenceBase : public BasicLink {
public:
    explicit ReferenceBase(QelBase* holder) : holder(holder) {}
    // Unlinks silently: a reference dies together with its holder, which must not be told
    // anything while it is being destroyed.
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
