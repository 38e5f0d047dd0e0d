/*
 * Holds its own copies of the strings, but just a pointer to the icon, which is sent as a
 * resource.
 */
#pragma once
// Builds a hint panel on every peer.
#include "game/screens/OverlayHint.h"
#include "net/RPC.h"

class RPC_OverlayHint_construct : public RPC {
    RPC_DECLARE_CALL(RPC_OverlayHint_construct, OverlayHint)
    UString _title;
    UString text;
    Skin* icon = nullptr;

    void netSerialize(Packet* packet) override;
    void addPropertiesTo(QelBase* list) override;
    void call() override;
};
