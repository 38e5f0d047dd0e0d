#pragma once
// A level world with the resources level objects look up (editor icons and marks as plain
// skins, a few skin frames), an event manager, and helpers to send editor events with the
// mouse and keys set directly.
#include <memory>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/ResourceManager.h"
#include "game/world/A99Object.h"
#include "object/Event.h"
#include "render/Skin.h"
#include "scene/EventManager.h"

namespace gametest {

class LevelObjects : public GameWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // A plain skin of the size, registered under the name.
    Skin* addSkin(const std::string& name, float width = 32.0f, float height = 32.0f);
    // A level object with its proxy, in the object list.
    A99Object* addObject(V3 position = V3(0.0f, 0.0f, 0.0f));
    // A level object in the pig list.
    A99Object* addPig(V3 position);
    // Sends the event to the object with these keys down now and none before, and returns
    // whether it was handled.
    bool send(EditorObject* object, int code, const std::vector<int>& keys = {}, int modifiers = 0);
    bool pressKey(EditorObject* object, int key, int modifiers = 0, const std::vector<int>& held = {});
    // The mouse of the game world screen: now, before, and the difference.
    void setMouse(V3 before, V3 now);
    void setEditing(bool on);
    std::vector<QelBase*> children(QelBase* list) const;

    std::unique_ptr<ResourceManager> resources;
    std::unique_ptr<EventManager> events;
    std::vector<std::unique_ptr<Skin>> skins;
};

} // namespace gametest
