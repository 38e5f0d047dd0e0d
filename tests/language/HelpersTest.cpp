// The helpers other subsystems call: number formatting, level titles and files, quit reasons,
// key placeholders in hints and the country chooser's table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "FatalPath.h"
#include "engine/Angles.h"
#include "language/CountryTable.h"
#include "language/HintText.h"
#include "language/Language.h"
#include "language/LevelTexts.h"
#include "language/NumberFormat.h"
#include "language/QuitReason.h"

namespace {

// The sign takes no part in the grouping, so -123 gets no separator, and INT32_MIN must work
// although its positive value does not fit in an int32_t.
TEST(NumberFormat, GroupsDigitsByThree) {
    const struct {
        int32_t value;
        const char* text;
    } cases[] = {{0, "0"},        {999, "999"},        {1000, "1,000"},
                 {1234, "1,234"}, {123456, "123,456"}, {1234567, "1,234,567"},
                 {-123, "-123"},  {-1234, "-1,234"},   {INT32_MIN, "-2,147,483,648"}};
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, ","), c.text) << c.value;
    EXPECT_EQ(formatNumber(1234567, "'"), "1'234'567");
    // An empty separator leaves the digits ungrouped.
    EXPECT_EQ(formatNumber(1234567, ""), "1234567");
}

// The last digit of the input becomes the decimal, so 875 gives 87.5%. For -5 the whole part is 0,
// which carries no sign of its own, yet the minus must still appear.
TEST(NumberFormat, PercentFromPerMille) {
    const struct {
        int32_t perMille;
        const char* text;
    } cases[] = {{0, "0.0%"},      {5, "0.5%"},   {875, "87.5%"},     {999, "99.9%"},
                 {1000, "100.0%"}, {-5, "-0.5%"}, {-1234, "-123.4%"}, {INT32_MIN, "-214748364.8%"}};
    for (const auto& c : cases)
        EXPECT_EQ(formatPercent(c.perMille), c.text) << c.perMille;
}

TEST(LevelTexts, FilesAndTitlesByLevelNumber) {
    const struct {
        int32_t level;
        const char* file;
        const char* title;
    } cases[] = {
        {0, "./levels/a1.lev", "A Spring Morning"},        {3, "./levels/a9.lev", "Sugar Rush!"},
        {4, "./levels/b1.lev", "Fishing for Compliments"}, {8, "./levels/c1.lev", "Straight to the Horse's Mouth"},
        {18, "./levels/e3.lev", "Brambo Poppins"},         {31, "./levels/h9.lev", "The Cast"}};
    Language language;
    language.setCurrentLanguage(0);
    for (const auto& c : cases) {
        EXPECT_EQ(levelNumberToFile(c.level), c.file);
        EXPECT_EQ(levelNumberToTitle(language, c.level), c.title);
    }
    // Level numbers count from 0 while the displayed text counts from 1, hence the added 1.
    EXPECT_EQ(formatString(language.getText(Language::LEVELX), 0 + 1), "Level 1");
    EXPECT_EQ(formatString(language.getText(Language::RECIPELOCKED2), levelNumberToTitle(language, 8).c_str()),
              "To unlock it, finish the level \"Straight to the Horse's Mouth\" with 100%.");
}

TEST(LevelTextsDeathTest, NumbersOutsideTheLevelsAreFatal) {
    Language language;
    language.setCurrentLanguage(0);
    // The two numbers just outside the valid range 0 to 31.
    for (int32_t level : {-1, 32}) {
        EXPECT_FATAL(levelNumberToTitle(language, level),
                     "Assertion failed.\n Statement: levelNumber>=0 && levelNumber<NUMLEVELS\n Function: "
                     "levelNumberToTitle\\(\\)");
        // The file lookup reports the bad number itself, where the title lookup fails an assertion
        // that quotes its condition, so the two messages are checked separately.
        EXPECT_FATAL(levelNumberToFile(level), formatString("Unhandled level number \\(%d\\)", level));
    }
}

