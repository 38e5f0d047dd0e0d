#pragma once
// Deletes every child of the target on every peer.
#include "RPC.h"

class RPC_QelBase_clear : public RPC {
    RPC_DECLARE_CALL(RPC_QelBase_clear, QelBase)

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
};
