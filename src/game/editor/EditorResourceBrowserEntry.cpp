/*
 * Looks up a registered resource by name once, at construction, to choose the skin its picture
 * draws; each tick then tests that picture against the mouse position of the context the entry
 * sits in.
 */
#include "game/editor/EditorResourceBrowserEntry.h"

#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "object/Resources.h"
#include "render/Skin.h"
#include "scene/Context.h"

EditorResourceBrowserEntry::EditorResourceBrowserEntry(const UString& name) : resourceName(name) {
    // A skin shows itself; any other resource (a sound, a texture, a font) the generic icon.
    QelBase* resource = qel->resourceManager->find(name, true);
    Skin* skin = IS_KIND_OF(resource, Skin) ? static_cast<Skin*>(resource) : findResource<Skin>("editor_icons:0");
    picture.bHasInvXform = true;
    picture.set(skin, nullptr, nullptr, nullptr);
}

EditorResourceBrowserEntry::~EditorResourceBrowserEntry() {}

void EditorResourceBrowserEntry::tick(double time, double dt) {
    QelBase::tick(time, dt);
    // Without this reset, an entry hidden while under the mouse would keep reporting the hit of an
    // earlier tick.
    if (picture.bHidden) {
        mouseInside = 0;
        return;
    }
    const V3& mouse = findContext()->mouseWorldPos;
    mouseInside = picture.isPointInside(mouse.x, mouse.y, mouse.z) ? 1 : 0;
}

void EditorResourceBrowserEntry::render() {
    QelBase::render();
    picture.render();
}
