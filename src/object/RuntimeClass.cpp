#include "RuntimeClass.h"

#include "RuntimeClassManager.h"

RuntimeClass::RuntimeClass(uint32_t id, const char* name, RuntimeClass* parent, Factory factory, const char* typeName)
    : name(name), typeName(typeName ? typeName : name), id(id), factory(factory),
      parent(parent == this ? nullptr : parent) {
    // Not registered here (see the header). The registry is built before the first descriptor,
    // so that at exit it goes after them: a descriptor's destructor takes itself out of it.
    RuntimeClassManager::getInstance();
}

RuntimeClass::~RuntimeClass() { RuntimeClassManager::getInstance()->unregisterClass(this); }

bool RuntimeClass::isKindOf(const RuntimeClass* other) const {
    for (const RuntimeClass* c = this; c; c = c->parent)
        if (c == other)
            return true;
    return false;
}

uint32_t RuntimeClass::hashName(const char* name) {
    uint32_t h = 0;
    for (const char* p = name; *p; ++p)
        h = h * 33u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
    return h;
}

UString RuntimeClass::fixedIdName(uint32_t id) { return formatString("_%08x", id); }
