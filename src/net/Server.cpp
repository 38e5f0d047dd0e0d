/*
 * Starts the authoritative world from a fresh root or from a state packet, and writes the whole
 * state out on request or for a new peer. loadLevel wraps raw bytes in a packet and goes through
 * loadState. While a state is read in or packed by createStatePacket, this server is the current
 * role, and the previous one is put back afterwards.
 */
#include "Server.h"

#include <cstdlib>

#include "RootObjectBase.h"
#include "engine/Log.h"

Server::Server(const UString& identity, double version, const UString& playerName, int mode, int maxNodes)
    : NetRole(identity, version, playerName, mode, true) {
    this->maxNodes = maxNodes;
    hostUID = drawUID();
}

Server::~Server() { qelLog("~Server", "SERVER stop"); }

bool Server::loadState(Packet* packet) {
    if (!packet) {
        RootObjectBase* newRoot = createRootObject();
        registerObject(newRoot, 1);
        newRoot->server_init();
        return true;
    }
    NetRole* previous = current();
    setCurrent(this);
    beginState();
    processPacket(packet);
    // A state is taken whole or not at all: nothing of a refused one stays.
    const bool loaded = finishState(packet, true);
    // Runs once finishState has accepted the state and while this server is still current, so code
    // that asks for the current role finds this one.
    if (loaded)
        postReplicateGlobalAll();
    setCurrent(previous);
    return loaded;
}

bool Server::loadLevel(const UString& fileName, const void* data, int length, UString* error) {
    // A length of zero or less gives an empty but non-null packet, so loadState reads it as a
    // state instead of creating a new root.
    Packet level(PACKET_NETWORK | PACKET_DEBUG, length > 0 ? length : 0);
    if (length > 0)
        level.doBytes(const_cast<void*>(data), length);
    level.rewindToRead();
    if (loadState(&level))
        return true;
    const UString reason = formatString("Level file '%s' refused: %s", fileName.c_str(), level.failure().c_str());
    qelLog("loadLevel", "WARNING: %s", reason.c_str());
    if (error)
        *error = reason;
    return false;
}

Packet* Server::createStatePacket(int type) {
    NetRole* previous = current();
    setCurrent(this);
    Packet* packet = new Packet(type, 1048576);
    packet->setGrowable(true);
    writeGlobalState(packet);
    packet->rewindToRead();
    setCurrent(previous);
    return packet;
}

void Server::onConnect(Node* node) {
    Packet state(PACKET_NETWORK);
    state.setGrowable(true);
    writeGlobalState(&state);
    // The state goes first, so that whatever the root's hook sends to the peer follows it.
    sendTo(&state, node);
    qelLog("onConnect", "Sending initial client state: %d bytes", state.getContentLength());
    if (root)
        root->server_playerConnected(node);
}

void Server::onDisconnect(Node* node) {
    if (root)
        root->server_playerDisconnected(node);
}