// The known states are not contiguous: 5 and 6 give the unknown reason although 7 has one of its
// own, so an upper bound check alone would not sort them out.
TEST(QuitReason, ByEndState) {
    const struct {
        int32_t state;
        Language::StringsEnum id;
    } cases[] = {{0, Language::QUITUNKNOWN},  {1, Language::QUITUSERQUIT},         {2, Language::QUITDISCONNECTED},
                 {3, Language::QUITGAMEOVER}, {4, Language::QUITPLAYBACKFINISHED}, {5, Language::QUITUNKNOWN},
                 {6, Language::QUITUNKNOWN},  {7, Language::QUITEMERGENCY},        {8, Language::QUITUNKNOWN},
                 {-1, Language::QUITUNKNOWN}};
    for (const auto& c : cases)
        EXPECT_EQ(quitReasonId(c.state), c.id) << c.state;
    Language language;
    language.setCurrentLanguage(0);
    EXPECT_STREQ(language.getText(quitReasonId(3)), "Game over.");
    EXPECT_STREQ(language.getText(quitReasonId(6)), "Quit for an unknown reason.");
}

// Holds a filled key name table and one key number per control. A placeholder is resolved in two
// steps: the control picks an entry of bindings, and that number picks the name. For #UP# this is
// bindings[2], which is 57, and keyNames[57], which is SPACE. Tests may overwrite either table, as
// each test gets a fresh fixture.
class Placeholders : public testing::Test {
protected:
    Placeholders() {
        // The language has to be chosen before the fill, because the key names are texts of the
        // current language.
        language.setCurrentLanguage(0);
        language.fillKeyNames(keyNames);
    }
    // The hex escape ends at the brace, which is no hex digit, so \x1E stays a single character in
    // front of the colour group.
    UString blue(const char* name) { return formatString("\x1E{0000ff}%s\x1E{000001}", name); }
    UString replace(Language::StringsEnum id) {
        return replaceKeyPlaceholders(language.getText(id), bindings, keyNames);
    }
    Language language;
    UString keyNames[Language::KEY_NAME_COUNT];
    // left, right, up, down, fire, alternate fire, map
    int32_t bindings[HINT_CONTROL_COUNT] = {203, 205, 57, 208, 29, 42, 50};
};

TEST_F(Placeholders, EachControlNamesItsPrimaryKeyInBlue) {
    EXPECT_EQ(replace(Language::HINTMOVELEFTRIGHT),
              "Press " + blue("\x03") + " and " + blue("\x04") + " to walk around");
    EXPECT_EQ(replace(Language::HINTHAT).find("#"), std::string::npos);
    // This hint names the same key twice. The second search starts one character past the first
    // hit, so it proves that the replacement does not stop after one occurrence.
    UString hat = replace(Language::HINTHAT);
    size_t first = hat.find(blue("SPACE"));
    // Has to stop the test here: npos + 1 wraps to 0, and the second search would then start over
    // from the beginning.
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(hat.find(blue("SPACE"), first + 1), std::string::npos);
    // ESC is not among the bindings; its name comes straight from key number 1.
    EXPECT_EQ(replace(Language::HINTESC), blue("ESC") + " pauses the game and displays the menu");
    EXPECT_EQ(replace(Language::HINTSTATS), "Press " + blue("LSHIFT") + " at any time to view your level statistics");
    EXPECT_EQ(replace(Language::HINTMAP), "Press " + blue("M") + " at any time to view a map of the current level.");
    EXPECT_EQ(replace(Language::HINTSWITCH), "Press " + blue("LCONTROL") + " to operate switches");
    EXPECT_EQ(replace(Language::HINTCOMPASSDROP), "Press " + blue("\x06") + " again to drop any carried item");
    // A text without placeholders comes back unchanged.
    EXPECT_EQ(replace(Language::HINTWATER), language.getText(Language::HINTWATER));
}

