#include "Server.h"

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
