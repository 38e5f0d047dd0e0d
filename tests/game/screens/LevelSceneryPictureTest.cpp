// A spring level's scenery on screen, drawn with the game's own pictures: the sky with the sleigh
// behind the level, and in the game world the hills and the rain that the level's set-up adds
// through the world's hooks. At High detail the hills and the rain show; at Low the sky alone.
// Each season's hills, drawn larger than their pictures with the textures filtered (as a player's
// settings draw them), draw nothing over the sky but the hills.
// Set U3_SCREENSHOT_DIR to keep the pictures for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ClassRegistry.h"
#include "DataSetPictures.h"
#include "EmptyLevelServer.h"
#include "ScreenTest.h"
#include "ServerWorldScreen.h"
#include "app/Global.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fx/CameraBlender.h"
#include "fx/ContextBlender.h"
#include "fx/FxClasses.h"
#include "game/GameClasses.h"
#include "game/screens/ContextBackground.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "game/world/LevelContents.h"
#include "menu/ContextManager.h"
#include "net/NetConnection.h"
#include "net/NetRole.h"
#include "render/QelGraphics.h"
#include "render/Renderable.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace {

class LevelSceneryPicture : public u3test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped())
            return;
        u3test::registerClasses({registerFxClasses, registerGameClasses});
        for (const char* name : {"editor_icons:0", "editor_areas:0", "editor_circle:0", "editor_arrow:0",
                                 "editor_symbols:0", "editor_symbols:1", "editor_symbols:2", "editor_symbols:3"}) {
            Skin* standIn = new Skin();
            global->rootObject->add(standIn);
            qel->resourceManager->addResource(name, standIn);
        }
        addFont("fontTiny");
        addTexture("./gfx/sky4.jpg", 0, "sky-spring");
        for (const char* name : {"hillsA-spring", "hillsB-spring"}) {
            // As the loader places them: by their bottom-left corner.
            Texture* hills = addTexture(std::string("./gfx/") + name + ".tga", 0, name);
            hills->skins[0]->setOrigin(1);
        }
        addTexture("./vava-edition/gfx/santa-sleigh.tga", 0, "santaSleigh");
        addTexture("./gfx/glint.tga", 0, "glint");
        addTexture("./gfx/raindrop.tga", 0, "rainDrop");

        server = u3test::newEmptyLevelServer();
        ASSERT_NE(server, nullptr);
        NetRole::setCurrent(server);
        controller = static_cast<MyRootObject*>(server->root)->gameController;
        controller->season = GameController::SEASON_SPRING;
        controller->weatherIntensity = 2.0f;
        std::srand(3);
    }
    void TearDown() override {
        NetRole::setCurrent(nullptr);
        delete server;
        ScreenTest::TearDown();
    }
    // The level's hills and weather made as the level's set-up makes them, then a few frames.
    void showLevel(int detail) {
        global->hst.detail = detail;
        if (QelBase* hills = GameController::contents->newHills(controller->season))
            controller->bgList->add(hills);
        if (QelBase* weather = GameController::contents->newWeather(
                controller->season, controller->contextGame->pCamera, 1.0f, controller->weatherIntensity))
            controller->weatherList->add(weather);
        stack->push(new u3test::ServerWorldScreen(server, controller, {.background = true}));
        for (int i = 0; i < 10; ++i)
            frame(0.05);
        draw();
    }
    // Pixels of the bottom strip (the near hills) that are green rather than sky blue.
    int greenPixelsAtTheBottom() const {
        int n = 0;
        for (int x = 0; x < 800; x += 4)
            for (int y = 560; y < 600; y += 4) {
                const UColor c = pixel(x, y);
                n += c.g > c.b + 20;
            }
        return n;
    }
    // The spring sky's picture: blue at the top, lighter towards the horizon.
    // Rows 4 and 200 lie above the highest hills; averaged over the row, the raindrops hardly
    // count.
    void expectSpringSky() const {
        const UColor top = rowAverage(4), lower = rowAverage(200);
        EXPECT_GT(top.b, top.r + 40);
        EXPECT_GT(top.g, 100) << "not a plain blue fill";
        EXPECT_GT(lower.r, top.r + 25) << "lighter towards the horizon";
    }
    UColor rowAverage(int y) const {
        int r = 0, g = 0, b = 0, n = 0;
        for (int x = 0; x < 800; x += 8, ++n) {
            const UColor c = pixel(x, y);
            r += c.r;
            g += c.g;
            b += c.b;
        }
        return UColor(static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n), 255);
    }
    // The pixels of the upper half, where the hills never reach.
    std::vector<UColor> upperHalf() const {
        std::vector<UColor> pixels;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 800; ++x)
                pixels.push_back(pixel(x, y));
        return pixels;
    }

    MyServer* server = nullptr;
    GameController* controller = nullptr;
};

