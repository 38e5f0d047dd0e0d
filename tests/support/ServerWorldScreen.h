#pragma once
// A server's level world drawn as a screen on the stack: the level's game screen (after its
// background screen, when asked), ticked and drawn with the server as the current role, as a
// client's level screen would show it. A picture that only looks at one moment asks for no
// ticks, so the level's objects stay where the test put them. The stack it is pushed on owns it.
#include "scene/Context.h"

class GameController;
class NetRole;

namespace u3test {

class ServerWorldScreen : public Context {
public:
    struct Options {
        bool background = false; // the level's background screen beneath the game screen
        bool ticks = true; // the stack's ticks tick the level's screens (else only the
            // screen's own children, as a plain screen)
    };
    ServerWorldScreen(NetRole* server, GameController* level, Options options);
    ServerWorldScreen(NetRole* server, GameController* level) : ServerWorldScreen(server, level, Options{}) {}

    void tickContents(double time, double dt) override;
    void renderContents() override;

    NetRole* role;
    GameController* controller;
    Options options;
};

} // namespace u3test