TEST_F(Placeholders, InsertedNamesAreNotSearchedAgain) {
    // Key 57 is bound to up, so the inserted name looks like the placeholder being replaced. The
    // search must go on behind the inserted text; resuming inside it would find the same
    // placeholder again without end.
    keyNames[57] = "#UP#";
    EXPECT_EQ(replaceKeyPlaceholders("#UP##UP#", bindings, keyNames), blue("#UP#") + blue("#UP#"));
    // Only the same placeholder is not searched again; a later one still is.
    keyNames[1] = "#LEFT#";
    // Key 1 supplies the name for #ESC#, so that step inserts #LEFT# in blue. The later step for
    // #LEFT# then replaces it, which leaves one blue group nested in another.
    EXPECT_EQ(replaceKeyPlaceholders("#ESC#", bindings, keyNames), blue(blue("\x03").c_str()));
    // A placeholder without its closing # is left alone, and so is the percent sign, which would
    // matter if the text were used as a format.
    EXPECT_EQ(replaceKeyPlaceholders("100% #FIRE", bindings, keyNames), "100% #FIRE");
}

TEST_F(Placeholders, BindingOutsideTheKeysNamesNoKey) {
    // 312 is the first number past the name table, whose last key is 311. The colour codes stay
    // even though there is no name to put between them.
    for (int32_t code : {-1, 312, 100000}) {
        bindings[4] = code;
        EXPECT_EQ(replaceKeyPlaceholders("#FIRE#", bindings, keyNames), blue("")) << code;
    }
    // Number 0 lies inside the table but its name is empty, so the result matches that of a number
    // outside it.
    bindings[4] = 0;
    EXPECT_EQ(replaceKeyPlaceholders("#FIRE#", bindings, keyNames), blue(""));
    // Number 84 is a valid index without a name of its own, so the numbered substitute is shown.
    bindings[4] = 84;
    EXPECT_EQ(replaceKeyPlaceholders("#FIRE#", bindings, keyNames), blue("UNKNOWN-84"));
}

TEST(CountryTable, RecordsPairWithTheirTextIds) {
    std::set<std::string> codes;
    for (int32_t index = 0; index < CountryTable::COUNT; index++) {
        const CountryInfo& info = CountryTable::getInfo(index);
        // Adding the row to COUNTRYNONE gives the text id only while the enum lists the countries
        // in table order. Dropping the 7 letters of COUNTRY turns COUNTRYDE into DE; row 0 is
        // compared with -- instead, as its name would yield NONE.
        std::string idName = Language::getIdName(Language::COUNTRYNONE + index);
        EXPECT_EQ(std::string(info.code), index == 0 ? "--" : idName.substr(7)) << idName;
        EXPECT_TRUE(codes.insert(info.code).second) << info.code;
        EXPECT_TRUE(info.latitude >= -90 && info.latitude <= 90) << idName;
        EXPECT_TRUE(info.longitude >= -180 && info.longitude <= 180) << idName;
        // Holds for each row, so no two rows can share a position in the chooser.
        EXPECT_EQ(CountryTable::indexAtPosition(CountryTable::positionOfIndex(index)), index);
    }
    // FR and FX have the same coordinates on purpose here; the direction test below relies on it.
    const struct {
        Language::StringsEnum id;
        float latitude, longitude;
    } telling[] = {{Language::COUNTRYNONE, 0, 0},         {Language::COUNTRYAQ, -80, 0},
                   {Language::COUNTRYFR, 48.83f, 2.33f},  {Language::COUNTRYFX, 48.83f, 2.33f},
                   {Language::COUNTRYDE, 52.50f, 13.41f}, {Language::COUNTRYUS, 40.51f, -76.96f},
                   {Language::COUNTRYJP, 36, 138}};
    for (const auto& t : telling) {
        const CountryInfo& info = CountryTable::getInfo(t.id - Language::COUNTRYNONE);
        EXPECT_FLOAT_EQ(info.latitude, t.latitude);
        EXPECT_FLOAT_EQ(info.longitude, t.longitude);
    }
}

