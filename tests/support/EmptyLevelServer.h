#pragma once
// A game server on the emulated loopback holding an empty level: the level a new server makes,
// without the contents a new level gets and without the play-time set-up, so that a picture or
// test shows only what it puts into the level itself.
#include "TestSupport.h"
#include "game/world/GameController.h"
#include "game/world/MyServer.h"
#include "net/NetConnection.h"

namespace u3test {

// A new server with its empty level loaded, owned by the caller; null when the level did not
// load (the server is then deleted).
inline MyServer* newEmptyLevelServer() {
    MyServer* server = new MyServer("BramboXmasdemo", 1.11, "Player", 2, 4);
    server->connection = new NetConnection(NetAddress(0x7F000001u, 0));
    server->bOwnsConnection = true;
    bool loaded;
    {
        ScopedValue<LevelContents*> noContents(GameController::contents, nullptr);
        server->bEditing = true;
        loaded = server->loadState(nullptr);
        server->bEditing = false;
    }
    if (!loaded) {
        delete server;
        return nullptr;
    }
    return server;
}

} // namespace u3test
