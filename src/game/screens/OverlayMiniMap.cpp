/*
 * Builds the level map in one pass: local_construct finds the level's picture, masks a copy of it
 * with the controller's seen map, turns that into a texture and lays the icons over it. mapPlace
 * serves both the seen test and the icon placement, so the mask and the icons agree on where an
 * object is. The seen map and the object positions are read at that moment, and nothing here
 * refreshes the overlay afterwards.
 */
#include "game/screens/OverlayMiniMap.h"

#include <cstring>

#include "app/Global.h"
#include "app/LevelTable.h"
#include "app/ResourceImage.h"
#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "engine/MemoryImageFile.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "game/pig/Apple.h"
#include "game/pig/Basket.h"
#include "game/pig/Cargo.h"
#include "game/pig/Umbrella.h"
#include "game/pig/WingedHat.h"
#include "language/Language.h"
#include "object/LiveChildren.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"
#include "render/Skin.h"
#include "render/Texture.h"

U3_IMPLEMENT_CLASS_ID(OverlayMiniMap, 0x38d9c1cdu, ContextOverlay, BasicLink)

namespace {

constexpr int MAP_W = GameController::MINIMAP_WIDTH;
constexpr int MAP_H = GameController::MINIMAP_HEIGHT;
// The map picture's centre in the overlay.
constexpr float MAP_Y = 22.0f;

// Works for a side that runs downwards too: from 300 to -100, the value 200 gives -100 / -400 =
// 0.25.
float fractionAlong(float value, float start, float end) {
    const float length = end - start;
    // A side without length (possible in a level file) has no place along it.
    if (!(length != 0.0f))
        return 0.0f;
    const float f = (value - start) / length;
    // Written as a negated test so that NaN also ends as 0 and never reaches the integer casts in
    // mapPlace.
    if (!(f > 0.0f))
        return 0.0f;
    return f < 1.0f ? f : 1.0f;
}

Renderable* picture(Skin* skin, V3 at) {
    Renderable* r = new Renderable();
    r->pSkin = skin;
    r->position = at;
    r->updateVisuals();
    return r;
}

} // namespace

OverlayMiniMap::OverlayMiniMap() { setDismissControl(HSTblock::CONTROL_MAP); }

OverlayMiniMap::~OverlayMiniMap() {
    delete mapTexture;
    mapTexture = nullptr;
}

// Scaling by the size less one keeps the fraction 1 on the last column or row, so the result can
// index the seen map without a further check.
OverlayMiniMap::Place OverlayMiniMap::mapPlace(const GameController::PlayingArea& area, V3 point) {
    Place place;
    place.u = fractionAlong(point.x, area.left, area.right);
    place.v = fractionAlong(point.y, area.top, area.bottom);
    place.column = static_cast<int>(place.u * static_cast<float>(MAP_W - 1));
    place.row = static_cast<int>(place.v * static_cast<float>(MAP_H - 1));
    return place;
}

// The overlay's y grows upwards while v grows down the map, hence the subtraction: v = 0 is the
// map's top edge, and u = v = 0.5 gives (0, MAP_Y), its centre.
V3 OverlayMiniMap::iconPosition(const Place& place, float z) {
    return V3(place.u * static_cast<float>(MAP_W) - 0.5f * static_cast<float>(MAP_W),
              0.5f * static_cast<float>(MAP_H) - place.v * static_cast<float>(MAP_H) + MAP_Y, z);
}

// The loops and the source offset use the map's fixed size, not the picture's own, so the caller
// must have checked the size first.
std::unique_ptr<MemoryImageFile> OverlayMiniMap::maskedMap(const MemoryImageFile& source, const SeenMap& seen) {
    auto mif = std::make_unique<MemoryImageFile>(source.width, source.height);
    for (int y = 0; y < MAP_H; ++y) {
        uint32_t* row = mif->pixelRow(y);
        std::memcpy(row, source.pixels + static_cast<size_t>(y) * MAP_W, MAP_W * sizeof(uint32_t));
        for (int x = 0; x < MAP_W; ++x)
            if (!seen[y][x])
                reinterpret_cast<uint8_t*>(&row[x])[3] = 0;
    }
    return mif;
}

