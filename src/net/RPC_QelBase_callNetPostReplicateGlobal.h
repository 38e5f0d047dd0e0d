#pragma once
// Runs the target's netPostReplicateGlobal on every peer.
#include "RPC.h"

class RPC_QelBase_callNetPostReplicateGlobal : public RPC {
    RPC_DECLARE_CALL(RPC_QelBase_callNetPostReplicateGlobal, QelBase)

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
};
