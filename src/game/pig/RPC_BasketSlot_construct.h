#pragma once
// Binds a new basket slot to its basket and its place in the basket on every peer.
#include "game/pig/BasketSlot.h"
#include "net/RPC.h"

class RPC_BasketSlot_construct : public RPC {
    RPC_DECLARE_CALL(RPC_BasketSlot_construct, BasketSlot)
    Basket* _pBasket = nullptr;
    // Only x and y travel; z is always 0.
    V3 _location;

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
};
