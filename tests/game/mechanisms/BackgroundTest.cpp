// The hills behind a level: where the three parallax layers put their pictures for a camera,
// how they scroll with it, which season gets which pictures, and when nothing is drawn.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HeadlessLevel.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "game/MyGlobal.h"
#include "game/mechanisms/Background.h"
#include "render/Renderable.h"
#include "render/Skin.h"
#include "scene/Camera.h"

namespace {

// A skin that remembers where and in which colour it was drawn.
class RecordingHillsSkin : public Skin {
public:
    struct Draw {
        V3 position;
        UColor colour;
    };
    void draw(Renderable* r) override { draws.push_back({r->position, r->color}); }
    std::vector<Draw> draws;
};

class BackgroundTest : public u3test::HeadlessLevel {
protected:
    void SetUp() override {
        HeadlessLevel::SetUp();
        for (RecordingHillsSkin* skin : {&far, &near}) {
            skin->width = 512.0f;
            skin->height = 128.0f;
        }
        resources->addResource("hillsA-spring:0", &far);
        resources->addResource("hillsB-spring:0", &near);
        hills = std::make_unique<Background>(&far, &near);
    }
    void TearDown() override {
        hills.reset();
        global = nullptr;
        application.reset();
        HeadlessLevel::TearDown();
    }
    // The camera looking at (x, y) from depth z.
    static void place(Camera& camera, float x, float y, float z = -400.0f) {
        camera.position = V3(x, y, z);
        camera.lookAt = V3(x, y, 0.0f);
        camera.tick(0.0, 0.0);
    }
    // The tiles of the layer (0 far, 1 middle, 2 near) relative to the camera.
    std::vector<Background::Tile> layer(const Camera& camera, int index) {
        static const UColor colours[] = {UColor(255, 255, 255, 255), UColor(204, 204, 204, 255),
                                         UColor(255, 255, 255, 255)};
        std::vector<Background::Tile> result;
        int seen = -1;
        Skin* previous = nullptr;
        UColor previousColour;
        for (Background::Tile tile : hills->tilesFor(camera)) {
            if (tile.skin != previous || !(tile.colour == previousColour))
                ++seen;
            previous = tile.skin;
            previousColour = tile.colour;
            if (seen != index)
                continue;
            EXPECT_EQ(tile.colour, colours[index]);
            tile.position.x -= camera.position.x;
            tile.position.y -= camera.position.y;
            result.push_back(tile);
        }
        return result;
    }
    void setDetail(int detail) {
        if (!application) {
            application = std::make_unique<MyGlobal>();
            global = application.get();
        }
        application->hst.detail = detail;
    }
    size_t drawsNow(const std::vector<int>& down, const std::vector<int>& downBefore) {
        far.draws.clear();
        near.draws.clear();
        setKeys(down, downBefore);
        hills->render();
        return far.draws.size() + near.draws.size();
    }

