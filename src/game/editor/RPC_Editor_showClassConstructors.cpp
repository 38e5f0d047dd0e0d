/*
 * Carries its target in the packet and, when called, runs the editor's local method on that
 * target.
 */
#include "game/editor/RPC_Editor_showClassConstructors.h"

RPC_IMPLEMENT_CALL(RPC_Editor_showClassConstructors, 0x378fed7au, RPC_SERVER | RPC_CLIENT)

void RPC_Editor_showClassConstructors::netSerialize(Packet* packet) { serializeTarget(packet, target); }

void RPC_Editor_showClassConstructors::call() { target->local_showClassConstructors(); }
