#pragma once
// The game's server role: a level runs inside it. In single-player play no peer connects, so
// every remote call runs locally and nothing leaves the process.
#include <cstdint>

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

    // Seeds the level's gameplay generator (LevelRandom) on every peer through the root's seed
    // call; call it once the level is loaded and before its first frame.
    void seedLevel(uint32_t seed);
    // The state hash of the world: a CRC-32 over every registered object in id order, each with
    // its id, its class, its replicated properties as a peer is sent them and the ids of its
    // registered children in order. Two plays of a level from the same seed and the same inputs
    // end with the same hash. What a peer keeps for itself (unregistered objects such as the
    // weather and the effects, sounds, cameras, anything outside the properties) does not count.
    uint32_t stateHash();

protected:
    // A level state must bring the game's root with its level controller, and what the level
    // needs to be played when it is not to be edited.
    void checkState(Packet* packet) override;
};
