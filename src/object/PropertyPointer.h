#pragma once
// A pointer of the owner to another object: an object reference on the wire, the resource's
// name with PROP_RESOURCE, the raw pointer in memory copies with PROP_RAWPOINTER. As text it is
// the resource's name, "NULL" or the object's identity; text names an object only when a live
// object of the pointee class has that identity.
#include "Property.h"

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
              [](void* m, QelBase* o) { *static_cast<T**>(m) = static_cast<T*>(o); }) {}
    PropertyPointer(const UString& name, int flags, void* member, RuntimeClass* pointee, Load load, Store store)
        : Property(name, flags), pValue(member), pClass(pointee), load(load), store(store) {}

    void netSerializeProperty(Packet* packet) override;
    UString value2string() override;
    void string2value(const UString& text) override;
    // Stores an object into the owner's pointer; runs after every serialisation and parse.
    virtual void updatePointer(QelBase* object);

    QelBase* get() const { return load(pValue); }
    // The live object of the pointee class whose identity is the number; null when none.
    static QelBase* findLiveObject(uintptr_t identity, const RuntimeClass* c);

    void* pValue;
    RuntimeClass* pClass;

private:
    Load load;
    Store store;
};
