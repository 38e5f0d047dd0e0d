// The main menu and its greeting of the current player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <string>
#include <vector>

#include "FatalPath.h"
#include "TitleFixture.h"
#include "app/Global.h"
#include "engine/ErrorManager.h"
#include "engine/FatalExit.h"
#include "engine/KeyNumbers.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "language/Language.h"
#include "menu/ContextDialog.h"
#include "menu/ContextManager.h"
#include "menu/items/MenuButton.h"
#include "menu/items/MenuButtonQuit.h"
#include "menu/items/MenuButtonURL.h"
#include "menu/items/MenuUserDisplay.h"
#include "menu/screens/ContextCredits.h"
#include "menu/screens/ContextHighScores.h"
#include "menu/screens/ContextMain.h"
#include "menu/screens/ContextOptions.h"
#include "menu/screens/ContextNewUser.h"
#include "menu/screens/ContextPost.h"
#include "menu/screens/ContextPre.h"
#include "menu/screens/ContextUserManager.h"
#include "menu/screens/Logo.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"

namespace {

using u3test::RecordingScreen;
using u3test::ScreenLog;

class MainMenu : public u3test::TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        if (IsSkipped())
            return;
        makePlayers(1);
    }
    // The main menu pushed and active.
    ContextMain* pushMain() {
        ContextMain* menu = new ContextMain();
        stack->push(menu);
        frame();
        return menu;
    }
    template <class T>
    T* child(QelBase* parent) {
        for (BasicLink* l = parent->firstChild; l; l = l->next)
            if (T* found = dynamic_cast<T*>(l))
                return found;
        return nullptr;
    }
    MenuUserDisplay* display(ContextMain* menu) { return child<MenuUserDisplay>(menu); }
};

// The children in order with their places and captions, and the screen's settings.
TEST_F(MainMenu, LayoutAndSettings) {
    ContextMain* menu = pushMain();
    EXPECT_TRUE(menu->bDeleteWhenClosed);
    EXPECT_TRUE(menu->bConfirmClose);
    EXPECT_TRUE(menu->bEscapeCloses);
    EXPECT_FALSE(menu->bFireCloses);
    EXPECT_TRUE(menu->bShowPointer);
    EXPECT_EQ(menu->pPre, global->contextPre);
    EXPECT_EQ(menu->pPost, global->contextPost);

    BasicLink* l = menu->firstChild;
    Logo* logo = dynamic_cast<Logo*>(l);
    ASSERT_NE(logo, nullptr);
    EXPECT_TRUE(logo->bDecorated);
    EXPECT_FLOAT_EQ(logo->scale.x, 0.5f);
    EXPECT_FLOAT_EQ(logo->scale.y, 0.5f);
    EXPECT_FLOAT_EQ(logo->position.y, 200.0f);
    l = l->next;
    EXPECT_NE(dynamic_cast<MenuUserDisplay*>(l), nullptr);
    const struct {
        MenuButton* member;
        float x, y;
        Language::StringsEnum caption;
    } buttons[] = {
        {menu->startButton, 0.0f, -50.0f, Language::STARTGAME},
        {menu->highScoresButton, 0.0f, -100.0f, Language::HIGHSCORES},
        {menu->optionsButton, 0.0f, -150.0f, Language::OPTIONSDOTS},
        {menu->creditsButton, 0.0f, -200.0f, Language::CREDITS},
        {nullptr, 300.0f, -250.0f, Language::WEBSITE},
        {nullptr, -300.0f, -250.0f, Language::QUIT},
    };
    for (const auto& b : buttons) {
        l = l->next;
        MenuButton* button = dynamic_cast<MenuButton*>(l);
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->caption.c_str());
        if (b.member) {
            EXPECT_EQ(button, b.member);
            EXPECT_EQ(button->tooltip, UString());
        }
        EXPECT_EQ(button->caption, UString(qelText(b.caption)));
        EXPECT_FLOAT_EQ(button->position.x, b.x);
        EXPECT_FLOAT_EQ(button->position.y, b.y);
    }
    EXPECT_EQ(l->next, nullptr);
    MenuButtonURL* website = child<MenuButtonURL>(menu);
    ASSERT_NE(website, nullptr);
    EXPECT_EQ(website->tooltip, UString(qelText(Language::WEBSITEHINT)));
    EXPECT_NE(child<MenuButtonQuit>(menu), nullptr);
}

// The website button opens the root page of the configured web server; without one it is
// disabled and says why.
TEST_F(MainMenu, WebsiteButtonFollowsTheWebServerSetting) {
    for (const char* address : {"", "www.example.com"}) {
        SCOPED_TRACE(address);
        qel->config->setString("Online", "webServer", address);
        ContextMain* menu = pushMain();
        MenuButtonURL* website = child<MenuButtonURL>(menu);
        EXPECT_EQ(website->url, *address ? UString("http://www.example.com/") : UString());
        EXPECT_EQ(website->bDisabled, !*address);
        menu->bCloseRequested = true;
        frame();
    }
}

