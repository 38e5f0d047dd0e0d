// The engine on the null graphics device with no X display: it starts, makes every resource of
// the game's main archive from the archive's images, skin tables and sounds, registers them,
// draws and runs frames, and never opens a window.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ArchiveResources.h"
#include "TestSupport.h"
#include "audio/QelAudio.h"
#include "engine/FileManager.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "FakeClock.h"
#include "engine/TimeKeeper.h"
#include "engine/UColor.h"
#include "object/QelBase.h"
#include "qel/Console.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/QuadMosaic.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace {

// Takes DISPLAY away for the object's life, so that anything that asks for the X server fails.
class NoDisplay {
public:
    NoDisplay() {
        if (const char* d = getenv("DISPLAY")) {
            had = true;
            old = d;
        }
        unsetenv("DISPLAY");
    }
    ~NoDisplay() {
        if (had)
            setenv("DISPLAY", old.c_str(), 1);
    }

private:
    bool had = false;
    std::string old;
};

class HeadlessEngine : public ::testing::Test {
protected:
    void SetUp() override {
        u3test::writeStaticConfig(app.workPath());
        std::filesystem::create_directories(app.dataPath() + "/1.11");
        new Qel(GRAPHICS_NULL);
        qel->fileManager->useWad(std::string(U3_GAME_DIR) + "/BramboXmasdemo.dat");
    }
    void TearDown() override { delete qel; }
    std::vector<std::string> log() const {
        return u3test::logLines(u3test::readFile(app.workPath() + "/BramboXmasdemo.log"));
    }
    u3test::FakeClock clock;
    NoDisplay noDisplay;
    u3test::ScopedAppData app;
};

// The sizes of the skins as their image's skin table gives them; one skin of the whole image
// without a table.
std::vector<std::pair<int, int>> tableSizes(const std::string& image, const Texture& texture) {
    std::vector<std::pair<int, int>> sizes;
    if (!qel->fileManager->exists(image + ".ini")) {
        sizes.push_back({texture.requestedWidth, texture.requestedHeight});
        return sizes;
    }
    MemoryIniFile table(image + ".ini");
    for (int i = 0; i < table.getSectionCount(); ++i) {
        UString section = formatString("Skin %d", i);
        sizes.push_back({table.getInt(section, "width"), table.getInt(section, "height")});
    }
    return sizes;
}

bool hasOpenGLObject(Texture* texture) {
    if (texture->glTexHandle)
        return true;
    for (BasicLink* child = texture->subTextures->firstChild; child; child = child->next)
        if (hasOpenGLObject(static_cast<Texture*>(child)))
            return true;
    return false;
}

} // namespace

