#pragma once
// Sets the target's state number on every peer, without a state change (no onStateChange, the time in state kept).
#include "RPC.h"
#include "object/Int.h"

class RPC_QelBase_setStateRaw : public RPC {
    RPC_DECLARE_CALL(RPC_QelBase_setStateRaw, QelBase)
    Int _state;

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
};
