// The online screens that the menus open through their hooks: once the online library has
// registered, each hook makes its screen, which the stack takes, shows and deletes when Escape
// closes it.
#include <gtest/gtest.h>

#include <string>

#include "ScreenTest.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "menu/ContextManager.h"
#include "menu/OnlineScreens.h"
#include "online/ContextNetworkWizard1.h"
#include "online/ContextScoreUpload.h"
#include "online/OnlineClasses.h"

namespace {

class OnlineScreensTest : public u3test::ScreenTest {};

struct HookCase {
    const char* name;
    Context* (**hook)();
    bool (*isExpected)(Context*);
};

TEST_F(OnlineScreensTest, EachHookPushesItsScreenWhichEscapeCloses) {
    registerOnlineClasses();
    const HookCase cases[] = {
        {"network wizard", &OnlineScreens::createNetworkWizard,
         [](Context* c) { return dynamic_cast<ContextNetworkWizard1*>(c) != nullptr; }},
        {"score upload", &OnlineScreens::createScoreUpload,
         [](Context* c) { return dynamic_cast<ContextScoreUpload*>(c) != nullptr; }},
    };
    for (const HookCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(*c.hook, nullptr);
        ASSERT_TRUE(OnlineScreens::push(*c.hook));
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
