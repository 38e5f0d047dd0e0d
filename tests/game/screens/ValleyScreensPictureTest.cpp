// The valley map's bubble and the recipe page drawn with the data set's pictures at two window
// sizes: each lies wholly inside the view. The pictures are kept for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DataSetPictures.h"
#include "ValleyScreensFixture.h"
#include "app/Global.h"
#include "engine/DisplayInfo.h"
#include "engine/MemoryImageFile.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "game/screens/ContextRecipe.h"
#include "game/screens/ValleyBubble.h"
#include "menu/ContextManager.h"

namespace gametest {
namespace {

class ValleyScreenPictures : public ValleyScreens, public testing::WithParamInterface<u3test::WindowSize> {
protected:
    void SetUp() override {
        graphicsSettings = formatString("screenWidth=%d\nscreenHeight=%d\n", GetParam().width, GetParam().height);
        ValleyScreens::SetUp();
    }
    std::string name(const char* what) const {
        return formatString("%s-%dx%d.png", what, GetParam().width, GetParam().height);
    }
    // Whether a box of window pixels lies inside the window, clear of its edges.
    void expectInside(const u3test::PixelBox& box) const {
        ASSERT_FALSE(box.empty());
        EXPECT_GT(box.left, 0);
        EXPECT_GT(box.top, 0);
        EXPECT_LT(box.right, GetParam().width - 1);
        EXPECT_LT(box.bottom, GetParam().height - 1);
    }
};

// A marker in each corner of the view, the mouse on it: the bubble grows inwards and stays in
// view.
TEST_P(ValleyScreenPictures, TheBubbleBesideACornerMarkerStaysInView) {
    const DisplayInfo display = getDisplayInfo();
    const float halfW = display.fovWidth / 2, halfH = display.fovHeight / 2;
    LevelStats& s = record(6);
    s.score = 8765;
    s.applesGot = s.applesTotal = 12;
    s.secretsTotal = 1;
    s.time = 61.0;
    s.parTime = 80.0;
    s.bFullMarks[LevelStats::FULL_APPLES] = 1;
    s.bNewRecord[LevelStats::RECORD_TIME] = 1;
    Context* screen = pushScreen();
    Renderable* marker = new Renderable();
    screen->add(marker);
    ValleyBubble* bubble = new ValleyBubble();
    screen->add(bubble);
    const UColor grass(120, 170, 90, 255);
    const struct Corner {
        const char* what;
        float x, y;
    } corners[] = {{"top-right", 1, 1}, {"bottom-left", -1, -1}, {"top-left", -1, 1}, {"bottom-right", 1, -1}};
    for (const Corner& c : corners) {
        SCOPED_TRACE(c.what);
        marker->position = V3(c.x * (halfW - 30.0f), c.y * (halfH - 30.0f), 0.0f);
        mouseAt(marker->position.x * GetParam().width / display.fovWidth,
                marker->position.y * GetParam().height / display.fovHeight);
        frame();
        bubble->bHidden = true;
        draw(grass);
        std::unique_ptr<MemoryImageFile> without = u3test::copyPicture(picture());
        Context* previous = qel->currentContext;
        qel->currentContext = screen;
        bubble->layoutStats(marker, 6);
        qel->currentContext = previous;
        bubble->bHidden = false;
        draw(grass);
        keep(name((std::string("valley-bubble-") + c.what).c_str()));
        const u3test::PixelBox box = u3test::differenceBox(*without, picture());
        expectInside(box);
        EXPECT_GE(box.right - box.left, 240);
        EXPECT_GE(box.bottom - box.top, 190);
    }
}

// A found part on its paper, over the menus' background; the paper and the text lie inside the
// view.
TEST_P(ValleyScreenPictures, TheRecipePageLiesInsideTheView) {
    qel->config->setString("Online", "webServer", "example.org");
    ContextRecipe* recipe = new ContextRecipe();
    stack->push(recipe);
    frame();
    draw();
    std::unique_ptr<MemoryImageFile> locked = u3test::copyPicture(picture());
    keep(name("recipe-locked"));
    for (int part : {0, 4}) {
        SCOPED_TRACE(part);
        record(part).bFullMarks[LevelStats::FULL_TOTAL] = 1;
        recipe->part = part;
        recipe->showPart();
        frame();
        draw();
        keep(name(formatString("recipe-part%d", part).c_str()));
        expectInside(u3test::differenceBox(*locked, picture()));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ValleyScreenPictures,
                         testing::Values(u3test::WindowSize{800, 600}, u3test::WindowSize{1024, 768}),
                         u3test::windowSizeName);

} // namespace
} // namespace gametest
