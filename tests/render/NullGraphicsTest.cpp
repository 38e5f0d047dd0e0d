// The null graphics device against the OpenGL one: the same textures, skins and fonts, made
// from the same files, have the same sizes and geometry on both, and on the null device nothing
// is created in OpenGL or drawn.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "GameFonts.h"
#include "engine/Config.h"
#include "engine/FileManager.h"
#include "engine/MemoryImageFile.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/UColor.h"
#include "render/FontGDI.h"
#include "render/FontQuad.h"
#include "render/NullGraphics.h"
#include "render/QelGraphics.h"
#include "render/Quad.h"
#include "render/QuadMosaic.h"
#include "render/Renderable.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"

namespace {

struct Image {
    std::string path;
    int flags;
};

std::string quadText(const Quad& q) {
    char s[256];
    snprintf(s, sizeof s, "rect %d,%d,%d,%d uv %.6f,%.6f,%.6f,%.6f size %.4fx%.4f origin %.2f,%.2f", q.pixelRect.left,
             q.pixelRect.top, q.pixelRect.bottom, q.pixelRect.right, q.uvLeft, q.uvTop, q.uvRight, q.uvBottom, q.width,
             q.height, q.origin.x, q.origin.y);
    return s;
}

int childIndex(const QelBase* container, const Texture* texture) {
    int i = 0;
    for (const BasicLink* c = container->firstChild; c; c = c->next, ++i)
        if (c == texture)
            return i;
    return -1;
}

// Everything a texture is apart from OpenGL: its sizes, its sub-textures and each skin's
// geometry, a mosaic's pieces with the sub-texture each lies on.
std::string describe(const Texture& t) {
    std::ostringstream out;
    out << "size " << t.width << "x" << t.height << " real " << t.realWidth << "x" << t.realHeight << " requested "
        << t.requestedWidth << "x" << t.requestedHeight << " scale " << t.scaleFactor << " alpha " << t.bHasAlpha
        << " sub-textures " << t.subTextures->count() << " kept " << (t.pSavedSourceData != nullptr) << "\n";
    for (const Skin* skin : t.skins) {
        if (const QuadMosaic* m = dynamic_cast<const QuadMosaic*>(skin)) {
            out << "mosaic " << m->cols << "x" << m->rows << " size " << m->width << "x" << m->height << " origin "
                << m->origin.x << "," << m->origin.y << "\n";
            for (const Quad* piece : m->grid)
                out << "  on " << childIndex(t.subTextures, piece->pTexture) << " " << quadText(*piece) << "\n";
        } else {
            out << quadText(*static_cast<const Quad*>(skin)) << "\n";
        }
    }
    return out.str();
}

// What the game reads of a font: its metrics, the size of sample texts and where its accents go.
std::string describe(const FontQuad& f) {
    std::ostringstream out;
    out << "maxHeight " << f.maxHeight << " capHeight " << f.capHeight << " next " << f.nextSymbolToLoad << "\n";
    for (const char* text : {"The quick brown fox jumps over the lazy dog", "0123456789", "Ag",
                             "\xc0\xe9\xef\xf1\xfc \xc7\xe7", "\x1f\x02\x05"}) {
        TextSize s = f.getTextSize(text);
        out << s.width << "x" << s.height << "\n";
    }
    for (int c = 0; c < 256; ++c)
        if (f.symbolData[c].pAccentQuad)
            out << c << ": accent " << f.symbolData[c].accentX << "," << f.symbolData[c].accentY << "\n";
    return out.str();
}

bool hasOpenGLObject(const Texture& t) {
    if (t.glTexHandle)
        return true;
    for (const BasicLink* c = t.subTextures->firstChild; c; c = c->next)
        if (hasOpenGLObject(*static_cast<const Texture*>(c)))
            return true;
    return false;
}

struct Built {
    std::map<std::string, std::string> textures;
    std::map<std::string, std::string> fonts;
    bool anyOpenGLObject = false;
};

// Makes the textures and the fonts on the engine's current device and describes them.
Built build(const std::vector<Image>& images, bool withFonts) {
    Built built;
    std::map<std::string, std::unique_ptr<Texture>> made;
    for (const Image& image : images) {
        auto texture = std::make_unique<Texture>(image.path, image.flags);
        built.textures[image.path] = describe(*texture);
        built.anyOpenGLObject = built.anyOpenGLObject || hasOpenGLObject(*texture);
        made[image.path] = std::move(texture);
    }
    if (withFonts) {
        for (const u3test::GameFont& f : u3test::gameFonts()) {
            FontQuad font;
            u3test::buildGameFont(font, f, [&](const std::string& path, int) { return made.at(path).get(); });
            built.fonts[f.name] = describe(font);
        }
    }
    return built;
}

void useNullDevice() {
    delete qel->graphics;
    qel->graphics = new NullGraphics();
}

void expectSame(const Built& gl, const Built& null) {
    ASSERT_EQ(gl.textures.size(), null.textures.size());
    for (const auto& [name, description] : gl.textures)
        EXPECT_EQ(null.textures.at(name), description) << name;
    ASSERT_EQ(gl.fonts.size(), null.fonts.size());
    for (const auto& [name, description] : gl.fonts)
        EXPECT_EQ(null.fonts.at(name), description) << name;
}

uint32_t gradient(int x, int y) { return (uint32_t)(x & 255) | (uint32_t)(y & 255) << 8 | 0x80u << 16 | 0xFFu << 24; }
uint32_t opaque(int x, int y) { return 0xFFFFFFFFu; }

} // namespace

