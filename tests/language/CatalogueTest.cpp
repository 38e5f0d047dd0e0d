// The catalogue is data: these tests guard its form (names, series, markup, formats, bytes,
// lengths), what every translation must keep of the source texts, and the few texts whose exact
// bytes the code relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "language/Language.h"

namespace {

struct NamedText {
    const char* name;
    const char* text;
};

class Catalogue : public testing::Test {
protected:
    Catalogue() { language.setCurrentLanguage(0); }
    const char* text(int32_t id) const { return language.getText(Language::StringsEnum(id)); }
    std::string name(int32_t id) const { return Language::getIdName(id); }
    int32_t idOf(const std::string& n) const {
        auto found = language.stringIds.find(UString(n));
        return found == language.stringIds.end() ? -1 : found->second;
    }
    bool between(int32_t id, Language::StringsEnum first, Language::StringsEnum last) const {
        return id >= first && id <= last;
    }
    Language language;
};

// The texts whose bytes the code reads or repeats: the locale entries that the number formatter,
// the HUD and the loader use (an English code page would make the loader look for an archive and
// font pages that do not exist), and the refusals that the transport also carries in English for
// a peer without the table, the version ones as formats it fills in itself.
TEST_F(Catalogue, TextsTheCodeReliesOn) {
    const NamedText texts[] = {
        {"NULL", ""},
        {"LANGUAGECODEPAGE", ""},
        {"THOUSANDSEPARATOR", ","},
        {"DECIMALSEPARATOR", "."},
        {"ERRORSERVERISFULL", "Server is full."},
        {"ERRORINCOMPATIBLEGAME", "Incompatible game."},
        {"ERRORMINVERSIONCLIENT", "You need at least version %s of the game (you have %.2lf)."},
        {"ERRORMINVERSIONSERVER", "Server must be at least version %s of the game (it's %.2lf)."},
    };
    for (const NamedText& row : texts) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(idOf(row.name), -1);
        EXPECT_STREQ(text(idOf(row.name)), row.text);
    }
    // Looked up by these names (the role's state texts): renaming one would silently leave the
    // text empty.
    for (const char* name :
         {"QUITUSERQUIT", "QUITDISCONNECTED", "QUITGAMEOVER", "QUITPLAYBACKFINISHED", "QUITEMERGENCY", "QUITUNKNOWN"}) {
        ASSERT_NE(idOf(name), -1) << name;
        EXPECT_STRNE(text(idOf(name)), "") << name;
    }
}

