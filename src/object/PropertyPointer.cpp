#include "PropertyPointer.h"

#include <cinttypes>
#include <cstdio>

#include "ObjectHooks.h"
#include "Packet.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyPointer, Property)

void PropertyPointer::netSerializeProperty(Packet* packet) {
    QelBase* p = get();
    if ((packet->type & PACKET_MEMORY) && (flags & PROP_RAWPOINTER))
        packet->doBytes(&p, sizeof(p));
    else if (flags & PROP_RESOURCE)
        packet->doResourceOfKind(p, pClass);
    else
        packet->doPointer2(p);
    if (packet->bWriting || !packet->failed())
        updatePointer(p);
}

UString PropertyPointer::value2string() {
    QelBase* p = get();
    UString resource = objectHooks.resourceName(p);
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
    if (QelBase* resource = objectHooks.findResource(text)) {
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
    if (QelBase* object = findLiveObject(value, pClass))
        updatePointer(object);
}

void PropertyPointer::updatePointer(QelBase* object) { store(pValue, object); }
