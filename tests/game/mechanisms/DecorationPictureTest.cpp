// Fences of the four styles, a waterfall and two signs drawn with the game's own pictures in a
// level's game screen. The fences show their stakes with beams between them, the waterfall its
// stream along its path, and the signs their boards over their posts. Set U3_SCREENSHOT_DIR to
// keep the picture for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ClassRegistry.h"
#include "EmptyLevelServer.h"
#include "ScreenTest.h"
#include "ServerWorldScreen.h"
#include "app/Global.h"
#include "audio/Sound.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fx/ContextBlender.h"
#include "fx/FxClasses.h"
#include "game/GameClasses.h"
#include "game/geometry/BezierVertex.h"
#include "game/mechanisms/Fence.h"
#include "game/mechanisms/Waterfall.h"
#include "game/mechanisms/WoodSign.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "menu/ContextManager.h"
#include "net/NetConnection.h"
#include "net/NetRole.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace {

class DecorationPicture : public u3test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped())
            return;
        u3test::registerClasses({registerFxClasses, registerGameClasses});
        for (const char* name :
             {"editor_icons:0", "editor_areas:0", "editor_circle:0", "editor_arrow:0", "editor_symbols:0",
              "editor_symbols:1", "editor_symbols:2", "editor_symbols:3", "editor_symbols:5"}) {
            Skin* standIn = new Skin();
            global->rootObject->add(standIn);
            qel->resourceManager->addResource(name, standIn);
        }
        addFont("fontTiny");
        addTexture("./gfx/fence.tga", 0, "fence");
        addTexture("./gfx/splash.tga", 0, "splash");
        // As the loader places it: the post hangs from the sign's position.
        addTexture("./gfx/woodsign.tga", 0, "woodsign")->skins[0]->setOrigin(8);
        Sound* sound = new Sound("./sfx/waterfall.ogg", true, 2);
        global->rootObject->add(sound);
        qel->resourceManager->addResource("waterfall", sound);

        server = u3test::newEmptyLevelServer();
        ASSERT_NE(server, nullptr);
        NetRole::setCurrent(server);
        controller = static_cast<MyRootObject*>(server->root)->gameController;
        std::srand(5);
    }
    void TearDown() override {
        NetRole::setCurrent(nullptr);
        delete server;
        ScreenTest::TearDown();
    }
    template <class T>
    T* place(T* object, V3 at, QelBase* list = nullptr) {
        server->registerObject(object, 0);
        (list ? list : controller->objectList)->netAdd(object);
        object->set(nullptr, &at, nullptr, nullptr);
        return object;
    }
    Fence* addFence(V3 at, Fence::TypeEnum type, int stakes) {
        Fence* f = place(new Fence(), at);
        Fence::construct(f);
        // A gentle hump in the middle.
        static_cast<BezierVertex*>(f->vertices.firstChild)->setTangent(V3(64, 24, 0));
        static_cast<BezierVertex*>(f->vertices.lastChild)->setTangent(V3(64, -24, 0));
        f->fenceType = type;
        f->stakeCount = stakes;
        f->sendEdited();
        f->netCallNetPostReplicate();
        f->netCallNetPostReplicateGlobal();
        return f;
    }
    // Pixels in a box of world units around a point that are not the background.
    int paintedNear(float x, float y, float half, UColor background) const {
        int n = 0;
        for (float dy = -half; dy <= half; dy += 2)
            for (float dx = -half; dx <= half; dx += 2) {
                const UColor c = worldPixel(x + dx, y + dy);
                n += c.r != background.r || c.g != background.g || c.b != background.b;
            }
        return n;
    }

    MyServer* server = nullptr;
    GameController* controller = nullptr;
};

TEST_F(DecorationPicture, FourFenceStylesAWaterfallAndTwoSigns) {
    const UColor sky(150, 200, 240, 255);
    Fence* fences[4];
    for (int type = 0; type < 4; ++type)
        fences[type] = addFence(V3(-240, 200 - 110 * type, 0), static_cast<Fence::TypeEnum>(type), 3 + type);
    // The pig stands by the waterfall; the level asks the controller for it when it plays the
    // waterfall's sound.
    place(new A99Object(), V3(250, 0, 0), controller->pigList);
    Waterfall* w = place(new Waterfall(), V3(250, 0, 0));
    w->local_construct();
    w->addVertex(V3(-60, 220, 0));
    w->addVertex(V3(40, -240, 0));
    static_cast<BezierVertex*>(w->vertices.firstChild)->setTangent(V3(80, 0, 0));
    static_cast<BezierVertex*>(w->vertices.lastChild)->setTangent(V3(0, -80, 0));
    w->numParticles = 300;
    // The game's splash frames are large: small sprites show the stream's course.
    w->particleScale = 0.6f;
    w->sendEdited();
    w->netCallNetPostReplicate();
    w->netCallNetPostReplicateGlobal();
    WoodSign* signs[2];
    for (int i = 0; i < 2; ++i) {
        signs[i] = place(new WoodSign(), V3(60 + 90 * i, -150, 0));
        signs[i]->local_construct();
        signs[i]->type = static_cast<WoodSign::TypeEnum>(1 + 2 * i);
        signs[i]->decoRotationZ = i == 0 ? 0.35f : 0.0f;
        signs[i]->onEdited();
    }

    stack->push(new u3test::ServerWorldScreen(server, controller));
    for (int i = 0; i < 10; ++i)
        frame(0.05);
    draw(sky);
    keep("decorations.png");

    // Every fence shows its stakes, and its beams between them.
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        const Fence::Layout l = fences[type]->layout();
        ASSERT_EQ(l.stakes.size(), static_cast<size_t>(3 + type));
        for (const auto& s : l.stakes) {
            const V3 at = fences[type]->local2world(s.point);
            EXPECT_GT(paintedNear(at.x, at.y, 6, sky), 0) << at.x;
        }
        for (const auto& b : l.beams) {
            const V3 at = fences[type]->local2world(b.centre);
            EXPECT_GT(paintedNear(at.x, at.y, 4, sky), 0) << at.x;
        }
    }
    // The stream runs along the waterfall's path: water at its start, its middle and its end.
    for (float alpha : {0.05f, 0.5f, 0.9f}) {
        const V3 at = w->position + w->evaluate(alpha, nullptr);
        EXPECT_GT(paintedNear(at.x, at.y, 24, sky), 0) << alpha;
    }
    // Each sign's board is drawn at the post's top.
    for (WoodSign* s : signs)
        EXPECT_GT(paintedNear(s->position.x, s->position.y, 10, sky), 10);
    // Far from everything only the sky shows.
    EXPECT_EQ(paintedNear(-330, -260, 10, sky), 0);
}

} // namespace
