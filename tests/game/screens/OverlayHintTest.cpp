/*
 * Checks the panel that shows a hint: its size, its text colours and layout, its closing keys and
 * the cutting of long texts. The layout tests build an overlay in the fixture's level and then
 * read its child links back by type, so they depend on the order in which the overlay adds its
 * children. Expected sizes come from the same fonts that draw the text. The cutting test needs no
 * level, because it calls a static function on plain strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HintFixture.h"
#include "app/Global.h"
#include "fx/StretchSkin.h"
#include "game/screens/OverlayHint.h"
#include "menu/items/MenuGroup.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"
#include "render/Skin.h"

namespace gametest {
namespace {

class HintPanels : public HintLevel {
protected:
    OverlayHint* build(const UString& title, const UString& text, Skin* icon = nullptr) {
        auto* overlay = new OverlayHint();
        server->registerObject(overlay, 0);
        overlay->construct(title, text, icon);
        return overlay;
    }
    template <class T>
    std::vector<T*> parts(OverlayHint* overlay) {
        // Keeps the order of the child list, which the tests rely on when they index the result.
        std::vector<T*> out;
        for (BasicLink* n = overlay->firstChild; n; n = n->next)
            if (T* t = dynamic_cast<T*>(static_cast<QelBase*>(n)))
                out.push_back(t);
        return out;
    }
    int widthOf(const char* text, FontQuad* font = nullptr) {
        return (font ? font : fontSmall)->getTextSizeWithMarkup(text).width;
    }
};

TEST_F(HintPanels, ThePanelIsAtLeast192WideEvenAndSquareWhenTallerThanWide) {
    // Each "|" starts a new line, so this makes twelve lines.
    std::string tall = "a";
    for (int i = 0; i < 11; ++i)
        tall += "|a";
    const std::string longTitle(61, 'T');
    const int titleWidth = widthOf(longTitle.c_str(), fontTitle);
    // Without this the 192 minimum could decide the width, and the title case would prove nothing.
    ASSERT_GT(titleWidth, 192);
    Skin* icon = addSkin("hintIcon:0", 65.0f, 33.0f);
    struct Case {
        const char* what;
        std::string title;
        bool withIcon;
        std::string text;
        int width;
        int height;
    } cases[] = {
        {"text alone: as high as its line", "", false, "Hi", 192, SMALL_HEIGHT},
        {"twelve lines: square", "", false, tall, 12 * SMALL_HEIGHT, 12 * SMALL_HEIGHT},
        {"a wide title in the title font; width and height rounded down to even", longTitle, false, "Hi",
         2 * (titleWidth / 2), 2 * ((TITLE_HEIGHT * 5 / 4 + SMALL_HEIGHT) / 2)},
        {"an icon adds a line and its height, rounded down to even", "", true, "Hi", 192,
         2 * ((SMALL_HEIGHT + 33 + SMALL_HEIGHT) / 2)},
    };
    for (const Case& c : cases) {
        OverlayHint* overlay = build(c.title.c_str(), c.text.c_str(), c.withIcon ? icon : nullptr);
        EXPECT_EQ(overlay->panelWidth, c.width) << c.what;
        EXPECT_EQ(overlay->panelHeight, c.height) << c.what;
        std::vector<MenuGroup*> frames = parts<MenuGroup>(overlay);
        ASSERT_EQ(frames.size(), 1u) << c.what;
        // The frame is 100 larger than the panel each way: a width of 192 gives 292.
        EXPECT_EQ(frames[0]->pSkin->width, static_cast<float>(c.width + 100)) << c.what;
        EXPECT_EQ(frames[0]->pSkin->height, static_cast<float>(c.height + 100)) << c.what;
        overlay->deleteMe();
    }
}

TEST_F(HintPanels, DefaultTextIsWhiteMarkedTextKeepsItsColourAndThePromptClosesTheBottom) {
    // The mark 000001 stands for the default colour, not for a near-black: the run after it is
    // expected white.
    OverlayHint* overlay = build("Title", "one \x1E{00ff00}two\x1E{000001} three");
    std::vector<RenderableText*> texts = parts<RenderableText>(overlay);
    // The title, the three runs of the line, and the prompt.
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0]->text, "Title");
    EXPECT_EQ(texts[0]->color, UColor(255, 255, 255, 255));
    std::vector<std::string> runs;
    for (int i = 1; i <= 3; ++i)
        runs.push_back(texts[i]->text.c_str());
    EXPECT_EQ(runs, (std::vector<std::string>{"one ", "two", " three"}));
    EXPECT_EQ(texts[1]->color, UColor(255, 255, 255, 255));
    EXPECT_EQ(texts[2]->color, UColor(0, 255, 0, 255));
    EXPECT_EQ(texts[3]->color, UColor(255, 255, 255, 255));
    // The runs sit side by side on one line, the line centred.
    EXPECT_EQ(texts[2]->position.x, texts[1]->position.x + widthOf("one "));
    const int lineWidth = widthOf("one two three");
    EXPECT_EQ(texts[1]->position.x, static_cast<float>(-(lineWidth / 2)));
    EXPECT_EQ(texts[4]->text, "Press SPACE to continue");
    EXPECT_EQ(texts[4]->color, UColor(0, 0, 0, 128));
    // Ten units above the frame's bottom edge: a panel 200 high has a frame of 300, so the prompt
    // is at -150 + 10 = -140.
    EXPECT_EQ(texts[4]->position.y, (overlay->panelHeight + 100) * -0.5f + 10.0f);
}

TEST_F(HintPanels, ClosesOnEitherBindingOfUse) {
    // Each control has two key slots side by side. The second is bound before the overlay is made,
    // as the constructor alone must pick up both.
    application->hst.keys[2 * HSTblock::CONTROL_FIRE + 1] = key::DIK_RETURN;
    OverlayHint overlay;
    EXPECT_EQ(overlay.dismissKey1, USE);
    EXPECT_EQ(overlay.dismissKey2, key::DIK_RETURN);
}

TEST(HintPanelTexts, LongTextsAreCutBeforeTheWireNeverInsideAColourMark) {
    const std::string mark = "\x1E{0000ff}";
    struct Case {
        const char* what;
        std::string text;
        size_t kept;
    } cases[] = {
        {"short", "Hello", 5},
        {"exactly the limit", std::string(4096, 'a'), 4096},
        {"plain and long", std::string(5000, 'a'), 4096},
        {"a mark across the limit", std::string(4090, 'a') + mark + "bbbb", 4090},
        {"a mark whose byte is the last", std::string(4095, 'a') + mark, 4095},
        {"a mark ending at the limit", std::string(4087, 'a') + mark + "bbbb", 4096},
    };
    for (const Case& c : cases) {
        const UString cut = OverlayHint::cutText(c.text.c_str());
        EXPECT_EQ(cut.size(), c.kept) << c.what;
        EXPECT_EQ(std::string(cut.c_str()), c.text.substr(0, c.kept)) << c.what;
    }
}

} // namespace
} // namespace gametest