// The title picture is sharp while the main menu is on top and blurs while another screen
// covers it; back on top it sharpens again.
TEST_F(MainMenu, BackgroundBlursWhileCoveredAndSharpensOnReturn) {
    ContextPre* pre = ContextPre::ofApplication();
    ContextMain* menu = pushMain();
    EXPECT_FALSE(pre->bBlurred);
    for (int i = 0; i < 110; ++i)
        frame(0.02);
    EXPECT_FLOAT_EQ(pre->blend, 0.0f);
    Context* cover = new Context();
    cover->bDeleteWhenClosed = true;
    cover->pPre = pre;
    stack->push(cover);
    frame(0.02);
    EXPECT_TRUE(pre->bBlurred);
    for (int i = 0; i < 50; ++i)
        frame(0.02);
    EXPECT_NEAR(pre->blend, 0.5f, 0.02f);
    cover->bCloseRequested = true;
    frame(0.02);
    EXPECT_EQ(stack->top(), menu);
    EXPECT_FALSE(pre->bBlurred);
}

// The start button of the bare main menu does nothing, but its press is read; the buttons are
// polled every frame so no press is left standing.
TEST_F(MainMenu, BareStartButtonDoesNothing) {
    ContextMain* menu = pushMain();
    menu->startButton->bPressed = true;
    frame();
    EXPECT_FALSE(menu->startButton->bPressed);
    EXPECT_EQ(stack->top(), menu);
}

// Each of the other menu buttons opens its screen over the main menu; all pressed in one frame,
// each acts, in the order options, high scores, credits.
TEST_F(MainMenu, MenuButtonsOpenTheirScreens) {
    ContextMain* menu = pushMain();
    menu->optionsButton->bPressed = true;
    menu->highScoresButton->bPressed = true;
    menu->creditsButton->bPressed = true;
    frame();
    std::vector<Context*> above;
    for (BasicLink* l = menu->next; l; l = l->next)
        above.push_back(static_cast<Context*>(l));
    ASSERT_EQ(above.size(), 3u);
    EXPECT_NE(dynamic_cast<ContextOptions*>(above[0]), nullptr);
    EXPECT_NE(dynamic_cast<ContextHighScores*>(above[1]), nullptr);
    EXPECT_NE(dynamic_cast<ContextCredits*>(above[2]), nullptr);
    frame(); // the last one pushed is the top now
    EXPECT_TRUE(ContextPre::ofApplication()->bBlurred);
    for (Context* screen : above)
        screen->bCloseRequested = true;
    frame();
    EXPECT_EQ(stack->top(), menu);
    EXPECT_FALSE(ContextPre::ofApplication()->bBlurred);
}

// Escape asks first; the yes closes the main menu, and with nothing beneath, the program ends.
TEST_F(MainMenu, EscapeAsksAndYesEndsTheProgram) {
    ContextMain* menu = pushMain();
    pressEscape();
    frame();
    ContextDialog* dialog = dynamic_cast<ContextDialog*>(stack->top());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->message, UString(qelText(Language::CONFIRM)));
    EXPECT_FALSE(menu->bCloseRequested);
    mouseAt(dialog->firstButton->position.x, dialog->firstButton->position.y);
    frame();
    clickAt(dialog->firstButton->position.x, dialog->firstButton->position.y);
    EXPECT_TRUE(menu->bCloseRequested);
    frame();
    EXPECT_EQ(stack->top(), nullptr);
    EXPECT_TRUE(stack->quitRequested);
}

// Ctrl and Alt with X raise the crash on purpose (the input reports Ctrl and Alt, Shift or not,
// as one modifier state); Ctrl or Alt alone with X, or Ctrl and Alt without X, do not.
TEST_F(MainMenu, CtrlAltXRaisesTheRequestedCrash) {
    ContextMain* menu = pushMain();
    const struct {
        const char* name;
        int modifiers;
        bool x;
    } harmless[] = {{"Ctrl X", QelInput::MOD_CTRL, true},
                    {"Alt X", QelInput::MOD_ALT, true},
                    {"Ctrl Alt", QelInput::MOD_CTRL_ALT, false},
                    {"Ctrl Shift X", QelInput::MOD_CTRL_SHIFT, true}};
    for (const auto& c : harmless) {
        SCOPED_TRACE(c.name);
        qel->input->modifiers = c.modifiers;
        qel->input->keys[key::DIK_X] = c.x ? 1 : 0;
        frame();
        EXPECT_EQ(stack->top(), menu);
    }
    qel->input->keys[key::DIK_X] = 0;
    qel->input->modifiers = QelInput::MOD_NONE;
    // The dying child shares this process's display connection: it draws nothing, skips the
    // fatal path's window steps and leaves without the exit handlers that would close it.
    EXPECT_FATAL(
        {
            struct LeaveAtOnce : FatalExit {
                void leave() override {
                    fflush(nullptr);
                    _Exit(255);
                }
            };
            static LeaveAtOnce leaveAtOnce;
            ErrorManager::clearSteps();
            FatalExit::set(&leaveAtOnce);
            qel->input->modifiers = QelInput::MOD_CTRL_ALT;
            qel->input->keys[key::DIK_X] = 1;
            menu->tickContents(menu->time, 0.02);
        },
        "Crash requested\\.");
}