TEST_F(LevelSceneryPicture, SpringAtHighShowsHillsAndRain) {
    showLevel(1);
    // The faint sleigh passing over the left of the sky.
    Renderable* sleigh = static_cast<ContextBackground*>(controller->contextBackground)->sleigh;
    sleigh->position = V3(-200.0f, 180.0f, 0.0f);
    sleigh->updateVisuals();
    draw();
    keep("spring-high.png");
    EXPECT_EQ(GameController::countChildren(controller->weatherList), 1);
    expectSpringSky();
    // The near hills fill most of the bottom strip with green.
    EXPECT_GT(greenPixelsAtTheBottom(), 300);
    // The rain: without it the upper sky looks different in many places.
    const std::vector<UColor> withRain = upperHalf();
    controller->weatherList->deleteChildren();
    draw();
    const std::vector<UColor> withoutRain = upperHalf();
    int changed = 0;
    for (size_t i = 0; i < withRain.size(); ++i)
        changed += !(withRain[i] == withoutRain[i]);
    EXPECT_GT(changed, 500);
}

TEST_F(LevelSceneryPicture, SpringAtLowShowsTheSkyAlone) {
    showLevel(0);
    keep("spring-low.png");
    EXPECT_EQ(GameController::countChildren(controller->weatherList), 0);
    EXPECT_EQ(GameController::countChildren(controller->bgList), 1) << "the hills exist, drawing nothing";
    expectSpringSky();
    EXPECT_EQ(greenPixelsAtTheBottom(), 0);
}

// The hills of a season in a 1024 x 768 window, where a picture's pixel covers more than a
// window pixel, with filtered textures, the view at a few heights a fraction of a pixel apart (a
// layer moves at its own share of the camera's speed). No thin line runs across the view: a
// filtered texture repeats, so the top edge of a hill tile takes in the picture's bottom row,
// which drew a dark line across the sky or the hills behind wherever that edge fell between two
// window pixels.
class FilteredHills : public LevelSceneryPicture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        graphicsSettings = "screenWidth=1024\nscreenHeight=768\n";
        bilinearFilter = true;
        LevelSceneryPicture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const char* seasons[] = {"spring", "summer", "autumn", "winter"};
        for (int season = 1; season < 4; ++season) {
            addTexture(std::string("./gfx/sky-") + seasons[season] + ".jpg", 0, std::string("sky-") + seasons[season]);
            for (const char* layer : {"hillsA-", "hillsB-"}) {
                const std::string name = layer + std::string(seasons[season]);
                addTexture("./gfx/" + name + ".tga", 0, name)->skins[0]->setOrigin(1);
            }
        }
        controller->season = static_cast<GameController::SeasonEnum>(GetParam());
        controller->weatherIntensity = 0.0f;
    }
    // The rows of the picture along which most pixels are darker than both the pixel above and
    // the one below: thin dark lines across it.
    static std::vector<int> darkLines(const MemoryImageFile& p) {
        auto brightness = [&](int x, int y) {
            const uint32_t c = p.pixels[static_cast<size_t>(y) * p.width + x];
            return static_cast<int>(c & 255) + static_cast<int>((c >> 8) & 255) + static_cast<int>((c >> 16) & 255);
        };
        std::vector<int> rows;
        for (int y = 1; y + 1 < p.height; ++y) {
            int darker = 0;
            for (int x = 0; x < p.width; ++x)
                darker += brightness(x, y) + LINE_CONTRAST < std::min(brightness(x, y - 1), brightness(x, y + 1));
            if (darker > p.width / 4)
                rows.push_back(y);
        }
        return rows;
    }
    static constexpr int LINE_CONTRAST = 12;
};

TEST_P(FilteredHills, DrawNoLineAcrossTheView) {
    ASSERT_EQ(qel->graphics->screenWidth, 1024) << "the X screen is too small for the window";
    showLevel(1);
    const std::unique_ptr<MemoryImageFile> withHills = u3test::copyPicture(picture());
    controller->bgList->inactive = 1;
    draw();
    controller->bgList->inactive = 0;
    EXPECT_GT(u3test::differingPixels(*withHills, picture()), 1024L * 100) << "the hills do not show";
    CameraBlender* camera = static_cast<CameraBlender*>(controller->contextGame->pCamera);
    for (int step = 0; step < 6; ++step) {
        // A view a little above the level's origin, as in play, where the ground covers what
        // lies below the near hills.
        const float height = 150.0f + 3.3f * static_cast<float>(step);
        camera->jumpTo(0.0f, height, camera->position.z);
        camera->postTick(0.0, 0.0);
        draw();
        keep("hills-filtered-" + std::to_string(GetParam()) + "-" + std::to_string(step) + ".png");
        EXPECT_EQ(darkLines(picture()), std::vector<int>{}) << "seen from " << height;
    }
}

INSTANTIATE_TEST_SUITE_P(Seasons, FilteredHills, ::testing::Values(0, 1, 2, 3));

} // namespace
