#pragma once
// The game's server role: a level runs inside it. In single-player play no peer connects, so
// every remote call runs locally and nothing leaves the process.
#include "net/Server.h"

class MyServer : public Server {
public:
    // Makes itself the role through which the event manager delivers input events.
    MyServer(const UString& gameName, double gameVersion, const UString& playerName, int hostMode, int nodeLimit);
    ~MyServer() override;

    // The world, then the network statistics panel (shown only with the engine's network
    // statistics debug bit).
    void render() override;
    RootObjectBase* createRootObject() override;

protected:
    // A level state must bring the game's root with its level controller, and what the level
    // needs to be played when it is not to be edited.
    void checkState(Packet* packet) override;
};
