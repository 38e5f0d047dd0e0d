#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "TypingTest.h"
#include "app/AngleHelpers.h"
#include "app/Global.h"
#include "engine/Angles.h"
#include "language/CountryTable.h"
#include "menu/items/MenuCountry.h"

// The country chooser: its order, letter jumps, arrows and what it writes into the settings.

namespace {

std::string codeAt(int32_t position) { return CountryTable::getInfo(countryOrder(position)).code; }

class MenuCountryTest : public u3test::TypingTest {
protected:
    void SetUp() override {
        u3test::TypingTest::SetUp();
        if (IsSkipped())
            return;
        chooser = new MenuCountry(0.0f, 0.0f, 0.0f, "Country", "Tip", &position);
        screen->add(chooser);
        hover(0.0f, 0.0f);
        chooser->wasPressed();
    }
    int32_t position = 0;
    MenuCountry* chooser = nullptr;
};

TEST(CountryOrder, ListsNoCountryFirstThenTheCodesInOrder) {
    const struct {
        int32_t position;
        const char* code;
    } cases[] = {{0, "--"}, {1, "AD"}, {2, "AE"}, {74, "GA"}, {75, "GB"}, {238, "ZA"}, {239, "ZM"}, {240, "ZW"}};
    for (const auto& c : cases)
        EXPECT_EQ(codeAt(c.position), c.code) << c.position;
    for (int32_t p = 2; p <= CountryTable::LAST_POSITION; ++p)
        EXPECT_LT(codeAt(p - 1), codeAt(p)) << p;
}

TEST_F(MenuCountryTest, TypedLetterJumpsToTheNextCountryWithThatLetter) {
    struct Case {
        const char* name;
        int32_t start;
        char letter;
        const char* code;
    };
    const std::vector<Case> cases = {
        {"first G", 0, 'g', "GA"},
        {"next G", 74, 'g', "GB"},
        {"wraps past the end", 240, 'z', "ZA"},
        {"the only Q", 0, 'q', "QA"},
        {"the only Q again stays", -1, 'q', "QA"},
        {"upper case finds nothing", 10, 'G', nullptr},
        {"a letter no code starts with", 10, 'x', nullptr},
        {"the dash finds the no-country row", 5, '-', "--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.start >= 0)
            position = c.start;
        int32_t before = position;
        type(c.letter);
        if (c.code)
            EXPECT_EQ(codeAt(position), c.code);
        else
            EXPECT_EQ(position, before);
        // Found or not, the choice counts as made.
        EXPECT_TRUE(chooser->wasPressed());
    }
    // What the item shows at the ends of the list.
    EXPECT_EQ(CountryTable::getLabel(0), "-- (not specified)");
    EXPECT_EQ(CountryTable::getLabel(1), "AD (Andorra)");
    EXPECT_EQ(CountryTable::getLabel(240), "ZW (Zimbabwe)");
}

TEST_F(MenuCountryTest, ArrowsStopAtBothEnds) {
    struct Case {
        int32_t start;
        float x;
        int32_t expected;
    };
    // A 512-wide item: the arrows' hit points stand 24 units in from its ends.
    for (Case c : {Case{240, 232.0f, 240}, Case{0, -232.0f, 0}, Case{239, 232.0f, 240}, Case{1, -232.0f, 0}}) {
        SCOPED_TRACE(c.start);
        position = c.start;
        hover(c.x, 0.0f);
        clickAt(c.x, 0.0f);
        EXPECT_EQ(position, c.expected);
        EXPECT_TRUE(chooser->wasPressed());
    }
}

// While pressed, every frame writes the chosen country's code and the unit vector of its place;
// a letter typed while the mouse is elsewhere changes nothing.
TEST_F(MenuCountryTest, PressedChoiceIsWrittenIntoTheSettings) {
    HSTdata& hst = global->hst;
    memcpy(hst.countryCode, "XX", 2);
    type('d'); // DE comes before DJ, DK, DM, DO and DZ
    ASSERT_EQ(codeAt(position), "DE");
    EXPECT_EQ(std::string(hst.countryCode, 2), "DE");
    V3 expected =
        unitVectorFromAngles(static_cast<float>(13.41 / 180.0 * PI_D), static_cast<float>(52.5 / 90.0 * PI_D / 2));
    EXPECT_FLOAT_EQ(hst.countryDirection[0], expected.x);
    EXPECT_FLOAT_EQ(hst.countryDirection[1], expected.y);
    EXPECT_FLOAT_EQ(hst.countryDirection[2], expected.z);
    // The same point as the country table's own direction.
    float direction[3];
    CountryTable::getDirection(countryOrder(position), direction);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(hst.countryDirection[i], direction[i], 1e-5) << i;

    memcpy(hst.countryCode, "XX", 2);
    frame(0.02);
    EXPECT_EQ(std::string(hst.countryCode, 2), "DE"); // still pressed: written again
    EXPECT_TRUE(chooser->wasPressed());
    memcpy(hst.countryCode, "XX", 2);
    frame(0.02);
    EXPECT_EQ(std::string(hst.countryCode, 2), "XX");

    hover(0.0f, 200.0f);
    int32_t before = position;
    type('g');
    EXPECT_EQ(position, before);
    EXPECT_FALSE(chooser->wasPressed());
    EXPECT_EQ(std::string(hst.countryCode, 2), "XX");
}

} // namespace
