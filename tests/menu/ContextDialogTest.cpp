#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "MenuTest.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "language/Language.h"
#include "menu/ContextDialog.h"
#include "menu/ContextManager.h"
#include "fx/StretchSkin.h"
#include "menu/items/MenuBool.h"
#include "menu/items/MenuButton.h"
#include "menu/items/MenuGroup.h"
#include "menu/items/MenuVolume.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/RenderableText.h"

// The modal dialog: its layout, its answers, and the stack's own confirmation on Escape.

namespace {

using u3test::RecordingScreen;
using u3test::ScreenLog;

class DialogTest : public u3test::MenuTest {
protected:
    FontQuad* font(const char* name) { return static_cast<FontQuad*>(qel->resourceManager->find(name, true)); }
    // The gap between message lines.
    float lineGap() { return (float)(int)(font("fontMedium")->maxHeight * 1.25); }
    // A laid-out dialog that is not on the stack.
    ContextDialog* dialog(const char* title, const char* message, const char* first, const char* second) {
        ContextDialog* d = new ContextDialog();
        d->title = title;
        d->message = message;
        d->firstCaption = first;
        d->secondCaption = second;
        d->setup();
        made.push_back(d);
        return d;
    }
    template <class T>
    std::vector<T*> children(ContextDialog* d) {
        std::vector<T*> out;
        for (BasicLink* node = d->firstChild; node; node = node->next)
            if (T* t = dynamic_cast<T*>(static_cast<QelBase*>(node)))
                out.push_back(t);
        return out;
    }
    void TearDown() override {
        for (ContextDialog* d : made)
            delete d;
        u3test::MenuTest::TearDown();
    }
    RecordingScreen* recording(const std::string& name) {
        RecordingScreen* s = new RecordingScreen(log, name);
        s->bDeleteWhenClosed = true;
        return s;
    }
    std::vector<ContextDialog*> made;
    ScreenLog log;
    // Settings the items of a screen edit.
    int32_t volume = 18;
    uint8_t music = 1;
};

} // namespace

// The panel holds the title, the lines and the button row with 50 units round them, at least
// 192 wide (330 with buttons) and never narrower than tall; buttons stand 85 units either side
// of the centre, or in the middle when alone.
TEST_F(DialogTest, LayoutOfPanelAndButtons) {
    const float gap = lineGap();
    const float titleHeight = (float)font("fontLarge")->maxHeight;
    struct Case {
        const char* name;
        const char* title;
        const char* message;
        const char* first;
        const char* second;
        float width, height; // of the contents, before the panel's 100
        std::vector<float> buttonX;
        bool fireCloses;
    };
    const std::vector<Case> cases = {
        {"information box", "", "Hi", "OK", "", 330, gap + gap + 50, {0}, true},
        {"question", "", "Hi", "Yes", "No", 330, gap + gap + 50, {-85, 85}, false},
        {"no buttons", "", "Hi", "", "", 192, gap, {}, true},
        {"title", "Note", "Hi", "OK", "", 330, titleHeight + gap + gap + gap + 50, {0}, true},
        {"tall", "", "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16", "", "", 16 * gap, 16 * gap, {}, true},
    };
    ASSERT_GT(16 * gap, 192.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContextDialog* d = dialog(c.title, c.message, c.first, c.second);
        std::vector<MenuGroup*> panels = children<MenuGroup>(d);
        ASSERT_EQ(panels.size(), 1u);
        EXPECT_EQ(static_cast<QelBase*>(d->firstChild), panels[0]); // drawn first, behind the rest
        EXPECT_FLOAT_EQ(panels[0]->pSkin->width, c.width + 100);
        EXPECT_FLOAT_EQ(panels[0]->pSkin->height, c.height + 100);
        EXPECT_EQ(panels[0]->position, V3(0, 0, 0));
        EXPECT_EQ(d->bFireCloses, c.fireCloses);

        std::vector<MenuButton*> buttons = children<MenuButton>(d);
        ASSERT_EQ(buttons.size(), c.buttonX.size());
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_FLOAT_EQ(buttons[i]->position.x, c.buttonX[i]);
            // Below the last line: a gap and half the button's 50 units.
            EXPECT_FLOAT_EQ(buttons[i]->position.y, c.height / 2 - (c.height - gap - 50) - gap - 25);
            EXPECT_EQ(buttons[i]->pSkin->width, 160.0f);
            EXPECT_TRUE(buttons[i]->tooltip.empty());
        }
        EXPECT_EQ(d->firstButton, c.first[0] ? buttons[0] : nullptr);
        EXPECT_EQ(d->secondButton, c.second[0] ? buttons.back() : nullptr);

        std::vector<RenderableText*> texts = children<RenderableText>(d);
        ASSERT_FALSE(texts.empty());
        if (c.title[0]) {
            EXPECT_EQ(texts[0]->text, UString(c.title));
            EXPECT_EQ(texts[0]->pFont, font("fontLarge"));
            EXPECT_EQ(texts[0]->flags, 5);
            EXPECT_FLOAT_EQ(texts[0]->position.y, c.height / 2);
        }
        for (RenderableText* t : texts) {
            EXPECT_FALSE(t->bShadow);
            EXPECT_EQ(t->color, UColor(255, 255, 255, 255));
        }
    }
}

