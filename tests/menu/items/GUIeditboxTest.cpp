// The edit box driven as the program drives it: clicks and keys go through the event manager
// of the engine, frames tick the screen the box is on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiFixture.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "menu/items/GUIeditbox.h"
#include "menu/items/GUIthemeMinimal.h"
#include "object/Event.h"
#include "render/FontQuad.h"
#include "scene/Context.h"
#include "scene/EventManager.h"

using namespace key;

namespace {

// The owner of a box, as an editor row is: it hears the box's value-changed events on their
// way up and notes the value the box wrote at that moment.
class Row : public GUIitem {
public:
    explicit Row(GUItheme* theme) : GUIitem(theme, 0) {}
    bool onBubbleEvent(Event* event) override {
        if (event->code == EVENT_VALUE_CHANGED) {
            changes.push_back(value);
            sources.push_back(event->source);
        }
        return false;
    }
    UString value;
    std::vector<std::string> changes; // the value at each event
    std::vector<QelBase*> sources;
};

class EditBoxTest : public guitest::GuiScreenTest {
protected:
    void SetUp() override {
        guitest::GuiScreenTest::SetUp();
        if (IsSkipped())
            return;
        row = new Row(themeMinimal);
        screen->add(row);
        box = new GUIeditbox(themeMinimal, 100);
        row->addChild(box);
        row->value = "12";
        box->target = &row->value;
        frame(0.01);
    }
    // Gives the box the focus with a click on it.
    void focusBox() { click(0.0f, 0.0f); }
    void type(const std::string& text) {
        for (char c : text)
            pressKey(c == '9' ? DIK_9 : DIK_A, c); // the key number does not matter for a character
    }

    Row* row = nullptr;
    GUIeditbox* box = nullptr;
};

const char CARET_ON = 1, CARET_OFF = 2;

} // namespace

TEST_F(EditBoxTest, BuiltAsAnEditBoxOfTheTheme) {
    EXPECT_EQ(box->captionLocation, -4);
    EXPECT_EQ(box->width, 100);
    EXPECT_EQ(box->height, themeMinimal->itemHeight);
    EXPECT_FALSE(box->editing);
    // Without the focus it mirrors the target, also when the target changes.
    EXPECT_EQ(box->caption, "12");
    row->value = "345";
    frame(0.01);
    EXPECT_EQ(box->caption, "345");
}

// The caret stands after the last character; its two glyphs take turns every 1/8 s of the
// screen's own time (frames of 0.02 s: the turns fall between frames 6 and 7, 12 and 13, 18
// and 19).
TEST_F(EditBoxTest, FocusPutsABlinkingCaretAtTheEnd) {
    focusBox();
    ASSERT_TRUE(box->hasFocus());
    EXPECT_TRUE(box->editing);
    EXPECT_EQ(box->caret, 2);
    screen->time = 0.0;
    struct Step {
        int frame;
        char glyph;
    };
    const Step steps[] = {{1, CARET_ON},  {6, CARET_ON},  {7, CARET_OFF}, {12, CARET_OFF},
                          {13, CARET_ON}, {18, CARET_ON}, {19, CARET_OFF}};
    int n = 0;
    for (const Step& s : steps) {
        while (n < s.frame) {
            frame(0.02);
            ++n;
        }
        SCOPED_TRACE(n);
        EXPECT_EQ(box->caption, std::string("12") + s.glyph);
    }
}

TEST_F(EditBoxTest, CaretKeysStopAtTheEnds) {
    focusBox();
    struct Step {
        int key;
        int caret;
    };
    const Step steps[] = {{DIK_RIGHT, 2}, {DIK_LEFT, 1}, {DIK_LEFT, 0}, {DIK_LEFT, 0}, {DIK_RIGHT, 1}, {DIK_RIGHT, 2}};
    for (const Step& s : steps) {
        pressKey(s.key);
        EXPECT_EQ(box->caret, s.caret);
    }
    EXPECT_EQ(box->text, "12");
    EXPECT_EQ(box->caption, std::string("12") + box->caption.back()); // caret at the end
}

TEST_F(EditBoxTest, BackspaceDeleteAndTyping) {
    focusBox();
    pressKey(DIK_LEFT);
    pressKey(DIK_LEFT);
    pressKey(DIK_BACK, 8); // at 0: nothing
    EXPECT_EQ(box->text, "12");
    EXPECT_EQ(box->caret, 0);
    pressKey(DIK_RIGHT);
    pressKey(DIK_BACK, 8);
    EXPECT_EQ(box->text, "2");
    EXPECT_EQ(box->caret, 0);
    type("a");
    EXPECT_EQ(box->text, "a2");
    EXPECT_EQ(box->caret, 1);
    pressKey(DIK_DELETE); // the whole text, wherever the caret is
    EXPECT_EQ(box->text, "");
    EXPECT_EQ(box->caret, 0);
    type("ab");
    EXPECT_EQ(box->text, "ab");
    EXPECT_EQ(box->caret, 2);
    // Ctrl with a letter types a control character, which is no text: Ctrl+G over an object
    // while a pointer row's box is open leaves the box as it was.
    pressKey(DIK_G, 7);
    pressKey(DIK_N, 14);
    EXPECT_EQ(box->text, "ab");
    EXPECT_EQ(box->caret, 2);
    // Nothing is written back until a commit.
    EXPECT_EQ(row->value, "12");
    EXPECT_TRUE(row->changes.empty());
}

