#pragma once
// The packet for deep copies of objects inside the running program (the level editor's
// duplicate). Written with an object and read back, it yields a new object of the same class
// with the same values, copies of its children and of every object it points to, one copy per
// object however often it is reached; pointers marked PROP_RAWPOINTER, and resources, keep
// pointing at the same objects as before. Any other weak reference keeps its target too unless
// the copy holds that target anyway (a segment's vertex inside the copied shape), when it names
// the target's copy: a reference never makes a copy of its own, which nothing would own.
// References in the packet are local ids that the packet hands out itself (1, 2, 3 ... in the
// order objects are first met; 0 is null), so copied objects need not be registered with a role.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "object/Packet.h"

class PacketMemory : public Packet {
public:
    enum { EDITOR_CAPACITY = 1048576 };

    // PACKET_MEMORY is always added to the type.
    PacketMemory(int type, int capacity);
    ~PacketMemory() override;

    // Writing: the object's local id; the first time it is met also its class, its body and
    // whether it is registered. Reading: the object already made for the id, or a new copy;
    // once the outermost copy is read whole, each copy of a registered object runs its
    // post-replication hooks and is then registered with the current role under a new id.
    // A copy that cannot be read back (an object whose class refuses the values it was
    // written with) fails the packet and yields null; every object made for it is deleted.
    bool doPointer2(QelBase*& object) override;
    // A weak reference: one bit, then the target as doPointer2 writes it when the copy holds it
    // anyway, else the target itself (raw, as a PROP_RAWPOINTER pointer travels).
    bool doReference(QelBase*& object) override;

    // The whole copy: writes the object, reads it back and, unless reading has run them
    // already (a registered source), runs the copy's post-replication hooks; returns the copy,
    // or null when it could not be made (failure() says why, failedClass of what).
    static QelBase* copyObject(QelBase* source, int type = PACKET_DEBUG, int capacity = EDITOR_CAPACITY);

    std::unordered_map<QelBase*, int32_t> objectToId;
    std::unordered_map<int32_t, QelBase*> idToObject;
    int32_t nextId = 1;
    // The class name (as in the code) of the innermost object that could not be copied.
    UString failedClass;

private:
    bool writeReference(QelBase* object);
    // Before an outermost object is written: every object its copy holds, that is every object
    // reached from it by anything but a weak reference.
    void findHeld(QelBase* object);
    bool readReference(QelBase*& object);
    // Ends the outermost read: registers the copies of registered objects, or deletes every
    // copy when the read failed.
    void finishCopy(QelBase*& object);
    // The copies made by the read under way, in the order they were made, and those of them
    // to register when it ends well.
    std::vector<QelBase*> made;
    std::vector<QelBase*> toRegister;
    // While writing: the objects the copy holds, and how deep the write under way is.
    std::unordered_set<QelBase*> held;
    int writeDepth = 0;
    // This packet only finds what a copy holds: its weak references follow nothing.
    bool bFindingHeld = false;
};