TEST_F(Catalogue, NamesAreUniqueAndSeriesContiguous) {
    EXPECT_EQ(language.stringIds.size(), size_t(Language::STRINGS_MAX));
    for (int32_t id = 0; id < Language::STRINGS_MAX; id++) {
        SCOPED_TRACE(name(id));
        EXPECT_EQ(idOf(name(id)), id);
        for (char c : name(id))
            EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
    }
    struct Series {
        const char* prefix;
        int first, last;
    };
    const Series series[] = {
        {"PLACEHOLDER", 0, 3},    {"DIK_JOYBUTTON", 0, 31},   {"DIK_MOUSEBUTTON", 0, 3}, {"ENUMDETAIL", 0, 1},
        {"ENUMVIDEOMODES", 0, 3}, {"ENUMSOUNDQUALITY", 0, 2}, {"SEASON", 0, 3},          {"CREDITS5B", 1, 4},
        {"CREDITS10B", 1, 77},    {"LEVELTITLE", 0, 31},      {"HINTENDLEVEL", 0, 31},   {"HINTWORKOUT", 1, 6},
        {"RECIPEPART", 0, 31},    {"RECIPE", 0, 31},          {"NETTESTINTRO", 1, 4},    {"UPLOADTEXT", 1, 3},
    };
    for (const Series& s : series) {
        SCOPED_TRACE(s.prefix);
        int32_t first = idOf(s.prefix + std::to_string(s.first));
        ASSERT_NE(first, -1);
        for (int n = s.first; n <= s.last; n++)
            EXPECT_EQ(idOf(s.prefix + std::to_string(n)), first + n - s.first) << n;
        EXPECT_EQ(idOf(s.prefix + std::to_string(s.last + 1)), -1);
    }
    // The groups follow one another without gaps; peers number the ids alike.
    EXPECT_EQ(Language::TEXT_NULL, 0);
    EXPECT_EQ(Language::DIK_NONE - Language::TEXT_NULL, 9);
    EXPECT_EQ(Language::COUNTRYNONE - Language::DIK_NONE, 190);
    EXPECT_EQ(Language::CONFIRM - Language::COUNTRYNONE, 241);
    // With WEBSERVERNOTCONFIGURED and NETTESTPORTFAIL.
    EXPECT_EQ(Language::WRENFOLDSTUDIOS - Language::CONFIRM, 153);
    EXPECT_EQ(Language::LEVELTITLE0 - Language::WRENFOLDSTUDIOS, 185);
    EXPECT_EQ(Language::HINTMOVELEFTRIGHT - Language::LEVELTITLE0, 64);
    EXPECT_EQ(Language::RECIPEDOTS - Language::HINTMOVELEFTRIGHT, 131);
    EXPECT_EQ(Language::RECIPE31 - Language::RECIPEDOTS, 69);
    // Texts added since follow the last series, so that no earlier id moves.
    EXPECT_EQ(Language::PLAYERSNOTREAD, Language::RECIPE31 + 1);
    EXPECT_EQ(Language::STRINGS_MAX - Language::PLAYERSNOTREAD, 4);
    EXPECT_EQ(Language::SKIP, Language::QUIT + 1);
    EXPECT_EQ(Language::COUNTRYZW, Language::CONFIRM - 1);
}

// Colour marks are 0x1E and "{rrggbb}"; a coloured stretch is always closed by "{000001}".
TEST_F(Catalogue, ColourMarksAreWellFormedAndClosed) {
    for (int32_t id = 0; id < Language::STRINGS_MAX; id++) {
        SCOPED_TRACE(name(id));
        std::string t = text(id);
        bool open = false;
        for (size_t at = t.find('\x1E'); at != std::string::npos; at = t.find('\x1E', at + 1)) {
            ASSERT_LE(at + 9, t.size());
            std::string mark = t.substr(at + 1, 8);
            ASSERT_TRUE(mark == "{ff0000}" || mark == "{0000ff}" || mark == "{000001}") << mark;
            if (mark == "{000001}") {
                EXPECT_TRUE(open) << "default colour without a colour before it";
                open = false;
            } else {
                EXPECT_FALSE(open) << "colour opened twice";
                open = true;
            }
        }
        EXPECT_FALSE(open) << "colour left open";
    }
}

// "#WORD#" placeholders stand only in the in-game hints, and each where its control is named.
TEST_F(Catalogue, KeyPlaceholdersOnlyWhereAllowed) {
    const std::map<std::string, std::set<std::string>> users = {
        {"#ESC#", {"HINTESC", "HINTREDEFINECONTROLS"}},
        {"#LEFT#", {"HINTMOVELEFTRIGHT"}},
        {"#RIGHT#", {"HINTMOVELEFTRIGHT"}},
        {"#UP#", {"HINTJUMP", "HINTLADDER", "HINTHAT"}},
        {"#DOWN#", {"HINTCOMPASSCARRY", "HINTCOMPASSDROP", "HINTBASKET1B"}},
        {"#FIRE#", {"HINTSIGN", "HINTSWITCH", "HINTTELESCOPE", "HINTGENTLEROLL", "HINTBUTTON", "HINTGENTLEROLL2"}},
        {"#ALTFIRE#", {"HINTSTATS"}},
        {"#MAP#", {"HINTMAP"}},
    };
    std::map<std::string, std::set<std::string>> found;
    for (int32_t id = 0; id < Language::STRINGS_MAX; id++) {
        SCOPED_TRACE(name(id));
        std::string t = text(id);
        size_t at = 0;
        while ((at = t.find('#', at)) != std::string::npos) {
            ASSERT_TRUE(between(id, Language::HINTMOVELEFTRIGHT, Language::HINTCASTCHICKEN2));
            size_t end = t.find('#', at + 1);
            ASSERT_NE(end, std::string::npos);
            std::string placeholder = t.substr(at, end - at + 1);
            ASSERT_TRUE(users.count(placeholder)) << placeholder;
            found[placeholder].insert(name(id));
            at = end + 1;
        }
    }
    EXPECT_EQ(found, users);
    std::string hat = text(Language::HINTHAT);
    EXPECT_NE(hat.find("#UP#"), hat.rfind("#UP#"));
}

