#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTest.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/MemoryIniFile.h"
#include "engine/QelInput.h"
#include "language/Language.h"
#include "menu/ContextDialog.h"
#include "menu/ContextManager.h"
#include "menu/items/MenuButton.h"
#include "menu/items/MenuButtonQuit.h"
#include "menu/items/MenuButtonURL.h"

// Buttons on screens of the real stack: clicks, confirmation through the dialog, closing their
// screen and ending the program with a page to open.

namespace {

using u3test::RecordingScreen;
using u3test::ScreenLog;

class ButtonTest : public u3test::MenuTest {
protected:
    // A recording screen with the button on it, pushed and active.
    template <class Button>
    Button* buttonOnScreen(const std::string& name, RecordingScreen** screenOut = nullptr) {
        RecordingScreen* screen = new RecordingScreen(log, name);
        screen->bDeleteWhenClosed = true;
        Button* button = new Button(0.0f, 0.0f, 0.0f, "Button", "Tip");
        button->setWidth(160);
        screen->add(button);
        stack->push(screen);
        frame();
        if (screenOut)
            *screenOut = screen;
        return button;
    }
    ContextDialog* dialogOnTop() { return dynamic_cast<ContextDialog*>(stack->top()); }
    // The log since the last call, without the draws (a dialog draws the screen beneath it).
    ScreenLog take() {
        ScreenLog out;
        for (const std::string& entry : log)
            if (entry.size() < 5 || entry.compare(entry.size() - 5, 5, " draw") != 0)
                out.push_back(entry);
        log.clear();
        return out;
    }
    ScreenLog log;
};

} // namespace

// Only an enabled button under the mouse reacts, and its screen reads the click once.
TEST_F(ButtonTest, ClickReachesOnlyAnEnabledButtonUnderTheMouse) {
    MenuButton* button = buttonOnScreen<MenuButton>("S");
    struct Case {
        const char* name;
        bool disabled;
        float x, y;
        bool pressed;
    };
    const std::vector<Case> cases = {
        {"inside", false, 70.0f, 20.0f, true},
        {"disabled", true, 0.0f, 0.0f, false},
        {"right of the frame", false, 80.0f, 0.0f, false},
        {"above the frame", false, 0.0f, 24.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->bDisabled = c.disabled;
        played("mouseClick");
        hoverAndClick(c.x, c.y, NOTICED);
        EXPECT_EQ(button->wasPressed(), c.pressed);
        EXPECT_FALSE(button->wasPressed());
        EXPECT_EQ(played("mouseClick"), c.pressed);
        EXPECT_EQ(dialogOnTop(), nullptr);
    }
}

// With a confirmation text a click asks first; a yes acts in the first tick of the button's
// screen after the dialog has gone, a no never.
TEST_F(ButtonTest, ConfirmationAsksFirstAndActsOnYesOnly) {
    RecordingScreen* screen = nullptr;
    MenuButton* button = buttonOnScreen<MenuButton>("S", &screen);
    button->confirmText = "Really?";
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        played("mouseClick");
        hoverAndClick(0.0f, 0.0f, NOTICED);
        ContextDialog* dialog = dialogOnTop();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->message, UString("Really?"));
        EXPECT_EQ(dialog->result, &button->dialogResult);
        EXPECT_FALSE(button->bPressed);
        EXPECT_FALSE(played("mouseClick"));
        frame(); // the dialog becomes the top
        EXPECT_TRUE(played("pop"));
        MenuButton* answer = yes ? dialog->firstButton : dialog->secondButton;
        take();
        hoverAndClick(answer->position.x, answer->position.y, NOTICED);
        EXPECT_TRUE(dialog->bCloseRequested);
        EXPECT_EQ(button->dialogResult, yes ? 0 : 1);
        EXPECT_FALSE(button->bPressed);
        EXPECT_TRUE(take().empty()); // the screen stood still under the dialog
        frame(); // the dialog goes, the screen ticks again
        EXPECT_EQ(take(), (ScreenLog{"S activate", "S tick"}));
        EXPECT_EQ(button->wasPressed(), yes);
        for (int f = 0; f < 3; ++f)
            frame();
        EXPECT_FALSE(button->wasPressed());
        EXPECT_EQ(stack->top(), screen);
    }
}