// Lines are centred each as a whole and drawn piece by piece from their left edge, so that
// coloured pieces keep their order and spacing; the default colour becomes white.
TEST_F(DialogTest, LinesAreDrawnPieceByPiece) {
    FontQuad* medium = font("fontMedium");
    const float gap = lineGap();
    ContextDialog* d = dialog("", "Say \x1e{ff0000}red\x1e{000001} now|second", "", "");
    std::vector<RenderableText*> texts = children<RenderableText>(d);
    ASSERT_EQ(texts.size(), 4u);
    int first =
        medium->getTextSize("Say ").width + medium->getTextSize("red").width + medium->getTextSize(" now").width;
    struct Piece {
        const char* text;
        float x, y;
        UColor colour;
    };
    const float top = gap; // two lines: the cursor starts at half of 2 gaps
    const float left = (float)(-first / 2);
    const std::vector<Piece> pieces = {
        {"Say ", left, top, UColor(255, 255, 255, 255)},
        {"red", left + medium->getTextSize("Say ").width, top, UColor(255, 0, 0, 255)},
        {" now", left + medium->getTextSize("Say ").width + medium->getTextSize("red").width, top,
         UColor(255, 255, 255, 255)},
        {"second", (float)(-medium->getTextSize("second").width / 2), top - gap, UColor(255, 255, 255, 255)},
    };
    for (size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(pieces[i].text);
        EXPECT_EQ(texts[i]->text, UString(pieces[i].text));
        EXPECT_FLOAT_EQ(texts[i]->position.x, pieces[i].x);
        EXPECT_FLOAT_EQ(texts[i]->position.y, pieces[i].y);
        EXPECT_EQ(texts[i]->color, pieces[i].colour);
        EXPECT_EQ(texts[i]->flags, 3);
        EXPECT_EQ(texts[i]->pFont, medium);
    }
}

