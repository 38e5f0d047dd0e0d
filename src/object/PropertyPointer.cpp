#include "PropertyPointer.h"

#include <cinttypes>
#include <cstdio>

#include "Packet.h"
#include "Resources.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyPointer, Property)

void PropertyPointer::netSerializeProperty(Packet* packet) {
    QelBase* p = get();
    // A raw pointer travels only inside this process, from the copied object to its copy.
    const bool raw = (packet->type & PACKET_MEMORY) && (flags & PROP_RAWPOINTER);
    if (raw)
        packet->doBytes(&p, sizeof(p));
    else if (flags & PROP_RESOURCE)
        packet->doResourceOfKind(p, pClass);
    else
        packet->doPointer2(p);
    if (packet->bWriting) {
        updatePointer(p);
        return;
    }
    if (packet->failed())
        return;
    if (!raw && !accepts(p)) {
        packet->fail(formatString(
            "'%s' names an object of class '%s', not a '%s'", name.c_str(), p->getRuntimeClass()->typeName.c_str(),
            (pClass && !p->getRuntimeClass()->isKindOf(pClass) ? pClass : memberClass)->typeName.c_str()));
        return;
    }
    updatePointer(p);
}

bool PropertyPointer::accepts(const QelBase* object) const {
    if (!object)
        return true;
    const RuntimeClass* c = object->getRuntimeClass();
    return (!pClass || c->isKindOf(pClass)) && (!memberClass || c->isKindOf(memberClass));
}

UString PropertyPointer::value2string() {
    QelBase* p = get();
    UString resource = resourceNameOf(p);
    if (!resource.empty())
        return resource;
    return p ? identity(p) : UString("NULL");
}

QelBase* PropertyPointer::findLiveObject(uintptr_t value, const RuntimeClass* c) {
    for (BasicLink* node = globalObjects().firstChild; node; node = node->next) {
        QelBase* object = ownerOf(node);
        if (reinterpret_cast<uintptr_t>(object) == value)
            return (!c || object->getRuntimeClass()->isKindOf(c)) ? object : nullptr;
    }
    return nullptr;
}

void PropertyPointer::string2value(const UString& text) {
    if (QelBase* resource = findResourceNamed(text)) {
        if (accepts(resource))
            updatePointer(resource);
        return;
    }
    uintptr_t value = 0;
    if (sscanf(text.c_str(), "%" SCNxPTR, &value) != 1)
        return;
    if (value == 0) {
        updatePointer(nullptr);
        return;
    }
    if (value < 0x10000)
        return;
    if (QelBase* object = findLiveObject(value, pClass); object && accepts(object))
        updatePointer(object);
}

void PropertyPointer::updatePointer(QelBase* object) { store(pValue, object); }
