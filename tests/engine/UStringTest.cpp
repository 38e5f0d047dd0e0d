/*
 * Pins down the string helpers with fixed inputs and results; trim, extractLine and replaceAll
 * change the string passed in, so the argument itself is checked after the call.
 */
#include <gtest/gtest.h>

#include "engine/UString.h"

TEST(UString, TrimExtractReplace) {
    UString t = " \r a b \n";
    trim(t);
    EXPECT_EQ(t, "a b");
    UString blank = " \t\r\n ";
    trim(blank);
    EXPECT_TRUE(blank.empty());

    // A "\r\n" pair is removed as one line end, but a "\r" with no "\n" after it stays in the
    // line. Without a line end the whole text is returned and nothing remains.
    struct {
        const char* in;
        const char* line;
        const char* rest;
    } cases[] = {{"ab\r\ncd", "ab", "cd"}, {"\nX", "", "X"}, {"abc", "abc", ""}, {"ab\r", "ab\r", ""}};
    for (auto& c : cases) {
        UString text = c.in;
        EXPECT_EQ(extractLine(text), c.line) << c.in;
        EXPECT_EQ(text, c.rest) << c.in;
    }

    UString a = "aaa";
    // The replacement contains the searched text, so inserted text must not be searched again:
    // three letters become six, and the loop ends.
    replaceAll(a, "a", "aa");
    EXPECT_EQ(a, "aaaaaa");
}

TEST(UString, NumbersAndFormatting) {
    EXPECT_EQ(stringToInt("12ab"), 12);
    EXPECT_EQ(stringToInt("ab"), 0);
    EXPECT_DOUBLE_EQ(stringToDouble("0.25"), 0.25);
    EXPECT_EQ(formatString("%s-%d", "x", 5), "x-5");
    // Formatting is bounded: an over-long result is cut at the buffer, not overrun.
    UString big(70000, 'q');
    EXPECT_EQ(formatString("%s", big.c_str()).size(), size_t(FORMAT_BUFFER_SIZE - 1));
    EXPECT_EQ(hashUString(""), 0u);
    // Each step multiplies by 5 and adds the character: 0 * 5 + 97 = 97, then 97 * 5 + 98 = 583.
    EXPECT_EQ(hashUString("ab"), uint32_t(5 * 'a' + 'b'));
}

// Text from outside quoted in a message: printable, and short.
TEST(UString, PrintablePartOfTextFromOutside) {
    const struct {
        UString text;
        size_t most;
        const char* part;
    } cases[] = {
        {"grass:0", 40, "grass:0"},
        {UString("a\tb\x1b[2J\xe9", 8), 40, "a?b?[2J?"},
        {UString(41, 'y'), 40, "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy..."},
        {UString(40, 'y'), 40, "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy"},
        {UString("\0z", 2), 40, "?z"},
        {"abcdef", 3, "abc..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printablePart(c.text, c.most), c.part) << c.part;
}