// Return, keypad Enter and Tab write the text back, send event 8 with the box as source, and
// editing goes on with the caret at the end.
TEST_F(EditBoxTest, CommitKeysWriteTheTargetAndKeepEditing) {
    focusBox();
    struct Commit {
        const char* name;
        int key;
        char character;
    };
    const Commit commits[] = {{"Return", DIK_RETURN, 13}, {"keypad Enter", DIK_NUMPADENTER, 0}, {"Tab", DIK_TAB, 9}};
    std::string expected = "12";
    for (const Commit& c : commits) {
        SCOPED_TRACE(c.name);
        pressKey(DIK_LEFT);
        type("9");
        expected.insert(expected.size() - 1, "9");
        size_t before = row->changes.size();
        pressKey(c.key, c.character);
        EXPECT_EQ(row->value, expected);
        ASSERT_EQ(row->changes.size(), before + 1);
        EXPECT_EQ(row->changes.back(), expected); // written before the event
        EXPECT_EQ(row->sources.back(), box);
        EXPECT_TRUE(box->editing);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->caret, (int)expected.size());
    }
}

TEST_F(EditBoxTest, EscapeRestoresAndReturnResendsTheUnchangedValue) {
    focusBox();
    type("3");
    pressKey(DIK_RETURN, 13);
    EXPECT_EQ(row->value, "123");
    type("4");
    EXPECT_EQ(box->text, "1234");
    pressKey(DIK_ESCAPE);
    EXPECT_EQ(box->text, "123");
    EXPECT_TRUE(box->editing);
    pressKey(DIK_RETURN, 13);
    EXPECT_EQ(row->value, "123");
    EXPECT_EQ(row->changes, (std::vector<std::string>{"123", "123"}));
}

// The restored text may be shorter than the caret position: the caret is kept inside it.
TEST_F(EditBoxTest, EscapeKeepsTheCaretInsideTheRestoredText) {
    focusBox();
    type("345");
    ASSERT_EQ(box->caret, 5);
    pressKey(DIK_ESCAPE);
    EXPECT_EQ(box->text, "12");
    EXPECT_EQ(box->caret, 2);
    type("a");
    EXPECT_EQ(box->text, "12a");
}

TEST_F(EditBoxTest, LosingTheFocusCommits) {
    focusBox();
    type("5");
    click(300.0f, 200.0f); // on nothing: the focus goes
    EXPECT_FALSE(box->hasFocus());
    EXPECT_FALSE(box->editing);
    EXPECT_EQ(row->value, "125");
    EXPECT_EQ(row->changes, (std::vector<std::string>{"125"}));
    EXPECT_EQ(box->caption, "125");
}

TEST_F(EditBoxTest, WithoutATargetTheBoxEditsItsOwnTextAndStillReports) {
    box->target = nullptr;
    box->text = "x";
    focusBox();
    type("a");
    pressKey(DIK_ESCAPE); // nothing to go back to
    EXPECT_EQ(box->text, "xa");
    pressKey(DIK_RETURN, 13);
    qel->eventManager->setFocus(nullptr);
    frame(0.01);
    EXPECT_EQ(row->changes.size(), 2u);
    EXPECT_EQ(row->value, "12");
    EXPECT_EQ(box->caption, "xa");
}

// Typing in front of a long text keeps all of it.
TEST_F(EditBoxTest, TypingKeepsTheWholeTextAfterTheCaret) {
    std::string longText;
    for (int i = 0; i < 1500; ++i)
        longText += (char)('a' + i % 26);
    row->value = longText;
    frame(0.01);
    focusBox();
    box->caret = 0;
    type("9");
    EXPECT_EQ(box->text.size(), 1501u);
    EXPECT_EQ(box->text, "9" + longText);
    pressKey(DIK_RETURN, 13);
    EXPECT_EQ(row->value, "9" + longText);
}

// A text wider than the box: while editing, the display shows the text around the caret, with
// "..." in front once it has scrolled, and the caret glyph always lies inside what the
// caption's clipped draw shows; without the focus the caption is the whole text (the draw cuts
// it).
TEST_F(EditBoxTest, WideTextScrollsToKeepTheCaretInView) {
    const std::string text = "0123456789012345678901234567890123456789012345678901234567890123456789";
    FontQuad* font = themeMinimal->font;
    const int room = 100 - 2 * themeMinimal->captionSpacing;
    const int dots = font->getTextSize("...").width;
    ASSERT_GT(font->getTextSize(text).width, room);
    row->value = text;
    frame(0.01);
    EXPECT_EQ(box->caption, text);
    focusBox();
    EXPECT_EQ(box->caption.substr(0, 3), "..."); // the caret at the end: scrolled
    int scrolled = 0;
    for (int step = 0; box->caret > 0 || step == 0; ++step) {
        if (step > 0)
            pressKey(DIK_LEFT);
        SCOPED_TRACE(box->caret);
        const std::string caption = box->caption;
        size_t at = caption.find_first_of(std::string{CARET_ON, CARET_OFF});
        ASSERT_NE(at, std::string::npos);
        const std::string before = text.substr(0, box->caret);
        if (caption.compare(0, 3, "...") == 0) {
            ++scrolled;
            // The characters right before the caret, at least one.
            ASSERT_GE(at, 4u);
            EXPECT_EQ(before.substr(before.size() - (at - 3)), caption.substr(3, at - 3));
        } else {
            EXPECT_EQ(caption.substr(0, at), before);
        }
        EXPECT_EQ(caption.substr(at + 1), text.substr(box->caret));
        // Shown whole, or cut to the room less the "..." the draw appends: the caret survives.
        const int upToCaret = font->getTextSize(caption.substr(0, at + 1)).width;
        if (font->getTextSize(caption).width > room)
            EXPECT_LE(upToCaret, room - dots);
        else
            EXPECT_LE(upToCaret, room);
    }
    EXPECT_GT(scrolled, 10);
    // Back at the start the caret glyph comes first.
    EXPECT_TRUE(box->caption[0] == CARET_ON || box->caption[0] == CARET_OFF);
}
