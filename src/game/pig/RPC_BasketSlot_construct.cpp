/*
 * Carries a slot, its basket and a flat place to each peer, where local_construct binds them
 * together.
 */
#include "game/pig/RPC_BasketSlot_construct.h"

#include "game/pig/Basket.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "object/PropertyPointer.h"

RPC_IMPLEMENT_CALL(RPC_BasketSlot_construct, 0x33e97ea4u, RPC_SERVER | RPC_CLIENT)

void RPC_BasketSlot_construct::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    // The pointer passes through a base-typed local and is cast back, so that a basket read from
    // the packet reaches the member.
    QelBase* basket = _pBasket;
    serializeObject(packet, basket, Basket::classDescriptor());
    _pBasket = static_cast<Basket*>(basket);
    packet->doFloat16XY(&_location);
}

void RPC_BasketSlot_construct::addPropertiesTo(QelBase* list) {
    list->add(new PropertyPointer("_pBasket", 0, &_pBasket, Basket::classDescriptor()));
    PropertyContainer* group = new PropertyContainer("_location", 0);
    group->add(new PropertyFloat("x", 0, &_location.x));
    group->add(new PropertyFloat("y", 0, &_location.y));
    list->add(group);
}

// The z that does not travel is filled in as 0 here.
void RPC_BasketSlot_construct::call() { target->local_construct(_pBasket, V3(_location.x, _location.y, 0.0f)); }