namespace {
// The printf conversions of a text, in order; "%%" counts as "%%".
std::vector<std::string> conversions(const std::string& t) {
    std::vector<std::string> result;
    for (size_t at = t.find('%'); at != std::string::npos; at = t.find('%', at)) {
        size_t end = at + 1;
        while (end < t.size() && strchr("-+ #0123456789.l", t[end]))
            end++;
        result.push_back(t.substr(at, end + 1 - at));
        at = end + 1;
    }
    return result;
}

// Shown unchanged, never formatted: a bare "%" is the percent sign itself.
const std::set<Language::StringsEnum> plainPercent = {Language::HINTVALLEYBESTTITLE, Language::HINTVALLEYBEST,
                                                      Language::HINTVALLEYRECIPE, Language::HINTALLCOMPLETETITLE};

// The key placeholders of a text, sorted: a translation may move them, not drop or misspell them.
std::multiset<std::string> placeholders(const std::string& t) {
    std::multiset<std::string> result;
    for (size_t at = t.find('#'); at != std::string::npos; at = t.find('#', at)) {
        size_t end = t.find('#', at + 1);
        if (end == std::string::npos) {
            result.insert(t.substr(at));
            break;
        }
        result.insert(t.substr(at, end - at + 1));
        at = end + 1;
    }
    return result;
}

// What the line renderer would refuse (a mark it cannot parse is fatal there) or leave wrong (a
// colour left open runs into the text after it); empty when the colour marks are sound.
std::string colourFault(const std::string& t) {
    bool open = false;
    for (size_t at = t.find('\x1E'); at != std::string::npos; at = t.find('\x1E', at + 1)) {
        if (at + 9 > t.size())
            return "colour mark cut short";
        const std::string mark = t.substr(at + 1, 8);
        if (mark.front() != '{' || mark.back() != '}' || mark.find_first_not_of("0123456789abcdefABCDEF", 1) != 7)
            return "colour mark " + mark;
        open = mark != "{000001}";
    }
    return open ? "colour left open" : "";
}

// Faults of a table of `languages` rows of STRINGS_MAX texts, row 0 the source language, each as
// "<language> <id name>: <fault>": a missing or empty text where the source has one, printf
// conversions that differ from the source's (the code passes the source's arguments to every
// language), key placeholders that differ, unsound colour marks, and two keys with one name.
std::vector<std::string> translationFaults(const char* const* rows, int languages) {
    std::vector<std::string> faults;
    auto fault = [&](int language, int32_t id, const std::string& what) {
        faults.push_back(std::to_string(language) + " " + Language::getIdName(id) + ": " + what);
    };
    for (int language = 0; language < languages; language++) {
        const char* const* row = rows + language * Language::STRINGS_MAX;
        std::map<std::string, int32_t> keyNames;
        for (int32_t id = 0; id < Language::STRINGS_MAX; id++) {
            if (!row[id]) {
                fault(language, id, "missing");
                continue;
            }
            const std::string t = row[id], source = rows[id] ? rows[id] : "";
            if (t.empty() && !source.empty())
                fault(language, id, "empty");
            if (plainPercent.count(Language::StringsEnum(id))) {
                if (std::count(t.begin(), t.end(), '%') != std::count(source.begin(), source.end(), '%'))
                    fault(language, id, "percent signs");
            } else if (conversions(t) != conversions(source)) {
                fault(language, id, "conversions");
            }
            if (placeholders(t) != placeholders(source))
                fault(language, id, "key placeholders");
            if (std::string colour = colourFault(t); !colour.empty())
                fault(language, id, colour);
            if (Language::getKeyCode(id) > 0 && !t.empty() && !keyNames.emplace(t, id).second)
                fault(language, id, std::string("key name of ") + Language::getIdName(keyNames[t]));
        }
    }
    return faults;
}
} // namespace

