#pragma once
// The packet for deep copies of objects inside the running program (the level editor's
// duplicate). Written with an object and read back, it yields a new object of the same class
// with the same values, copies of its children and of everything inside it that it points at;
// weak references, resources and pointers to objects outside the copied object keep pointing
// at the same objects as before. References in the packet are local ids that the packet hands
// out itself (1, 2, 3 ... in the order objects are first met; 0 is null), so copied objects
// need not be registered with a role.
//
// The packet's bytes never leave the process: objects outside the copy travel as their address.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "object/Packet.h"

class PacketMemory : public Packet {
public:
    enum { EDITOR_CAPACITY = 1048576 };

    // PACKET_MEMORY is always added to the type.
    PacketMemory(int type, int capacity);
    ~PacketMemory() override;

    // Writing: the object's local id; the first time it is met, either its address (an object
    // outside the copy) or its class, its body and whether it is registered. Reading: the same
    // object, a new copy, or the outside object. Copies of registered objects are registered
    // with the current role; below the top object their post-replication hooks run then. The
    // top object's hooks are left to the caller, who runs them once (copyObject does).
    bool doPointer2(QelBase*& object) override;

    // The whole copy: writes the object, reads it back, runs the copy's post-replication hooks
    // once (after it has been registered when the source is) and returns it without a parent.
    static QelBase* copyObject(QelBase* source, int type = PACKET_DEBUG, int capacity = EDITOR_CAPACITY);

    std::unordered_map<QelBase*, int32_t> objectToId;
    std::unordered_map<int32_t, QelBase*> idToObject;
    int32_t nextId = 1;

private:
    // The object, its children and the objects embedded in it (with theirs), recursively: what
    // a copy of it consists of.
    void collectCopySet(QelBase* object);
    bool writeReference(QelBase* object);
    bool readReference(QelBase*& object);

    std::unordered_set<const QelBase*> copySet;
    int depth = 0;
};
