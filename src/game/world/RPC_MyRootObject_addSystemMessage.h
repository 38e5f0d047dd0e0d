#pragma once
// A system message for the clients. The game never sends it and no client shows one: a client
// that receives it logs it and goes on.
#include "game/world/MyRootObject.h"
#include "net/RPC.h"

class RPC_MyRootObject_addSystemMessage : public RPC {
    RPC_DECLARE_CALL(RPC_MyRootObject_addSystemMessage, MyRootObject)
    enum { MESSAGE_MAX = 256 };
    UString message;
    bool bBeep = false;

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
};
