#pragma once
// Unregisters and deletes an object on every peer.
#include "RPC.h"
#include "RootObjectBase.h"

class RPC_RootObjectBase_destroyObject : public RPC {
    RPC_DECLARE_CALL(RPC_RootObjectBase_destroyObject, RootObjectBase)
    QelBase* o = nullptr;

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
};
