/*
 * Drives a level frame by frame and checks what the root does with an overlay: which key press
 * opens it, when it goes away, and what still ticks and draws beneath it. Probes in the level's
 * object list and in the player list count their ticks, which shows which of the two a frame
 * reached. The frame helper takes the keys down now, then those down the frame before, so a key in
 * the first set alone is a fresh press. An overlay marked finished stays the root's overlay until
 * the next frame removes it.
 */
#include "WorldTestHelpers.h"
#include "engine/KeyNumbers.h"
#include "game/world/ContextOverlay.h"
#include "game/screens/OverlayPauseMenu.h"
#include "game/screens/OverlayStats.h"

using namespace gametest;

namespace {

class Root : public DrawnLevel {
protected:
    void SetUp() override {
        DrawnLevel::SetUp();
        world = new Probe();
        controller->objectList->addLast(world);
        players = new Probe();
        root->playerInfoList->addLast(players);
    }
    // Opens an overlay as the level's openers do: created, registered, then added.
    template <class T>
    T* open() {
        T* overlay = new T();
        server->registerObject(overlay, 0);
        root->sendAddOverlay(overlay);
        return overlay;
    }
    // Counts by runtime class, so a second pause overlay shows up even while getOverlay still
    // returns the first.
    int pauseMenus() const { return countMapped(OverlayPauseMenu::classDescriptor()); }

    // Sits in the controller's object list, so its ticks stop under an overlay while its renders
    // go on.
    Probe* world = nullptr;
    Probe* players = nullptr;
};

} // namespace

TEST_F(Root, EscapeOrPauseOpensThePauseOverlayOnceWhileHeld) {
    for (int k : {key::DIK_ESCAPE, key::DIK_PAUSE}) {
        SCOPED_TRACE(k);
        frame();
        ASSERT_EQ(root->getOverlay(), nullptr);
        frame({k}, {});
        Context* overlay = root->getOverlay();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->getRuntimeClass(), OverlayPauseMenu::classDescriptor());
        EXPECT_EQ(root->contextOverlay, overlay);
        EXPECT_TRUE(overlay->isValidUID());
        EXPECT_EQ(pauseMenus(), 1);
        // The key is in both sets, so these five frames hold it and none is a new press.
        for (int i = 0; i < 5; ++i)
            frame({k}, {k});
        EXPECT_EQ(root->getOverlay(), overlay);
        EXPECT_EQ(pauseMenus(), 1);
        // Closed for the next round.
        static_cast<ContextOverlay*>(overlay)->finished = true;
        frame();
        ASSERT_EQ(root->getOverlay(), nullptr);
        EXPECT_EQ(pauseMenus(), 0);
    }
}

TEST_F(Root, EscapeWithAnOverlayOpenOpensNoSecondOne) {
    OverlayStats* stats = open<OverlayStats>();
    stats->dismissKey1 = 0; // this overlay does not close on Escape
    frame({key::DIK_ESCAPE}, {});
    EXPECT_EQ(root->getOverlay(), stats);
    EXPECT_EQ(pauseMenus(), 0);

    // The pause overlay closes on a fresh Escape and does not reopen in the same press.
    stats->finished = true;
    frame();
    frame({key::DIK_ESCAPE}, {});
    Context* pause = root->getOverlay();
    ASSERT_NE(pause, nullptr);
    frame();
    frame({key::DIK_ESCAPE}, {});
    EXPECT_TRUE(static_cast<ContextOverlay*>(pause)->finished);
    EXPECT_EQ(root->getOverlay(), pause);
    // Escape is still down while the finished overlay is removed; as it is no fresh press, no new
    // pause overlay may open.
    frame({key::DIK_ESCAPE}, {key::DIK_ESCAPE});
    EXPECT_EQ(root->getOverlay(), nullptr);
    EXPECT_EQ(pauseMenus(), 0);
}

TEST_F(Root, AnOpenOverlayFreezesTheWorldButNotThePlayerList) {
    // The world takes each frame in steps; the player list ticks once a frame.
    const int steps = WORLD_STEPS_A_FRAME;
    frame();
    EXPECT_EQ(world->ticks, steps);
    EXPECT_EQ(players->ticks, 1);
    OverlayStats* stats = open<OverlayStats>();
    const double overlayTime = stats->time;
    const double controllerTime = controller->time;
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(world->ticks, steps);
    EXPECT_EQ(controller->time, controllerTime);
    // One tick from the first frame and one from each of the three under the overlay: 1 + 3 = 4.
    EXPECT_EQ(players->ticks, 4);
    EXPECT_GT(stats->time, overlayTime);

    // The frame that removes the finished overlay does not tick the world; the next one does.
    const int32_t id = stats->objectUID;
    stats->finished = true;
    frame();
    EXPECT_EQ(root->getOverlay(), nullptr);
    // Asked by the id taken before the frame, since the stats pointer must not be followed once
    // the overlay is removed.
    EXPECT_EQ(server->lookupObject(id), nullptr);
    EXPECT_EQ(world->ticks, steps);
    EXPECT_EQ(players->ticks, 5);
    frame();
    EXPECT_EQ(world->ticks, 2 * steps);
    EXPECT_EQ(players->ticks, 6);
}

TEST_F(Root, AnOverlayFinishesOnANetworkTickAfterItsDismissKey) {
    OverlayStats* stats = open<OverlayStats>();
    stats->dismissKey1 = key::DIK_TAB;
    // Held from before it opened: no fresh press.
    frame({key::DIK_TAB}, {key::DIK_TAB});
    EXPECT_FALSE(stats->dismissPressed);
    frame({key::DIK_TAB}, {});
    EXPECT_TRUE(stats->dismissPressed);
    EXPECT_TRUE(stats->finished);
    EXPECT_EQ(root->getOverlay(), stats);
    frame();
    EXPECT_EQ(root->getOverlay(), nullptr);
}

TEST_F(Root, AnOverlayDestroyedElsewhereIsForgotten) {
    OverlayStats* stats = open<OverlayStats>();
    stats->deleteMe();
    // No frame has run since deleteMe, so the root has to let go of the overlay at once; the next
    // frame then gives the world its full steps.
    EXPECT_EQ(root->getOverlay(), nullptr);
    frame();
    EXPECT_EQ(world->ticks, WORLD_STEPS_A_FRAME);
}

TEST_F(Root, TheWorldDrawsEachObjectOnceThroughItsProxyAlsoBeneathAnOverlay) {
    addThing("pig");
    addThing("house");
    root->render();
    EXPECT_EQ(DrawnThing::drawLog, (std::vector<std::string>{"pig", "house"}));
    // The log and the render count add up across renders, so both are reset to see the second
    // render alone.
    DrawnThing::drawLog.clear();
    open<OverlayStats>();
    world->renders = 0;
    root->render();
    EXPECT_EQ(DrawnThing::drawLog, (std::vector<std::string>{"pig", "house"}));
    EXPECT_EQ(world->renders, 1);
}
