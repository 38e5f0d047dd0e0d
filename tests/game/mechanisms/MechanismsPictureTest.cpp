// A springboard, an erupting geyser and a flower leaning away from the pig, and baskets empty and
// full, drawn with the game's own pictures in a real window. Set U3_SCREENSHOT_DIR to keep the
// pictures for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ClassRegistry.h"
#include "EmptyLevelServer.h"
#include "DataSetPictures.h"
#include "TestSupport.h"
#include "ServerWorldScreen.h"
#include "app/Global.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fx/ContextBlender.h"
#include "fx/FxClasses.h"
#include "game/GameClasses.h"
#include "game/mechanisms/BendyFlower.h"
#include "game/mechanisms/Geyser.h"
#include "game/mechanisms/Springboard.h"
#include "game/pig/Apple.h"
#include "game/pig/BasketA.h"
#include "game/pig/BasketB.h"
#include "game/pig/BasketC.h"
#include "game/pig/BasketSlot.h"
#include "game/world/RenderProxy.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "menu/ContextManager.h"
#include "net/NetConnection.h"
#include "render/Quad.h"
#include "render/Texture.h"

namespace {

class MechanismsPicture : public u3test::DataSetPictures {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped())
            return;
        u3test::registerClasses({registerFxClasses, registerGameClasses});
        ASSERT_NO_FATAL_FAILURE(registerDataSet());
        global->hst.detail = 1;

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
    T* place(T* object, QelBase* list, V3 at) {
        server->registerObject(object, 0);
        list->netAdd(object);
        object->local_construct();
        object->setPosition(at);
        object->netPostReplicate();
        return object;
    }
    // Counts the pixels of the rectangle (window pixels) that pass the test.
    template <class Test>
    int count(int left, int top, int right, int bottom, Test test) const {
        int n = 0;
        for (int y = top; y < bottom; y += 2)
            for (int x = left; x < right; x += 2)
                n += test(pixel(x, y)) ? 1 : 0;
        return n;
    }

    MyServer* server = nullptr;
    GameController* controller = nullptr;
};

const UColor SKY(110, 170, 230, 255);

bool isSky(UColor c) { return c.r == SKY.r && c.g == SKY.g && c.b == SKY.b; }

TEST_F(MechanismsPicture, AnEruptingGeyserBetweenASpringboardAndALeaningFlower) {
    // The pig stands in the flower, right of its stem; it has no picture of its own here.
    A99Object* pig = place(new A99Object(), controller->pigList, V3(250.0f, -150.0f, 0.0f));
    Springboard* board = place(new Springboard(), controller->objectList, V3(-250.0f, -200.0f, 0.0f));
    Geyser* geyser = new Geyser();
    geyser->idleTime = 0.1;
    geyser->eruptTime = 100.0;
    geyser->geyserHeight = 300.0f;
    place(geyser, controller->objectList, V3(0.0f, -250.0f, 0.0f));

    BendyFlower* flower = new BendyFlower();
    server->registerObject(flower, 0);
    controller->objectList->netAdd(flower);
    Texture* cattail = static_cast<Texture*>(qel->resourceManager->find("flowers-cattail", true));
    flower->sendConstruct(static_cast<Quad*>(cattail->skins[0]));
    flower->setScale(V3(2.0f, 2.0f, 1.0f));
    flower->setPosition(V3(230.0f, -250.0f, 0.0f));
    flower->netCallNetPostReplicate();
    flower->netCallNetPostReplicateGlobal();
    ASSERT_TRUE(flower->collide(pig));

    // A second and a half of the level, the game world's screen current as in play.
    double t = 0.0;
    qel->currentContext = controller->contextGame;
    for (int i = 0; i < 75; ++i) {
        t += 0.02;
        for (A99Object* o :
             {static_cast<A99Object*>(board), static_cast<A99Object*>(geyser), static_cast<A99Object*>(flower)})
            o->tick(t, 0.02);
    }
    qel->currentContext = nullptr;
    ASSERT_EQ(geyser->state, Geyser::STATE_ERUPTING);
    EXPECT_GT(flower->spring.position.y, 0.2f);

    auto* world = new u3test::ServerWorldScreen(server, controller, {.ticks = false});
    world->bShowPointer = false;
    stack->push(world);
    frame();
    draw(SKY);
    keep("mechanisms.png");

    // World (0, 0) is pixel (400, 300); y grows downwards on the screen.
    // The column: water and smoke fill the space above the vent.
    const int column = count(370, 260, 430, 500, [](UColor c) { return !isSky(c); });
    EXPECT_GT(column, 600);
    // The sky beside it stays.
    EXPECT_EQ(count(480, 100, 560, 250, [](UColor c) { return !isSky(c); }), 0);
    // The springboard: its base where it was put, its board above; between them the spring.
    auto red = [](UColor c) { return c.r > 180 && c.g < 100 && c.b < 100; };
    EXPECT_GT(count(120, 470, 180, 482, red), 10) << "the board";
    EXPECT_EQ(count(120, 484, 180, 520, red), 0) << "one board only";
    EXPECT_GT(count(120, 510, 180, 516, [](UColor c) { return c.r < 120 && c.g < 120 && c.b < 130; }), 10)
        << "the base plate";
    // The pig right of the stem pushes the flower over to the left: more of it left of its stem.
    const int right = count(634, 300, 720, 540, [](UColor c) { return !isSky(c); });
    const int left = count(540, 300, 626, 540, [](UColor c) { return !isSky(c); });
    EXPECT_GT(left, 4 * right);
}