TEST_F(Catalogue, EveryLanguageKeepsWhatTheSourceTextsNeed) {
    EXPECT_EQ(translationFaults(&language.strings[0][0], Language::LANGUAGE_MAX), std::vector<std::string>{});
}

// The same checks find the faults a translation brings in.
TEST_F(Catalogue, DamagedTranslationIsFound) {
    std::vector<const char*> rows(2 * Language::STRINGS_MAX);
    std::copy(language.strings[0], language.strings[0] + Language::STRINGS_MAX, rows.begin());
    std::copy(language.strings[0], language.strings[0] + Language::STRINGS_MAX, rows.begin() + Language::STRINGS_MAX);
    ASSERT_EQ(translationFaults(rows.data(), 2), std::vector<std::string>{});
    const char** french = rows.data() + Language::STRINGS_MAX;
    french[Language::LANGUAGENAME] = nullptr;
    french[Language::WELCOME] = "";
    french[Language::HINTENDLEVEL30] = "Bravo !"; // empty in the source: a translation may fill it
    french[Language::HELLO] = "Bonjour, %d !";
    french[Language::ERRORMINVERSIONCLIENT] = "Il vous faut la version %.2lf du jeu (vous avez %s).";
    french[Language::RECIPELOCKED2] = "Pour la d\xE9verrouiller, finissez le niveau \"%s\" \xE0 100%.";
    french[Language::HINTVALLEYBEST] = "100 % en une fois";
    french[Language::HINTVALLEYRECIPE] = "Finissez les niveaux \xE0 100 pour cent.";
    french[Language::HINTSWITCH] = "Appuyez sur #FEU# pour actionner les leviers";
    french[Language::HINTMOVELEFTRIGHT] = "#RIGHT# et #LEFT# pour marcher";
    french[Language::HINTCOLDWATER] = "Ah ! Froid ! \x1E{0000ff}FROID !";
    french[Language::HINTBASKET4] = "Ce panier peut en contenir \x1E{ff00}BEAUCOUP\x1E{000001} !";
    french[Language::DIK_RCONTROL] = text(Language::DIK_LCONTROL);
    const std::vector<std::string> expected = {
        "1 LANGUAGENAME: missing",
        "1 DIK_RCONTROL: key name of DIK_LCONTROL",
        "1 HELLO: conversions",
        "1 ERRORMINVERSIONCLIENT: conversions",
        "1 WELCOME: empty",
        "1 HINTVALLEYRECIPE: percent signs",
        "1 HINTSWITCH: key placeholders",
        "1 HINTBASKET4: colour mark {ff00}BE",
        "1 HINTCOLDWATER: colour left open",
        "1 RECIPELOCKED2: conversions",
    };
    std::vector<std::string> found = translationFaults(rows.data(), 2);
    EXPECT_EQ(std::set<std::string>(found.begin(), found.end()),
              std::set<std::string>(expected.begin(), expected.end()));
    EXPECT_EQ(found.size(), expected.size());
}

