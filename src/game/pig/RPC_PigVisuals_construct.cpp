#include "game/pig/RPC_PigVisuals_construct.h"

#include "engine/UString.h"
#include "object/Packet.h"
#include "object/PropertyInt.h"

RPC_IMPLEMENT_CALL(RPC_PigVisuals_construct, 0x9ac0b18fu, RPC_SERVER | RPC_CLIENT)

void RPC_PigVisuals_construct::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    // Any look: the looks compare the type with the ones they know and match none of another.
    packet->doInt(&_type);
}

void RPC_PigVisuals_construct::addPropertiesTo(QelBase* list) { list->add(new PropertyInt("_type", 0, &_type)); }

void RPC_PigVisuals_construct::call() { target->local_construct(_type); }

UString RPC_PigVisuals_construct::argumentFault() const { return PigVisuals::figureFault("_type", _type); }

void PigVisuals::sendConstruct(PigVisuals* object, int32_t type) {
    RPC_PigVisuals_construct call;
    call.target = object;
    call._type = type;
    call.send();
    call.execute();
}
