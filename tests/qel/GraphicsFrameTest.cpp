#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "FakeClock.h"
#include "NeedsDisplay.h"
#include "TestSupport.h"
#include "engine/Qel.h"
#include "engine/UColor.h"
#include "render/FontQuad.h"
#include "render/FontQuadCacheEntry.h"
#include "render/QelGraphics.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"

// The graphics device inside the engine frame: the F9 screenshot and the restart of the
// presentation through the engine modes.

namespace {

class GraphicsFrame : public ::testing::Test, u3test::NeedsDisplay {
protected:
    void SetUp() override {
        u3test::writeStaticConfig(app.workPath());
        std::filesystem::create_directories(dataFolder());
        u3test::writeFile(dataFolder() + "BramboXmasdemo.cfg", "[QelGraphics]\nbFullScreen=No\nbBilinearFilter=No\n");
        new Qel();
    }
    void TearDown() override { delete qel; }
    std::string dataFolder() const { return app.dataPath() + "/1.11/"; }
    std::vector<std::string> screenshots() const {
        static const std::regex name(
            "BramboXmasdemo \\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d \\d+\\.\\d{3}\\.jpg");
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
            if (std::regex_match(entry.path().filename().string(), name))
                found.push_back(entry.path().string());
        return found;
    }
    static void key(int type) {
        SDL_Event event{};
        event.type = (Uint8)type;
        event.key.keysym.sym = SDLK_F9;
        qel->sdlOnEvent(event);
    }
    // The upper half red, the lower half blue.
    static void drawPattern() {
        qel->graphics->clear(UColor(0, 0, 255, 255));
        drawFilledRect(-400, 0, 400, 300, UColor(255, 0, 0, 255));
    }

    u3test::ScopedAppData app;
    u3test::FakeClock clock;
};

} // namespace

TEST_F(GraphicsFrame, F9SavesTheFrameOncePerPress) {
    drawPattern();
    key(SDL_KEYDOWN);
    qel->frame(nullptr);
    std::vector<std::string> shots = screenshots();
    ASSERT_EQ(shots.size(), 1u);

    int w = 0, h = 0;
    std::string rgb;
    ASSERT_TRUE(u3test::decodeJpeg(shots[0], &w, &h, &rgb));
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    auto near = [&](int x, int y, int r, int g, int b) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&rgb[((size_t)y * (size_t)w + (size_t)x) * 3]);
        return abs(p[0] - r) < 16 && abs(p[1] - g) < 16 && abs(p[2] - b) < 16;
    };
    EXPECT_TRUE(near(5, 5, 255, 0, 0));
    EXPECT_TRUE(near(795, 290, 255, 0, 0));
    EXPECT_TRUE(near(5, 595, 0, 0, 255));
    EXPECT_TRUE(near(795, 310, 0, 0, 255));

    // Held down, the key takes no second picture; pressed again, it does.
    drawPattern();
    qel->frame(nullptr);
    EXPECT_EQ(screenshots().size(), 1u);
    key(SDL_KEYUP);
    qel->frame(nullptr);
    key(SDL_KEYDOWN);
    drawPattern();
    qel->frame(nullptr);
    EXPECT_EQ(screenshots().size(), 2u);
}

TEST_F(GraphicsFrame, NewVideoModeRestartsThePresentationThroughTheModes) {
    QelGraphics* g = qel->graphics;
    g->changePresentationParameters(640, 480, false, false, false);
    ASSERT_TRUE(qel->bRestartPresentation);
    qel->frame(nullptr); // served at the end of the frame: down to mode 1
    EXPECT_EQ(qel->qelMode, MODE_RESTORE_PRESENTATION);
    qel->frame(nullptr); // restored, mode 2
    EXPECT_EQ(qel->qelMode, MODE_INACTIVE);
    qel->frame(nullptr); // focused, mode 3
    EXPECT_EQ(qel->qelMode, MODE_OK);
    EXPECT_EQ(SDL_GetVideoSurface()->w, 640);
    EXPECT_EQ(SDL_GetVideoSurface()->h, 480);

    // The new context has the whole render state: projection, blending, model-view mode.
    g->clear(UColor(0, 0, 0, 255));
    drawFilledRect(-100, -100, 100, 100, UColor(255, 255, 255, 128));
    unsigned char p[4] = {};
    glReadPixels(320, 240, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    EXPECT_NEAR(p[0], 128, 3);
    glReadPixels(320 + 82, 240, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    EXPECT_EQ(p[0], 0);
}

// Every live object hears of each mode step; the font cache deletes its own objects while the
// list is being walked, and textures drop their OpenGL objects until their next use.
TEST_F(GraphicsFrame, ModeStepsReachEveryObjectWhileSomeAreDeleted) {
    Texture texture(16, 16, 0);
    FontQuad font;
    createCacheTexture(&font);
    ASSERT_GT(font.cacheEntries.count(), 0);
    ASSERT_NE(texture.glTexHandle, 0u);

    qel->changeQELmode(MODE_RESTORE_PRESENTATION);
    EXPECT_EQ(qel->qelMode, MODE_RESTORE_PRESENTATION);
    EXPECT_EQ(font.cacheEntries.count(), 0);
    EXPECT_EQ(font.cacheTextures.count(), 0);
    EXPECT_EQ(texture.glTexHandle, 0u);

    qel->frame(nullptr);
    qel->frame(nullptr);
    EXPECT_EQ(qel->qelMode, MODE_OK);
    texture.bind(); // rebuilt at its next use
    EXPECT_NE(texture.glTexHandle, 0u);
}
