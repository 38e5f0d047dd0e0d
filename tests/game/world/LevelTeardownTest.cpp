// Shipped levels left, restarted and lost in the middle of things: apples in a basket that the
// pig carries, piglets on their way to the pig, a switch whose camera trip and targets are
// under way. The level screen then deletes the whole level with its server, as the game does;
// an object that touches another one already gone while it is destroyed is caught by the
// sanitizer build, and the states are checked to be there when the level goes, so that the
// test cannot quietly tear down an idle level.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GeneratedLevel.h"
#include "engine/KeyNumbers.h"
#include "game/mechanisms/Switch.h"
#include "game/pig/Apple.h"
#include "game/pig/Basket.h"
#include "game/pig/BasketSlot.h"
#include "game/pig/Pig.h"
#include "game/pig/Piglet.h"
#include "game/screens/ContextLevelManager.h"
#include "game/screens/OverlayPauseMenu.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "language/LevelTexts.h"
#include "menu/items/MenuButton.h"
#include "net/NetRole.h"

namespace {

enum class Ending { LEAVE, RESTART, LOSE };

const char* nameOf(Ending ending) {
    switch (ending) {
    case Ending::LEAVE: return "left";
    case Ending::RESTART: return "restarted";
    case Ending::LOSE: return "lost";
    }
    return "";
}

// What a level is brought into before it ends.
const char* const APPLES_IN_BASKET = "apples in a carried basket";
const char* const CARGO_CARRIED = "cargo carried";
const char* const PIGLET_WALKING = "a piglet walking";
const char* const SWITCH_UNDER_WAY = "a switch under way";

class LevelTeardown : public gametest::GeneratedLevel {
protected:
    // One frame of the level screen as the screen stack runs it, with these keys down (and
    // none the frame before).
    void frame(ContextLevelManager& screen, const std::vector<int>& keys = {}) {
        setKeys(keys);
        engine->frameCounter++;
        clock.advanceSeconds(FRAME);
        screen.tick(0.0, FRAME);
    }

    static GameController* levelOf(ContextLevelManager& screen) {
        return static_cast<MyRootObject*>(screen.server->root)->gameController;
    }

    template <class T>
    std::vector<T*> all(QelBase* list) {
        std::vector<T*> found;
        for (QelBase* child : children(list))
            if (T* object = dynamic_cast<T*>(child))
                found.push_back(object);
        return found;
    }

    // The level screen of the level, run from its start into play.
    std::unique_ptr<ContextLevelManager> start(int number) {
        NetRole::setCurrent(nullptr);
        auto screen = std::make_unique<ContextLevelManager>(number);
        GameController* gc = levelOf(*screen);
        engine->currentContext = gc->contextGame;
        for (int i = 0; i < 400 && gc->state != GameController::STATE_PLAYING; ++i)
            frame(*screen);
        EXPECT_EQ(gc->state, GameController::STATE_PLAYING);
        return screen;
    }

    // Brings the running level into every state of the list that it has the objects for, and
    // returns those it is in after some frames of play.
    std::set<std::string> stirUp(ContextLevelManager& screen) {
        GameController* gc = levelOf(screen);
        NetRole::setCurrent(screen.server);
        Pig* pig = dynamic_cast<Pig*>(gc->findPig());
        std::vector<Basket*> baskets = all<Basket>(gc->cargoList);
        std::vector<Cargo*> cargo = all<Cargo>(gc->cargoList);
        // The pig takes up a basket (or else another item) where it lies.
        Cargo* item = !baskets.empty() ? baskets.front() : !cargo.empty() ? cargo.front() : nullptr;
        if (pig && item) {
            pig->physPoint.position = pig->physPoint.oldPosition = item->physPoint.position;
            pig->position = item->position;
            pig->updateVisuals();
            pig->pickUpCargo();
        }
        // Two apples go into the carried basket.
        if (Basket* basket = dynamic_cast<Basket*>(item))
            for (Apple* apple : all<Apple>(gc->appleList))
                if (basket->appleCount() < 2)
                    Basket::takeApple(basket, apple);
        // The first switch that works something is worked (its camera trip included).
        Switch* lever = nullptr;
        for (Switch* s : all<Switch>(gc->objectList))
            if (!lever && s->target1.get())
                lever = s;
        if (lever) {
            lever->bShowTarget = true;
            lever->work();
        }
        NetRole::setCurrent(nullptr);

        // Play goes on for a while: apples fly into their slots, the piglets walk, the switch's
        // countdown and trip run on.
        bool pigletWalked = false;
        for (int i = 0; i < 12; ++i) {
            frame(screen);
            for (Piglet* piglet : all<Piglet>(gc->pigletList))
                pigletWalked = pigletWalked || piglet->state == Piglet::STATE_WALKING;
        }

        std::set<std::string> states;
        if (pig && item && pig->pCarried.get() == item && item->carriedBy.get() == pig)
            states.insert(CARGO_CARRIED);
        if (Basket* basket = dynamic_cast<Basket*>(item))
            if (basket->appleCount() == 2 && pig->pCarried.get() == basket)
                states.insert(APPLES_IN_BASKET);
        if (pigletWalked)
            states.insert(PIGLET_WALKING);
        if (lever && (lever->switchTimer >= 0.0 || lever->bOn))
            states.insert(SWITCH_UNDER_WAY);
        return states;
    }

