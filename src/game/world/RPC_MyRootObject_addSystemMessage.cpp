#include "game/world/RPC_MyRootObject_addSystemMessage.h"

#include "engine/Log.h"
#include "object/PropertyBool.h"
#include "object/PropertyUString.h"

RPC_IMPLEMENT_CALL(RPC_MyRootObject_addSystemMessage, 0x58a6fe57u, RPC_CLIENT)

void RPC_MyRootObject_addSystemMessage::netSerialize(Packet* packet) {
    serializeTarget(packet, target);
    packet->doUString(&message, MESSAGE_MAX);
    packet->doBool(&bBeep);
}

void RPC_MyRootObject_addSystemMessage::addPropertiesTo(QelBase* list) {
    list->add(new PropertyUString("message", 0, &message));
    list->add(new PropertyBool("bBeep", 0, &bBeep));
}

// It arrives from a peer, so it must not end the program; there is nothing to show it with.
void RPC_MyRootObject_addSystemMessage::call() {
    qelLog("addSystemMessage", "WARNING: system message ignored: %s", message.c_str());
}
