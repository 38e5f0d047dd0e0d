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
    if (writeDepth == 0 && !bFindingHeld)
        findHeld(object);
    // Entered before its body, so references inside the body that lead back to the object
    // (a child's pointer at its parent, a cycle) become its id.
    id = nextId++;
    objectToId[object] = id;
    doUInt(&id);
    RuntimeClass* c = object->getRuntimeClass();
    doClassID(c);
    ++writeDepth;
    object->netSerialize(this);
    --writeDepth;
    bool registered = object->objectUID > 0;
    doBool(&registered);
    return true;
}

void PacketMemory::findHeld(QelBase* object) {
    PacketMemory finder(type, capacity);
    finder.setGrowable(true);
    finder.bFindingHeld = true;
    finder.writeReference(object);
    for (const auto& [written, id] : finder.objectToId)
        held.insert(written);
}

bool PacketMemory::doReference(QelBase*& object) {
    bool copied = bWriting && !bFindingHeld && (!object || held.count(object));
    doBool(&copied);
    if (copied)
        return doPointer2(object);
    // The target outside the copy: the same object, as a raw pointer travels.
    doBytes(&object, sizeof(object));
    return object != nullptr;
}

bool PacketMemory::readReference(QelBase*& object) {
    object = nullptr;
    // A copy that has failed makes nothing more.
    if (failed())
        return false;
    int32_t id = 0;
    doUInt(&id);
    if (failed() || id == 0)
        return false;
    auto known = idToObject.find(id);
    if (known != idToObject.end()) {
        object = known->second;
        return true;
    }
    RuntimeClass* c = nullptr;
    doClassID(c);
    if (!c) {
        fail("an object of no class");
        return false;
    }
    QelBase* copy = QelBase::createObject(c);
    if (!copy) {
        failedClass = c->typeName;
        fail("its class makes no objects");
        return false;
    }
    const bool outermost = made.empty();
    idToObject[id] = copy;
    made.push_back(copy);
    copy->netSerialize(this);
    bool registered = false;
    doBool(&registered);
    // The innermost object that could not be read back is the one named.
    if (failed() && failedClass.empty())
        failedClass = c->typeName;
    if (registered)
        toRegister.push_back(copy);
    object = copy;
    if (outermost)
        finishCopy(object);
    return object != nullptr;
}

void PacketMemory::finishCopy(QelBase*& object) {
    // A copy is taken whole or not at all: an object that reads back refused (a value its
    // class takes from nobody) leaves nothing made, linked or registered behind.
    if (failed()) {
        NetRole::deleteUnlinked(made);
        made.clear();
        toRegister.clear();
        object = nullptr;
        return;
    }
    // Registered only once the whole copy is read, each after its post-replication calls, in
    // the order their bodies ended.
    if (!toRegister.empty()) {
        NetRole* role = NetRole::current();
        QEL_ASSERT(role!=NULL);
        for (QelBase* copy : toRegister) {
            copy->netPostReplicate();
            copy->netPostReplicateGlobal();
            role->registerObject(copy, 0);
        }
    }
    made.clear();
    toRegister.clear();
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
