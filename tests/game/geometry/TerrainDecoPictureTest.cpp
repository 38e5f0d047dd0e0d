// The ground of a new level drawn in a real OpenGL window with the game's own pictures: the
// terrain's three strips (grass tufts on the top line, turf below it, earth down to the bottom
// line) and a few plants standing on it. The picture is kept for a look (U3_SCREENSHOT_DIR).
#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GLWindowTest.h"
#include "HeadlessLevel.h"
#include "NeedsDisplay.h"
#include "TestSupport.h"
#include "engine/MemoryImageFile.h"
#include "engine/Platform.h"
#include "game/geometry/Terrain.h"
#include "game/geometry/TerrainDeco.h"
#include "game/geometry/Vegetation.h"
#include "game/geometry/VegetationBend.h"
#include "render/QelGraphics.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "scene/Camera.h"

namespace {

const std::string STAGE = std::string(U3_GAME_DIR) + "/../data-stage/gfx/";

// One of the data build's uncompressed 32-bit pictures, with the frame table beside it.
struct Sheet {
    std::unique_ptr<Texture> texture;
    std::vector<std::unique_ptr<Quad>> frames;
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int iniValue(const std::string& section, const char* key) {
    const std::string k = std::string("\n") + key + "=";
    const size_t at = section.find(k);
    return at == std::string::npos ? 0 : std::atoi(section.c_str() + at + k.size());
}

bool loadSheet(const std::string& file, Sheet* sheet) {
    const std::string bytes = readAll(STAGE + file);
    if (bytes.size() < 18)
        return false;
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    const int w = d[12] | d[13] << 8, h = d[14] | d[15] << 8;
    if (d[2] != 2 || d[16] != 32 || bytes.size() < 18u + static_cast<size_t>(w) * h * 4)
        return false;
    MemoryImageFile image(w, h);
    image.hasAlpha = true;
    const unsigned char* src = d + 18;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, src += 4)
            image.pixelRow(h - 1 - y)[x] = UColor(src[2], src[1], src[0], src[3]).toUint32();
    sheet->texture = std::make_unique<Texture>(&image);
    // Without the graphics device nobody sets the filters: a texture that asks for mipmaps it
    // does not have would draw white. The strips repeat along u.
    sheet->texture->bind();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    const std::string table = readAll(STAGE + file + ".ini");
    for (size_t at = table.find("[Skin"); at != std::string::npos; at = table.find("[Skin", at + 1)) {
        const std::string section = table.substr(at, table.find("[Skin", at + 1) - at);
        auto q = std::make_unique<Quad>();
        q->pTexture = sheet->texture.get();
        const int left = iniValue(section, "left"), top = iniValue(section, "top");
        q->pixelRect = ImageRect(left, top, top + iniValue(section, "height"), left + iniValue(section, "width"));
        q->setUVFromPixelRect(sheet->texture.get());
        q->updateSize();
        sheet->frames.push_back(std::move(q));
    }
    return !sheet->frames.empty();
}

class GroundPicture : public u3test::HeadlessLevel, u3test::NeedsDisplay {
protected:
    void SetUp() override {
        unsetenv("SDL_VIDEODRIVER");
        const UString failure = startVideo();
        ASSERT_TRUE(failure.empty()) << failure;
        ASSERT_NE(SDL_SetVideoMode(800, 600, 0, SDL_OPENGL), nullptr) << SDL_GetError();
        HeadlessLevel::SetUp();
        // The pictures are drawn with OpenGL itself, not the headless level's null device.
        delete engine->graphics;
        engine->graphics = nullptr;
        addPig(V3(0, 0, 0));
    }
    void TearDown() override {
        HeadlessLevel::TearDown();
        sheets.clear();
        SDL_Quit();
    }
    Sheet* sheet(const std::string& file) {
        auto s = std::make_unique<Sheet>();
        if (!loadSheet(file, s.get()))
            return nullptr;
        // The construct calls name their pictures by resource name.
        for (size_t i = 0; i < s->frames.size(); ++i)
            resources->addResource(UString((file + ":" + std::to_string(i)).c_str()), s->frames[i].get());
        sheets.push_back(std::move(s));
        return sheets.back().get();
    }
    static UColor worldPixel(float x, float y) {
        unsigned char p[4] = {0, 0, 0, 0};
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(static_cast<int>(400.0f + x), static_cast<int>(300.0f + y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return UColor(p[0], p[1], p[2], 255);
    }
    // The share of pixels in a row of world points from x0 to x1 at height y that pass.
    template <class Test>
    static float share(float x0, float x1, float y, Test test) {
        int hits = 0, all = 0;
        for (float x = x0; x < x1; x += 2.0f, ++all)
            hits += test(worldPixel(x, y));
        return static_cast<float>(hits) / static_cast<float>(all);
    }
    // Keeps the window's picture for a look (see keepPicture).
    static void save(const std::string& name) { u3test::keepPicture(name + ".png", *u3test::grabWindow()); }

    std::vector<std::unique_ptr<Sheet>> sheets;
};

} // namespace

TEST_F(GroundPicture, TheNewLevelsGroundShowsGrassTurfAndEarthWithPlantsOnIt) {
    Sheet* tufts = sheet("deco-grass.tga");
    Sheet* earth = sheet("terrain-grassy.tga");
    Sheet* turf = sheet("ground-grass.tga");
    Sheet* tree = sheet("trees-bendable-1.tga");
    Sheet* flowers = sheet("flowers1.tga");
    Sheet* rigid = sheet("trees-rigid.tga");
    if (!tufts || !earth || !turf || !tree || !flowers || !rigid)
        GTEST_SKIP() << "the data build's pictures are not in " << STAGE;
    // The strips tile: their pictures are a power of two wide.
    for (Sheet* s : {tufts, earth, turf})
        EXPECT_EQ(s->texture->width & (s->texture->width - 1), 0) << s->texture->width;

    // The new level's terrain, 300 lower so that the view shows the valley's bottom and the
    // band down to the bottom line.
    auto* terrain = new Terrain();
    server->registerObject(terrain, 0);
    controller->objectList->netAdd(terrain);
    terrain->sendConstruct(512, 16);
    terrain->netCallNetPostReplicate();
    terrain->setPosition(V3(0.0f, -250.0f, 0.0f));
    const struct {
        Sheet* sheet;
        int segments;
        int flags;
    } strips[] = {{tufts, 64, 28}, {earth, 512, 261}, {turf, 512, 1}};
    std::vector<TerrainDeco*> decos;
    for (const auto& s : strips) {
        auto* d = new TerrainDeco();
        server->registerObject(d, 0);
        controller->objectList->netAdd(d);
        d->sendConstruct(terrain, s.sheet->frames[0].get(), s.segments, s.flags);
        d->netCallNetPostReplicate();
        d->netCallNetPostReplicateGlobal();
        decos.push_back(d);
    }
    std::vector<A99Object*> plants;
    auto plant = [&](A99Object* p, Quad* image, float x, float hover) {
        server->registerObject(p, 0);
        controller->objectList->netAdd(p);
        if (IS_KIND_OF(p, Vegetation)) {
            auto* v = static_cast<Vegetation*>(p);
            v->sendConstruct(image);
            v->pTerrain.set(terrain);
        } else {
            auto* v = static_cast<VegetationBend*>(p);
            v->sendConstruct(image);
            v->pTerrain.set(terrain);
        }
        p->netCallNetPostReplicate();
        p->netCallNetPostReplicateGlobal();
        float ground = 0.0f;
        terrain->getHeightAt(x, &ground, nullptr, nullptr);
        p->setPosition(V3(x, ground + hover, 0.0f));
        plants.push_back(p);
    };
    auto* bent = new VegetationBend();
    bent->baseBendAngle = 0.25f;
    plant(bent, tree->frames[0].get(), -250.0f, -4.0f);
    plant(new Vegetation(), rigid->frames[0].get(), 230.0f, -6.0f);
    for (int i = 0; i < 4; ++i)
        plant(new Vegetation(), flowers->frames[i].get(), -90.0f + 45.0f * i, -2.0f);

    glClearColor(0.45f, 0.7f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_NOTEQUAL, 0.0f);
    Camera camera;
    camera.tick(0.0, 0.0);
    camera.apply();
    // The level's draw order: earth, turf over it, then tufts and plants.
    decos[1]->renderObject();
    decos[2]->renderObject();
    decos[0]->renderObject();
    for (A99Object* p : plants)
        p->renderObject();
    glFinish();
    save("terrain-deco-ground");

    const auto green = [](UColor c) { return c.g > c.r + 20 && c.g > c.b + 20; };
    const auto brown = [](UColor c) { return c.r > c.g && c.g > c.b && c.r > 50 && c.r < 200; };
    const auto sky = [](UColor c) { return c.b > 200 && c.r < 150; };
    float top = 0.0f, bottom = 0.0f;
    terrain->getHeightAt(0.0f, &top, &bottom, nullptr);
    // Turf right under the top line, earth further down, the sky well above, and tufts
    // standing on the line in the middle of their strip.
    EXPECT_GT(share(-350.0f, 350.0f, top - 15.0f, green), 0.9f);
    EXPECT_GT(share(-350.0f, 350.0f, bottom + 15.0f, brown), 0.9f);
    EXPECT_GT(share(-350.0f, 350.0f, top + 200.0f, sky), 0.9f);
    EXPECT_GT(share(-300.0f, 300.0f, top + 8.0f, green), 0.2f);
    // Below the bottom line nothing was drawn.
    EXPECT_TRUE(sky(worldPixel(0.0f, bottom - 10.0f)));
}