TEST_F(Catalogue, FormatsHaveTheirConversions) {
    using V = std::vector<std::string>;
    const std::map<Language::StringsEnum, V> formats = {
        {Language::HELLO, {"%s"}},
        {Language::ERRORREPORTUPLOADING, {"%s"}},
        {Language::NETTESTPORTFAIL, {"%s"}},
        {Language::DAMAGEDFILEKEPT, {"%s"}},
        {Language::ERRORMINVERSIONCLIENT, {"%s", "%.2lf"}},
        {Language::ERRORMINVERSIONSERVER, {"%s", "%.2lf"}},
        {Language::CONNECTEDTO, {"%s"}},
        {Language::DISCONNECTEDFROM, {"%s"}},
        {Language::FPSTESTRESULT, {"%.1lf"}},
        {Language::FPSTESTFAIL2, {"%.0lf"}},
        {Language::FAILEDWITHCODE, {"%d"}},
        {Language::PLAYERJOINED, {"%s"}},
        {Language::PLAYERLEFT, {"%s"}},
        {Language::TOTALSCORE, {"%s", "%s"}},
        {Language::LEVELX, {"%d"}},
        {Language::PRESSXKEYTOCONTINUE, {"%s"}},
        {Language::RECIPELOCKED2, {"%s", "%%"}},
    };
    for (int32_t id = 0; id < Language::STRINGS_MAX; id++) {
        SCOPED_TRACE(name(id));
        auto id_ = Language::StringsEnum(id);
        std::string t = text(id);
        if (formats.count(id_)) {
            EXPECT_EQ(conversions(t), formats.at(id_));
        } else if (plainPercent.count(id_)) {
            EXPECT_EQ(std::count(t.begin(), t.end(), '%'), 1) << t;
        } else {
            EXPECT_EQ(t.find('%'), std::string::npos);
        }
    }
}

// Bytes below 32 are symbol glyphs where the texts call for them; bytes above 127 are Latin-1
// letters of names; nothing is UTF-8.
TEST_F(Catalogue, BytesOnlyWhereAllowed) {
    for (int32_t id = 0; id < Language::STRINGS_MAX; id++) {
        SCOPED_TRACE(name(id));
        const auto* t = reinterpret_cast<const unsigned char*>(text(id));
        bool recipe = between(id, Language::RECIPE0, Language::RECIPE31);
        bool hint = between(id, Language::HINTMOVELEFTRIGHT, Language::HINTCASTCHICKEN2);
        bool person = id == Language::CREDITS1B || id == Language::CREDITS2B1 || id == Language::CREDITS3B ||
                      id == Language::CREDITS4B || between(id, Language::CREDITS10B1, Language::CREDITS10B77);
        for (size_t i = 0; t[i]; i++) {
            unsigned char c = t[i];
            if (c == 0x01) {
                EXPECT_TRUE(recipe);
            } else if (c == 0x02) {
                EXPECT_TRUE(id == Language::CANCEL || id == Language::QUIT);
            } else if (c >= 0x03 && c <= 0x06) {
                EXPECT_TRUE(id == Language::DIK_LEFT || id == Language::DIK_RIGHT || id == Language::DIK_UP ||
                            id == Language::DIK_DOWN);
            } else if (c == 0x09) {
                EXPECT_EQ(id, Language::BACK);
            } else if (c == 0x0A) {
                EXPECT_EQ(id, Language::NEXT);
            } else if (c == 0x1E) {
                EXPECT_TRUE(recipe || hint);
            } else if (c < 32) {
                ADD_FAILURE() << "byte " << int(c);
            } else if (c > 127) {
                EXPECT_TRUE(person || id == Language::COPYRIGHT) << "byte " << int(c);
            }
            if (c >= 0xC2 && c <= 0xF4) {
                EXPECT_FALSE(t[i + 1] >= 0x80 && t[i + 1] <= 0xBF) << "UTF-8 sequence";
            }
            if (c == '|') {
                EXPECT_TRUE(recipe || id == Language::CHANGELANGUAGETEXT || id == Language::HINTSUPERAPPLE);
            }
        }
    }
    EXPECT_EQ(uint8_t(text(Language::COPYRIGHT)[0]), 0xA9);
    EXPECT_NE(strstr(text(Language::COPYRIGHT), "Wrenfold studios"), nullptr);
    EXPECT_STREQ(text(Language::DIK_UP), "\x05");
    EXPECT_STREQ(text(Language::DIK_LEFT), "\x03");
    EXPECT_STREQ(text(Language::DIK_RIGHT), "\x04");
    EXPECT_STREQ(text(Language::DIK_DOWN), "\x06");
    // The button symbols stand beside their captions, two spaces apart.
    EXPECT_EQ(std::string(text(Language::BACK)).substr(0, 3), "\x09  ");
    EXPECT_EQ(std::string(text(Language::CANCEL)).substr(0, 3), "\x02  ");
    EXPECT_EQ(std::string(text(Language::QUIT)).substr(0, 3), "\x02  ");
    const std::string next = text(Language::NEXT);
    EXPECT_EQ(next.substr(next.size() - 3), "  \x0A");
}

