#pragma once
// A pointer of the owner to another object: an object reference on the wire, the resource's
// name with PROP_RESOURCE, the raw pointer in memory copies with PROP_RAWPOINTER. As text it is
// the resource's name, "NULL" or the object's identity; text names an object only when a live
// object of the pointee class has that identity.
//
// A reference read from a packet or from text can name any object, so an object is stored only
// when the class registry says it is of the pointee class and of the member's own class: a
// file or a peer that names an object of another class fails the packet instead of making the
// owner treat one object as another.
#include "Property.h"
#include "RuntimeClass.h"

class PropertyPointer : public Property {
    U3_DECLARE_CLASS()
public:
    using Load = QelBase* (*)(void* member);
    using Store = void (*)(void* member, QelBase* object);

    // Binds a pointer member of any class derived from QelBase.
    template <class T>
    PropertyPointer(const UString& name, int flags, T** member, RuntimeClass* pointee)
        : PropertyPointer(
              name, flags, static_cast<void*>(member), pointee,
              [](void* m) -> QelBase* { return *static_cast<T**>(m); },
              [](void* m, QelBase* o) { *static_cast<T**>(m) = static_cast<T*>(o); }, T::classDescriptor()) {}
    // memberClass is the class of the member's own type; null when only the pointee class counts.
    PropertyPointer(const UString& name, int flags, void* member, RuntimeClass* pointee, Load load, Store store,
                    const RuntimeClass* memberClass = nullptr)
        : Property(name, flags), pValue(member), pClass(pointee), load(load), store(store), memberClass(memberClass) {}

    void netSerializeProperty(Packet* packet) override;
    UString value2string() override;
    UString string2value(const UString& text) override;
    // Stores an object into the owner's pointer; runs after every serialisation and parse.
    virtual void updatePointer(QelBase* object);

    QelBase* get() const { return load(pValue); }
    // Why the object may not be stored, as a packet that names it fails: "'name' names an
    // object of class 'A', not a 'B'"; empty when it may: null, or an object of the pointee
    // class and the member's class.
    UString classFault(const QelBase* object) const;
    // Why the designer may not set the pointer to the object (by picking it or naming it), or
    // empty when it may: what classFault() takes, never another object for a PROP_PAIRED pointer,
    // never emptied for a PROP_REQUIRED one (the one rule for every pointer that may not be
    // emptied, a level's lists among them), and a kind of pointer whose owner asks more of the
    // object than its class (a level's list) says so here. A packet asks only the class: what the
    // owner asks of the whole is checked once the whole has been read.
    virtual UString refusal(const QelBase* object) const;
    // The live object of the pointee class whose identity is the number; null when none.
    static QelBase* findLiveObject(uintptr_t identity, const RuntimeClass* c);

    void* pValue;
    RuntimeClass* pClass;

protected:
    // The target as an object reference of the packet: a plain pointer's target is part of what
    // it is written with.
    virtual void serializeTarget(Packet* packet, QelBase*& object);

private:
    Load load;
    Store store;
    const RuntimeClass* memberClass;
};
