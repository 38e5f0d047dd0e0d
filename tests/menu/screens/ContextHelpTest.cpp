#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MenuTest.h"
#include "app/Global.h"
#include "engine/KeyNumbers.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "language/Language.h"
#include "menu/ContextManager.h"
#include "menu/items/MenuButtonURL.h"
#include "menu/screens/ContextHelp.h"

// The help screen: what closes it, and what its buttons hand on.

namespace {

class HelpTest : public u3test::MenuTest {
protected:
    void SetUp() override {
        u3test::MenuTest::SetUp();
        if (IsSkipped())
            return;
        below = pushScreen();
        help = new ContextHelp();
        stack->push(help);
        frame(0.02);
        ASSERT_EQ(stack->top(), help);
    }
    Context* below = nullptr;
    ContextHelp* help = nullptr;
};

TEST_F(HelpTest, OnlyEscapeAndBackClose) {
    const int fireKey = global->hst.keys[2 * HSTblock::CONTROL_FIRE];
    qel->input->keys[fireKey] = 1;
    frame(0.02);
    qel->input->keys[fireKey] = 0;
    hoverAndClick(250.0f, 200.0f);
    hoverAndClick(-250.0f, -200.0f);
    frame(0.02);
    EXPECT_EQ(stack->top(), help);
    EXPECT_FALSE(stack->quitRequested);

    pressEscape();
    frame(0.02);
    EXPECT_EQ(stack->top(), below);

    help = new ContextHelp();
    stack->push(help);
    frame(0.02);
    hoverAndClick(-300.0f, -250.0f); // Back
    frame(0.02);
    EXPECT_EQ(stack->top(), below);
    EXPECT_FALSE(stack->quitRequested);
    EXPECT_TRUE(global->exitURL.empty());
}

// The documentation button ends the program and leaves the read-me as an absolute path in the
// resource directory (the working directory) for the page opener.
TEST_F(HelpTest, DocumentationEndsTheProgramWithTheAbsoluteReadMePath) {
    hoverAndClick(0.0f, 50.0f);
    EXPECT_TRUE(stack->quitRequested);
    std::filesystem::path page(global->exitURL.c_str());
    EXPECT_TRUE(page.is_absolute()) << page;
    EXPECT_EQ(std::filesystem::canonical(page.parent_path()), std::filesystem::canonical(app.workPath()));
    EXPECT_EQ(page.filename(), "readme.htm");
}

// The on-line help follows the web-server address: its page there, or disabled (saying why) and
// deaf to clicks while none is configured.
TEST_F(HelpTest, OnlineHelpNeedsTheWebServerAddress) {
    struct Case {
        const char* address;
        const char* url;
    };
    const Case cases[] = {
        {"help.example.org:8080", "http://help.example.org:8080/brambo/onlinehelp.php"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        qel->config->setString("Online", "webServer", c.address);
        help->bCloseRequested = true;
        frame(0.02);
        help = new ContextHelp();
        stack->push(help);
        frame(0.02);
        ASSERT_EQ(stack->top(), help);
        bool configured = *c.url != '\0';
        EXPECT_EQ(help->onlineHelpButton->bDisabled, !configured);
        EXPECT_EQ(help->onlineHelpButton->disabledText,
                  configured ? UString() : UString(qelText(Language::WEBSERVERNOTCONFIGURED)));
        hoverAndClick(0.0f, 0.0f);
        EXPECT_EQ(stack->quitRequested, configured);
        EXPECT_EQ(global->exitURL, UString(c.url));
        stack->quitRequested = false;
        global->exitURL = "";
    }
}

} // namespace
