#pragma once
// The prepared call behind the editor's "showClassConstructors" row: shows the class list.
#include "game/editor/Editor.h"
#include "net/RPC.h"

class RPC_Editor_showClassConstructors : public RPC {
    RPC_DECLARE_CALL(RPC_Editor_showClassConstructors, Editor)

    void netSerialize(Packet* packet) override;
    void call() override;
};
