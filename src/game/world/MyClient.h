#pragma once
// The game's client role: it reports its connection, its disconnection and a refusal, and
// ignores datagrams that come from its own address. Single-player play does not use it.
#include "net/Client.h"

class MyClient : public Client {
public:
    MyClient(const UString& gameName, double gameVersion, const UString& playerName, int hostMode);
    ~MyClient() override;

    void onConnect(Node* node) override;
    void onDisconnect(Node* node) override;
    void onReject(const UString& reason) override;
    void serviceInPacket(Packet* datagram) override;

protected:
    // The server's state must bring a level this client can play.
    void checkState(Packet* packet) override;
};
