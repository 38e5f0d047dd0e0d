#include "game/editor/NewLevelContents.h"

#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "game/geometry/Terrain.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "net/NetRole.h"
#include "render/Skin.h"

namespace {

Skin* findSkin(const char* name) {
    QEL_ASSERT(qel!=NULL && qel->resourceManager!=NULL);
    return static_cast<Skin*>(qel->resourceManager->find(name, true));
}

// The calls that end every object's creation on every peer.
void postReplicate(QelBase* object) {
    object->netCallNetPostReplicate();
    object->netCallNetPostReplicateGlobal();
}

} // namespace

void NewLevelContents::add(GameController* controller) {
    NetRole* role = NetRole::current();
    QEL_ASSERT(role!=NULL && controller!=NULL);

    A99Object* backdrop = new A99Object();
    role->registerObject(backdrop, 0);
    backdrop->sendConstruct();
    backdrop->set(findSkin("terrain-grassy:0"), nullptr, nullptr, nullptr);
    postReplicate(backdrop);
    controller->objectList->netAdd(backdrop);

    Terrain* terrain = new Terrain();
    role->registerObject(terrain, 0);
    terrain->sendConstruct(512, 16);
    postReplicate(terrain);
    controller->objectList->netAdd(terrain);
    V3 origin(0.0f, 0.0f, 0.0f);
    terrain->set(nullptr, &origin, nullptr, nullptr);
}
