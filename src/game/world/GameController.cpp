#include "game/world/GameController.h"

#include "audio/QelAudio.h"
#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "fx/CameraBlender.h"
#include "fx/ContextBlender.h"
#include "game/world/A99Object.h"
#include "game/world/MyRootObject.h"
#include "game/world/WorldHooks.h"
#include "language/Language.h"
#include "net/NetRole.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDouble.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyPointer.h"
#include "render/QelGraphics.h"
#include "render/VertexBuffer.h"
#include "scene/Camera.h"

U3_IMPLEMENT_CLASS_ID(GameController, 0xff6c9f1eu, Context, BasicLink)

namespace {

// The lists as children of contextGame, in the order in which they tick and draw.
struct ListEntry {
    const char* name;
    QelBase* GameController::*member;
};
const ListEntry treeOrder[GameController::LIST_COUNT] = {
    {"bgList", &GameController::bgList},
    {"bgEffectsList", &GameController::bgEffectsList},
    {"secretList", &GameController::secretList},
    {"dangerAreaList", &GameController::dangerAreaList},
    {"objectList", &GameController::objectList},
    {"pigList", &GameController::pigList},
    {"pigletList", &GameController::pigletList},
    {"houseList", &GameController::houseList},
    {"explodableList", &GameController::explodableList},
    {"cargoList", &GameController::cargoList},
    {"appleList", &GameController::appleList},
    {"sweetList", &GameController::sweetList},
    {"proxyList", &GameController::proxyList},
    {"appleGhostList", &GameController::appleGhostList},
    {"hullList", &GameController::hullList},
    {"fgEffectsList", &GameController::fgEffectsList},
    {"weatherList", &GameController::weatherList},
    {"speechBubbleList", &GameController::speechBubbleList},
};
// The same lists in the order of their properties, which level files keep.
const ListEntry propertyOrder[GameController::LIST_COUNT] = {
    {"bgList", &GameController::bgList},
    {"bgEffectsList", &GameController::bgEffectsList},
    {"secretList", &GameController::secretList},
    {"dangerAreaList", &GameController::dangerAreaList},
    {"objectList", &GameController::objectList},
    {"appleList", &GameController::appleList},
    {"sweetList", &GameController::sweetList},
    {"cargoList", &GameController::cargoList},
    {"pigList", &GameController::pigList},
    {"pigletList", &GameController::pigletList},
    {"houseList", &GameController::houseList},
    {"explodableList", &GameController::explodableList},
    {"hullList", &GameController::hullList},
    {"proxyList", &GameController::proxyList},
    {"appleGhostList", &GameController::appleGhostList},
    {"fgEffectsList", &GameController::fgEffectsList},
    {"weatherList", &GameController::weatherList},
    {"speechBubbleList", &GameController::speechBubbleList},
};

// The view's size at depth 0 in world units, as the graphics device is configured.
void viewSize(int* width, int* height) {
    *width = 800;
    *height = 600;
    if (qel && qel->graphics && qel->graphics->fovWidth > 0 && qel->graphics->fovHeight > 0) {
        *width = qel->graphics->fovWidth;
        *height = qel->graphics->fovHeight;
    }
}

bool wentDown(const QelInput* input, int k) { return input->keys[k] && !input->oldKeys[k]; }

// Registers a new object with the role and adds it to the parent on every peer.
template <class T>
T* addRegistered(NetRole* role, QelBase* parent, T* object) {
    role->registerObject(object, 0);
    parent->netAdd(object);
    return object;
}

} // namespace

GameController::GameController() {
    int width, height;
    viewSize(&width, &height);
    playingArea.left = -5.0f * width;
    playingArea.top = 10.0f * height;
    playingArea.right = 5.0f * width;
    playingArea.bottom = 0.0f;
}

// The level's sounds and music end with it.
GameController::~GameController() {
    if (qel && qel->audio)
        qel->audio->stopAll();
}

GameController* GameController::current() {
    NetRole* role = NetRole::current();
    if (!role || !role->root || !IS_KIND_OF(role->root, MyRootObject))
        return nullptr;
    return static_cast<MyRootObject*>(role->root)->gameController;
}

QelBase** GameController::listAt(int index) { return &(this->*treeOrder[index].member); }

const char* GameController::listName(int index) { return treeOrder[index].name; }

