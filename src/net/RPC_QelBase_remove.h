#pragma once
// Takes a child out of the target's children on every peer.
#include "RPC.h"

class RPC_QelBase_remove : public RPC {
    RPC_DECLARE_CALL(RPC_QelBase_remove, QelBase)
    QelBase* obj = nullptr;

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
};
