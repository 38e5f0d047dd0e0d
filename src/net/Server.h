#pragma once
// The replication role that owns the authoritative world: it starts a world empty or from a
// state message such as a level file, ticks it, sends every change to its peers and the whole
// state to each peer that connects. The game supplies its root object.
#include "NetRole.h"

class RootObjectBase;

class Server : public NetRole {
public:
    Server(const UString& identity, double version, const UString& playerName, int mode, int maxNodes);
    ~Server() override;

    // Without a packet: a new root from createRootObject, registered with id 1, then its
    // server_init. With one: the state is read into this server (current meanwhile), and every
    // object receives netPostReplicateGlobal once. False when the state was refused.
    bool loadState(Packet* packet);
    // Loads a level file's bytes (a level-type state). A damaged or truncated file is refused:
    // false, with the reason naming the file in *error and in the log.
    bool loadLevel(const UString& fileName, const void* data, int length, UString* error = nullptr);
    // The whole state in a new packet ready to read; the caller owns it.
    Packet* createStatePacket(int type);
    void onConnect(Node* node) override;
    void onDisconnect(Node* node) override;
    virtual RootObjectBase* createRootObject() = 0;
};
