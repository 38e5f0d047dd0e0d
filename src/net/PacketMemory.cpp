#include "PacketMemory.h"

#include "NetRole.h"
#include "engine/Log.h"
#include "object/RuntimeClass.h"

PacketMemory::PacketMemory(int type, int capacity) : Packet(type | PACKET_MEMORY, capacity) {
    objectToId.reserve(100);
    idToObject.reserve(100);
}

PacketMemory::~PacketMemory() {
    objectToId.clear();
    idToObject.clear();
}

bool PacketMemory::doPointer2(QelBase*& object) { return bWriting ? writeReference(object) : readReference(object); }

bool PacketMemory::writeReference(QelBase* object) {
    int32_t id = 0;
    if (!object) {
        doUInt(&id);
        return false;
    }
    auto known = objectToId.find(object);
    if (known != objectToId.end()) {
        id = known->second;
        doUInt(&id);
        return true;
    }
    // Entered before its body, so references inside the body that lead back to the object
    // (a child's pointer at its parent, a cycle) become its id.
    id = nextId++;
    objectToId[object] = id;
    doUInt(&id);
    RuntimeClass* c = object->getRuntimeClass();
    doClassID(c);
    object->netSerialize(this);
    bool registered = object->objectUID > 0;
    doBool(&registered);
    return true;
}

bool PacketMemory::readReference(QelBase*& object) {
    object = nullptr;
    int32_t id = 0;
    doUInt(&id);
    // The bytes were written by this process a moment ago: not reading them back is a fault
    // of the program, not of any input.
    if (failed())
        QEL_ERROR("Could not read an object copy back: %s", failure().c_str());
    if (id == 0)
        return false;
    auto known = idToObject.find(id);
    if (known != idToObject.end()) {
        object = known->second;
        return true;
    }
    RuntimeClass* c = nullptr;
    doClassID(c);
    if (!c)
        qelFatalAssert(__func__, __FILE__, __LINE__, "Assertion failed.", "*_class!=NULL");
    QelBase* copy = QelBase::createObject(c);
    if (!copy)
        QEL_ERROR("Could not create a copy of an object of class '%s'.", c->name.c_str());
    idToObject[id] = copy;
    copy->netSerialize(this);
    bool registered = false;
    doBool(&registered);
    if (failed())
        QEL_ERROR("Could not copy an object of class '%s': %s", c->name.c_str(), failure().c_str());
    if (registered) {
        NetRole* role = NetRole::current();
        QEL_ASSERT(role!=NULL);
        copy->netPostReplicate();
        copy->netPostReplicateGlobal();
        role->registerObject(copy, 0);
    }
    object = copy;
    return true;
}

QelBase* PacketMemory::copyObject(QelBase* source, int type, int capacity) {
    PacketMemory packet(type, capacity);
    QelBase* object = source;
    packet.doPointer2(object);
    packet.rewindToRead();
    QelBase* copy = nullptr;
    packet.doPointer2(copy);
    if (copy && !copy->isValidUID()) {
        copy->netPostReplicate();
        copy->netPostReplicateGlobal();
    }
    return copy;
}
