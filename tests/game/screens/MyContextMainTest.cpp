// The game's main menu: its start button opens the valley map, which Escape closes.
#include <gtest/gtest.h>

#include "TitleFixture.h"
#include "app/Global.h"
#include "game/screens/ContextValley.h"
#include "game/screens/MyContextMain.h"
#include "menu/ContextManager.h"
#include "menu/items/MenuButton.h"

namespace {

class GameMainMenu : public u3test::TitleTest {};

// Each press of Start puts exactly one fresh valley map over the main menu; closing it returns
// to the same main menu. (The map closes on Escape while browsing: a player who has won the
// first level is not welcomed first.)
TEST_F(GameMainMenu, StartOpensOneValleyMapAndItsCloseReturns) {
    makePlayers(1);
    global->profileData.profiles[0].levels[0].bCompleted = 1;
    // What the map shows.
    addTexture("./gfx/valley.jpg", 0, "valley");
    addTexture("./gfx/gui/game/valleyDot.tga", 0, "valleyDot");
    addTexture("./gfx/gui/game/valleyIcons.tga", 0, "valleyIcons");
    addTexture("./gfx/gui/game/valleyArrow.tga", 0, "valleyArrow");
    addTexture("./gfx/gui/game/dashedline.tga", 0, "valleyDashedLine");
    addTexture("./gfx/gui/game/hud.tga", 0, "gui-game-hud");
    addTexture("./gfx/gui/game/speechbubble.tga", 0, "gui-game-speechBubble");
    MyContextMain* menu = new MyContextMain();
    stack->push(menu);
    frame();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        menu->startButton->bPressed = true;
        frame();
        ASSERT_NE(menu->next, nullptr);
        EXPECT_NE(dynamic_cast<ContextValley*>(menu->next), nullptr);
        EXPECT_EQ(menu->next->next, nullptr);
        frame();
        ContextValley* valley = dynamic_cast<ContextValley*>(stack->top());
        ASSERT_NE(valley, nullptr);
        EXPECT_TRUE(valley->bDeleteWhenClosed);
        pressEscape();
        frame();
        EXPECT_EQ(stack->top(), menu);
    }
}

} // namespace
