// The table's construction, its lookups by id and by name, its fatal paths and the key names.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "FatalPath.h"
#include "engine/KeyNumbers.h"
#include "language/Language.h"

namespace {

TEST(Language, ConstructionRegistersEveryNameAndText) {
    Language language;
    // -1 means that no language has been chosen yet.
    EXPECT_EQ(language.currentLanguage, -1);
    // The map is keyed by name, so its size equals the number of ids only if no two ids share a
    // name.
    EXPECT_EQ(language.stringIds.size(), size_t(Language::STRINGS_MAX));
    for (int32_t id = 0; id < Language::STRINGS_MAX; id++) {
        ASSERT_NE(language.strings[0][id], nullptr) << id;
        EXPECT_EQ(language.stringIds.at(Language::getIdName(id)), id);
    }
    // The registered name differs from the enumerator: it is NULL, not TEXT_NULL, which is why the
    // lookup test expects TEXT_NULL to be unknown.
    EXPECT_STREQ(Language::getIdName(Language::TEXT_NULL), "NULL");
    EXPECT_EQ(language.stringIds.at("NULL"), Language::TEXT_NULL);
    EXPECT_EQ(Language::getIdName(-1), nullptr);
    EXPECT_EQ(Language::getIdName(Language::STRINGS_MAX), nullptr);
}

TEST(Language, LooksUpByIdAndByName) {
    Language language;
    language.setCurrentLanguage(0);
    EXPECT_EQ(language.currentLanguage, 0);
    EXPECT_STREQ(language.getText(Language::LANGUAGENAME), "English");
    // Compares pointers, not characters: both lookups must return the same entry of the table.
    EXPECT_EQ(language.getTextByString("LANGUAGENAME", true), language.getText(Language::LANGUAGENAME));
    EXPECT_EQ(language.getTextByString("WELCOME", false), language.strings[0][Language::WELCOME]);
    // NULL is a registered name with an empty text, so it passes even when the name must exist.
    // The result alone does not tell it apart from an unknown name looked up with false.
    const char* empty = language.getTextByString("NULL", true);
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty, "");
    // Names are matched whole and byte for byte.
    for (const char* name : {"languagename", "", " LANGUAGENAME", "LANGUAGENAME ", "LANGUAGENAM", "TEXT_NULL"}) {
        // With false as the second argument an unknown name yields an empty string, never a null
        // pointer, so the caller can use the result directly.
        const char* text = language.getTextByString(name, false);
        ASSERT_NE(text, nullptr) << name;
        EXPECT_STREQ(text, "") << name;
    }
    EXPECT_STREQ(language.getTextByString(nullptr, false), "");
}

TEST(Language, NameMapUsesTheTableHash) {
    Language language;
    auto hash = language.stringIds.hash_function();
    // The value agrees with starting at 0, multiplying by 5 and adding each character: 78, 475,
    // 2451, 12331.
    EXPECT_EQ(hash(UString("NULL")), 12331u);
    // The byte counts as a signed char, -23, which wraps to 4294967296 - 23. Treating it as
    // unsigned would give 233.
    EXPECT_EQ(hash(UString("\xE9")), 4294967273u);
}

TEST(LanguageDeathTest, UnknownNameIsFatalWhenItMustExist) {
    Language language;
    language.setCurrentLanguage(0);
    EXPECT_FATAL(language.getTextByString("languagename", true),
                 "Error: Unknown string identifier 'languagename'\n Function: getTextByString\\(\\)");
    // The empty name gets no exemption: it is fatal here, though harmless when the name need not
    // exist.
    EXPECT_FATAL(language.getTextByString("", true), "Unknown string identifier ''");
}

TEST(LanguageDeathTest, LanguageOutsideTheTableIsFatal) {
    Language language;
    // The table has a single language, number 0, so 1 is already outside it.
    EXPECT_FATAL(language.setCurrentLanguage(1),
                 "Error: Assertion failed.\n Statement: currentLanguage<LANGUAGE_MAX\n Function: "
                 "setCurrentLanguage\\(\\)");
    // A new object holds -1 as its current language, but that state cannot be set again through
    // this call.
    EXPECT_FATAL(language.setCurrentLanguage(-1), "Statement: currentLanguage>=0\n");
}