    // Ends the level the way the player would, then deletes it with its screen.
    void end(std::unique_ptr<ContextLevelManager> screen, Ending ending) {
        GameController* gc = levelOf(*screen);
        if (ending == Ending::LOSE) {
            ASSERT_TRUE(gc->bBonusLevel) << "only a bonus level can be lost";
            gc->timeLeft = 0.1f;
            for (int i = 0; i < 1000 && !screen->bCloseRequested; ++i)
                frame(*screen, gc->state == GameController::STATE_STATISTICS ? std::vector<int>{key::DIK_SPACE}
                                                                             : std::vector<int>{});
            EXPECT_EQ(screen->getResult(), ROLE_LEVELFINISHED);
        } else {
            // Escape opens the pause menu, whose entry ends or restarts the level.
            frame(*screen, {key::DIK_ESCAPE});
            frame(*screen);
            OverlayPauseMenu* pause =
                dynamic_cast<OverlayPauseMenu*>(static_cast<MyRootObject*>(screen->server->root)->getOverlay());
            ASSERT_NE(pause, nullptr);
            (ending == Ending::LEAVE ? pause->quitItem : pause->restartItem)->bPressed = true;
            frame(*screen);
            frame(*screen);
            EXPECT_EQ(screen->getResult(), ending == Ending::LEAVE ? ROLE_USERQUIT : ROLE_RESTART);
        }
        EXPECT_TRUE(screen->bCloseRequested);
        engine->currentContext = nullptr;
        NetRole::setCurrent(nullptr);
        screen.reset();
    }
};

TEST_F(LevelTeardown, LevelsEndedInTheMiddleOfThingsGoWhole) {
    struct Case {
        const char* level;
        Ending ending;
        // What the level's design lets it be brought into; each must be there when it ends (a
        // level redesigned without it needs another level here that has it).
        std::set<std::string> states;
    };
    // Baskets and apples (world b), switches (c, f), the winged hat (e), the last world's
    // baskets for one (h1) and its switches and cargo (h2); bonus levels to lose.
    const std::set<std::string> basketWorld = {APPLES_IN_BASKET, CARGO_CARRIED, PIGLET_WALKING};
    const std::set<std::string> switchWorld = {PIGLET_WALKING, SWITCH_UNDER_WAY};
    const std::set<std::string> lastWorld = {CARGO_CARRIED, PIGLET_WALKING, SWITCH_UNDER_WAY};
    const Case cases[] = {
        {"b1", Ending::LEAVE, basketWorld},
        {"b2", Ending::RESTART, basketWorld},
        {"c1", Ending::LEAVE, switchWorld},
        {"c3", Ending::RESTART, switchWorld},
        {"e2", Ending::LEAVE, {CARGO_CARRIED, PIGLET_WALKING}},
        {"f1", Ending::RESTART, switchWorld},
        {"h1", Ending::LEAVE, {CARGO_CARRIED, PIGLET_WALKING}},
        {"h3", Ending::LEAVE, lastWorld},
        {"h2", Ending::RESTART, lastWorld},
        {"c9", Ending::LOSE, {}},
        {"h9", Ending::LOSE, {}},
    };
    for (const Case& c : cases) {
        int number = -1;
        for (int n = 0; n < 32; ++n)
            if (levelNumberToFile(n) == UString("./levels/") + c.level + ".lev")
                number = n;
        ASSERT_GE(number, 0) << c.level;
        SCOPED_TRACE(std::string(c.level) + " " + nameOf(c.ending));
        std::unique_ptr<ContextLevelManager> screen = start(number);
        if (HasFatalFailure())
            return;
        const std::set<std::string> reached = stirUp(*screen);
        for (const std::string& state : c.states)
            EXPECT_TRUE(reached.count(state)) << "not reached when the level ended: " << state;
        end(std::move(screen), c.ending);
        if (HasFatalFailure())
            return;
        if (c.ending == Ending::RESTART) {
            // The same level again, brought into the same states and left.
            screen = start(number);
            const std::set<std::string> again = stirUp(*screen);
            for (const std::string& state : c.states)
                EXPECT_TRUE(again.count(state)) << "not reached after the restart: " << state;
            end(std::move(screen), Ending::LEAVE);
        }
    }
    NetRole::setCurrent(server);
}

} // namespace
