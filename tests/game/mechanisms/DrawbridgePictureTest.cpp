// A lowered drawbridge on screen with the game's own pictures: the deck lies flat, the standing
// part rises behind it and the chain runs from the top of the standing part to the deck's end.
// Set U3_SCREENSHOT_DIR to keep the picture for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ClassRegistry.h"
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
#include "game/editor/Editor.h"
#include "game/mechanisms/Drawbridge.h"
#include "game/world/CameraStatic.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "menu/ContextManager.h"
#include "net/NetConnection.h"
#include "net/NetRole.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace {

class DrawbridgePicture : public u3test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped())
            return;
        u3test::registerClasses({registerFxClasses, registerGameClasses});
        for (const char* name : {"editor_icons:0", "editor_arrow:0", "editor_circle:0"}) {
            Skin* standIn = new Skin();
            global->rootObject->add(standIn);
            qel->resourceManager->addResource(name, standIn);
        }
        addTexture("./gfx/drawbridge.tga", 0, "drawbridge");
        addTexture("./gfx/fence.tga", 0, "fence");

        server = u3test::newEmptyLevelServer();
        ASSERT_NE(server, nullptr);
        NetRole::setCurrent(server);
        controller = static_cast<MyRootObject*>(server->root)->gameController;
        controller->playingArea = GameController::PlayingArea{-4000.0f, 4000.0f, 4000.0f, -4000.0f};
        // The picture is of the bridge alone, without the editor's outlines of hulls and areas.
        Editor* editor = static_cast<Editor*>(controller->editor);
        editor->bShowHulls = editor->bShowBezierPaths = editor->bShowTriggerAreas = false;
        // A stand-in pig far away: level objects' ticks ask for one.
        A99Object* pig = new A99Object();
        server->registerObject(pig, 0);
        controller->pigList->netAdd(pig);
        pig->setPosition(V3(3000.0f, 0.0f, 0.0f));
    }
    void TearDown() override {
        NetRole::setCurrent(nullptr);
        delete server;
        ScreenTest::TearDown();
    }
    // Pixels that differ from the empty world's colour within the rectangle.
    int drawnPixels(int x0, int y0, int x1, int y1, UColor empty) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += !(pixel(x, y) == empty);
        return n;
    }

    MyServer* server = nullptr;
    GameController* controller = nullptr;
};

TEST_F(DrawbridgePicture, ALoweredBridgeShowsItsFlatDeckTheStandingPartAndTheChain) {
    Drawbridge* bridge = new Drawbridge();
    server->registerObject(bridge, 0);
    controller->objectList->netAdd(bridge);
    bridge->construct();
    bridge->bLowered = true;
    bridge->setPosition(V3(0.0f, 0.0f, 0.0f));
    bridge->netPostReplicate();
    // The view at the standard depth, its centre 150 above the hinge: one unit a pixel, the
    // hinge at (400, 450) on the screen.
    CameraStatic* view = new CameraStatic(0.0f, 150.0f, -400.0f);
    view->blendDuration = 0.001;
    controller->contextGame->pCamera->add(view);
    stack->push(new u3test::ServerWorldScreen(server, controller));
    for (int i = 0; i < 30; ++i)
        frame(0.05);
    draw();
    keep("drawbridge-lowered.png");
    EXPECT_EQ(bridge->progress, 1.0f);

    const UColor empty = pixel(5, 5);
    // The deck: a flat row of planks either side of the hinge, below the hinge's line, on which
    // the hull lies and the pig walks.
    EXPECT_GT(drawnPixels(230, 452, 380, 466, empty), 1800);
    EXPECT_GT(drawnPixels(460, 452, 570, 466, empty), 1300);
    EXPECT_EQ(drawnPixels(200, 436, 240, 448, empty), 0) << "nothing of the deck above its walking line";
    const UColor deck = pixel(300, 456);
    EXPECT_GT(deck.r, deck.b + 30) << "wood";
    // Nothing of the deck stands above it while lowered, apart from the standing part and chain.
    EXPECT_EQ(drawnPixels(200, 300, 330, 420, empty), 0);
    // The chain: stretched from the standing part's top (422, 123) to the deck's end (545, 432);
    // its picture fills the middle of its frame, so the middle of that line is covered.
    int along = 0;
    for (int i = 4; i < 7; ++i) {
        const int x = 422 + (545 - 422) * i / 10, y = 123 + (432 - 123) * i / 10;
        along += drawnPixels(x - 6, y - 6, x + 6, y + 6, empty) > 0;
    }
    EXPECT_EQ(along, 3);
    // Nothing beside the line on the far side.
    EXPECT_EQ(drawnPixels(560, 100, 700, 400, empty), 0);
}

} // namespace