using NullDeviceArchive = ArchiveEngineTest;

// Every image of the game's archive, the glyph sheets with their fonts' flags, and the six fonts.
TEST_F(NullDeviceArchive, MakesWhatTheOpenGLDeviceMakes) {
    std::map<std::string, int> sheetFlags;
    for (const u3test::GameFont& f : u3test::gameFonts())
        for (const u3test::FontSheet& sheet : f.sheets)
            sheetFlags[sheet.path] = f.flags;
    std::vector<Image> images;
    for (const auto& entry : qel->fileManager->directory) {
        const std::string& path = entry.first;
        std::string extension = path.size() > 4 ? path.substr(path.size() - 4) : "";
        if (extension == ".tga" || extension == ".jpg")
            images.push_back({path, sheetFlags.count(path) ? sheetFlags[path] : 0});
    }
    std::sort(images.begin(), images.end(), [](const Image& a, const Image& b) { return a.path < b.path; });
    ASSERT_GT(images.size(), sheetFlags.size());

    Built gl = build(images, true);
    EXPECT_TRUE(gl.anyOpenGLObject);
    useNullDevice();
    Built null = build(images, true);
    EXPECT_FALSE(null.anyOpenGLObject);
    expectSame(gl, null);
}

// The cases of fitting, halving and cutting, with skins that cross the tiles, odd sizes and
// moved origins; the simulation of 256 x 256 textures is on.
using NullDeviceFiles = EngineTest;

TEST_F(NullDeviceFiles, FitsHalvesAndCutsAsOpenGLDoes) {
    auto tga = [&](const std::string& name, int w, int h, uint32_t (*colour)(int, int)) {
        writeTga(appData.workPath() + "/" + name, w, h, colour);
        return appData.workPath() + "/" + name;
    };
    std::string crossing = tga("crossing.tga", 300, 100, gradient);
    u3test::writeFile(crossing + ".ini", "[Skin 0]\nleft=0\ntop=0\nwidth=300\nheight=100\n"
                                         "[Skin 1]\nleft=240\ntop=10\nwidth=31\nheight=9\norigin_adjust_x=4\n"
                                         "origin_adjust_y=2\n[Skin 2]\nleft=290\ntop=90\nwidth=20\nheight=20\n");
    std::string grid = tga("grid.tga", 600, 520, gradient);
    u3test::writeFile(grid + ".ini", "[Skin 0]\nleft=250\ntop=250\nwidth=300\nheight=255\n");
    const std::vector<Image> images = {
        {tga("small.tga", 200, 100, opaque), 0},
        {crossing, 0},
        {grid, 0},
        {tga("halved.tga", 1024, 600, gradient), TEXTURE_HALVE_TO_FIT},
        {tga("large.tga", 600, 700, gradient), TEXTURE_HALVE_TO_FIT | TEXTURE_ALLOW_512 | TEXTURE_KEEP_IMAGE},
        {tga("forced.tga", 40, 30, opaque), TEXTURE_FORCE_ALPHA},
    };
    Built gl = build(images, false);
    useNullDevice();
    Built null = build(images, false);
    expectSame(gl, null);
    // The descriptions hold what matters: the cut image's tiles and pieces.
    EXPECT_NE(null.textures.at(grid).find("sub-textures 9"), std::string::npos) << null.textures.at(grid);
    EXPECT_NE(null.textures.at(crossing).find("on 1 rect 1,0,100,47"), std::string::npos) << null.textures.at(crossing);
}

