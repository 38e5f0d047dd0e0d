/*
 * Hosts a level as the server role: it creates the root, seeds the level and can reduce the whole
 * world to one number for comparing two runs. Seeding and hashing both make this role the current
 * one for their duration and then restore the previous one, so they can be called while another
 * role is current.
 */
#include "game/world/MyServer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Log.h"
#include "engine/Qel.h"
#include "game/world/GameController.h"
#include "game/world/LevelCheck.h"
#include "game/world/MyRootObject.h"
#include "object/PropertyContainer.h"
#include "object/Resources.h"
#include "object/RuntimeClass.h"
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
    // The statistics need the font, which is looked up only once a world and a resource manager
    // exist.
    if (!root || !qel || !qel->resourceManager)
        return;
    // The application object's tiny font.
    if (FontQuad* font = findResourceIfAny<FontQuad>("fontTiny"))
        drawStats(-390.0f, 280.0f, 0.0f, font);
}

RootObjectBase* MyServer::createRootObject() { return new MyRootObject(); }

void MyServer::seedLevel(uint32_t seed) {
    QEL_ASSERT(root!=NULL);
    NetRole* previous = current();
    setCurrent(this);
    root->sendRandomSeed(seed);
    setCurrent(previous);
}

uint32_t MyServer::stateHash() {
    NetRole* previous = current();
    setCurrent(this);
    Packet state(PACKET_NETWORK, 65536);
    state.setGrowable(true);
    std::vector<int32_t> ids;
    ids.reserve(objectMap.size());
    for (const auto& entry : objectMap)
        ids.push_back(entry.first);
    // Sorting makes the hash independent of the order in which the map yields its entries.
    std::sort(ids.begin(), ids.end());
    for (int32_t id : ids) {
        QelBase* object = objectMap[id];
        uint32_t classId = object->getRuntimeClass()->id;
        state.doBytes(&id, 4);
        state.doBytes(&classId, 4);
        // The property list is made for this call and owned here, so it is freed at the end of
        // each round.
        const std::unique_ptr<PropertyContainer> properties(object->getProperties());
        properties->netSerializeProperty(&state);
        // The registered children in their order; what a peer keeps for itself alone (weather,
        // effects) is no part of the state.
        for (BasicLink* node = object->firstChild; node; node = node->next) {
            int32_t child = static_cast<QelBase*>(node)->objectUID;
            if (child >= 1)
                state.doBytes(&child, 4);
        }
        // Child ids written above are at least 1, so a 0 can only mean the end of the list:
        // children 5 and 7 give 5, 7, 0. Without it, a last child could not be told from the next
        // object's id.
        int32_t end = 0;
        state.doBytes(&end, 4);
    }
    setCurrent(previous);
    return state.crc32(0, -1);
}

void MyServer::checkState(Packet* packet) { LevelCheck::checkWorld(this, packet); }
