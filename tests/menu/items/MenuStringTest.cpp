#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TypingTest.h"
#include "menu/items/MenuString.h"

// The one-line text field: typing while hovered, its limits and the owner's buffer.

namespace {

// Counts the typed characters it is told about.
class CountingString : public MenuString {
public:
    using MenuString::MenuString;
    void onCharTyped() override { ++typed; }
    int typed = 0;
};

class MenuStringTest : public u3test::TypingTest {
protected:
    CountingString* addField(char* buffer, size_t size, int32_t maxLength) {
        CountingString* field = new CountingString(0.0f, 0.0f, 0.0f, "Name", "Tip", buffer, size, maxLength);
        screen->add(field);
        return field;
    }
};

TEST_F(MenuStringTest, TypingAppendsAllowedCharactersUpToTheLimit) {
    struct Case {
        const char* name;
        const char* start;
        int32_t maxLength;
        std::vector<char> keys; // 8 is backspace
        const char* result;
        int hooks; // onCharTyped calls
    };
    const std::vector<Case> cases = {
        {"letters, tilde refused", "", 10, {'A', 'b', '~'}, "Ab", 3},
        {"full: refused, still heard", "abc", 3, {'d'}, "abc", 1},
        {"backspace after a refusal", "abc", 3, {'d', 8}, "ab", 1},
        {"backspace on empty text", "", 10, {8, 8}, "", 0},
        {"space and the ends of the set", "", 10, {'!', ' ', '}', '\''}, "! }'", 4},
        {"backtick, control and high characters refused", "x", 10, {'`', '\t', '\x7f', '\xe9'}, "x", 4},
    };
    hover(0.0f, 0.0f);
    // Each key in a frame of its own, and all of them pressed and released between two frames.
    for (bool betweenFrames : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (betweenFrames ? ", between two frames" : ""));
            char buffer[32];
            strcpy(buffer, c.start);
            CountingString* field = addField(buffer, sizeof buffer, c.maxLength);
            frame(0.02);
            if (betweenFrames) {
                typeBetweenFrames(std::string(c.keys.begin(), c.keys.end()));
            } else {
                for (char k : c.keys) {
                    if (k == 8)
                        typeBackspace();
                    else
                        type(k);
                }
            }
            EXPECT_EQ(field->text, c.result);
            EXPECT_STREQ(buffer, c.result);
            EXPECT_EQ(field->typed, c.hooks);
            screen->remove(field);
            delete field;
        }
}

// Editing follows the mouse: the buffer is written and the underscore shown only while the field
// is hovered; the field keeps its own text when the owner changes the buffer.
TEST_F(MenuStringTest, EditsAndWritesOnlyWhileHovered) {
    char buffer[16] = "old";
    CountingString* field = addField(buffer, sizeof buffer, 15);
    hover(300.0f, 200.0f);
    type('x');
    EXPECT_EQ(field->text, "old");
    EXPECT_EQ(field->typed, 0);
    EXPECT_FALSE(field->bCaretOn);

    strcpy(buffer, "owner");
    frame(0.02);
    EXPECT_STREQ(buffer, "owner"); // not hovered: not written
    hover(0.0f, 0.0f);
    EXPECT_STREQ(buffer, "old"); // hovered: the field's text wins
    type('!');
    EXPECT_STREQ(buffer, "old!");

    // The underscore blinks while hovered: on for 0.125 s, off for 0.125 s.
    int on = 0, changes = 0;
    bool last = field->bCaretOn;
    for (int f = 0; f < 80; ++f) { // two seconds
        frame(0.025);
        on += field->bCaretOn;
        changes += field->bCaretOn != last;
        last = field->bCaretOn;
    }
    EXPECT_NEAR(on, 40, 1);
    EXPECT_NEAR(changes, 16, 1);

    hover(300.0f, 200.0f);
    EXPECT_FALSE(field->bCaretOn);
    EXPECT_STREQ(buffer, "old!");
}

// The field never writes past the buffer it is given, whatever its maximum length, and does not
// read past an unterminated one.
TEST_F(MenuStringTest, StaysInsideItsBuffer) {
    char storage[8];
    memset(storage, '#', sizeof storage);
    memcpy(storage, "abcd", 4); // no terminator within the 4 bytes the field may use
    CountingString* field = addField(storage, 4, 10);
    EXPECT_EQ(field->text, "abc");
    hover(0.0f, 0.0f);
    for (char k : std::string("xyz"))
        type(k);
    EXPECT_EQ(field->text, "abc");
    EXPECT_EQ(std::string(storage, 8), std::string("abc\0####", 8));
    typeBackspace();
    type('Q');
    type('R');
    EXPECT_EQ(std::string(storage, 8), std::string("abQ\0####", 8));
    EXPECT_EQ(field->typed, 5);
}

// The text and its underscore are centred as a whole, so the text stays put while the
// underscore blinks.
TEST_F(MenuStringTest, TextStaysPutWhileTheUnderscoreBlinks) {
    char buffer[16] = "MMMM";
    CountingString* field = addField(buffer, sizeof buffer, 15);
    hover(0.0f, 0.0f); // no pointer is drawn over the text
    auto whiteSpan = [this](int* left, int* right) {
        *left = 1000;
        *right = -1000;
        for (int x = -127; x <= 127; ++x)
            for (int y = -12; y <= 12; ++y)
                if (u3test::whitish(worldPixel((float)x, (float)y))) {
                    *left = std::min(*left, x);
                    *right = std::max(*right, x);
                }
    };
    int on[2] = {0, 0}, off[2] = {0, 0};
    for (int f = 0; f < 2; ++f) {
        frame(0.125);
        draw();
        whiteSpan(field->bCaretOn ? &on[0] : &off[0], field->bCaretOn ? &on[1] : &off[1]);
    }
    ASSERT_LT(off[0], off[1]);
    EXPECT_EQ(on[0], off[0]);
    EXPECT_GT(on[1], off[1] + 4); // the underscore
    EXPECT_NEAR(on[0] + on[1], 0, 6); // text and underscore centred on the field
}

} // namespace
