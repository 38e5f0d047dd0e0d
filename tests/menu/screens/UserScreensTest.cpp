// The player list and the new-player screen.
#include <gtest/gtest.h>

#include <string>

#include "TitleFixture.h"
#include "app/Global.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "language/Language.h"
#include "menu/ContextDialog.h"
#include "menu/ContextManager.h"
#include "menu/items/MenuButton.h"
#include "menu/screens/ContextNewUser.h"
#include "menu/screens/ContextUserManager.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"

namespace {

class UserScreens : public u3test::TitleTest {
protected:
    ContextNewUser* pushNewUser() {
        ContextNewUser* entry = new ContextNewUser();
        stack->push(entry);
        frame();
        return entry;
    }
    ContextUserManager* pushList() {
        ContextUserManager* list = new ContextUserManager();
        stack->push(list);
        frame();
        return list;
    }
    ProfileData& profiles() { return global->profileData; }
};

// Typing: which characters join the name and with which sound. Tilde and backquote are refused
// in silence; a space and an apostrophe are accepted; backspace removes one character, and on
// an empty name does nothing; a full name of 15 takes no more but still lets backspace work.
TEST_F(UserScreens, TypingFollowsTheNameRules) {
    ContextNewUser* entry = pushNewUser();
    EXPECT_TRUE(played("pop"));
    const struct {
        char c;
        const char* name;
        bool sound;
    } steps[] = {
        {8, "", false},          {'~', "", false},    {'`', "", false},    {'A', "A", true},
        {' ', "A ", true},       {'\'', "A '", true}, {'}', "A '}", true}, {'\x7f', "A '}", false},
        {'\xe9', "A '}", false}, {9, "A '}", false},  {8, "A '", true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "code " << (int)(unsigned char)s.c);
        played("typewriter");
        typeChar(s.c);
        EXPECT_EQ(entry->name, UString(s.name));
        EXPECT_EQ(played("typewriter"), s.sound);
    }
    while (entry->name.size() < 15)
        typeChar('x');
    typeChar('y');
    EXPECT_EQ(entry->name, UString("A 'xxxxxxxxxxxx"));
    typeChar(8);
    EXPECT_EQ(entry->name.size(), 14u);
}

// Keys pressed and released between two frames (a slow frame while typing quickly) all type:
// the name gets every letter in order, and a Return among them accepts what came before it.
TEST_F(UserScreens, EveryLetterTypedBetweenTwoFramesCounts) {
    ContextNewUser* entry = pushNewUser();
    qel->input->typedText = "Tester";
    frame();
    qel->input->typedText.clear();
    EXPECT_EQ(entry->name, UString("Tester"));
    EXPECT_FALSE(entry->bCloseRequested);
    qel->input->typedText = "\b\bxy\rzz";
    frame();
    qel->input->typedText.clear();
    EXPECT_TRUE(entry->bCloseRequested);
    EXPECT_STREQ(profiles().getProfileName(profiles().currentProfile), "Testxy");
}

// The name is laid out with the cursor so it does not move when the cursor blinks, four times
// a second.
TEST_F(UserScreens, CursorBlinksWithoutMovingTheName) {
    ContextNewUser* entry = pushNewUser();
    typeChar('B');
    typeChar('o');
    const int width = global->fontLarge->getTextSize("Bo_").width;
    bool withCursor = false, without = false;
    for (int i = 0; i < 20; ++i) {
        frame(0.05);
        EXPECT_FLOAT_EQ(entry->nameText->position.x, (float)(-width / 2));
        EXPECT_EQ(entry->nameText->text, UString((long long)(entry->time * 8.0) % 2 == 0 ? "Bo_" : "Bo"));
        withCursor = withCursor || entry->nameText->text == UString("Bo_");
        without = without || entry->nameText->text == UString("Bo");
    }
    EXPECT_TRUE(withCursor && without);
}

// Escape does not leave the screen; Return with an empty name is ignored and OK stays disabled;
// with one character Return creates the player, makes it current, turns the in-game help on and
// closes the screen.
TEST_F(UserScreens, ReturnAcceptsOnlyANonEmptyName) {
    makePlayers(2);
    global->hst.bTutorial = 0;
    ContextNewUser* entry = pushNewUser();
    pressEscape();
    frame();
    EXPECT_EQ(stack->top(), entry);
    typeChar(13);
    EXPECT_TRUE(entry->okButton->bDisabled);
    EXPECT_FALSE(entry->bCloseRequested);
    EXPECT_EQ(profiles().countProfiles(), 2);
    typeChar('Q');
    EXPECT_FALSE(entry->okButton->bDisabled);
    qel->input->keys[key::DIK_RETURN] = 1;
    qel->input->typedKey = key::DIK_RETURN;
    qel->input->typedChar = 13;
    qel->input->typedText = "\r";
    frame();
    EXPECT_TRUE(entry->bCloseRequested);
    EXPECT_EQ(profiles().countProfiles(), 3);
    EXPECT_EQ(profiles().currentProfile, 2);
    EXPECT_STREQ(profiles().getProfileName(2), "Q");
    EXPECT_EQ(global->hst.bTutorial, 1);
}

// A click on OK accepts the name as Return does.
TEST_F(UserScreens, OkButtonAcceptsTheName) {
    ContextNewUser* entry = pushNewUser();
    typeChar('Z');
    hoverAndClick(0.0f, -80.0f, NOTICED);
    EXPECT_TRUE(entry->bCloseRequested);
    EXPECT_STREQ(profiles().getProfileName(profiles().currentProfile), "Z");
}

// Add is disabled at 8 players, Delete at 1.
TEST_F(UserScreens, AddAndDeleteFollowTheNumberOfPlayers) {
    const struct {
        int players;
        bool addDisabled, deleteDisabled;
    } cases[] = {{1, false, true}, {2, false, false}, {7, false, false}, {8, true, false}, {10, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.players);
        makePlayers(c.players);
        ContextUserManager* list = pushList();
        frame();
        EXPECT_EQ(list->addButton->bDisabled, c.addDisabled);
        EXPECT_EQ(list->deleteButton->bDisabled, c.deleteDisabled);
        list->bCloseRequested = true;
        frame();
    }
}

// A click in row i (300 wide, 30 high from y 150 down) makes player i current; a click on a
// row's lower edge belongs to the row below, and x = 150 is outside.
TEST_F(UserScreens, ClickOnARowChoosesThePlayer) {
    makePlayers(4);
    pushList();
    const struct {
        float x, y;
        int current;
    } cases[] = {
        {0.0f, 150.0f, 0},   {0.0f, 120.0f, 1}, {-150.0f, 85.0f, 2}, {149.0f, 59.0f, 3}, {0.0f, 60.0f, 3},
        {150.0f, 140.0f, 3}, {0.0f, 151.0f, 3}, {0.0f, 120.0f, 1},   {0.0f, 30.0f, 1}, // no fifth player
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        frame(); // the button goes up between clicks
        clickAt(c.x, c.y);
        EXPECT_EQ(profiles().currentProfile, c.current);
    }
}

// Delete asks first; after YES the current player is gone.
TEST_F(UserScreens, DeleteAfterYesRemovesTheCurrentPlayer) {
    makePlayers(3);
    profiles().setCurrentProfile(1);
    ContextUserManager* list = pushList();
    hoverAndClick(0.0f, -128.0f, NOTICED);
    frame();
    ContextDialog* dialog = dynamic_cast<ContextDialog*>(stack->top());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(profiles().countProfiles(), 3);
    hoverAndClick(dialog->firstButton->position.x, dialog->firstButton->position.y, NOTICED);
    frame();
    frame();
    EXPECT_EQ(stack->top(), list);
    ASSERT_EQ(profiles().countProfiles(), 2);
    EXPECT_STREQ(profiles().getProfileName(0), "P0");
    EXPECT_STREQ(profiles().getProfileName(1), "P2");
}

// Add opens the new-player screen in place of the list: accepting a name returns to the screen
// beneath the list.
TEST_F(UserScreens, AddReplacesTheListByTheNewPlayerScreen) {
    Context* below = pushScreen();
    makePlayers(1);
    ContextUserManager* list = pushList();
    hoverAndClick(-160.0f, -128.0f, NOTICED);
    EXPECT_TRUE(list->bCloseRequested);
    frame();
    ContextNewUser* entry = dynamic_cast<ContextNewUser*>(stack->top());
    ASSERT_NE(entry, nullptr);
    typeChar('N');
    typeChar(13);
    frame();
    EXPECT_EQ(stack->top(), below);
    EXPECT_EQ(profiles().countProfiles(), 2);
}

} // namespace