// An index is a row of the table, a position is a place in the chooser sorted by code. They
// differ: AF is row 1 but position 3, after AD and AE.
TEST(CountryTable, PositionsFollowTheCodes) {
    const struct {
        int32_t position;
        Language::StringsEnum id;
    } cases[] = {{0, Language::COUNTRYNONE}, {1, Language::COUNTRYAD},  {2, Language::COUNTRYAE},
                 {3, Language::COUNTRYAF},   {54, Language::COUNTRYDE}, {240, Language::COUNTRYZW}};
    for (const auto& c : cases)
        EXPECT_EQ(CountryTable::indexAtPosition(c.position), c.id - Language::COUNTRYNONE) << c.position;
    // Starts at 2 so that the first pair is positions 1 and 2; the row without a country is
    // covered by the cases above. The strict comparison rules out equal codes as well as a wrong
    // order.
    for (int32_t p = 2; p < CountryTable::COUNT; p++)
        EXPECT_LT(strcmp(CountryTable::getInfo(CountryTable::indexAtPosition(p - 1)).code,
                         CountryTable::getInfo(CountryTable::indexAtPosition(p)).code),
                  0);
    // 241 is the first position past the last one, 240. A bad stored value falls back to position
    // 0, not to the nearest valid position.
    for (int32_t stored : {-1, 241, INT32_MAX})
        EXPECT_EQ(CountryTable::clampPosition(stored), 0);
    Language language;
    language.setCurrentLanguage(0);
    EXPECT_EQ(CountryTable::getLabel(language, 0), "-- (not specified)");
    EXPECT_EQ(CountryTable::getLabel(language, 54), "DE (Germany)");
    EXPECT_EQ(CountryTable::getLabel(language, 999), "-- (not specified)");
}

// The search begins behind the current position, wraps at the end and stays put when nothing
// matches. The letters are given in lower case although the codes are upper case.
TEST(CountryTable, LetterJumpFollowsTheCodes) {
    EXPECT_EQ(CountryTable::nextPositionForLetter(0, 'd'), 54); // DE, not DK
    EXPECT_EQ(CountryTable::nextPositionForLetter(240, 'a'), 1); // wraps past 0
    EXPECT_EQ(CountryTable::nextPositionForLetter(17, 'x'), 17); // no code starts with X
    EXPECT_EQ(CountryTable::nextPositionForLetter(54, 'd'), 55); // the next D code
    // The position before ES is ER, itself an E code, so the jump must advance by a single entry
    // and not return to the first E.
    int32_t spain = CountryTable::positionOfIndex(Language::COUNTRYES - Language::COUNTRYNONE);
    EXPECT_EQ(
        CountryTable::getInfo(CountryTable::indexAtPosition(CountryTable::nextPositionForLetter(spain - 1, 'e'))).code,
        std::string("ES"));
}

TEST(CountryTable, DirectionPointsAtTheCountry) {
    float none[3], fr[3], fx[3], de[3];
    // Row 0 has latitude and longitude 0, which fixes the reference direction as negative z.
    CountryTable::getDirection(0, none);
    EXPECT_FLOAT_EQ(none[0], 0);
    EXPECT_FLOAT_EQ(none[1], 0);
    EXPECT_FLOAT_EQ(none[2], -1);
    CountryTable::getDirection(Language::COUNTRYFR - Language::COUNTRYNONE, fr);
    CountryTable::getDirection(Language::COUNTRYFX - Language::COUNTRYNONE, fx);
    // Equal coordinates must give bit-identical results, so no tolerance is used.
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(fr[i], fx[i]);
    CountryTable::getDirection(Language::COUNTRYDE - Language::COUNTRYNONE, de);
    // The vector has unit length, with y the sine of the latitude and x the cosine of the latitude
    // times the sine of the longitude. For Germany that is y about 0.793 and x about 0.141, which
    // leaves z about 0.592 in size. The last check needs to settle only its sign.
    EXPECT_NEAR(de[0] * de[0] + de[1] * de[1] + de[2] * de[2], 1.0, 1e-5);
    EXPECT_NEAR(de[1], std::sin(52.5 * PI_D / 180), 1e-5);
    EXPECT_NEAR(de[0], std::cos(52.5 * PI_D / 180) * std::sin(13.41 * PI_D / 180), 1e-5);
    EXPECT_LT(de[2], 0);
}

} // namespace
