#pragma once
// Appends a free object to the target's children on every peer.
#include "RPC.h"

class RPC_QelBase_add : public RPC {
    RPC_DECLARE_CALL(RPC_QelBase_add, QelBase)
    QelBase* obj = nullptr;

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
};
