/*
 * Declares a call with one argument, the overlay to open, which stays null until the sender or a
 * packet sets it.
 */
#pragma once
// Opens an in-game overlay on every peer.
#include "game/world/ContextOverlay.h"
#include "game/world/MyRootObject.h"
#include "net/RPC.h"

class RPC_MyRootObject_addOverlay : public RPC {
    RPC_DECLARE_CALL(RPC_MyRootObject_addOverlay, MyRootObject)
    ContextOverlay* obj = nullptr;

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
};