// The quit button closes its own screen, not the one beneath; with a confirmation text only
// after a yes.
TEST_F(ButtonTest, QuitButtonClosesItsOwnScreen) {
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "direct");
        RecordingScreen* below = new RecordingScreen(log, "below");
        below->bDeleteWhenClosed = true;
        stack->push(below);
        frame();
        RecordingScreen* own = nullptr;
        MenuButtonQuit* quit = buttonOnScreen<MenuButtonQuit>("own", &own);
        if (confirm) {
            quit->confirmText = "Leave?";
            hoverAndClick(0.0f, 0.0f, NOTICED);
            EXPECT_FALSE(own->bCloseRequested);
            frame();
            ContextDialog* dialog = dialogOnTop();
            ASSERT_NE(dialog, nullptr);
            hoverAndClick(dialog->firstButton->position.x, dialog->firstButton->position.y, NOTICED);
            EXPECT_FALSE(own->bCloseRequested);
            frame(); // the dialog goes; the button acts in its screen's tick
        } else {
            hoverAndClick(0.0f, 0.0f, NOTICED);
        }
        EXPECT_TRUE(own->bCloseRequested);
        EXPECT_FALSE(below->bCloseRequested);
        take();
        frame();
        EXPECT_EQ(take(), (ScreenLog{"own deactivate closing", "own deleted", "below activate", "below tick"}));
        EXPECT_EQ(stack->top(), below);
        below->bCloseRequested = true;
        frame();
    }
}

// The URL button keeps the page for after the shutdown and ends the main loop after the frame;
// without a page it still ends the program and leaves nothing to open.
TEST_F(ButtonTest, UrlButtonEndsTheProgramWithItsPage) {
    for (const char* url : {"http://www.example.com/brambo/onlinehelp.php", ""}) {
        SCOPED_TRACE(url);
        MenuButtonURL* button = buttonOnScreen<MenuButtonURL>("S");
        button->url = url;
        global->exitURL = "stale";
        stack->quitRequested = false;
        hoverAndClick(0.0f, 0.0f, NOTICED);
        EXPECT_EQ(global->exitURL, UString(url));
        EXPECT_TRUE(stack->quitRequested); // the frame function returns false after this frame
        EXPECT_TRUE(button->wasPressed());
        stack->top()->bCloseRequested = true;
        frame();
    }
}

// A button for a page of the web server opens "http://" + address + path; while no address is
// configured it is disabled, says why, and a click neither ends the program nor leaves a page.
TEST_F(ButtonTest, UrlButtonNeedsTheWebServerAddress) {
    struct Case {
        const char* address;
        const char* url;
    };
    const Case cases[] = {
        {"www.example.com:8080", "http://www.example.com:8080/"},
        {"", ""},
        {"not an address", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        qel->config->setString("Online", "webServer", c.address);
        MenuButtonURL* button = buttonOnScreen<MenuButtonURL>("S");
        button->setWebServerPath("/");
        bool configured = *c.url != '\0';
        EXPECT_EQ(button->url, UString(c.url));
        EXPECT_EQ(button->bDisabled, !configured);
        EXPECT_EQ(button->disabledText, configured ? UString() : UString(qelText(Language::WEBSERVERNOTCONFIGURED)));
        global->exitURL = "";
        stack->quitRequested = false;
        hoverAndClick(0.0f, 0.0f, NOTICED);
        EXPECT_EQ(stack->quitRequested, configured);
        EXPECT_EQ(global->exitURL, UString(c.url));
        stack->top()->bCloseRequested = true;
        frame();
    }
}