// With a window open, the null device as the engine's device draws nothing into it.
using NullDeviceInAWindow = EngineTest;

TEST_F(NullDeviceInAWindow, DrawsNothing) {
    writeTga(appData.workPath() + "/white.tga", 64, 64, opaque);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    useNullDevice();
    {
        Texture texture(appData.workPath() + "/white.tga", TEXTURE_KEEP_IMAGE);
        EXPECT_EQ(texture.glTexHandle, 0u);
        qel->frameCounter = 1;
        qel->stats[STAT_TEXTURES_USED] = 0;
        drawSkinAt(texture.skins[0], V3(0, 0, 0), UColor(255, 255, 255, 255));
        EXPECT_EQ(qel->stats[STAT_TEXTURES_USED], 1);
        drawFilledRect(-100, -100, 100, 100, UColor(255, 0, 0, 255));
        drawLine(-100, 0, 100, 0, UColor(0, 255, 0, 255));
        FontGDI debugFont;
        debugFont.print(395, 295, "%s", "WWWWWW");
        qel->graphics->clear(UColor(255, 255, 0, 255));
        texture.clear(nullptr, true);
        qel->graphics->present();
    }
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_TRUE(pixelNear(readPixel(400, 300), {0, 0, 255}));
    EXPECT_TRUE(pixelNear(readPixel(360, 300), {0, 0, 255}));
    EXPECT_TRUE(pixelNear(readPixel(397, 298), {0, 0, 255}));
}

// The null device alone, without a display: it reads its keys but chooses no mode. The
// configured size stands, a change of the video options is stored without a restart, and there
// is no frame to save.
class NullDeviceAlone : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* d = getenv("DISPLAY"))
            display = d;
        unsetenv("DISPLAY");
        writeEngineFiles(appData.workPath(), appData.dataPath(),
                         "bFullScreen=Yes\nscreenWidth=1000\nscreenHeight=700\nfovWidth=640\nfovHeight=480\n");
        engine = std::make_unique<TestEngine>(GRAPHICS_NULL);
    }
    void TearDown() override {
        engine.reset();
        if (!display.empty())
            setenv("DISPLAY", display.c_str(), 1);
    }
    std::string dataFile(const std::string& name) const { return appData.dataPath() + "/1.11/" + name; }
    u3test::ScopedAppData appData;
    std::unique_ptr<TestEngine> engine;
    std::string display;
};

TEST_F(NullDeviceAlone, KeepsTheConfiguredModeAndSavesNoFrame) {
    QelGraphics* g = qel->graphics;
    EXPECT_TRUE(g->isNull());
    EXPECT_TRUE(QelGraphics::nullDeviceInUse());
    EXPECT_EQ(g->screenWidth, 1000);
    EXPECT_EQ(g->screenHeight, 700);
    EXPECT_TRUE(g->bFullScreen);
    EXPECT_EQ(g->fovWidth, 640);
    EXPECT_FLOAT_EQ(g->aspect, 0.75f);
    EXPECT_EQ(g->bitsPerPixel, 32);
    EXPECT_TRUE(g->restorePresentation());
    EXPECT_EQ(g->screenWidth, 1000);

    qel->bRestartPresentation = false;
    g->changePresentationParameters(640, 480, false, false, true);
    EXPECT_FALSE(qel->bRestartPresentation);
    EXPECT_EQ(g->screenWidth, 640);
    EXPECT_EQ(g->screenHeight, 480);
    EXPECT_FALSE(g->bFullScreen);
    EXPECT_TRUE(g->bUseVSync);

    bool ok = true;
    delete g->grabFrame(&ok);
    EXPECT_FALSE(ok);
    g->saveScreenshot(dataFile("shot.jpg"));
    g->saveCrashScreenshot(dataFile("crash.jpg"));
    EXPECT_FALSE(u3test::fileExists(dataFile("shot.jpg")));
    EXPECT_FALSE(u3test::fileExists(dataFile("crash.jpg")));

    // A texture is made from its file and keeps its image, with no OpenGL object.
    writeTga(appData.workPath() + "/keep.tga", 300, 20, gradient);
    Texture texture(appData.workPath() + "/keep.tga", TEXTURE_KEEP_IMAGE);
    EXPECT_EQ(texture.subTextures->count(), 2);
    ASSERT_NE(texture.pSavedSourceData, nullptr);
    EXPECT_EQ(texture.pSavedSourceData->width, 300);
    EXPECT_FALSE(hasOpenGLObject(texture));
}