    RecordingHillsSkin far;
    RecordingHillsSkin near;
    std::unique_ptr<Background> hills;
    std::unique_ptr<MyGlobal> application;
};

// At the default view (800 x 600, a unit a pixel) each layer starts one tile left of the view's
// centre and needs two tiles; the far layer is 0.275 view heights below the centre, the middle
// one (tinted grey, the same picture as the near one) 0.3 and the near one 0.5.
TEST_F(BackgroundTest, LayersCoverTheViewBackToFront) {
    Camera camera;
    place(camera, 0.0f, 0.0f);
    const UColor white(255, 255, 255, 255), grey(204, 204, 204, 255);
    const std::vector<Background::Tile> expected = {
        {&far, V3(-512, -165, 0), white}, {&far, V3(0, -165, 0), white},     {&near, V3(-512, -180, 0), grey},
        {&near, V3(0, -180, 0), grey},    {&near, V3(-512, -300, 0), white}, {&near, V3(0, -300, 0), white},
    };
    EXPECT_EQ(hills->tilesFor(camera), expected);
}

// A layer p times as far away scrolls at 1/p of the camera's sideways speed and 1/q of its
// vertical speed; after a sideways move of one tile of its far view (p x the picture width) it
// looks exactly as before.
TEST_F(BackgroundTest, LayersScrollWithParallax) {
    const struct {
        float p;
        float q;
    } layers[] = {{4.0f, 16.0f}, {2.0f, 8.0f}, {1.5f, 6.0f}};
    Camera camera;
    place(camera, 0.0f, 0.0f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::vector<Background::Tile> before = layer(camera, i);
        ASSERT_FALSE(before.empty());

        place(camera, layers[i].p * 512.0f, 0.0f);
        EXPECT_EQ(layer(camera, i), before) << "one far tile further";
        place(camera, -3.0f * layers[i].p * 512.0f, 0.0f);
        EXPECT_EQ(layer(camera, i), before) << "three far tiles back";

        place(camera, 64.0f, 0.0f);
        std::vector<Background::Tile> moved = layer(camera, i);
        ASSERT_FALSE(moved.empty());
        EXPECT_NEAR(moved[0].position.x, before[0].position.x - 64.0f / layers[i].p, 1e-3f) << "sideways";
        EXPECT_LE(moved[0].position.x, -400.0f);
        EXPECT_GT(moved.back().position.x + 512.0f, 400.0f) << "the view stays covered";

        place(camera, 0.0f, 160.0f);
        moved = layer(camera, i);
        ASSERT_FALSE(moved.empty());
        EXPECT_NEAR(moved[0].position.y, before[0].position.y - 160.0f / layers[i].q, 1e-3f) << "upwards";
        EXPECT_EQ(moved[0].position.x, before[0].position.x);

        // Zoomed out to twice the view, the layer's offset below the camera doubles.
        place(camera, 0.0f, 0.0f, -800.0f);
        moved = layer(camera, i);
        EXPECT_NEAR(moved[0].position.y, 2.0f * before[0].position.y, 1e-3f) << "zoomed out";
        EXPECT_GT(moved.back().position.x + 512.0f, 800.0f) << "the wider view stays covered";
        place(camera, 0.0f, 0.0f);
    }
}

// The hills are a detail effect, and a screenshot taken with F9 while right Shift is held leaves
// them out for that one frame.
TEST_F(BackgroundTest, NothingIsDrawnAtLowDetailOrForTheScreenshotWithoutTheLevel) {
    const struct {
        const char* name;
        int detail;
        std::vector<int> down;
        std::vector<int> downBefore;
        size_t draws;
    } cases[] = {
        {"high", 1, {}, {}, 6},
        {"low", 0, {}, {}, 0},
        {"F9 pressed with right Shift", 1, {key::DIK_F9, key::DIK_RSHIFT}, {key::DIK_RSHIFT}, 0},
        {"F9 held with right Shift", 1, {key::DIK_F9, key::DIK_RSHIFT}, {key::DIK_F9, key::DIK_RSHIFT}, 6},
        {"F9 pressed alone", 1, {key::DIK_F9}, {}, 6},
        {"F9 pressed with left Shift", 1, {key::DIK_F9, key::DIK_LSHIFT}, {}, 6},
    };
    // The level's game screen at the default view.
    engine->currentContext->pCamera->tick(0.0, 0.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setDetail(c.detail);
        EXPECT_EQ(drawsNow(c.down, c.downBefore), c.draws);
    }
    // The drawn tiles are those the layers place.
    setDetail(1);
    drawsNow({}, {});
    const std::vector<Background::Tile> tiles = hills->tilesFor(*engine->currentContext->pCamera);
    ASSERT_EQ(far.draws.size() + near.draws.size(), tiles.size());
    EXPECT_EQ(far.draws[0].position, tiles[0].position);
    EXPECT_EQ(near.draws[0].position, tiles[2].position);
    EXPECT_EQ(near.draws[0].colour, UColor(204, 204, 204, 255));
}

// Each season has its two pictures; a season outside spring to winter has no hills.
TEST_F(BackgroundTest, SeasonsChooseTheirPictures) {
    const char* names[] = {"spring", "summer", "autumn", "winter"};
    std::vector<std::unique_ptr<RecordingHillsSkin>> skins;
    for (int season = 1; season < 4; ++season) {
        for (const char* layerName : {"hillsA-", "hillsB-"}) {
            skins.push_back(std::make_unique<RecordingHillsSkin>());
            resources->addResource(UString(layerName) + names[season] + ":0", skins.back().get());
        }
    }
    for (int season = 0; season < 4; ++season) {
        SCOPED_TRACE(season);
        std::unique_ptr<Background> made(Background::forSeason(season));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->hillsA, season == 0 ? &far : skins[2 * (season - 1)].get());
        EXPECT_EQ(made->hillsB, season == 0 ? &near : skins[2 * (season - 1) + 1].get());
    }
    EXPECT_EQ(Background::forSeason(4), nullptr);
    EXPECT_EQ(Background::forSeason(-1), nullptr);
}

} // namespace