TEST_F(Catalogue, LengthsAndBlanksHold) {
    const std::set<Language::StringsEnum> empty = {Language::TEXT_NULL, Language::LANGUAGECODEPAGE, Language::DIK_NONE,
                                                   Language::HINTENDLEVEL30, Language::HINTENDLEVEL31};
    for (int32_t id = 0; id < Language::STRINGS_MAX; id++) {
        SCOPED_TRACE(name(id));
        std::string t = text(id);
        size_t n = t.size();
        EXPECT_EQ(n == 0, empty.count(Language::StringsEnum(id)) == 1);
        if (n > 0 && id >= Language::COUNTRYNONE && id != Language::BACK && id != Language::CANCEL &&
            id != Language::QUIT && id != Language::NEXT) {
            EXPECT_NE(t.front(), ' ');
            EXPECT_NE(t.back(), ' ');
        }
        std::string n_ = name(id);
        if (between(id, Language::COUNTRYAF, Language::COUNTRYZW)) {
            EXPECT_TRUE(n >= 4 && n <= 38) << n;
        }
        if (between(id, Language::CONFIRM, Language::INVITINGPLAYERS)) {
            EXPECT_LE(n, 67u);
        }
        if (n_.rfind("INTRO", 0) == 0 || n_.rfind("WIN", 0) == 0) {
            EXPECT_TRUE(n >= 5 && n <= 54) << n;
        }
        if (id == Language::CREDITS1B || id == Language::CREDITS2B1 || id == Language::CREDITS3B ||
            id == Language::CREDITS4B || between(id, Language::CREDITS10B1, Language::CREDITS10B77)) {
            EXPECT_TRUE(n >= 7 && n <= 22) << n;
        }
        if (between(id, Language::HINTENDLEVEL0, Language::HINTENDLEVEL31)) {
            EXPECT_LE(n, 67u);
        }
        if (between(id, Language::HINTMOVELEFTRIGHT, Language::HINTCASTCHICKEN2)) {
            EXPECT_TRUE(n >= 4 && n <= 169) << n;
        }
    }
    EXPECT_EQ(strlen(text(Language::THOUSANDSEPARATOR)), 1u);
    for (int32_t id = Language::PLACEHOLDER0; id <= Language::PLACEHOLDER3; id++)
        EXPECT_STREQ(text(id), " ");
}

} // namespace

namespace {
// Family name folded to plain lower case for ordering: Latin-1 letters by their base letter.
std::string sortKey(const char* personName) {
    std::string family = strrchr(personName, ' ') + 1, key;
    for (unsigned char c : family) {
        if (c >= 0xC0 && c <= 0xC5)
            c = 'a';
        else if ((c >= 0xC8 && c <= 0xCB) || (c >= 0xE8 && c <= 0xEB))
            c = 'e';
        else if ((c >= 0xD2 && c <= 0xD6) || c == 0xD8 || (c >= 0xF2 && c <= 0xF6) || c == 0xF8)
            c = 'o';
        else if ((c >= 0xD9 && c <= 0xDC) || (c >= 0xF9 && c <= 0xFC))
            c = 'u';
        else if (c >= 0xE0 && c <= 0xE5)
            c = 'a';
        key += char(tolower(c));
    }
    return key;
}
} // namespace

TEST_F(Catalogue, TestersStandInOrderOfFamilyName) {
    for (int32_t id = Language::CREDITS10B2; id <= Language::CREDITS10B77; id++) {
        SCOPED_TRACE(name(id));
        ASSERT_NE(strchr(text(id), ' '), nullptr);
        EXPECT_LE(sortKey(text(id - 1)), sortKey(text(id)));
    }
}
