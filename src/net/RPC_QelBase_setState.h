#pragma once
// Requests a state change of the target on every peer; see QelBase::local_setState.
#include "RPC.h"
#include "object/FloatFast.h"
#include "object/Int.h"

class RPC_QelBase_setState : public RPC {
    RPC_DECLARE_CALL(RPC_QelBase_setState, QelBase)
    Int _stateGoto;
    FloatFast _stateLeft;

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
};