// The first null entry, lowest row first and lowest id within it, is the one reported.
TEST(LanguageDeathTest, MissingTextStopsTheProgram) {
    Language language;
    // Copies the pointers of language 0 into a flat array, so that entries can be removed without
    // touching the table of the object.
    std::vector<const char*> rows(&language.strings[0][0], &language.strings[0][0] + Language::STRINGS_MAX);
    rows.insert(rows.end(), rows.begin(), rows.end());
    // The flat array holds one language after the other, so string n of language 1 sits at
    // STRINGS_MAX + n.
    rows[Language::STRINGS_MAX + 5] = nullptr;
    rows[Language::STRINGS_MAX + 900] = nullptr;
    EXPECT_FATAL(Language::checkTexts(rows.data(), 2),
                 "Error: String 5 is missing from language 1.\n Function: Language\\(\\)\n File: "
                 "project_qel/src/language/Language\n Line: 62");
    // The gaps in language 1 are still there, but string 700 of language 0 comes earlier in the
    // array and is reported first, although its id is higher than 5.
    rows[700] = nullptr;
    EXPECT_FATAL(Language::checkTexts(rows.data(), 2), "String 700 is missing from language 0.");
    rows[700] = "";
    rows[Language::STRINGS_MAX + 5] = "";
    rows[Language::STRINGS_MAX + 900] = "";
    Language::checkTexts(rows.data(), 2); // empty texts are present
}

// findText answers null both for a bad id and while no language is chosen, where other lookups
// stop the program. A valid id with an empty text gives an empty string, so null always means that
// there is no entry.
TEST(Language, NumbersFromOutsideAreCheckedBeforeUse) {
    Language language;
    EXPECT_EQ(language.findText(Language::GO), nullptr); // no language chosen yet
    language.setCurrentLanguage(0);
    EXPECT_STREQ(language.findText(Language::GO), "GO!");
    EXPECT_STREQ(language.findText(Language::TEXT_NULL), "");
    for (int32_t id : {-1, int32_t(Language::STRINGS_MAX), 100000, INT32_MIN})
        EXPECT_EQ(language.findText(id), nullptr) << id;
}

TEST(Language, ConfiguredLanguageIsClampedBeforeUse) {
    Language language;
    for (int32_t configured : {-1, 0, 1, 2, 7, INT32_MAX, INT32_MIN}) {
        EXPECT_EQ(Language::clampLanguage(configured), 0) << configured;
        // Takes the configured number as it is and works without a call to setCurrentLanguage,
        // since the clamped language is used for the lookup.
        EXPECT_STREQ(language.getLanguageText(configured, Language::LANGUAGENAME), "English");
        EXPECT_STREQ(language.getLanguageText(configured, Language::LANGUAGECODEPAGE), "");
    }
}

