#pragma once
// Runs the target's netPostReplicate on every peer.
#include "RPC.h"

class RPC_QelBase_callNetPostReplicate : public RPC {
    RPC_DECLARE_CALL(RPC_QelBase_callNetPostReplicate, QelBase)

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
};
