#pragma once
// Gives a hull its owner on every peer.
#include "game/geometry/Hull.h"
#include "net/RPC.h"

class RPC_Hull_construct : public RPC {
    RPC_DECLARE_CALL(RPC_Hull_construct, Hull)
    A99Object* _pRef = nullptr;

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
};
