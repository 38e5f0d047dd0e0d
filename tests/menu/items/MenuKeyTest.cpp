#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "MenuTest.h"
#include "app/Global.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "menu/items/MenuKey.h"

// The key binding item: while hovered it takes the key that goes down, first from every other
// binding of the settings block's key table.

namespace {

using u3test::whitish;

const int LEFT_PRIMARY = 2 * HSTblock::CONTROL_LEFT;
const int LEFT_ALTERNATIVE = 2 * HSTblock::CONTROL_LEFT + 1;
const int UP_PRIMARY = 2 * HSTblock::CONTROL_UP;
const int MAP_ALTERNATIVE = 2 * HSTblock::CONTROL_MAP + 1;

class MenuKeyTest : public u3test::MenuTest {
protected:
    void SetUp() override {
        u3test::MenuTest::SetUp();
        if (IsSkipped())
            return;
        screen = pushScreen();
        screen->bShowPointer = false;
        // Escape would close the screen; here it only has to reach the items.
        screen->bEscapeCloses = false;
        for (int i = 0; i < HSTblock::KEY_COUNT; ++i)
            global->hst.keys[i] = 100 + i;
        // The item of the primary "Jump" key at the centre, a second one (alternative "Show
        // level map") above it.
        jump = new MenuKey(0.0f, 0.0f, 0.0f, "Jump", "Tip", &global->hst.keys[UP_PRIMARY]);
        screen->add(jump);
        map = new MenuKey(0.0f, 100.0f, 0.0f, "Map", "Tip", &global->hst.keys[MAP_ALTERNATIVE]);
        screen->add(map);
        mouseAt(0.0f, 0.0f);
        frame();
    }
    // One frame in which the keys go down; released after.
    void pressKeys(std::initializer_list<int> keys) {
        for (int k : keys)
            qel->input->keys[k] = 1;
        frame();
        for (int k : keys)
            qel->input->keys[k] = 0;
        frame();
    }
    std::vector<int32_t> keyTable() const { return {std::begin(global->hst.keys), std::end(global->hst.keys)}; }

    Context* screen = nullptr;
    MenuKey* jump = nullptr;
    MenuKey* map = nullptr;
};

TEST_F(MenuKeyTest, HoveredItemTakesTheKeyFromEveryOtherBinding) {
    struct Case {
        const char* name;
        std::initializer_list<int> keys;
        int32_t bound; // the key the hovered item holds afterwards
        int cleared; // the table entry that the key was taken from, or -1
    };
    const Case cases[] = {
        // The alternative "Move left" key moves to the primary "Jump".
        {"key of another control", {100 + LEFT_ALTERNATIVE}, 100 + LEFT_ALTERNATIVE, LEFT_ALTERNATIVE},
        {"key of the same control", {100 + UP_PRIMARY}, 100 + UP_PRIMARY, -1},
        {"unbound key", {key::DIK_A}, key::DIK_A, -1},
        {"Escape", {key::DIK_ESCAPE}, 100 + UP_PRIMARY, -1},
        // Escape is key 1, below every other: the other key of the frame is not taken either.
        {"Escape and another key", {key::DIK_ESCAPE, key::DIK_A}, 100 + UP_PRIMARY, -1},
        {"two keys at once",
         {key::DIK_Z, key::DIK_A, 100 + LEFT_PRIMARY},
         std::min<int32_t>(key::DIK_A, key::DIK_Z),
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < HSTblock::KEY_COUNT; ++i)
            global->hst.keys[i] = 100 + i;
        played("mouseClick");
        std::vector<int32_t> expected = keyTable();
        expected[UP_PRIMARY] = c.bound;
        if (c.cleared >= 0)
            expected[c.cleared] = 0;
        pressKeys(c.keys);
        EXPECT_EQ(keyTable(), expected);
        // Binding is silent and is no click.
        EXPECT_FALSE(jump->wasPressed());
        EXPECT_FALSE(played("mouseClick"));
    }
}

TEST_F(MenuKeyTest, OnlyAKeyThatGoesDownWhileHoveredBinds) {
    // Held while the mouse comes over the item: not taken, in that frame or later.
    mouseAt(0.0f, 300.0f);
    frame();
    qel->input->keys[key::DIK_A] = 1;
    frame();
    mouseAt(0.0f, 0.0f);
    frame();
    frame();
    qel->input->keys[key::DIK_A] = 0;
    frame();
    EXPECT_EQ(global->hst.keys[UP_PRIMARY], 100 + UP_PRIMARY);

    // Away from every item nothing binds; a disabled item binds all the same.
    mouseAt(0.0f, 250.0f);
    pressKeys({key::DIK_B});
    EXPECT_EQ(keyTable()[UP_PRIMARY], 100 + UP_PRIMARY);
    EXPECT_EQ(keyTable()[MAP_ALTERNATIVE], 100 + MAP_ALTERNATIVE);
    map->bDisabled = true;
    mouseAt(0.0f, 100.0f);
    frame();
    pressKeys({key::DIK_B});
    EXPECT_EQ(global->hst.keys[MAP_ALTERNATIVE], key::DIK_B);
    EXPECT_EQ(global->hst.keys[UP_PRIMARY], 100 + UP_PRIMARY);
}

// The item shows the bound key's name; a number outside the key table (the block in memory is
// not checked like a loaded file) shows nothing instead of reading past the names.
TEST_F(MenuKeyTest, ShowsTheNameOfABoundKeyOnly) {
    ASSERT_STRNE(qel->input->keyNames[key::DIK_A].c_str(), "");
    map->deleteMe();
    hover(0.0f, 0.0f); // the highlight full and the wobble over: the name is drawn in white
    auto nameColumns = [this]() {
        draw();
        int columns = 0;
        for (int x = -100; x <= 100; ++x)
            for (int y = -12; y <= 12; ++y)
                if (whitish(worldPixel((float)x, (float)y))) {
                    ++columns;
                    break;
                }
        return columns;
    };
    struct Case {
        int32_t key;
        bool shown;
    };
    for (Case c : {Case{key::DIK_A, true}, Case{0, false}, Case{key::KEY_COUNT, false}, Case{100000, false},
                   Case{-1, false}, Case{INT32_MIN, false}}) {
        SCOPED_TRACE(c.key);
        global->hst.keys[UP_PRIMARY] = c.key;
        EXPECT_EQ(nameColumns() > 0, c.shown);
    }
}

} // namespace
