/*
 * Hands one seed value to the peers and then to the local root, whose virtual local_randomSeed
 * applies it.
 */
#include "RPC_RootObjectBase_randomSeed.h"

#include "object/PropertyDWORD.h"

RPC_IMPLEMENT_CALL(RPC_RootObjectBase_randomSeed, 0xcfad751bu, RPC_SERVER | RPC_CLIENT)

void RPC_RootObjectBase_randomSeed::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    // Four bytes cover the whole uint32_t; the count must follow if the field's type changes.
    packet->doBytes(&seed, 4);
}

void RPC_RootObjectBase_randomSeed::addPropertiesTo(QelBase* list) { list->add(new PropertyDWORD("seed", 0, &seed)); }

void RPC_RootObjectBase_randomSeed::call() { target->local_randomSeed(seed); }

void RootObjectBase::sendRandomSeed(uint32_t value) {
    RPC_RootObjectBase_randomSeed call;
    call.target = this;
    call.seed = value;
    call.send();
    call.execute();
}
