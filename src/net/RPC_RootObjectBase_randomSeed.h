#pragma once
// Seeds the shared random generator of every peer with one value.
#include "RPC.h"
#include "RootObjectBase.h"

class RPC_RootObjectBase_randomSeed : public RPC {
    RPC_DECLARE_CALL(RPC_RootObjectBase_randomSeed, RootObjectBase)
    uint32_t seed = 0;

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
};
