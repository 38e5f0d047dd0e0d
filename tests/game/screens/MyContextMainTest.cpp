// The game's main menu: its start button opens the valley map, which Escape closes.
#include <gtest/gtest.h>

#include "../../menu/screens/TitleFixture.h"
#include "app/Global.h"
#include "game/screens/ContextValley.h"
#include "game/screens/MyContextMain.h"
#include "menu/ContextManager.h"
#include "menu/items/MenuButton.h"

namespace {

class GameMainMenu : public u3test::TitleTest {};

// Each press of Start puts exactly one fresh valley map over the main menu; closing it returns
// to the same main menu.
TEST_F(GameMainMenu, StartOpensOneValleyMapAndItsCloseReturns) {
    makePlayers(1);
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
