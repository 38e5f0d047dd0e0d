// Every creature in a new level on screen, drawn with the data set's own pictures: each walker on
// a path of its own above the ground, the bear, the bee and the first fish heading right, the
// hedgehog, the snail, the worm, the second fish and the butterfly heading left, the frog
// watching an apple held in the air, and the horse, the rabbit and the chicken standing. The
// picture goes to U3_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ClassRegistry.h"
#include "GameScreenTest.h"
#include "TestSupport.h"
#include "app/Global.h"
#include "engine/FileManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fx/ContextBlender.h"
#include "fx/FxClasses.h"
#include "game/GameClasses.h"
#include "game/creatures/Bear.h"
#include "game/creatures/Bee.h"
#include "game/creatures/Butterfly.h"
#include "game/creatures/ChickenCameo.h"
#include "game/creatures/FishA.h"
#include "game/creatures/FishB.h"
#include "game/creatures/Frog.h"
#include "game/creatures/Hedgehog.h"
#include "game/creatures/Horse.h"
#include "game/creatures/Rabbit.h"
#include "game/creatures/Snail.h"
#include "game/creatures/Worm.h"
#include "game/geometry/BezierPath.h"
#include "game/geometry/BezierSegment.h"
#include "game/geometry/BezierVertex.h"
#include "game/pig/Apple.h"
#include "game/screens/ContextLevelManager.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "menu/ContextManager.h"
#include "menu/screens/ContextPost.h"
#include "net/NetConnection.h"
#include "net/NetRole.h"
#include "object/Packet.h"
#include "render/Skin.h"
#include "scene/Camera.h"
#include "render/Texture.h"

namespace {

class CreaturePicture : public u3test::GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        if (!openGameScreenAtDetail(1))
            return;
        ASSERT_NO_FATAL_FAILURE(writeNewLevel());
    }
    void TearDown() override {
        deleteLevelScreen(level);
        GameScreenTest::TearDown();
    }

    // A straight path from `from` to `to` in the level.
    BezierPath* path(GameController* c, V3 from, V3 to) {
        BezierPath* p = new BezierPath();
        NetRole::current()->registerObject(p, 0);
        BezierVertex* a = new BezierVertex();
        BezierVertex* b = new BezierVertex();
        a->vertex = V3(0.0f, 0.0f, 0.0f);
        b->vertex = to - from;
        a->tangent = b->tangent = (to - from) * (1.0f / 3.0f);
        p->vertices.addLast(a);
        p->vertices.addLast(b);
        BezierSegment* s = new BezierSegment();
        s->pPath = p;
        s->v1.set(a);
        s->v2.set(b);
        p->segments.addLast(s);
        s->updateLength();
        p->totalLength = s->length;
        p->position = from;
        c->objectList->addLast(p);
        return p;
    }
    template <class T>
    T* place(GameController* c, V3 at) {
        T* object = new T();
        NetRole::current()->registerObject(object, 0);
        c->objectList->netAdd(object);
        object->local_construct();
        object->setPosition(at);
        object->netPostReplicate();
        return object;
    }
    template <class T>
    T* walker(GameController* c, V3 from, V3 to, float alpha) {
        T* w = place<T>(c, from);
        w->pPath.set(path(c, from, to));
        w->pathAlpha = alpha;
        w->pathSpeed = 0.02f;
        return w;
    }

    ContextLevelManager* level = nullptr;
};

TEST_F(CreaturePicture, EachCreatureShowsFacingItsWay) {
    if (IsSkipped() || HasFatalFailure())
        return;
    qel->fileManager->bForceDisk = true;
    level = new ContextLevelManager(0);
    qel->fileManager->bForceDisk = false;
    stack->push(level);
    GameController* c = static_cast<MyRootObject*>(level->server->root)->gameController;
    for (int i = 0; i < 400 && c->state != GameController::STATE_PLAYING; ++i)
        frame(0.05);
    ASSERT_EQ(c->state, GameController::STATE_PLAYING);

    // Around the middle of the level camera's view.
    NetRole::setCurrent(level->server);
    const ViewRect view = c->contextGame->pCamera->getViewRectAtDepth(0.0f);
    const V3 o((view.left + view.right) / 2.0f, (view.top + view.bottom) / 2.0f, 0.0f);
    Bear* bear = walker<Bear>(c, o + V3(-380.0f, -160.0f, 0.0f), o + V3(-80.0f, -160.0f, 0.0f), 0.3f);
    Bee* bee = walker<Bee>(c, o + V3(-350.0f, 0.0f, 0.0f), o + V3(-50.0f, 0.0f, 0.0f), 0.5f);
    Hedgehog* hedgehog = walker<Hedgehog>(c, o + V3(350.0f, -160.0f, 0.0f), o + V3(60.0f, -160.0f, 0.0f), 0.3f);
    Snail* snail = walker<Snail>(c, o + V3(380.0f, -40.0f, 0.0f), o + V3(180.0f, -40.0f, 0.0f), 0.3f);
    Worm* worm = walker<Worm>(c, o + V3(360.0f, 60.0f, 0.0f), o + V3(160.0f, 60.0f, 0.0f), 0.3f);
    Frog* frog = place<Frog>(c, o + V3(-250.0f, 150.0f, 0.0f));
    Apple* apple = Apple::create(frog->position + V3(260.0f, 40.0f, 0.0f), false);
    apple->bResting = false;
    apple->bHeld = true; // it hangs in the air where the frog can see it
    FishA* fishA = walker<FishA>(c, o + V3(100.0f, 170.0f, 0.0f), o + V3(300.0f, 170.0f, 0.0f), 0.5f);
    FishB* fishB = walker<FishB>(c, o + V3(250.0f, -100.0f, 0.0f), o + V3(50.0f, -100.0f, 0.0f), 0.5f);
    Butterfly* butterfly = walker<Butterfly>(c, o + V3(150.0f, 200.0f, 0.0f), o + V3(0.0f, 200.0f, 0.0f), 0.5f);
    Horse* horse = place<Horse>(c, o + V3(-40.0f, -120.0f, 0.0f));
    Rabbit* rabbit = place<Rabbit>(c, o + V3(200.0f, -170.0f, 0.0f));
    rabbit->setState(Rabbit::STATE_UP, 0.05, true); // up soon, so that the picture shows it
    ChickenCameo* chicken = place<ChickenCameo>(c, o + V3(320.0f, 160.0f, 0.0f));
    NetRole::setCurrent(nullptr);
    for (int i = 0; i < 12; ++i)
        frame(0.05);
    draw();
    keep("creatures.png");

    EXPECT_EQ(frog->state, Frog::STATE_ALERT);
    EXPECT_GT(bear->scale.x, 0.0f);
    EXPECT_GT(bee->scale.x, 0.0f);
    EXPECT_LT(hedgehog->scale.x, 0.0f);
    EXPECT_LT(snail->scale.x, 0.0f);
    EXPECT_GT(worm->scale.x, 0.0f) << "the worm's picture looks left";
    EXPECT_GT(fishA->scale.x, 0.0f);
    EXPECT_LT(fishB->scale.x, 0.0f);
    EXPECT_GT(butterfly->scale.x, 0.0f) << "the butterfly's picture looks left";
    EXPECT_EQ(rabbit->state, Rabbit::STATE_UP);
    EXPECT_NE(horse->state, Horse::STATE_NONE);
    EXPECT_TRUE(chicken->bOnScreen);
}

} // namespace
