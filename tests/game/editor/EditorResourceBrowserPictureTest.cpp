// The resource browser drawn on the real screen stack with the game's own pictures: the grid of
// skins on the browser's purple, the name of the picture under the pointer beside it, and the
// circle that blinks on the current value. Set U3_SCREENSHOT_DIR to keep the pictures for a look.
#include <gtest/gtest.h>

#include <memory>

#include "DataSetPictures.h"
#include "ScreenTest.h"
#include "app/Global.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "game/editor/EditorResourceBrowser.h"
#include "game/editor/EditorResourceBrowserEntry.h"
#include "menu/ContextManager.h"
#include "render/Skin.h"

namespace {

class ResourceBrowserPicture : public u3test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped())
            return;
        addFont("fontTiny");
        addTexture("./gfx/system/editor_icons.tga", 0, "editor_icons");
        addTexture("./gfx/system/editor_circle.tga", 0, "editor_circle");
        for (const char* name : {"house", "flareBig", "logo", "smoke", "rabbit", "frog", "worm", "snail", "bee",
                                 "fishA", "sweets", "chefHat"}) {
            const std::string path = std::string(name) == "house"      ? "./vava-edition/gfx/house.tga"
                                     : std::string(name) == "flareBig" ? "./gfx/flarebig.tga"
                                     : std::string(name) == "chefHat"  ? "./gfx/chefhat.tga"
                                                                       : std::string("./gfx/") + name + ".tga";
            addTexture(path, 0, name);
        }
        browser = new EditorResourceBrowser();
    }

    void TearDown() override {
        if (browser && browser->parent)
            browser->parentObject()->remove(browser);
        delete browser;
        browser = nullptr;
        ScreenTest::TearDown();
    }

    EditorResourceBrowserEntry* entry(const char* name) const {
        for (BasicLink* node = browser->firstChild; node; node = node->next)
            if (static_cast<EditorResourceBrowserEntry*>(node)->resourceName == name)
                return static_cast<EditorResourceBrowserEntry*>(node);
        ADD_FAILURE() << "no entry " << name;
        return nullptr;
    }

    EditorResourceBrowser* browser = nullptr;
};

TEST_F(ResourceBrowserPicture, TheGridTheNameUnderThePointerAndTheBlinkingValue) {
    QelBase object;
    QelBase* field = qel->resourceManager->find("frog:0", true);
    browser->browse(&object, &field, Skin::classDescriptor());
    stack->push(browser);
    // The pointer over the house, in field-of-view units from the bottom-left corner.
    EditorResourceBrowserEntry* house = entry("house:0");
    ASSERT_NE(house, nullptr);
    qel->input->mousePos = V3(house->slot.x + 10.0f + 400.0f, house->slot.y - 10.0f + 300.0f, 0.0f);
    for (int i = 0; i < 3; ++i)
        frame();
    ASSERT_TRUE(house->mouseInside);

    qel->frameCounter = 16; // the mark is on
    draw();
    keep("resource-browser-on.png");
    std::unique_ptr<MemoryImageFile> on = u3test::copyPicture(picture());
    qel->frameCounter = 8; // the mark is off
    draw();
    keep("resource-browser-off.png");

    // Empty space shows the browser's own purple.
    const UColor empty = worldPixel(0.0f, -250.0f);
    EXPECT_EQ(empty.r, 64);
    EXPECT_EQ(empty.g, 0);
    EXPECT_EQ(empty.b, 64);
    // Only the circle around the frog's cell corner blinks.
    EditorResourceBrowserEntry* frog = entry("frog:0");
    ASSERT_NE(frog, nullptr);
    u3test::PixelBox changed = u3test::differenceBox(*on, picture());
    ASSERT_FALSE(changed.empty());
    const int cornerX = static_cast<int>(frog->slot.x) + 400, cornerY = 300 - static_cast<int>(frog->slot.y);
    EXPECT_GE(changed.left, cornerX - 16);
    EXPECT_LE(changed.right, cornerX + 16);
    EXPECT_GE(changed.top, cornerY - 16);
    EXPECT_LE(changed.bottom, cornerY + 16);
}

} // namespace
