#pragma once
// The text table: every text the player sees, addressed by a text id, in the current language.
// The texts are compiled in (language/TextCatalogue.inc); level data names texts by their id
// names, so the table also answers a lookup by name. Ids are always used by name in code
// (Language::WELCOME), never by number.
#include <cstdint>
#include <unordered_map>

#include "engine/Qel.h"
#include "engine/UString.h"

class Language {
public:
    enum StringsEnum {
#define U3_TEXT(id, text) id,
#define U3_TEXT_NAMED(id, name, text) id,
#define U3_COUNTRY(id, latitude, longitude, text) id,
#include "language/TextCatalogue.inc"
#undef U3_TEXT
#undef U3_TEXT_NAMED
#undef U3_COUNTRY
        STRINGS_MAX
    };
    enum { LANGUAGE_MAX = 1 }; // language rows; row 0 is English
    enum { KEY_NAME_COUNT = 312 }; // input key codes 0 to 311

    Language();
    ~Language();

    // Chooses the row every later read uses (a row outside the table is fatal) and refills the
    // input's key names from it.
    void setCurrentLanguage(int language);

    // The text of an id of the catalogue in the current language; only after
    // setCurrentLanguage. No checks: a lookup is one indexed load.
    const char* getText(StringsEnum id) const { return strings[currentLanguage][id]; }

    // The text of the id named `name` in the current language. An unknown name is fatal with
    // `mustExist`, else it gives the empty text.
    const char* getTextByString(const char* name, bool mustExist) const;

    // For an id that arrives as a number from outside (a level file, a peer): its text in the
    // current language, or null when the number names no text or no language is chosen yet.
    const char* findText(int32_t id) const;

    // The reads made before a language is current (the language's own name, its code page)
    // name their row; a row outside the table reads row 0.
    const char* getLanguageText(int32_t language, StringsEnum id) const;
    static int32_t clampLanguage(int32_t language);
    // The loader's choice from the configuration: with several languages the stored choice
    // when it names a row, else -1 (the player is asked); with one language the configured
    // single language brought into the table.
    static int32_t chooseStartLanguage(bool multilanguage, int32_t defaultLanguage, int32_t singleLanguage);

    // Writes the 312 key names of the current language: "UNKNOWN-<code>" for codes without a
    // name of their own, the empty name for code 0.
    void fillKeyNames(UString (&names)[KEY_NAME_COUNT]) const;

    // The registered name of an id ("NULL" for id 0), or null outside the catalogue.
    static const char* getIdName(int32_t id);
    // The key code that a key-name id names, or -1 for every other id (DIK_NONE, DIK_UNKNOWN
    // included).
    static int32_t getKeyCode(int32_t id);

    // Ends the program with the first null entry of `languages` rows of STRINGS_MAX texts.
    static void checkTexts(const char* const* rows, int32_t languages);

    const char* strings[LANGUAGE_MAX][STRINGS_MAX];
    std::unordered_map<UString, int32_t, UStringHash> stringIds;
    int32_t currentLanguage;
};

// The text of an id in the current language, through the engine's table.
inline const char* qelText(Language::StringsEnum id) { return qel->language->getText(id); }

// The same, or an empty text while no language table is loaded (an object made before it).
inline const char* qelTextIfLoaded(Language::StringsEnum id) { return qel && qel->language ? qelText(id) : ""; }

// The text of an id with its one number or name put in for "%d" or "%s"; the text is never
// used as a format.
inline UString qelTextWith(Language::StringsEnum id, const UString& value) {
    UString text = qelText(id);
    replaceAll(text, "%d", value);
    replaceAll(text, "%s", value);
    return text;
}
