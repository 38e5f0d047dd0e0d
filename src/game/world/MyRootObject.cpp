/*
 * Gives ticks and drawing either to the world or to the one open overlay. The overlay is held
 * twice, as a plain pointer that travels as a property and as a reference that notices its
 * destruction. The two must be set together, because getOverlay drops the pointer when they
 * differ. On a server each tick ends with a look at the keyboard, which may open the pause
 * overlay.
 */
#include "game/world/MyRootObject.h"

#include "app/Global.h"
#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/world/GameController.h"
#include "game/world/ContextOverlay.h"
#include "menu/ContextManager.h"
#include "menu/RadialFader.h"
#include "net/NetRole.h"
#include "object/PropertyPointer.h"
#include "scene/Context.h"

U3_IMPLEMENT_CLASS_ID(MyRootObject, 0xa0bbd901u, RootObjectBase, BasicLink)

namespace {

// A closed iris opens over the level, as when a new screen becomes the top.
void openFader() {
    ContextManager* stack = ContextManager::ofApplication();
    if (stack && stack->fader)
        stack->fader->target = 0.0f;
}

} // namespace

MyRootObject::MyRootObject() : overlayAlive(this) {}

// The overlay is no child of the root, so it has to be deleted here; asking getOverlay first
// avoids deleting one that has already gone.
MyRootObject::~MyRootObject() {
    if (ContextOverlay* overlay = getOverlay())
        overlay->deleteMe();
    contextOverlay = nullptr;
}

ContextOverlay* MyRootObject::getOverlay() {
    // An overlay that has been destroyed elsewhere has cleared the reference.
    if (contextOverlay && overlayAlive.get() != contextOverlay)
        contextOverlay = nullptr;
    return contextOverlay;
}

void MyRootObject::addPropertiesTo(QelBase* list) {
    RootObjectBase::addPropertiesTo(list);
    // A world without its level is refused by the reader.
    list->add(new PropertyPointer("gameController", PROP_REQUIRED, &gameController, GameController::classDescriptor()));
    list->add(new PropertyPointer("playerInfoList", 0, &playerInfoList, QelBase::classDescriptor()));
    list->add(new PropertyPointer("contextOverlay", 0, &contextOverlay, ContextOverlay::classDescriptor()));
}

// Reading the properties fills only the plain pointer; without this step the next getOverlay would
// find the two unequal and forget the overlay that has just arrived.
void MyRootObject::netPostReplicate() { overlayAlive.set(contextOverlay); }

void MyRootObject::local_randomSeed(uint32_t seed) {
    RootObjectBase::local_randomSeed(seed);
    // A seed that comes before the controller exists reaches only the base class's generator.
    if (gameController)
        gameController->levelRandom.seed(seed);
}

void MyRootObject::server_init() {
    RootObjectBase::server_init();
    NetRole* role = NetRole::current();
    QEL_ASSERT(role!=NULL);
    playerInfoList = new QelBase();
    role->registerObject(playerInfoList, 0);
    netAdd(playerInfoList);
    gameController = new GameController();
    role->registerObject(gameController, 0);
    gameController->sendConstruct();
    gameController->netCallNetPostReplicate();
    gameController->netCallNetPostReplicateGlobal();
    netAdd(gameController);
}

void MyRootObject::local_addOverlay(ContextOverlay* overlay) {
    NetRole* role = NetRole::current();
    if (!role || !role->bServer)
        openFader();
    // A previous overlay is not closed.
    contextOverlay = overlay;
    overlayAlive.set(overlay);
}

void MyRootObject::local_removeOverlay() {
    ContextOverlay* overlay = getOverlay();
    if (!overlay)
        return;
    openFader();
    overlay->onDeactivate(true);
    // Both holders are emptied before deleteMe, so that nothing can reach the overlay through the
    // root while it is being destroyed.
    contextOverlay = nullptr;
    overlayAlive.set(nullptr);
    overlay->deleteMe();
}

void MyRootObject::tick(double time, double dt) {
    if (ContextOverlay* overlay = getOverlay()) {
        // The world stands still: only the player list and the overlay run.
        if (playerInfoList)
            playerInfoList->tick(time, dt);
        // An overlay that finishes during its doTick is removed on the following tick, and the
        // world moves again only on the tick after that.
        if (overlay->finished)
            local_removeOverlay();
        else
            overlay->doTick(time, dt);
    } else {
        QelBase::tick(time, dt);
    }

    NetRole* role = NetRole::current();
    if (!role || !role->bServer)
        return;
    // The old value is put back at the end of the function, so no return may be added in between.
    const bool savedExecutesOnClient = role->bExecutesOnClient;
    role->bExecutesOnClient = false;
    const QelInput* input = qel ? qel->input : nullptr;
    // True only in the tick in which the key goes down: a held key is set in both arrays and opens
    // nothing. Input is read unchecked here, so its null test must stay first in the condition
    // below.
    auto wentDown = [input](int k) { return input->keys[k] && !input->oldKeys[k]; };
    if (input && (wentDown(key::DIK_ESCAPE) || wentDown(key::DIK_PAUSE)) && !getOverlay()) {
        QEL_ASSERT(GameController::screens!=NULL);
        ContextOverlay* pause = GameController::screens->newOverlay(LevelScreens::OVERLAY_PAUSE);
        role->registerObject(pause, 0);
        sendAddOverlay(pause);
    }
    role->bExecutesOnClient = savedExecutesOnClient;
}

void MyRootObject::render() {
    if (ContextOverlay* overlay = getOverlay())
        overlay->doRender();
    else
        QelBase::render();
}
