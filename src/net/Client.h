#pragma once
// The replication role of a peer that joins a server: it asks the server at its address to
// connect, once a second until one accepts, takes the server's whole state as its first
// message and then tells every object that the state has arrived, and reports through
// roleState why it ended: the server went away, or the user pressed Ctrl+Alt+X. It accepts at
// most one server. The game derives its own client, which shows connection notices.
#include "NetRole.h"
#include "engine/NetAddress.h"

class Client : public NetRole {
public:
    Client(const UString& identity, double version, const UString& playerName, int mode);
    ~Client() override;

    // Nothing is sent here; the next tick sends the first CONNECT.
    void start(NetAddress server);
    void tick(double time, double dt) override;
    void onConnect(Node* node) override;
    void onDisconnect(Node* node) override;
    void processPacket(Packet* message) override;
    void onReject(const UString& reason) override;

    NetAddress serverAddress;
    double nextConnectTime = 0.0;
    bool bFirstMessage = true;
};
