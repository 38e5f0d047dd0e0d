#pragma once
// One descriptor per class that can be made by name or number: its registered name, its 32-bit
// id, its parent class and its factory. A descriptor is a static object of its class's source
// file; it joins the registry (RuntimeClassManager) only when its library's registration function
// registers it (registerObjectClasses and the like, called at start-up in library order), never
// from a static initialiser, so no linker option is needed to keep a class.
#include <cstdint>

#include "engine/UString.h"

class RuntimeClass {
public:
    // Makes a new object of the class, seen as the root type of its family (BasicLink for the
    // object tree, RPC for remote calls); null for a class that cannot be created.
    using Factory = void* (*)();

    // A parent equal to the descriptor itself stands for "no parent". The type name is the
    // class's name in the code; without one it is the registered name.
    RuntimeClass(uint32_t id, const char* name, RuntimeClass* parent, Factory factory, const char* typeName = nullptr);
    virtual ~RuntimeClass();
    RuntimeClass(const RuntimeClass&) = delete;
    RuntimeClass& operator=(const RuntimeClass&) = delete;

    void* create() const { return factory ? factory() : nullptr; }
    bool isKindOf(const RuntimeClass* other) const;

    // h = 33*h + c over the bytes of the name, each taken as a signed byte, in 32 bits.
    static uint32_t hashName(const char* name);
    // The registered name of a class with a fixed id: "_" and eight lower-case hex digits.
    static UString fixedIdName(uint32_t id);

    UString name;
    // What people call the class: the registered name of a class with a fixed id is its id
    // in hexadecimal, which tells a level designer nothing.
    UString typeName;
    uint32_t id;
    int32_t index = -1;
    Factory factory;
    RuntimeClass* next = nullptr;
    RuntimeClass* parent;
};

// Descriptor helpers. A registered class puts U3_DECLARE_CLASS() in its body (it declares the
// static accessor and overrides getRuntimeClass), one of the U3_IMPLEMENT_* lines in its source
// file, and its classDescriptor() in its library's registration function. Root is the family's
// root type (BasicLink or RPC) the factory returns.
#define U3_DECLARE_CLASS()                                                                                             \
public:                                                                                                                \
    static RuntimeClass* classDescriptor();                                                                            \
    RuntimeClass* getRuntimeClass() const override;

#define U3_IMPLEMENT_CLASS_DESCRIPTOR(Class, Id, Name, Parent, Factory)                                                \
    static RuntimeClass u3class_##Class(Id, Name, Parent, Factory, #Class);                                            \
    RuntimeClass* Class::classDescriptor() { return &u3class_##Class; }                                                \
    RuntimeClass* Class::getRuntimeClass() const { return &u3class_##Class; }

#define U3_FACTORY(Class, Root) ([]() -> void* { return static_cast<Root*>(new Class()); })

// A class registered under its own name, with the id hashed from the name.
#define U3_IMPLEMENT_CLASS(Class, Parent, Root)                                                                        \
    U3_IMPLEMENT_CLASS_DESCRIPTOR(Class, RuntimeClass::hashName(#Class), #Class, Parent::classDescriptor(),            \
                                  U3_FACTORY(Class, Root))
// The same without a factory: objects of the class are never made by the registry.
#define U3_IMPLEMENT_CLASS_NOFACTORY(Class, Parent)                                                                    \
    U3_IMPLEMENT_CLASS_DESCRIPTOR(Class, RuntimeClass::hashName(#Class), #Class, Parent::classDescriptor(), nullptr)
// A class registered under its fixed id ("_%08x").
#define U3_IMPLEMENT_CLASS_ID(Class, Id, Parent, Root)                                                                 \
    U3_IMPLEMENT_CLASS_DESCRIPTOR(Class, Id, RuntimeClass::fixedIdName(Id).c_str(), Parent::classDescriptor(),         \
                                  U3_FACTORY(Class, Root))

// Whether an object's class is the class or derives from it.
#define IS_KIND_OF(object, Class) ((object)->getRuntimeClass()->isKindOf(Class::classDescriptor()))
