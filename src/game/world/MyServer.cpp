#include "game/world/MyServer.h"

#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "render/FontQuad.h"
#include "scene/EventManager.h"

MyServer::MyServer(const UString& gameName, double gameVersion, const UString& playerName, int hostMode, int nodeLimit)
    : Server(gameName, gameVersion, playerName, hostMode, nodeLimit) {
    if (qel && qel->eventManager)
        qel->eventManager->pRole.set(this);
}

MyServer::~MyServer() {}

void MyServer::render() {
    Server::render();
    if (!root || !qel || !qel->resourceManager)
        return;
    // The application object's tiny font.
    QelBase* font = qel->resourceManager->find("fontTiny", false);
    if (font && IS_KIND_OF(font, FontQuad))
        drawStats(-390.0f, 280.0f, 0.0f, static_cast<FontQuad*>(font));
}

RootObjectBase* MyServer::createRootObject() { return new MyRootObject(); }

void MyServer::checkState(Packet* packet) { GameController::checkWorld(this, packet); }
