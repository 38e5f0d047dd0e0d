/*
 * Builds the surroundings that level objects need in a test and offers helpers to create objects,
 * send them events and set the mouse. Set-up hooks a resource manager and an event manager into
 * the engine before the base fixture starts, and tear-down undoes this after the base has
 * finished. The fixture owns the managers and skins, while the engine sees them through raw
 * pointers.
 */
#include "LevelObjectFixture.h"

#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "fx/ContextBlender.h"
#include "render/Skin.h"
#include "scene/EventManager.h"

namespace gametest {

void LevelObjects::SetUp() {
    resources = std::make_unique<ResourceManager>();
    engine->resourceManager = resources.get();
    events = std::make_unique<EventManager>();
    engine->eventManager = events.get();
    // The editor skins are registered before the base set-up runs, so they can already be found by
    // name during it.
    for (const char* name : {"editor_icons:0", "editor_areas:0", "editor_circle:0", "editor_arrow:0"})
        addSkin(name);
    GameWorld::SetUp();
}

void LevelObjects::TearDown() {
    // The base goes first, while both managers still exist. Each engine pointer is then cleared
    // before its manager is destroyed, so it never dangles.
    GameWorld::TearDown();
    engine->eventManager = nullptr;
    events.reset();
    engine->resourceManager = nullptr;
    skins.clear();
    resources.reset();
}

Skin* LevelObjects::addSkin(const std::string& name, float width, float height) {
    auto skin = std::make_unique<Skin>();
    skin->width = width;
    skin->height = height;
    resources->addResource(UString(name.c_str()), skin.get());
    skins.push_back(std::move(skin));
    // The returned pointer stays valid as more skins are added, because a growing vector moves the
    // unique_ptrs and not the skins. It ends with tear-down.
    return skins.back().get();
}

A99Object* LevelObjects::addObject(V3 position) {
    A99Object* object = new A99Object();
    server->registerObject(object, 0);
    controller->objectList->netAdd(object);
    object->local_construct();
    // The position is set after local_construct(), so nothing done there can overwrite the
    // caller's value.
    object->setPosition(position);
    return object;
}

A99Object* LevelObjects::addPig(V3 position) {
    A99Object* pig = new A99Object();
    server->registerObject(pig, 0);
    controller->pigList->netAdd(pig);
    pig->local_construct();
    pig->setPosition(position);
    return pig;
}

bool LevelObjects::send(EditorObject* object, int code, const std::vector<int>& keys, int modifiers) {
    // The keys are in place before the handler runs, so it can read them from the input state as
    // well as from the event.
    setKeys(keys, {}, modifiers);
    Event event;
    event.code = code;
    event.source = event.target = object;
    event.manager = events.get();
    // The handler is called directly, and its result is returned. The event lives on the stack, so
    // its address is not valid after this call.
    return object->onEvent(&event);
}

bool LevelObjects::pressKey(EditorObject* object, int key, int modifiers, const std::vector<int>& held) {
    // The pressed key joins the held ones: held {1, 2} with key 3 sends {1, 2, 3}.
    std::vector<int> keys = held;
    keys.push_back(key);
    return send(object, EVENT_KEY, keys, modifiers);
}

void LevelObjects::setMouse(V3 before, V3 now) {
    Context* game = controller->contextGame;
    game->mouseWorldPosPrev = before;
    game->mouseWorldPos = now;
    // The delta is written along with both positions so that the three always agree.
    game->mouseWorldDelta = V3(now.x - before.x, now.y - before.y, now.z - before.z);
}

void LevelObjects::setEditing(bool on) { server->bEditing = on; }

std::vector<QelBase*> LevelObjects::children(QelBase* list) const {
    std::vector<QelBase*> out;
    for (BasicLink* node = list->firstChild; node; node = node->next)
        out.push_back(static_cast<QelBase*>(node));
    return out;
}

} // namespace gametest
