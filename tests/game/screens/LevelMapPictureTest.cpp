// The level map as the game shows it once the whole level has been seen, against the map's
// picture file in the levels archive as any reader of the file format shows it (its rows in the
// order its header's origin gives): both show the level the same way up, its sky at the top and
// its ground at the bottom. Set U3_SCREENSHOT_DIR to keep the picture for a look.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "GameScreenTest.h"
#include "app/Global.h"
#include "app/HSTdata.h"
#include "engine/FileManager.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/screens/ContextLevelManager.h"
#include "game/screens/OverlayMiniMap.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "menu/ContextManager.h"
#include "render/Texture.h"

namespace {

// The first level: sky over the whole top of its map, ground along the bottom.
constexpr int LEVEL = 0;

// Whether each pixel of an uncompressed 32-bit TGA file holds something (its alpha is not 0),
// row 0 being the top of the picture as the header's origin bit places the stored rows.
std::vector<bool> filledAsViewed(const uint8_t* file, int size, int& width, int& height) {
    width = file[12] | file[13] << 8;
    height = file[14] | file[15] << 8;
    const bool topRowStoredFirst = (file[17] & 0x20) != 0;
    const uint8_t* stored = file + 18 + file[0];
    std::vector<bool> filled(static_cast<size_t>(width) * height, false);
    if (18 + file[0] + static_cast<long>(width) * height * 4 > size)
        return {};
    for (int s = 0; s < height; ++s) {
        const int row = topRowStoredFirst ? s : height - 1 - s;
        for (int x = 0; x < width; ++x)
            filled[static_cast<size_t>(row) * width + x] = stored[(static_cast<size_t>(s) * width + x) * 4 + 3] != 0;
    }
    return filled;
}

class LevelMapPicture : public u3test::GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        if (!openGameScreenAtDetail(1, true))
            return;
        ProfileData& profiles = global->profileData;
        ASSERT_GE(profiles.addProfile("Explorer"), 0);
        profiles.profiles[profiles.currentProfile].currentLevel = LEVEL;
    }
    void TearDown() override {
        deleteLevelScreen(screen);
        GameScreenTest::TearDown();
    }
    void press(int key) {
        qel->input->keys[key] = 1;
        frame(0.05);
        qel->input->keys[key] = 0;
        frame(0.05);
    }

    ContextLevelManager* screen = nullptr;
};

TEST_F(LevelMapPicture, TheMapOfASeenLevelShowsItTheWayItsPictureFileDoes) {
    if (IsSkipped() || HasFatalFailure())
        return;
    screen = new ContextLevelManager(LEVEL, 7u);
    stack->push(screen);
    MyRootObject* root = static_cast<MyRootObject*>(screen->server->root);
    GameController* c = root->gameController;
    for (int i = 0; i < 400 && c->state < GameController::STATE_PLAYING; ++i)
        frame(0.05);
    ASSERT_EQ(c->state, GameController::STATE_PLAYING);

    // The whole level explored, then its map opened.
    std::memset(c->seenMap, 1, sizeof c->seenMap);
    press(global->hst.keys[2 * HSTblock::CONTROL_MAP]);
    OverlayMiniMap* overlay = dynamic_cast<OverlayMiniMap*>(root->getOverlay());
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->mapTexture, nullptr);
    frame(0.05);
    draw();
    keep("level-map-a1.png");
    std::unique_ptr<MemoryImageFile> withMap = u3test::copyPicture(picture());
    // The same without the map's picture: what differs is what the map draws.
    Renderable* map = nullptr;
    for (BasicLink* node = overlay->firstChild; node; node = node->next)
        if (Renderable* r = dynamic_cast<Renderable*>(static_cast<QelBase*>(node)))
            if (r->pSkin == overlay->mapTexture->skins[0])
                map = r;
    ASSERT_NE(map, nullptr);
    map->inactive = 1;
    draw();
    map->inactive = 0;

    int32_t size = 0;
    std::unique_ptr<uint8_t[]> file(qel->fileManager->load("./gfx/minimap/map00.tga", &size));
    int width = 0, height = 0;
    const std::vector<bool> filled = filledAsViewed(file.get(), size, width, height);
    ASSERT_EQ(width, GameController::MINIMAP_WIDTH);
    ASSERT_EQ(height, GameController::MINIMAP_HEIGHT);
    ASSERT_EQ(filled.size(), static_cast<size_t>(width) * height);

    // At 800 x 600 an overlay unit is a pixel; the map's centre lies 22 above the window's.
    const int left = 400 - width / 2, top = 300 - 22 - height / 2;
    long agree = 0, agreeFlipped = 0, ground = 0;
    for (int r = 0; r < height; ++r)
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(top + r) * picture().width + (left + x);
            const bool drawn = withMap->pixels[i] != picture().pixels[i];
            agree += drawn == filled[static_cast<size_t>(r) * width + x];
            agreeFlipped += drawn == filled[static_cast<size_t>(height - 1 - r) * width + x];
            ground += filled[static_cast<size_t>(r) * width + x];
        }
    const long all = static_cast<long>(width) * height;
    ASSERT_GT(ground, all / 10) << "the map shows hardly any ground";
    EXPECT_GT(agree * 100, all * 98) << "the game's map and its picture file differ";
    EXPECT_LT(agreeFlipped * 100, all * 80) << "the map looks the same either way up: the check proves nothing";
    // The ground lies at the bottom, as in the level: the map's last row is ground, its first sky.
    long bottomRow = 0, topRow = 0;
    for (int x = 0; x < width; ++x) {
        bottomRow += filled[static_cast<size_t>(height - 1) * width + x];
        topRow += filled[static_cast<size_t>(x)];
    }
    EXPECT_EQ(bottomRow, width) << "the picture file shows the level upside down";
    EXPECT_LT(topRow, width / 4);

    press(global->hst.keys[2 * HSTblock::CONTROL_MAP]);
}

} // namespace