// setup writes -1 over an older answer; the buttons answer 0 and 1 and close; Escape closes
// with -1; FIRE or a click elsewhere closes only a dialog of fewer than two buttons, also
// leaving -1, while its own button answers 0.
TEST_F(DialogTest, Answers) {
    stack->push(recording("beneath"));
    frame();
    struct Case {
        const char* name;
        bool twoButtons;
        int action; // 0 first button, 1 second button, 2 Escape, 3 click beside the buttons, 4 FIRE
        bool closes;
        int answer;
    };
    const std::vector<Case> cases = {
        {"yes", true, 0, true, 0},
        {"no", true, 1, true, 1},
        {"escape", true, 2, true, -1},
        {"click beside the buttons", true, 3, false, -1},
        {"ok", false, 0, true, 0},
        {"escape on information", false, 2, true, -1},
        {"click on information", false, 3, true, -1},
        {"fire", true, 4, false, -1},
        {"fire on information", false, 4, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int answer = 7;
        ContextDialog* d = new ContextDialog();
        d->message = "Question";
        d->firstCaption = c.twoButtons ? "Yes" : "OK";
        d->secondCaption = c.twoButtons ? "No" : "";
        d->result = &answer;
        d->setup();
        EXPECT_EQ(answer, -1);
        stack->push(d);
        frame();
        ASSERT_EQ(stack->activeContext, d);
        EXPECT_TRUE(played("pop"));
        if (c.action == 2) {
            pressEscape();
        } else if (c.action == 4) {
            int fire = global->hst.keys[2 * HSTblock::CONTROL_FIRE];
            qel->input->keys[fire] = 1;
            frame();
            qel->input->keys[fire] = 0;
        } else {
            MenuButton* b = c.action == 1 ? d->secondButton : d->firstButton;
            float x = c.action == 3 ? 300.0f : b->position.x;
            hoverAndClick(x, b->position.y, NOTICED);
        }
        EXPECT_EQ(d->bCloseRequested, c.closes);
        EXPECT_EQ(answer, c.answer);
        if (!c.closes)
            d->bCloseRequested = true;
        frame();
        EXPECT_EQ(stack->top()->bDeleteWhenClosed, true); // the beneath screen; the dialog went
        EXPECT_NE(stack->top(), d);
    }
}

// Escape on a screen that asks for confirmation opens the stack's yes/no dialog instead of
// closing; yes closes the dialog and the asking screen, no only the dialog, and Escape on the
// dialog closes only the dialog.
TEST_F(DialogTest, StackConfirmsEscape) {
    RecordingScreen* base = recording("base");
    stack->push(base);
    frame();
    struct Case {
        const char* name;
        int action; // 0 yes, 1 no, 2 Escape
        bool askerCloses;
        int answerAfter;
    };
    for (Case c : {Case{"no", 1, false, 1}, Case{"escape", 2, false, -1}, Case{"yes", 0, true, -1}}) {
        SCOPED_TRACE(c.name);
        RecordingScreen* asker = recording("asker");
        asker->bConfirmClose = true;
        stack->push(asker);
        frame();
        pressEscape();
        EXPECT_FALSE(asker->bCloseRequested);
        ContextDialog* d = dynamic_cast<ContextDialog*>(stack->top());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->message, UString(qelText(Language::CONFIRM)));
        EXPECT_EQ(d->title, UString(""));
        EXPECT_EQ(d->firstButton->caption, UString(qelText(Language::YES)));
        EXPECT_EQ(d->secondButton->caption, UString(qelText(Language::NO)));
        EXPECT_EQ(d->result, &stack->dialogAnswer);
        EXPECT_EQ(stack->dialogAnswer, -1);
        frame();
        EXPECT_EQ(stack->activeContext, d);
        if (c.action == 2) {
            pressEscape();
        } else {
            MenuButton* b = c.action == 0 ? d->firstButton : d->secondButton;
            hoverAndClick(b->position.x, b->position.y, NOTICED);
        }
        // A yes closes the asker in the same frame; the next tick pops both.
        EXPECT_EQ(asker->bCloseRequested, c.askerCloses);
        EXPECT_EQ(stack->dialogAnswer, c.answerAfter);
        log.clear();
        frame();
        if (c.askerCloses) {
            EXPECT_EQ(stack->top(), base);
            EXPECT_EQ(log, (ScreenLog{"asker deactivate closing", "asker deleted", "base activate", "base tick",
                                      "base draw"}));
        } else {
            EXPECT_EQ(stack->top(), asker);
            asker->bCloseRequested = true;
            frame();
        }
    }
}

