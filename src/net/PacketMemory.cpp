#include "PacketMemory.h"

#include <memory>
#include <vector>

#include "NetRole.h"
#include "engine/Log.h"
#include "object/PropertyContainer.h"
#include "object/PropertySubObject.h"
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

// Every object embedded in a property list, at any depth of its groups.
static void collectEmbedded(Property* property, std::vector<QelBase*>& embedded) {
    if (IS_KIND_OF(property, PropertySubObject))
        embedded.push_back(static_cast<PropertySubObject*>(property)->pValue);
    for (BasicLink* node = property->firstChild; node; node = node->next)
        collectEmbedded(static_cast<Property*>(node), embedded);
}

void PacketMemory::collectCopySet(QelBase* object) {
    if (!object || !copySet.insert(object).second)
        return;
    for (BasicLink* node = object->firstChild; node; node = node->next)
        collectCopySet(static_cast<QelBase*>(node));
    // Embedded objects (a shape's vertex list, say) are written in place within their owner,
    // and their children are copied with it.
    std::vector<QelBase*> embedded;
    std::unique_ptr<PropertyContainer> properties(object->getProperties());
    collectEmbedded(properties.get(), embedded);
    properties.reset();
    for (QelBase* e : embedded)
        collectCopySet(e);
}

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
    // A reference that starts a copy decides what belongs to it: the object and everything it
    // owns. Anything else it points at stays where it is and is shared by the copy, so no copy
    // is made that nothing would own.
    if (depth == 0)
        collectCopySet(object);
    id = nextId++;
    objectToId[object] = id;
    doUInt(&id);
    bool outside = copySet.find(object) == copySet.end();
    doBool(&outside);
    if (outside) {
        doBytes(&object, sizeof(object));
        return true;
    }
    RuntimeClass* c = object->getRuntimeClass();
    doClassID(c);
    ++depth;
    object->netSerialize(this);
    --depth;
    bool registered = object->objectUID > 0;
    doBool(&registered);
    return true;
}

bool PacketMemory::readReference(QelBase*& object) {
    object = nullptr;
    int32_t id = 0;
    doUInt(&id);
    if (id == 0 || failed())
        return false;
    auto known = idToObject.find(id);
    if (known != idToObject.end()) {
        object = known->second;
        return true;
    }
    bool outside = false;
    doBool(&outside);
    if (outside) {
        QelBase* shared = nullptr;
        doBytes(&shared, sizeof(shared));
        idToObject[id] = shared;
        object = shared;
        return shared != nullptr;
    }
    RuntimeClass* c = nullptr;
    doClassID(c);
    if (!c)
        qelFatalAssert(__func__, __FILE__, __LINE__, "Assertion failed.", "*_class!=NULL");
    QelBase* copy = QelBase::createObject(c);
    if (!copy)
        QEL_ERROR("Could not create a copy of an object of class '%s'.", c->name.c_str());
    idToObject[id] = copy;
    const bool top = depth == 0;
    ++depth;
    copy->netSerialize(this);
    --depth;
    bool registered = false;
    doBool(&registered);
    // The bytes were written by this process a moment ago; not reading them back is a fault of
    // the program, not of any input.
    if (failed())
        QEL_ERROR("Could not copy an object of class '%s': %s", c->name.c_str(), failure().c_str());
    if (registered) {
        NetRole* role = NetRole::current();
        QEL_ASSERT(role!=NULL);
        // Registered first, so that hooks which send remote calls about the copy can name it.
        role->registerObject(copy, 0);
        if (!top) {
            copy->netPostReplicate();
            copy->netPostReplicateGlobal();
        }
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
    if (copy) {
        copy->netPostReplicate();
        copy->netPostReplicateGlobal();
    }
    return copy;
}
