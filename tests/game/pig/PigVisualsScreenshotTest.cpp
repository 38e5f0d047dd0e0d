// The pig and the three piglets from the built data set in a real window: standing, walking and
// fainted, for a look at them (set U3_SCREENSHOT_DIR to keep the picture) and a few pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ClassRegistry.h"
#include "EmptyLevelServer.h"
#include "ScreenTest.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "game/MyGlobal.h"
#include "game/pig/PigVisuals.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "menu/ContextManager.h"
#include "net/NetConnection.h"
#include "qel/QelClasses.h"
#include "scene/Camera.h"
#include "scene/Context.h"

namespace {

// World units per pixel is 1 / ZOOM at depth 0.
const float ZOOM = 1.6f;

// Draws the figures in the order given, as the level's proxy list would.
class FigureScreen : public Context {
public:
    explicit FigureScreen(std::vector<PigVisuals*> figures) : figures(std::move(figures)) {
        pCamera->position.z = -400.0f / ZOOM;
        bShowPointer = false;
        bDeleteWhenClosed = true;
    }
    void renderContents() override {
        for (PigVisuals* figure : figures)
            figure->renderObject();
    }
    std::vector<PigVisuals*> figures;
};

class PigLooksOnScreen : public u3test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped())
            return;
        u3test::registerClasses({registerEngineClasses, +[] { MyGlobal().registerClasses(); }}, {});
        for (const char* name : {"editor_icons", "editor_areas", "editor_circle", "editor_arrow", "editor_symbols"})
            addTexture(std::string("./gfx/system/") + name + ".tga", 0, name);
        addFont("fontTiny");
        addTexture("./gfx/pig-body.tga", 0, "pig-body");
        addTexture("./gfx/pig-tail.tga", 0, "pig-tail");
        addTexture("./gfx/pig-eyes.tga", 0, "pig-eyes");
        addTexture("./gfx/pig-blink.tga", 0, "pig-blink");
        addTexture("./gfx/pig-mouth.tga", 0, "pig-mouth");
        addTexture("./gfx/piglets.tga", 0, "piglets");
        addTexture("./vava-edition/gfx/santahat.tga", 0, "santaHat");
        server = u3test::newEmptyLevelServer();
        ASSERT_NE(server, nullptr);
        NetRole::setCurrent(server);
    }
    void TearDown() override {
        NetRole::setCurrent(nullptr);
        delete server;
        ScreenTest::TearDown();
    }

    PigVisuals* make(int type, V3 point) {
        PigVisuals* v = new PigVisuals();
        server->registerObject(v, 0);
        MyRootObject* root = static_cast<MyRootObject*>(server->root);
        root->gameController->objectList->netAdd(v);
        PigVisuals::sendConstruct(v, type);
        v->physPoint.position = point;
        return v;
    }

    // The pixel of a world point at depth 0 under the zoomed view.
    UColor at(float x, float y) const { return worldPixel(x * ZOOM, y * ZOOM); }

    MyServer* server = nullptr;
};

bool isPink(UColor c) { return c.r > 200 && c.g > 120 && c.g < 215 && c.b > 140 && c.b < 225 && c.r > c.g; }

} // namespace

TEST_F(PigLooksOnScreen, ThePigAndThreePigletsStandWalkAndFaint) {
    const float columns[4] = {-180.0f, -60.0f, 50.0f, 150.0f};
    const float rows[3] = {80.0f, -30.0f, -150.0f}; // collision points: standing, walking, fainted
    std::vector<PigVisuals*> figures;
    PigVisuals* grid[3][4];
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            PigVisuals* v = make(column + 1, V3(columns[column], rows[row], 0.0f));
            grid[row][column] = v;
            figures.push_back(v);
        }
    double t = 1.0;
    for (int column = 0; column < 4; ++column) {
        grid[1][column]->bWalking = true;
        grid[2][column]->startFaint();
    }
    // Half a second: walking at full swing, fainted on the back; stopped mid-stride.
    for (int i = 0; i < 27; ++i, t += 0.02)
        for (PigVisuals* v : figures)
            v->animate(t, 0.02);

    stack->push(new FigureScreen(figures));
    frame();
    draw(UColor(110, 170, 230, 255));
    keep("pig-and-piglets.png");

    // The pig's body: pink in the middle; its hat is red above the head.
    EXPECT_TRUE(isPink(at(columns[0] - 6.0f, rows[0] + 40.0f)));
    const UColor hat = at(columns[0] + 26.0f + 2.0f, rows[0] + 40.0f + 28.0f);
    EXPECT_GT(hat.r, 180);
    EXPECT_LT(hat.g, 80);
    // A piglet is smaller: pink at its centre, sky where the pig's rump would be.
    for (int column = 1; column < 4; ++column) {
        SCOPED_TRACE(column);
        const PigVisuals* piglet = grid[0][column];
        EXPECT_TRUE(isPink(at(piglet->position.x - 4.0f, piglet->position.y)));
        EXPECT_FALSE(isPink(at(piglet->position.x - 40.0f, piglet->position.y + 20.0f)));
    }
    // The front hoof is below the standing pig's body and above the fainted one's, which lies on its
    // back.
    auto dark = [](UColor c) { return c.r < 120 && c.g < 90; };
    const PigVisuals* standing = grid[0][0];
    const PigVisuals* fainted = grid[2][0];
    EXPECT_TRUE(dark(at(standing->position.x + 7.0f, standing->position.y - 37.0f)));
    EXPECT_TRUE(dark(at(fainted->position.x - 7.0f, fainted->position.y + 37.0f)));
}
