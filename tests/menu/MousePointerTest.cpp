#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <algorithm>
#include <utility>

#include "ScreenTest.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "menu/ContextManager.h"
#include "menu/MousePointer.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "scene/Camera.h"

// The pointer follows the mouse in the pointer layer's own world.

namespace {

class PointerTest : public u3test::ScreenTest {
protected:
    Texture* pointerTexture() { return static_cast<Texture*>(qel->resourceManager->find("mousePointer", true)); }
    // A plain screen whose camera looks somewhere else than the pointer layer's.
    Context* pushScreen() {
        Context* screen = new Context();
        screen->bDeleteWhenClosed = true;
        screen->clearColour = UColor(0, 0, 255, 255);
        screen->pCamera->lookAt = V3(1000.0f, -700.0f, 0.0f);
        stack->push(screen);
        return screen;
    }
    static bool blue(UColor c) { return c.r < 5 && c.g < 5 && c.b > 250; }
};

} // namespace

TEST_F(PointerTest, PictureIsFrameOneOrFrameZeroWithTheDebugLockOpen) {
    EXPECT_EQ(stack->mousePointer->texture, pointerTexture());
    EXPECT_EQ(stack->mousePointer->pSkin, pointerTexture()->skins[1]);
    qel->bDebugLock = false;
    MousePointer debugPointer;
    qel->bDebugLock = true;
    EXPECT_EQ(debugPointer.pSkin, pointerTexture()->skins[0]);
}

TEST_F(PointerTest, FollowsTheMouseWhateverTheTopScreensCamera) {
    Context* screen = pushScreen();
    struct Spot {
        float mouseX, mouseY; // the input's mouse position: from the bottom-left corner, y up
        float worldX, worldY; // in the pointer layer's world: origin at the centre
    };
    for (Spot s : {Spot{400, 300, 0, 0}, Spot{100, 50, -300, -250}, Spot{700, 500, 300, 200}}) {
        SCOPED_TRACE(testing::Message() << s.mouseX << "," << s.mouseY);
        qel->input->mousePos = V3(s.mouseX, s.mouseY, 0.0f);
        frame();
        EXPECT_FLOAT_EQ(stack->mousePointer->position.x, s.worldX);
        EXPECT_FLOAT_EQ(stack->mousePointer->position.y, s.worldY);
        EXPECT_FLOAT_EQ(stack->mousePointer->position.z, 0.0f);
        EXPECT_NE(screen->mouseWorldPos.x, s.worldX); // the screen's own world is elsewhere

        // Drawn there: the arrow covers pixels round its tip, the screen's colour shows
        // elsewhere.
        draw();
        int covered = 0;
        for (int dx = -16; dx <= 16; ++dx)
            for (int dy = -16; dy <= 16; ++dy)
                covered += !blue(worldPixel(s.worldX + (float)dx, s.worldY + (float)dy));
        EXPECT_GT(covered, 20);
        EXPECT_TRUE(blue(worldPixel(s.worldX + 60, s.worldY + 60)));
    }
}

TEST_F(PointerTest, NotDrawnForAScreenThatHidesIt) {
    Context* screen = pushScreen();
    screen->bShowPointer = false;
    qel->input->mousePos = V3(400, 300, 0.0f);
    frame();
    draw();
    for (int dx = -16; dx <= 16; dx += 4)
        for (int dy = -16; dy <= 16; dy += 4)
            EXPECT_TRUE(blue(worldPixel((float)dx, (float)dy))) << dx << "," << dy;
    // It still follows the mouse, ready for the next screen that shows it.
    qel->input->mousePos = V3(100, 50, 0.0f);
    frame();
    EXPECT_FLOAT_EQ(stack->mousePointer->position.x, -300.0f);
}

namespace {

// A 1024 x 768 window, which shows the 800 x 600 units of the view 1.28 pixels to the unit, and
// the mouse as the engine takes it from SDL's movement events while it is grabbed.
class PointerInLargeWindowTest : public PointerTest {
protected:
    void SetUp() override {
        graphicsSettings = "screenWidth=1024\nscreenHeight=768\n";
        PointerTest::SetUp();
        if (IsSkipped())
            return;
        QelInput* input = qel->input;
        input->bTrackMouse = true;
        input->bGrabbed = true;
        input->bIgnoreNextMotion = false;
    }
    // The mouse moved by so many pixels (y downwards, as the system counts them).
    void moveMouse(int dx, int dy) {
        SDL_Event e = {};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = 10;
        e.motion.y = 10;
        e.motion.xrel = Sint16(dx);
        e.motion.yrel = Sint16(dy);
        qel->input->handleEvent(e);
    }
    // The window pixel of the pointer picture's top-left corner, as drawn.
    std::pair<int, int> drawnPointer() {
        draw();
        int left = 1 << 30, top = 1 << 30;
        for (int y = 0; y < picture().height; ++y)
            for (int x = 0; x < picture().width; ++x)
                if (!blue(pixel(x, y))) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                }
        return {left, top};
    }
};

} // namespace

// The pointer stays under the hand: moved by so many pixels, the drawn pointer is as many pixels
// further in the window.
TEST_F(PointerInLargeWindowTest, MovesAsManyWindowPixelsAsTheMouse) {
    pushScreen();
    frame();
    const auto [x0, y0] = drawnPointer();
    ASSERT_LT(x0, 1024);
    const struct { int dx, dy; } moves[] = {{100, 60}, {-37, 0}, {0, -91}, {5, 5}};
    int x = x0, y = y0;
    for (const auto& m : moves) {
        SCOPED_TRACE(testing::Message() << m.dx << "," << m.dy);
        moveMouse(m.dx, m.dy);
        frame();
        x += m.dx;
        y += m.dy;
        const auto [drawnX, drawnY] = drawnPointer();
        EXPECT_NEAR(drawnX, x, 1);
        EXPECT_NEAR(drawnY, y, 1);
    }
}