// A panel's caption stands centred 30 units below its top edge; the opaque panel uses the
// opaque frame and hides what lies behind it.
TEST_F(DialogTest, GroupPanel) {
    Context* screen = pushScreen();
    screen->bShowPointer = false;
    MenuGroup* clear = new MenuGroup(-200.0f, 0.0f, 0.0f, "", 200.0f, 100.0f, false);
    MenuGroup* panel = new MenuGroup(200.0f, 0.0f, 0.0f, "Panel", 384.0f, 384.0f, true);
    screen->add(clear);
    screen->add(panel);
    EXPECT_EQ((QelBase*)static_cast<StretchSkin*>(clear->pSkin)->pSource,
              qel->resourceManager->find("gui-game-square:0", true));
    EXPECT_EQ((QelBase*)static_cast<StretchSkin*>(panel->pSkin)->pSource,
              qel->resourceManager->find("gui-game-square-opaque:0", true));
    frame();
    // The caption: where the panel's text changes it.
    const UString caption = panel->caption;
    panel->caption = "";
    draw();
    std::vector<UColor> plain;
    for (int y = 100; y <= 200; ++y)
        for (int x = 50; x <= 350; ++x)
            plain.push_back(worldPixel((float)x, (float)y));
    panel->caption = caption;
    draw();
    int left = 1000, right = -1000, bottom = 1000, top = -1000;
    size_t i = 0;
    for (int y = 100; y <= 200; ++y)
        for (int x = 50; x <= 350; ++x, ++i)
            if (!(worldPixel((float)x, (float)y) == plain[i])) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
    ASSERT_LT(left, right);
    EXPECT_NEAR((left + right) / 2.0, 200.0, 2.0);
    EXPECT_NEAR((bottom + top) / 2.0, 162.0, 5.0);
    // The plain panel lets a little of what lies behind it through its middle; the opaque one
    // none.
    const UColor clearOverBlack = worldPixel(-200.0f, 0.0f), opaqueOverBlack = worldPixel(200.0f, 0.0f);
    draw(UColor(255, 255, 255, 255));
    EXPECT_GT(worldPixel(-200.0f, 0.0f).b, clearOverBlack.b + 10);
    EXPECT_EQ(worldPixel(200.0f, 0.0f), opaqueOverBlack);
}

// The dialog over the screen beneath: the screen stands still (not ticked) and is drawn round
// the opaque panel. The picture is kept for a person to look at (keep).
TEST_F(DialogTest, DrawnOverTheStillScreenBeneath) {
    RecordingScreen* asker = recording("options");
    asker->bConfirmClose = true;
    asker->add(new MenuGroup(0.0f, 40.0f, 0.0f, "Sound", 520.0f, 420.0f, false));
    asker->add(new MenuItem(60.0f, 150.0f, 0.0f, "Player", ""));
    MenuVolume* volumeItem = new MenuVolume(60.0f, 100.0f, 0.0f, "Music volume", "", &volume, 0, 24);
    volumeItem->setWidth(192);
    asker->add(volumeItem);
    asker->add(new MenuBool(60.0f, 50.0f, 0.0f, "Music", "", &music));
    MenuButton* back = new MenuButton(-300.0f, -250.0f, 0.0f, "Back", "");
    back->setWidth(160);
    asker->add(back);
    stack->push(asker);
    frame();
    pressEscape();
    frame();
    double askerTime = asker->time;
    log.clear();
    for (int f = 0; f < 5; ++f)
        frame(0.05);
    for (const std::string& entry : log)
        EXPECT_EQ(entry, "options draw");
    EXPECT_EQ(asker->time, askerTime);
    hover(-85.0f, -40.0f); // on the yes button, fully lit
    draw(UColor(30, 60, 30, 255));

    // The screen beneath shows outside the panel: its back button's frame at the bottom left.
    EXPECT_TRUE(u3test::near(worldPixel(-340.0f, -250.0f), u3test::FRAME_COLOUR, 10));
    // The opaque panel hides it in the middle: the same there whatever lies beneath.
    const UColor middle = worldPixel(0.0f, 5.0f);
    draw(UColor(200, 20, 200, 255));
    EXPECT_EQ(worldPixel(0.0f, 5.0f), middle);
    draw(UColor(30, 60, 30, 255));
    keep("dialog-over-screen.png");
}