TEST_F(HeadlessEngine, RegistersEveryResourceOfTheArchiveWithoutADisplay) {
    ASSERT_EQ(getenv("DISPLAY"), nullptr);
    ASSERT_NE(qel->graphics, nullptr);
    EXPECT_TRUE(qel->graphics->isNull());
    EXPECT_EQ(qel->graphics->surfaceHandle, nullptr);
    // Without a display SDL would fall back to another video driver: none is started.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    {
        u3test::ArchiveResources resources;

        EXPECT_TRUE(resources.unknown.empty()) << "no resource kind for " << resources.unknown.front();
        EXPECT_EQ(resources.textures.size() + resources.skinTables.size() + resources.sounds.size() +
                      resources.music.size() + resources.unknown.size() + resources.archives.size(),
                  qel->fileManager->directory.size());
        EXPECT_FALSE(resources.sounds.empty());
        EXPECT_FALSE(resources.music.empty());
        EXPECT_FALSE(resources.skinTables.empty());
        EXPECT_EQ(resources.archives.size(), 1u);
        EXPECT_EQ(qel->resourceManager->count, resources.namesRegistered);

        int mosaics = 0;
        for (const auto& [name, texture] : resources.textures) {
            SCOPED_TRACE(name);
            EXPECT_EQ(qel->resourceManager->find(name, false), texture);
            EXPECT_FALSE(hasOpenGLObject(texture));
            EXPECT_GT(texture->width, 0);
            EXPECT_GT(texture->height, 0);
            // Every skin under "name:i", sized as its table says, whether a quad or a mosaic of
            // pieces of the cut image.
            std::vector<std::pair<int, int>> sizes = tableSizes(name, *texture);
            ASSERT_EQ(texture->skins.size(), sizes.size());
            for (size_t i = 0; i < sizes.size(); ++i) {
                Skin* skin = texture->skins[i];
                EXPECT_EQ(qel->resourceManager->find(formatString("%s:%d", name.c_str(), (int)i), false), skin);
                EXPECT_NEAR(skin->width, sizes[i].first, 0.01) << i;
                EXPECT_NEAR(skin->height, sizes[i].second, 0.01) << i;
                if (dynamic_cast<QuadMosaic*>(skin))
                    ++mosaics;
            }
            EXPECT_EQ(qel->resourceManager->find(formatString("%s:%d", name.c_str(), (int)sizes.size()), false),
                      nullptr);
        }
        EXPECT_GT(mosaics, 0); // an image larger than a texture was cut

        ASSERT_EQ(resources.fonts.size(), 6u);
        for (const auto& [name, font] : resources.fonts) {
            SCOPED_TRACE(name);
            EXPECT_EQ(qel->resourceManager->find(name, false), font);
            EXPECT_GT(font->maxHeight, 0);
            TextSize a = font->getTextSize("A"), g = font->getTextSize("g");
            EXPECT_GT(a.width, 0);
            TextSize ag = font->getTextSize("Ag");
            EXPECT_EQ(ag.width, a.width + g.width);
            EXPECT_EQ(ag.height, font->maxHeight);
        }

        // Drawing does nothing but is counted: every skin, and a text through each font (and
        // through the string cache where the font has one).
        qel->stats[STAT_RENDERABLES_DRAWN] = 0;
        int skins = 0;
        for (const auto& [name, texture] : resources.textures)
            for (Skin* skin : texture->skins) {
                drawSkinAt(skin, V3(0, 0, 0), UColor(255, 255, 255, 255));
                ++skins;
            }
        EXPECT_EQ(qel->stats[STAT_RENDERABLES_DRAWN], skins);
        for (const auto& [name, font] : resources.fonts)
            font->drawAt(0, 0, 0, UColor(255, 255, 255, 255), 0, "Headless text");
        EXPECT_GT(resources.fonts.at("fontSmall")->cacheEntries.count(), 0);
        EXPECT_EQ(resources.fonts.at("fontLarge")->cacheEntries.count(), 0);

        // Frames run (the console open, its band and lines drawn on the null device too), and a
        // lost presentation comes back without a device to restore.
        qel->console->print("Headless line");
        qel->console->bOpen = true;
        qel->frame(nullptr);
        EXPECT_EQ(qel->stats[STAT_VERTICES], 4) << "the console's band, counted as drawn";
        qel->changeQELmode(MODE_RESTORE_PRESENTATION);
        for (int i = 0; i < 3 && qel->qelMode != MODE_OK; ++i)
            qel->frame(nullptr);
        EXPECT_EQ(qel->qelMode, MODE_OK);
        EXPECT_EQ(resources.fonts.at("fontSmall")->cacheEntries.count(), 0); // dropped with the presentation
        qel->frame(nullptr);
        EXPECT_EQ(qel->frameCounter, 2);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    }
    delete qel;
    std::vector<std::string> l = log();
    auto has = [&](const std::string& prefix) {
        for (const std::string& line : l)
            if (line.rfind(prefix, 0) == 0)
                return true;
        return false;
    };
    EXPECT_TRUE(has("QelGraphics(): Null device: no window, no OpenGL."));
    EXPECT_FALSE(has("QelGraphics(): OpenGL GL_VENDOR"));
    EXPECT_FALSE(has("Desktop SDL_GetVideoInfo"));
    EXPECT_TRUE(has("~Qel(): Done. Clean exit."));
}
