/*
 * Checks how the mini map overlay turns world positions into icons and hides what the player has
 * not seen. A world point becomes a place, made of fractions u and v plus a column and row: the
 * column and row select the cell of seenMap that decides whether something shows, and the
 * fractions give the icon's position. The first tests call these static functions on plain values;
 * the rest open a real overlay on a fixture level and inspect its list of children. Objects, seen
 * cells, key bindings and the current level must be set before the overlay is opened, because its
 * contents are read straight afterwards with no frame run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "FatalPath.h"
#include "HintFixture.h"
#include "app/Global.h"
#include "app/ResourceImage.h"
#include "engine/MemoryImageFile.h"
#include "game/pig/Apple.h"
#include "game/pig/BasketA.h"
#include "game/pig/BasketSlot.h"
#include "game/pig/Cargo.h"
#include "game/pig/Compass.h"
#include "game/pig/House.h"
#include "game/pig/Pig.h"
#include "game/pig/Umbrella.h"
#include "game/pig/WingedHat.h"
#include "game/screens/OverlayMiniMap.h"
#include "render/RenderableText.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace gametest {
namespace {

// Starts with an empty seenMap, so a test that expects an icon beyond the pig's has to mark cells
// as seen itself.
class MiniMaps : public HintLevel {
protected:
    void SetUp() override {
        HintLevel::SetUp();
        // The pig's fixture plays a level whose area runs from (-2000, 2000) to (2000, -1000).
        std::memset(controller->seenMap, 0, sizeof controller->seenMap);
        application->profileData.addProfile("Tester");
        // The number is the level the picture belongs to: the last test sets currentLevel to 1 and
        // 2 and adds pictures 1 and 2 to match.
        addMapPicture(0);
        for (int i = 0; i < 8; ++i)
            addSkin("apple:" + std::to_string(i), 24.0f, 24.0f);
        for (const char* name : {"compass:0", "compass:1", "basketA:0", "basketA:1"})
            addSkin(name, 48.0f, 48.0f);
    }
    OverlayMiniMap* open() {
        auto* overlay = new OverlayMiniMap();
        server->registerObject(overlay, 0);
        overlay->construct();
        return overlay;
    }
    // The skins of the overlay's pictures, in drawing order, by resource name ("map" for the
    // revealed picture, "text" for a text).
    std::vector<std::string> pictures(OverlayMiniMap* overlay) {
        std::vector<std::string> out;
        // The casts to Renderable are unchecked, so this relies on the overlay having only
        // Renderable children. Texts are sorted out first, then the map by comparing its skin
        // pointer with mapTexture's first skin; only the remaining skins are looked up by name.
        for (BasicLink* n = overlay->firstChild; n; n = n->next) {
            auto* r = static_cast<Renderable*>(static_cast<QelBase*>(n));
            if (dynamic_cast<RenderableText*>(r))
                out.push_back("text");
            else if (overlay->mapTexture && r->pSkin == overlay->mapTexture->skins[0])
                out.push_back("map");
            else
                out.push_back(resources->getName(r->pSkin).c_str());
        }
        return out;
    }
    // Any nonzero cell counts as seen, so filling the bytes with 1 is enough.
    void seeEverything() { std::memset(controller->seenMap, 1, sizeof controller->seenMap); }
    Apple* addApple(V3 at) {
        Apple* apple = Apple::create(at, false);
        apple->position = at;
        apple->updateVisuals();
        return apple;
    }
};

TEST(MiniMapPlaces, MapThroughThePlayingAreaClampedAndWithoutNaN) {
    // The order is left, top, right, bottom with y growing upwards, so y = 250 gives v = (1000 -
    // 250) / 1500 = 0.5.
    const GameController::PlayingArea area{-1000.0f, 1000.0f, 1000.0f, -500.0f};
    struct Case {
        const char* what;
        GameController::PlayingArea area;
        V3 point;
        float u, v;
        int column, row;
    } cases[] = {
        {"the top left corner", area, V3(-1000.0f, 1000.0f, 0.0f), 0.0f, 0.0f, 0, 0},
        {"the middle", area, V3(0.0f, 250.0f, 0.0f), 0.5f, 0.5f, 127, 95},
        {"the bottom right corner", area, V3(1000.0f, -500.0f, 0.0f), 1.0f, 1.0f, 255, 191},
        {"left of and above the area", area, V3(-5000.0f, 9000.0f, 0.0f), 0.0f, 0.0f, 0, 0},
        {"right of and below the area", area, V3(5000.0f, -9000.0f, 0.0f), 1.0f, 1.0f, 255, 191},
        {"an area without width", {300.0f, 1000.0f, 300.0f, -500.0f}, V3(300.0f, 250.0f, 0.0f), 0.0f, 0.5f, 0, 95},
        {"an area without width, the point to its right",
         {300.0f, 1000.0f, 300.0f, -500.0f},
         V3(900.0f, 250.0f, 0.0f),
         0.0f,
         0.5f,
         0,
         95},
        {"an area without height", {-1000.0f, 7.0f, 1000.0f, 7.0f}, V3(0.0f, 7.0f, 0.0f), 0.5f, 0.0f, 127, 0},
        {"an area of no size at all", {0.0f, 0.0f, 0.0f, 0.0f}, V3(0.0f, 0.0f, 0.0f), 0.0f, 0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        const OverlayMiniMap::Place p = OverlayMiniMap::mapPlace(c.area, c.point);
        // NaN compares unequal to everything, so a 0/0 result would fail here too.
        EXPECT_EQ(p.u, c.u) << c.what;
        EXPECT_EQ(p.v, c.v) << c.what;
        EXPECT_EQ(p.column, c.column) << c.what;
        EXPECT_EQ(p.row, c.row) << c.what;
    }
    // Icons: the top left of the map picture, drawn 192 high around y = 22.
    EXPECT_EQ(OverlayMiniMap::iconPosition({0.0f, 0.0f, 0, 0}, 5.0f), V3(-128.0f, 118.0f, 5.0f));
    // x is u * 256 - 128 and y is 118 - v * 192, so the far corner lands at 128 and 118 - 192 =
    // -74. The second argument passes through as z.
    EXPECT_EQ(OverlayMiniMap::iconPosition({1.0f, 1.0f, 255, 191}, 0.0f), V3(128.0f, -74.0f, 0.0f));
}

TEST(MiniMapPictures, UnseenPixelsBecomeTransparentAndKeepTheirColour) {
    MemoryImageFile picture(256, 192);
    // The colour of each pixel is its own index, which fits in the low 24 bits, so a pixel copied
    // from the wrong place would be noticed.
    for (int i = 0; i < 256 * 192; ++i)
        picture.pixels[i] = 0xff000000u | static_cast<uint32_t>(i);
    static OverlayMiniMap::SeenMap seen = {};
    seen[0][0] = 1;
    // Cells are indexed by row, then column. The 7 shows that the mask tests for nonzero, not for
    // exactly 1.
    seen[191][255] = 7;
    std::unique_ptr<MemoryImageFile> masked = OverlayMiniMap::maskedMap(picture, seen);
    EXPECT_EQ(masked->pixels[0], picture.pixels[0]);
    EXPECT_EQ(masked->pixels[256 * 192 - 1], picture.pixels[256 * 192 - 1]);
    EXPECT_EQ(masked->pixels[1], picture.pixels[1] & 0x00ffffffu);
    // Row 100, column 3: an unseen pixel away from the edges loses only its alpha byte.
    EXPECT_EQ(masked->pixels[256 * 100 + 3], picture.pixels[256 * 100 + 3] & 0x00ffffffu);
}

// The house, apple and umbrella exist but lie in unseen cells, so they get no icon. The pig's icon
// needs no seen cell.
TEST_F(MiniMaps, WithNothingSeenOnlyTheFrameTheHiddenMapThePigAndThePromptShow) {
    house->setPosition(V3(500.0f, 0.0f, 0.0f));
    addApple(V3(100.0f, 50.0f, 0.0f));
    addCargo<Umbrella>(V3(200.0f, 0.0f, 0.0f));
    OverlayMiniMap* overlay = open();
    EXPECT_EQ(pictures(overlay), (std::vector<std::string>{"minimapBackground:0", "map", "minimapIcons:0", "text"}));
    // The map picture is all transparent and drawn dimmed.
    ASSERT_NE(overlay->mapTexture, nullptr);
    auto* map = static_cast<Renderable*>(static_cast<QelBase*>(overlay->firstChild->next));
    EXPECT_EQ(map->color, UColor(128, 128, 128, 128));
    EXPECT_EQ(map->position, V3(0.0f, 22.0f, 0.0f));
}

// Six icons are expected: house, pig, one basket, one umbrella, one hat and one apple. The
// spoiled, slotted and collected apples, the carried hat and the compass must add none, although
// every cell is seen.
TEST_F(MiniMaps, SeenPlacesShowTheHouseLooseApplesAndFreeBasketsHatsAndUmbrellasOnly) {
    seeEverything();
    house->setPosition(V3(500.0f, 0.0f, 0.0f));
    Apple* loose = addApple(V3(100.0f, 50.0f, 0.0f));
    Apple* spoiled = addApple(V3(120.0f, 50.0f, 0.0f));
    spoiled->bSpoiled = true;
    Apple* inBasket = addApple(V3(140.0f, 50.0f, 0.0f));
    BasketSlot slot;
    inBasket->pSlot = &slot;
    // Collected this frame: no longer there.
    addApple(V3(160.0f, 50.0f, 0.0f))->pendingDelete = true;
    addCargo<BasketA>(V3(-200.0f, 0.0f, 0.0f));
    addCargo<Umbrella>(V3(-300.0f, 0.0f, 0.0f));
    addCargo<WingedHat>(V3(-400.0f, 0.0f, 0.0f));
    WingedHat* carried = addCargo<WingedHat>(V3(-500.0f, 0.0f, 0.0f));
    carried->carriedBy.set(pig);
    addCargo<Compass>(V3(-600.0f, 0.0f, 0.0f));
    OverlayMiniMap* overlay = open();
    EXPECT_EQ(pictures(overlay), (std::vector<std::string>{"minimapBackground:0", "map", "minimapIcons:5",
                                                           "minimapIcons:0", "minimapIcons:2", "minimapIcons:4",
                                                           "minimapIcons:3", "minimapIcons:1", "text"}));
    // The loose apple's icon sits where the area maps it.
    auto* last = static_cast<Renderable*>(static_cast<QelBase*>(overlay->lastChild->prev));
    // Were the centre exactly (100, 50), u would be 2100 / 4000 = 0.525 and v 1950 / 3000 = 0.65,
    // putting the icon at about (6.4, -6.8).
    const OverlayMiniMap::Place place = OverlayMiniMap::mapPlace(controller->playingArea, loose->boundsCenter);
    EXPECT_EQ(last->position, OverlayMiniMap::iconPosition(place, loose->boundsCenter.z));
    // The slot is a local of this test while the apple stays in the level, so the pointer is
    // cleared before the slot goes out of scope.
    inBasket->pSlot = nullptr;
}

TEST_F(MiniMaps, AnObjectLeftOfTheAreaIsTestedAtColumnZero) {
    house->setPosition(V3(-9000.0f, 0.0f, 0.0f));
    const OverlayMiniMap::Place place = OverlayMiniMap::mapPlace(controller->playingArea, house->boundsCenter);
    ASSERT_EQ(place.column, 0);
    // Just this one cell is marked, so the house shows only if the overlay looks up the clamped
    // column.
    controller->seenMap[place.row][0] = 1;
    OverlayMiniMap* overlay = open();
    std::vector<std::string> shown = pictures(overlay);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[2], "minimapIcons:5");
    auto* icon = static_cast<Renderable*>(static_cast<QelBase*>(overlay->firstChild->next->next));
    // The icon is held at the picture's left edge: u = 0 gives 0 * 256 - 128.
    EXPECT_EQ(icon->position.x, -128.0f);
}

TEST_F(MiniMaps, ThePromptNamesTheMapKeyAndEitherBindingCloses) {
    // Each control has two neighbouring entries in keys, at 2 * control and the one after. Both
    // become dismiss keys, but the prompt names only the first.
    application->hst.keys[2 * HSTblock::CONTROL_MAP] = key::DIK_M;
    application->hst.keys[2 * HSTblock::CONTROL_MAP + 1] = key::DIK_TAB;
    OverlayMiniMap* overlay = open();
    EXPECT_EQ(overlay->dismissKey1, key::DIK_M);
    EXPECT_EQ(overlay->dismissKey2, key::DIK_TAB);
    auto* prompt = static_cast<RenderableText*>(static_cast<QelBase*>(overlay->lastChild));
    EXPECT_EQ(prompt->text, "Press M to continue");
    EXPECT_EQ(prompt->position, V3(0.0f, -110.0f, 0.0f));
}

TEST_F(MiniMaps, APictureOfAnotherSizeIsFatal) {
    application->profileData.profiles[0].currentLevel = 1;
    addMapPicture(1, 255, 192);
    EXPECT_FATAL(open(), "mif.width==GameController::MINIMAP_WIDTH");
    application->profileData.profiles[0].currentLevel = 2;
    // The width is correct this time, so the height check is the one that fails.
    addMapPicture(2, 256, 191);
    EXPECT_FATAL(open(), "mif.height==GameController::MINIMAP_HEIGHT");
}

} // namespace
} // namespace gametest