TEST(Language, StartLanguageFromTheConfiguration) {
    // The flag decides which number counts. With several languages the default is kept if valid
    // and otherwise becomes -1, no choice: 7 gives -1. With one language the other number is used
    // and clamped, so 2 and -4 both give 0 and the default is ignored.
    const struct {
        bool multilanguage;
        int32_t defaultLanguage, singleLanguage, chosen;
    } cases[] = {{true, 0, 5, 0},   {true, -1, 0, -1}, {true, 7, 0, -1}, {true, INT32_MIN, 0, -1},
                 {false, -1, 0, 0}, {false, 3, 2, 0},  {false, 0, -4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Language::chooseStartLanguage(c.multilanguage, c.defaultLanguage, c.singleLanguage), c.chosen)
            << c.multilanguage << " " << c.defaultLanguage << " " << c.singleLanguage;
}

// Every key-name id names exactly one input key number and every named key number has one.
TEST(Language, KeyNameIdsMatchTheInputKeyNumbers) {
    std::set<int32_t> codes;
    // Relies on the key name ids being contiguous in the enum, from DIK_ESCAPE to
    // DIK_MOUSEBUTTON3. A new id must go inside this range to be checked.
    for (int32_t id = Language::DIK_ESCAPE; id <= Language::DIK_MOUSEBUTTON3; id++) {
        int32_t code = Language::getKeyCode(id);
        EXPECT_TRUE(code > 0 && code < Language::KEY_NAME_COUNT) << Language::getIdName(id);
        EXPECT_TRUE(codes.insert(code).second) << Language::getIdName(id);
    }
    EXPECT_EQ(codes.size(), 188u);
    // Equal counts, together with the uniqueness checked above, tie the ids to the input module's
    // list of names.
    EXPECT_EQ(int(codes.size()), key::keyNumberNameCount);
    // These two texts stand for no key at all and so have no number.
    EXPECT_EQ(Language::getKeyCode(Language::DIK_NONE), -1);
    EXPECT_EQ(Language::getKeyCode(Language::DIK_UNKNOWN), -1);
    EXPECT_EQ(Language::getKeyCode(Language::WELCOME), -1);
    EXPECT_EQ(Language::getKeyCode(Language::DIK_RETURN), 28);
    EXPECT_EQ(Language::getKeyCode(Language::DIK_UP), 200);
}

class KeyNames : public testing::Test {
protected:
    KeyNames() {
        language.setCurrentLanguage(0);
        // Fills each entry with a marker, so that one which fillKeyNames skips is noticed. Entry 0
        // has to be cleared too, not merely left alone.
        for (UString& name : names)
            name = "stale";
        language.fillKeyNames(names);
    }
    Language language;
    UString names[Language::KEY_NAME_COUNT];
};

TEST_F(KeyNames, EveryKeyNumberHasItsName) {
    // Key numbers without a name of their own.
    const int unnamedRanges[][2] = {{84, 85},   {89, 99},   {103, 111}, {113, 114}, {116, 120}, {122, 122}, {124, 124},
                                    {127, 140}, {142, 143}, {152, 152}, {154, 155}, {158, 159}, {163, 163}, {165, 173},
                                    {175, 175}, {177, 177}, {180, 180}, {182, 182}, {185, 196}, {198, 198}, {202, 202},
                                    {204, 204}, {206, 206}, {212, 218}, {224, 226}, {228, 228}, {238, 255}, {260, 271}};
    // Both ends of each range belong to it. The 123 numbers collected here and the 188 named keys
    // add up to 311, which is exactly the numbers 1 to 311.
    std::set<int> unnamed;
    for (const auto& range : unnamedRanges)
        for (int code = range[0]; code <= range[1]; code++)
            unnamed.insert(code);
    ASSERT_EQ(unnamed.size(), 123u);
    EXPECT_EQ(names[0], "");
    for (int code = 1; code < Language::KEY_NAME_COUNT; code++) {
        SCOPED_TRACE(code);
        EXPECT_NE(names[code], "");
        // An unnamed key shows its number behind the UNKNOWN text; a named key must not begin with
        // that text.
        if (unnamed.count(code))
            EXPECT_EQ(names[code], formatString("UNKNOWN-%d", code));
        else
            EXPECT_EQ(names[code].rfind("UNKNOWN", 0), std::string::npos);
    }
    const struct {
        int code;
        const char* name;
    } spots[] = {{1, "ESC"},      {14, "BACKSPACE"}, {28, "ENTER"},        {56, "LALT"},     {57, "SPACE"},
                 {86, "OEM 102"}, {184, "RALT"},     {200, "\x05"},        {203, "\x03"},    {205, "\x04"},
                 {208, "\x06"},   {256, "JOYUP"},    {303, "JOYBUTTON31"}, {304, "MOUSEUP"}, {311, "MOUSEBUTTON3"}};
    for (const auto& spot : spots)
        EXPECT_EQ(names[spot.code], spot.name) << spot.code;
}

// The names come from the current row: another DIK_UNKNOWN text renames only the unnamed keys.
TEST_F(KeyNames, RefillFollowsTheTexts) {
    // Keeps copies, because the second fill overwrites the names in place.
    UString before[Language::KEY_NAME_COUNT];
    for (int code = 0; code < Language::KEY_NAME_COUNT; code++)
        before[code] = names[code];
    language.strings[0][Language::DIK_UNKNOWN] = "KEY";
    language.strings[0][Language::DIK_SPACE] = "BLANK";
    language.fillKeyNames(names);
    int changed = 0;
    for (int code = 0; code < Language::KEY_NAME_COUNT; code++)
        if (names[code] != before[code])
            changed++;
    // The 123 unnamed keys and the space key. A larger number would mean that the fill changed
    // names whose texts stayed the same.
    EXPECT_EQ(changed, 124);
    EXPECT_EQ(names[84], "KEY-84");
    EXPECT_EQ(names[57], "BLANK");
    EXPECT_EQ(names[0], "");
}

} // namespace