void OverlayMiniMap::local_construct() {
    GameController* GC = GameController::current();
    QEL_ASSERT(GC!=NULL);
    const UString name = levelNumberToMinimap(GameController::levelNumber());
    QelBase* found = qel->resourceManager->find(name, true);
    ResourceImage* resource = dynamic_cast<ResourceImage*>(found);
    if (!resource || !resource->image)
        QEL_ERROR("The resource '%s' is no image.", name.c_str());
    const MemoryImageFile& mif = *resource->image;
    QEL_ASSERT(mif.width==GameController::MINIMAP_WIDTH);
    QEL_ASSERT(mif.height==GameController::MINIMAP_HEIGHT);
    std::unique_ptr<MemoryImageFile> revealed = maskedMap(mif, GC->seenMap);
    delete mapTexture;
    mapTexture = new Texture(revealed.get());
    revealed.reset();

    const GameController::PlayingArea& area = GC->playingArea;
    // Row first, then column, as SeenMap is laid out.
    auto seenAt = [&](const Place& p) { return GC->seenMap[p.row][p.column] != 0; };
    // A null object is skipped, so the house and the pig may be missing. The centre of the bounds,
    // not the position, decides the place.
    auto addIcon = [&](Renderable* object, const char* skin, bool onlyWhereSeen) {
        if (!object)
            return;
        const Place place = mapPlace(area, object->boundsCenter);
        if (onlyWhereSeen && !seenAt(place))
            return;
        add(picture(findResource<Skin>(skin), iconPosition(place, object->boundsCenter.z)));
    };

    add(picture(findResource<Skin>("minimapBackground:0"), V3(0.0f, 0.0f, 0.0f)));
    Renderable* map = picture(mapTexture->skins[0], V3(0.0f, MAP_Y, 0.0f));
    map->color = UColor(128, 128, 128, 128);
    add(map);
    addIcon(GC->houseIfAny(), "minimapIcons:5", true);
    // The pig is shown even where the map is still unseen.
    addIcon(GC->pigIfAny(), "minimapIcons:0", false);
    for (Cargo* item : liveChildren<Cargo>(GC->cargoList)) {
        // Cargo that is being carried gets no icon of its own.
        if (item->carriedBy)
            continue;
        // Other cargo (the compass) has no icon.
        const char* skin = IS_KIND_OF(item, Basket)      ? "minimapIcons:2"
                           : IS_KIND_OF(item, WingedHat) ? "minimapIcons:3"
                           : IS_KIND_OF(item, Umbrella)  ? "minimapIcons:4"
                                                         : nullptr;
        if (skin)
            addIcon(item, skin, true);
    }
    for (Apple* apple : Apple::inLevel(Apple::UNSPOILED | Apple::UNSLOTTED))
        addIcon(apple, "minimapIcons:1", true);

    UString prompt = qelText(Language::PRESSXKEYTOCONTINUE);
    // Each control has two neighbouring key slots, so control n starts at slot 2n; the prompt
    // names the first.
    const int32_t mapKey = global ? global->hst.keys[2 * HSTblock::CONTROL_MAP] : 0;
    // Without input or with a key number out of range, the placeholder is replaced by nothing.
    replaceAll(prompt, "%s",
               qel->input && mapKey >= 0 && mapKey < key::KEY_COUNT ? qel->input->keyNames[mapKey] : UString());
    RenderableText* last =
        new RenderableText(0.0f, -110.0f, 0.0f, prompt, findResource<FontQuad>("fontTiny"), UColor(0, 0, 0, 128));
    last->flags = FONT_CENTER | FONT_VCENTER;
    last->bShadow = false;
    add(last);
}
