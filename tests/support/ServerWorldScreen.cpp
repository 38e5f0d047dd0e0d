/*
 * Shows a server's level on the screen stack by passing ticks and draws on to the level
 * controller's own screens, the background before the game. The server's role is current just
 * during those calls.
 */
#include "ServerWorldScreen.h"

#include "fx/ContextBlender.h"
#include "game/world/GameController.h"
#include "net/NetRole.h"

namespace u3test {

ServerWorldScreen::ServerWorldScreen(NetRole* server, GameController* level, Options options)
    : role(server), controller(level), options(options) {
    bDeleteWhenClosed = true;
}

void ServerWorldScreen::tickContents(double time, double dt) {
    if (!options.ticks) {
        Context::tickContents(time, dt);
        return;
    }
    NetRole::setCurrent(role);
    if (options.background)
        controller->contextBackground->doTick(time, dt);
    controller->contextGame->doTick(time, dt);
    // This clears the current role; it does not restore an earlier one.
    NetRole::setCurrent(nullptr);
}

void ServerWorldScreen::renderContents() {
    NetRole::setCurrent(role);
    if (options.background)
        controller->contextBackground->doRender();
    controller->contextGame->doRender();
    NetRole::setCurrent(nullptr);
}

} // namespace u3test