// A basket shows the apples it holds, and an empty one none: the basket draws its back, the apples
// in its slots and its front, so the apples put into its slots change the picture by most of
// their own pictures (the lower part of an apple in the mouth lies behind the front). A basket
// whose front showed apples of its own would look full when empty and hide the apples it holds.
TEST_F(MechanismsPicture, ABasketShowsTheApplesItHoldsAndNoneWhenEmpty) {
    auto* world = new u3test::ServerWorldScreen(server, controller, {.ticks = false});
    world->bShowPointer = false;
    stack->push(world);
    // The screen makes the server the current role while it runs; the test works in it between.
    auto drawWorld = [&] {
        draw(SKY);
        NetRole::setCurrent(server);
    };
    frame();
    NetRole::setCurrent(server);
    // Each made through its own class, whose construction gives it its slots.
    const std::pair<const char*, std::function<Basket*()>> baskets[] = {
        {"basketA", [&] { return place(new BasketA(), controller->cargoList, V3(0.0f, 0.0f, 0.0f)); }},
        {"basketB", [&] { return place(new BasketB(), controller->cargoList, V3(0.0f, 0.0f, 0.0f)); }},
        {"basketC", [&] { return place(new BasketC(), controller->cargoList, V3(0.0f, 0.0f, 0.0f)); }}};
    for (const auto& [name, make] : baskets) {
        SCOPED_TRACE(name);
        Basket* basket = make();
        // As the basket's tick does: the front follows the basket.
        basket->front.setPostXform(basket->xform);
        basket->front.updateVisuals();
        std::vector<Apple*> apples;
        for (int i = 0; i < basket->slotCount(); ++i) {
            const V3 at = basket->local2world(basket->slotAt(i)->location);
            Apple* apple = Apple::create(at - V3(0.0f, 16.0f, 0.0f), false);
            apple->position = at;
            apple->updateVisuals();
            // A resting apple's translucent copy is hidden in play (it shows only a loose one).
            apple->pGhost->inactive = 1;
            apples.push_back(apple);
        }
        ASSERT_FALSE(apples.empty());
        // The apples by themselves where the slots hold them.
        basket->proxy->bOwnerHidden = true;
        drawWorld();
        long appleArea = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                appleArea += !isSky(pixel(x, y));
        ASSERT_GT(appleArea, 100);
        // The empty basket, the apples out of the way.
        basket->proxy->bOwnerHidden = false;
        for (Apple* apple : apples)
            apple->proxy->bOwnerHidden = true;
        drawWorld();
        keep(std::string(name) + "-empty.png");
        std::unique_ptr<MemoryImageFile> empty = u3test::copyPicture(picture());
        EXPECT_GT(count(340, 240, 460, 360, [](UColor c) { return !isSky(c); }), 300) << "the basket does not show";
        // The same basket holding them.
        for (Apple* apple : apples)
            ASSERT_TRUE(Basket::takeApple(basket, apple));
        drawWorld();
        keep(std::string(name) + "-full.png");
        const long shown = u3test::differingPixels(*empty, picture());
        EXPECT_GE(shown * 10, appleArea * 7)
            << "the apples in the basket change " << shown << " pixels of their own " << appleArea;
        basket->proxy->bOwnerHidden = true;
    }
}

} // namespace