void GameController::addPropertiesTo(QelBase* list) {
    QelBase::addPropertiesTo(list);
    list->add(new PropertyPointer("contextBackground", 0, &contextBackground, worldHooks.backgroundClass));
    list->add(new PropertyPointer("contextGame", 0, &contextGame, ContextBlender::classDescriptor()));
    list->add(new PropertyPointer("contextHUD", 0, &contextHUD, worldHooks.hudClass));
    for (const ListEntry& entry : propertyOrder)
        list->add(new PropertyPointer(entry.name, 0, &(this->*entry.member), QelBase::classDescriptor()));
    list->add(new PropertyPointer("editor", 0, &editor, worldHooks.editorClass));
    PropertyContainer* area = new PropertyContainer("playingArea", 0);
    area->add(new PropertyFloat("left", 0, &playingArea.left));
    area->add(new PropertyFloat("top", 0, &playingArea.top));
    area->add(new PropertyFloat("right", 0, &playingArea.right));
    area->add(new PropertyFloat("bottom", 0, &playingArea.bottom));
    list->add(area);
    list->add(new PropertyInt("applesNeeded", 0, &applesNeeded));
    list->add(new PropertyBool("bBonusLevel", 0, &bBonusLevel));
    list->add(new PropertyDouble("parTime", 0, &parTime));
    list->add(new PropertyEnum<SeasonEnum>("season", 0, &season, SEASON_COUNT));
    list->add(new PropertyFloat("weatherIntensity", 0, &weatherIntensity));
}

A99Object* GameController::findPig() {
    A99Object* result = pigList ? static_cast<A99Object*>(static_cast<QelBase*>(pigList->firstChild)) : nullptr;
    QEL_ASSERT(result!=NULL);
    return result;
}

bool GameController::isEditMode() const {
    NetRole* role = NetRole::current();
    return role && role->bEditing && editor;
}

void GameController::tickContents(double time, double dt) {
    // The level test harness's keys end the frame: nothing of the level runs in it.
    if (const QelInput* input = qel ? qel->input : nullptr) {
        if (wentDown(input, key::DIK_GRAVE) && input->modifiers == 0) {
            editorRequest = 3;
            return;
        }
        if (wentDown(input, key::DIK_L) && input->modifiers == 4) {
            editorRequest = 1;
            return;
        }
        if (wentDown(input, key::DIK_S) && input->modifiers == 4) {
            editorRequest = 2;
            return;
        }
    }
    Context::tickContents(time, dt);
}

void GameController::renderContents() {
    Context::renderContents();
    if (contextGame && contextGame->pCamera)
        contextGame->pCamera->apply();
    if (qel && !qel->bDebugLock)
        drawRectOutline(playingArea.left, playingArea.top, playingArea.right, playingArea.bottom,
                        UColor(255, 0, 255, 255));
}

void GameController::onStateChange() {
    netSetStateRaw(state);
    sendOnStateChange();
}

void GameController::local_construct() {
    NetRole* role = NetRole::current();
    QEL_ASSERT(role!=NULL);
    contextBackground =
        addRegistered(role, this, static_cast<ContextBlender*>(createLevelScreen(worldHooks.backgroundClass)));
    contextGame = addRegistered(role, this, new ContextBlender());
    contextHUD = addRegistered(role, this, createLevelScreen(worldHooks.hudClass));
    for (int i = 0; i < LIST_COUNT; ++i)
        *listAt(i) = addRegistered(role, contextGame, new QelBase());
    if (!role->bServer)
        return;
    // The editor is the server's alone: it is spawned on the clients, not made by them.
    const bool savedExecutesOnClient = role->bExecutesOnClient;
    role->bExecutesOnClient = false;
    editor = addRegistered(role, this, createLevelScreen(worldHooks.editorClass));
    role->bExecutesOnClient = savedExecutesOnClient;
}

const char* GameController::checkMessage(int32_t messenger, int32_t textID) {
    if (messenger != 1 && messenger != 2)
        return "a message for an unknown messenger";
    if (textID > 0 && !Language::getIdName(textID))
        return "a message with an unknown text id";
    return nullptr;
}

void GameController::local_setMessage(int32_t messenger, int32_t textID, const UString& message, float duration) {
    if (messenger != 1 && messenger != 2)
        QEL_ERROR("Unknown messenger.");
    UString text = message;
    if (textID > 0) {
        const char* found = qel && qel->language ? qel->language->findText(textID) : nullptr;
        if (!found)
            QEL_ERROR("Unknown text ID %d.", textID);
        text = found;
    }
    QEL_ASSERT(contextHUD!=NULL && worldHooks.showMessage!=NULL);
    worldHooks.showMessage(contextHUD, messenger, text, duration);
}

void GameController::local_setMessagePrivate(uint32_t hostUID, int32_t messenger, int32_t textID,
                                             const UString& message, float duration) {
    NetRole* role = NetRole::current();
    if (role && static_cast<uint32_t>(role->hostUID) == hostUID)
        local_setMessage(messenger, textID, message, duration);
}

void GameController::local_shake(float magnitude, float duration) {
    if (contextBackground)
        contextBackground->getBlender()->shake(magnitude, duration);
    if (contextGame)
        contextGame->getBlender()->shake(magnitude, duration);
}