// The greeting names the current player through the HELLO text; the name is put in as it
// stands, never read as a format.
TEST_F(MainMenu, GreetingNamesTheCurrentPlayer) {
    const struct {
        const char* format;
        const char* name;
        const char* expected;
    } cases[] = {
        {"Hello, %s!", "Ann", "Hello, Ann!"},
        {"Hello, %s!", "50%s %d", "Hello, 50%s %d!"},
        {"%s, hi", "Bo", "Bo, hi"},
        {"Hi!", "Bo", "Hi!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuUserDisplay::greeting(c.format, c.name), UString(c.expected)) << c.format;

    global->profileData.addProfile("Zoe %s");
    ContextMain* menu = pushMain();
    frame();
    EXPECT_EQ(display(menu)->nameText->text, UString("Hello, Zoe %s!"));
    EXPECT_EQ(global->hst.bNoPlayer, 0);
}

// The greeting lights up white while the mouse is on it or on the hint line below it (the
// greeting hangs from its anchor at y 50, the hint from y 20), across the wider of the two
// lines and at least 100 units each side of the centre line; a click there opens the player
// list, a click outside does nothing.
TEST_F(MainMenu, GreetingAndHintLineOpenThePlayerList) {
    ContextMain* menu = pushMain();
    MenuUserDisplay* greeting = display(menu);
    RenderableText* name = greeting->nameText;
    EXPECT_FLOAT_EQ(name->position.y, 50.0f);
    ASSERT_NE(greeting->hintText, nullptr);
    EXPECT_FLOAT_EQ(greeting->hintText->position.y, 20.0f);
    const TextSize hint = greeting->hintText->pFont->getTextSize(greeting->hintText->text);
    const float half = std::max(100.0f, hint.width / 2.0f);
    const float foot = 20.0f - (float)hint.height;
    const struct {
        float x, y;
        bool inside;
    } cases[] = {
        {0.0f, 40.0f, true},  {-100.0f, 50.0f, true},     {99.0f, 15.0f, true}, {0.0f, foot + 1.0f, true},
        {-half, 10.0f, true}, {half - 1.0f, 10.0f, true}, {half, 40.0f, false}, {-half - 1.0f, 10.0f, false},
        {0.0f, 51.0f, false}, {0.0f, foot, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        mouseAt(c.x, c.y);
        frame();
        EXPECT_EQ(name->color, c.inside ? UColor(255, 255, 255, 255) : UColor(252, 183, 250, 255));
        clickAt(c.x, c.y);
        frame();
        ContextUserManager* list = dynamic_cast<ContextUserManager*>(stack->top());
        EXPECT_EQ(list != nullptr, c.inside);
        if (list) {
            list->bCloseRequested = true;
            frame();
        }
        EXPECT_EQ(stack->top(), menu);
    }
}

// Without a player the main menu opens the new-player screen by itself each time it is on top,
// and notes that no player exists.
TEST_F(MainMenu, NoPlayerOpensTheNewPlayerScreen) {
    global->profileData.deleteProfile(0);
    ASSERT_EQ(global->profileData.countProfiles(), 0);
    ContextMain* menu = pushMain();
    EXPECT_EQ(global->hst.bNoPlayer, 1);
    frame();
    ContextNewUser* entry = dynamic_cast<ContextNewUser*>(stack->top());
    ASSERT_NE(entry, nullptr);
    // Closed without a name (only the program could do it): the menu asks again.
    entry->bCloseRequested = true;
    frame();
    frame();
    EXPECT_NE(dynamic_cast<ContextNewUser*>(stack->top()), nullptr);
    EXPECT_EQ(menu->next, stack->top()); // one new-player screen, not one per frame
}

// A profiles file refused at the start: the first time the main menu is on top it says so,
// over the new-player screen its own tick opened (the players are gone); closed, the player
// names a new player, and the main menu never says it again.
TEST_F(MainMenu, RefusedPlayersAreToldOnceBeforeANewPlayerIsAsked) {
    global->profileData.deleteProfile(0);
    global->profileData.fileRead.outcome = PlayerFileRead::REFUSED;
    global->profileData.fileRead.keptAs = "BramboXmasdemo.pro.refused-1";
    ContextMain* menu = pushMain();
    frame();
    ContextDialog* dialog = dynamic_cast<ContextDialog*>(stack->top());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(std::string(dialog->message.c_str()),
              "The saved players could not be read.|The damaged file is kept as BramboXmasdemo.pro.refused-1.");
    EXPECT_NE(dynamic_cast<ContextNewUser*>(dialog->prev), nullptr);
    dialog->bCloseRequested = true;
    frame();
    ContextNewUser* entry = dynamic_cast<ContextNewUser*>(stack->top());
    ASSERT_NE(entry, nullptr);
    global->profileData.addProfile("Ann");
    entry->bCloseRequested = true;
    frame();
    frame();
    EXPECT_EQ(stack->top(), menu);
    EXPECT_EQ(menu->next, nullptr);
}

} // namespace
