// The online screens that the menus open through their hooks: once the online library has
// registered, each hook makes its screen, which the stack takes, shows and deletes when Escape
// closes it.
#include <gtest/gtest.h>

#include <string>

#include "MenuTest.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "menu/ContextManager.h"
#include "menu/OnlineScreens.h"
#include "online/ContextNetworkWizard1.h"
#include "online/ContextScoreUpload.h"
#include "online/OnlineClasses.h"

namespace {

class OnlineScreensTest : public u3test::MenuTest {};

struct ScreenCase {
    const char* name;
    OnlineScreens::Screen screen;
    bool (*isExpected)(Context*);
};

TEST_F(OnlineScreensTest, EachScreenIsPushedAndEscapeClosesIt) {
    OnlineScreens::set(nullptr);
    EXPECT_FALSE(OnlineScreens::push(OnlineScreens::NETWORK_WIZARD)) << "pushed with no screens set";
    registerOnlineClasses();
    ASSERT_NE(OnlineScreens::get(), nullptr);
    const ScreenCase cases[] = {
        {"network wizard", OnlineScreens::NETWORK_WIZARD,
         [](Context* c) { return dynamic_cast<ContextNetworkWizard1*>(c) != nullptr; }},
        {"score upload", OnlineScreens::SCORE_UPLOAD,
         [](Context* c) { return dynamic_cast<ContextScoreUpload*>(c) != nullptr; }},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OnlineScreens::push(c.screen));
        frame();
        ASSERT_TRUE(c.isExpected(stack->top()));
        EXPECT_TRUE(stack->top()->bDeleteWhenClosed);

        qel->input->keys[key::DIK_ESCAPE] = 1;
        frame();
        qel->input->keys[key::DIK_ESCAPE] = 0;
        frame();
        EXPECT_EQ(stack->top(), nullptr);
    }
}

} // namespace
