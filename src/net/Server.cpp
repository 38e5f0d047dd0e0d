#include "Server.h"

#include <cstdlib>

#include "RootObjectBase.h"
#include "engine/Log.h"

Server::Server(const UString& identity, double version, const UString& playerName, int mode, int maxNodes)
    : NetRole(identity, version, playerName, mode, true) {
    this->maxNodes = maxNodes;
    uint32_t id;
    do {
        id = 0;
        for (int i = 0; i < 32; ++i)
            id = (id << 1) | static_cast<uint32_t>(rand() % 2);
    } while (id == CONNECTION_MAGIC);
    hostUID = static_cast<int>(id);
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
    processPacket(packet);
    const bool loaded = !packet->failed() && root != nullptr;
    if (loaded)
        postReplicateGlobalAll();
    setCurrent(previous);
    return loaded;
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
    sendTo(&state, node);
    qelLog("onConnect", "Sending initial client state: %d bytes", state.getContentLength());
    if (root)
        root->server_playerConnected(node);
}

void Server::onDisconnect(Node* node) {
    if (root)
        root->server_playerDisconnected(node);
}
