#include "game/editor/EditorResourceBrowser.h"

#include <algorithm>
#include <vector>

#include "app/Global.h"
#include "engine/DisplayInfo.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "game/editor/EditorResourceBrowserEntry.h"
#include "game/editor/WheelZoom.h"
#include "object/Event.h"
#include "object/LiveChildren.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/Skin.h"
#include "scene/Camera.h"
#include "scene/EventManager.h"

namespace {

// Half of a field-of-view size in whole world units.
float halfOf(float size) { return static_cast<float>(static_cast<int32_t>(size) / 2); }

template <class F>
void forEachEntry(QelBase* browser, F operation) {
    for (EditorResourceBrowserEntry* entry : liveChildren<EditorResourceBrowserEntry>(browser))
        operation(entry);
}

} // namespace

EditorResourceBrowser::EditorResourceBrowser() { clearColour = UColor(64, 0, 64, 255); }

EditorResourceBrowser::~EditorResourceBrowser() {}

void EditorResourceBrowser::browse(QelBase* object, QelBase** field, RuntimeClass* wanted) {
    filterText.clear();
    editedObject = object;
    editedAlive.set(object);
    targetField = field;
    if (wanted != resourceClass) {
        resourceClass = wanted;
        rebuildEntries();
        pCamera->position.x = pCamera->position.y = 0.0f;
        pCamera->lookAt.x = pCamera->lookAt.y = 0.0f;
    }
    // One world unit per field-of-view unit at depth 0, where the grid lies.
    pCamera->position.z = -halfOf(getDisplayInfo().fovWidth);
    applyFilter();
}

void EditorResourceBrowser::rebuildEntries() {
    deleteChildren();
    if (!resourceClass)
        return;
    std::vector<UString> names;
    for (const auto& [name, resource] : qel->resourceManager->resources)
        if (resource && resource->getRuntimeClass()->isKindOf(resourceClass))
            names.push_back(name);
    // Byte order; a name that is the prefix of another comes first.
    std::sort(names.begin(), names.end());

    const DisplayInfo display = getDisplayInfo();
    const float halfWidth = halfOf(display.fovWidth), halfHeight = halfOf(display.fovHeight);
    float x = -halfWidth + MARGIN, y = halfHeight - MARGIN, rowHeight = 0.0f;
    for (const UString& name : names) {
        EditorResourceBrowserEntry* entry = new EditorResourceBrowserEntry(name);
        add(entry);
        const Skin* skin = entry->picture.pSkin;
        const float width = skin->width, height = skin->height;
        const float longer = std::max(width, height);
        const float e = longer <= 2.0f * LARGEST_PICTURE ? 0.5f : LARGEST_PICTURE / longer;
        entry->slot = V3(x, y, 0.0f);
        // The skin's top-left corner, moved by its own origin, lands on the cell's corner.
        V3 position(x + e * (width / 2 + skin->origin.x), y - e * (height / 2 - skin->origin.y), 0.0f);
        V3 scale(e, e, 1.0f);
        entry->picture.set(nullptr, &position, nullptr, &scale);
        rowHeight = std::max(rowHeight, e * height);
        x += e * width;
        if (x > halfWidth - MARGIN) {
            x = -halfWidth + MARGIN;
            y -= rowHeight;
            rowHeight = 0.0f;
        }
    }
}

void EditorResourceBrowser::tickContents(double time, double dt) {
    Context::tickContents(time, dt);
    if (!qel->input)
        return;
    zoomAndDrag();
    pickUnderMouse();
    readTypedText();
    applyFilter();
}

void EditorResourceBrowser::zoomAndDrag() {
    const QelInput& input = *qel->input;
    Camera& camera = *pCamera;
    const float wheel = input.mouseDelta.z;
    if (wheel != 0.0f) {
        const float before = camera.position.z;
        const float after = wheelzoom::stepDepth(before, wheel);
        const V3& mouse = mouseWorldPos;
        camera.position = wheelzoom::movedAbout(camera.position, mouse, before, after);
        camera.lookAt = wheelzoom::movedAbout(camera.lookAt, mouse, before, after);
        camera.position.z = after;
    }
    if (input.mouseButtons[2]) {
        // The view follows the pointer: one screen unit of motion is one screen unit of view.
        const float scale = camera.getScaleAtDepth(0.0f);
        camera.position.x -= input.mouseDelta.x * scale;
        camera.position.y -= input.mouseDelta.y * scale;
        camera.lookAt.x -= input.mouseDelta.x * scale;
        camera.lookAt.y -= input.mouseDelta.y * scale;
        camera.position.z = wheelzoom::withinLimits(camera.position.z - input.mouseDelta.z * scale);
    }
}

void EditorResourceBrowser::pickUnderMouse() {
    const QelInput& input = *qel->input;
    if (!input.mouseButtons[0] || input.oldMouseButtons[0])
        return;
    // A field of an object destroyed since browse is gone with it.
    const bool fieldAlive = targetField && (!editedObject || editedAlive.get());
    forEachEntry(this, [&](EditorResourceBrowserEntry* entry) {
        if (!entry->mouseInside || !fieldAlive)
            return;
        *targetField = qel->resourceManager->find(entry->resourceName, true);
        if (qel->eventManager)
            qel->eventManager->sendEvent(EVENT_VALUE_CHANGED, editedObject, editedObject);
    });
    // Whether or not a picture was hit.
    bCloseRequested = true;
}

void EditorResourceBrowser::readTypedText() {
    // Every character typed since the last frame, however quickly the keys went up again.
    for (char c : qel->input->typedText) {
        if (c == 8) {
            filterText.clear();
            continue;
        }
        // Control characters (Enter, Tab, Ctrl with a letter) are in no resource name.
        if (static_cast<unsigned char>(c) >= 32 && c != 127)
            filterText += c;
    }
}

void EditorResourceBrowser::applyFilter() {
    forEachEntry(this, [&](EditorResourceBrowserEntry* entry) {
        const bool hidden = entry->resourceName.find(filterText) == UString::npos;
        entry->picture.bHidden = hidden;
        if (hidden)
            entry->mouseInside = 0;
    });
}

void EditorResourceBrowser::renderContents() {
    Context::renderContents();
    ResourceManager* resources = qel->resourceManager;
    QelBase* current = targetField ? *targetField : nullptr;
    Skin* circle = findResource<Skin>("editor_circle:0");
    // The current value blinks: eight frames on, eight off. Only a skin shows as itself, so
    // only a skin value can be marked.
    if (current && IS_KIND_OF(current, Skin) && !(qel->frameCounter & 8)) {
        forEachEntry(this, [&](EditorResourceBrowserEntry* entry) {
            if (entry->picture.bHidden || entry->picture.pSkin != current ||
                resources->find(entry->resourceName, false) != current)
                return;
            drawSkinAt(circle, entry->slot, WHITE);
        });
    }
    FontQuad* font = global ? global->fontTiny : nullptr;
    if (!font)
        return;
    forEachEntry(this, [&](EditorResourceBrowserEntry* entry) {
        if (entry->mouseInside)
            font->drawAt(mouseWorldPos.x + 10.0f, mouseWorldPos.y - 10.0f, mouseWorldPos.z, WHITE, 3,
                         entry->resourceName);
    });
}
