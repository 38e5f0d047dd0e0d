/*
 * Moves an object pointer between its owner and a packet or text. Text passes through refusal(),
 * which adds the editor's rules to the class check, while a packet's reference is asked for its
 * class alone and a raw copy for nothing. An accepted object reaches the owner through
 * updatePointer(), which subclasses override.
 */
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
        serializeTarget(packet, p);
    // Writing stores the pointer too, so an override of updatePointer() runs in both directions.
    if (packet->bWriting) {
        updatePointer(p);
        return;
    }
    // A failed read leaves the owner's pointer as it was.
    if (packet->failed())
        return;
    if (!raw) {
        if (const UString fault = classFault(p); !fault.empty()) {
            packet->fail(fault);
            return;
        }
    }
    updatePointer(p);
}

void PropertyPointer::serializeTarget(Packet* packet, QelBase*& object) { packet->doPointer2(object); }

UString PropertyPointer::refusal(const QelBase* object) const {
    // Naming the present target again passes; a different object, null included, is refused.
    if ((flags & PROP_PAIRED) && object != get())
        return formatString("'%s' names the object that names this one back, and the game sets the two together",
                            name.c_str());
    // A pointer that is already empty may stay empty, since there is no target to lose.
    if ((flags & PROP_REQUIRED) && !object && get())
        return formatString("'%s' names what its owner cannot do without, and cannot be emptied", name.c_str());
    return classFault(object);
}

UString PropertyPointer::classFault(const QelBase* object) const {
    if (!object)
        return UString();
    const RuntimeClass* c = object->getRuntimeClass();
    const RuntimeClass* wanted = nullptr;
    // The pointee class is tested first, so when both tests fail the message names pClass.
    if (pClass && !c->isKindOf(pClass))
        wanted = pClass;
    else if (memberClass && !c->isKindOf(memberClass))
        wanted = memberClass;
    else
        return UString();
    return formatString("'%s' names an object of class '%s', not a '%s'", name.c_str(), c->typeName.c_str(),
                        wanted->typeName.c_str());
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
        // The number is only compared with the addresses of listed objects, never followed, so one
        // that matches none gives null.
        if (reinterpret_cast<uintptr_t>(object) == value)
            return (!c || object->getRuntimeClass()->isKindOf(c)) ? object : nullptr;
    }
    return nullptr;
}

UString PropertyPointer::string2value(const UString& text) {
    QelBase* object = findResourceNamed(text);
    if (!object) {
        uintptr_t value = 0;
        // The text is read as hexadecimal: "ffff" is 65535 and refused below, "10000" is the
        // smallest identity looked up.
        if (sscanf(text.c_str(), "%" SCNxPTR, &value) != 1)
            return notA("a resource's name or an object's identity", text);
        // Small numbers are no object's identity; "0" is none.
        if (value != 0 && value < 0x10000)
            return formatString("'%s' takes no identity as small as %s", name.c_str(), quoted(text).c_str());
        // No class is asked for here, so that refusal() can name a wrong class instead of the
        // object seeming not to be live.
        object = value ? findLiveObject(value, nullptr) : nullptr;
        if (value && !object)
            return formatString("'%s' names no live object %s", name.c_str(), quoted(text).c_str());
    }
    UString fault = refusal(object);
    if (fault.empty())
        updatePointer(object);
    return fault;
}

void PropertyPointer::updatePointer(QelBase* object) { store(pValue, object); }
