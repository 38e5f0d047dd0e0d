#pragma once
// Gives a render proxy its owner on every peer.
#include "game/world/RenderProxy.h"
#include "net/RPC.h"

class RPC_RenderProxy_construct : public RPC {
    RPC_DECLARE_CALL(RPC_RenderProxy_construct, RenderProxy)
    EditorObject* _pOwner = nullptr;

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
};
