/*
 * Holds the text table and the lookups into it by id, by name and by outside number. The catalogue
 * is expanded from the same include as the id enum, so a text's row number is its id; the
 * constructor copies the rows into strings, indexes their names and stops on a missing text. No
 * language is current until setCurrentLanguage, which must come before getText and also rewrites
 * the input's key names. Keys and texts are matched through the id names in the input's key table.
 */
#include "language/Language.h"

#include <cstring>
#include <iterator>

#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "engine/QelInput.h"

namespace {

struct CatalogueRow {
    const char* name;
    const char* text;
};

const CatalogueRow catalogue[] = {
#define U3_TEXT(id, text) {#id, text},
#define U3_TEXT_NAMED(id, name, text) {name, text},
#define U3_COUNTRY(id, latitude, longitude, text) {#id, text},
#include "language/TextCatalogue.inc"
#undef U3_TEXT
#undef U3_TEXT_NAMED
#undef U3_COUNTRY
};
static_assert(std::size(catalogue) == Language::STRINGS_MAX, "one catalogue row per text id");

} // namespace

Language::Language() : currentLanguage(-1) {
    qelLog("Language", "Starting...");
    for (auto& row : strings)
        for (auto& text : row)
            text = nullptr;
    stringIds.reserve(STRINGS_MAX);
    // A name that occurs twice keeps its first id, since emplace leaves an existing entry alone.
    for (int32_t id = 0; id < STRINGS_MAX; id++)
        stringIds.emplace(UString(catalogue[id].name), id);
    for (int32_t id = 0; id < STRINGS_MAX; id++)
        strings[0][id] = catalogue[id].text;
    // The clearing above makes an entry that was never filled show up here as null.
    checkTexts(&strings[0][0], LANGUAGE_MAX);
    qelLog("Language", "Started.");
}

Language::~Language() {}

void Language::checkTexts(const char* const* rows, int32_t languages) {
    for (int32_t language = 0; language < languages; language++)
        for (int32_t id = 0; id < STRINGS_MAX; id++)
            if (!rows[language * STRINGS_MAX + id])
                // Reported under the table's fixed source location, the same in every build.
                qelFatal("Language", "project_qel/src/language/Language", 62,
                         formatString("String %d is missing from language %d.", id, language));
}

void Language::setCurrentLanguage(int language) {
    // Set before the key names are refilled, because fillKeyNames reads its texts through getText
    // in the current language.
    currentLanguage = language;
    QEL_ASSERT(currentLanguage>=0);
    QEL_ASSERT(currentLanguage<LANGUAGE_MAX);
    if (qel && qel->input)
        fillKeyNames(qel->input->keyNames);
}

const char* Language::getTextByString(const char* name, bool mustExist) const {
    auto found = stringIds.find(UString(name));
    if (found != stringIds.end())
        return getText(StringsEnum(found->second));
    if (mustExist)
        QEL_ERROR("Unknown string identifier '%s'", name ? name : "");
    return "";
}

const char* Language::findText(int32_t id) const {
    if (id < 0 || id >= STRINGS_MAX || currentLanguage < 0 || currentLanguage >= LANGUAGE_MAX)
        return nullptr;
    return strings[currentLanguage][id];
}

int32_t Language::clampLanguage(int32_t language) { return language >= 0 && language < LANGUAGE_MAX ? language : 0; }

// With one language row, a stored choice of 3 gives -1 when several languages are offered, while a
// configured single language of 3 becomes 0.
int32_t Language::chooseStartLanguage(bool multilanguage, int32_t defaultLanguage, int32_t singleLanguage) {
    if (multilanguage)
        return defaultLanguage >= 0 && defaultLanguage < LANGUAGE_MAX ? defaultLanguage : -1;
    return clampLanguage(singleLanguage);
}

const char* Language::getLanguageText(int32_t language, StringsEnum id) const {
    return strings[clampLanguage(language)][id];
}

void Language::fillKeyNames(UString (&names)[KEY_NAME_COUNT]) const {
    // Each code first gets a fallback such as UNKNOWN-200, then the named keys overwrite theirs,
    // so the two loops cannot be swapped.
    const char* unknown = getText(DIK_UNKNOWN);
    for (int32_t code = 0; code < KEY_NAME_COUNT; code++)
        formatStringInto(names[code], "%s-%d", unknown, code);
    names[0] = "";
    // The input's table of named key numbers carries the id name of each key's text.
    for (int i = 0; i < key::keyNumberNameCount; i++) {
        const key::KeyNumberName& named = key::keyNumberNames[i];
        auto found = stringIds.find(UString(named.name));
        if (found != stringIds.end() && named.number > 0 && named.number < KEY_NAME_COUNT)
            names[named.number] = getText(StringsEnum(found->second));
    }
}

const char* Language::getIdName(int32_t id) { return id >= 0 && id < STRINGS_MAX ? catalogue[id].name : nullptr; }

// Goes from id to name to key number; an id outside the catalogue gives a null name, which ends
// the loop before strcmp sees it.
int32_t Language::getKeyCode(int32_t id) {
    const char* name = getIdName(id);
    for (int i = 0; name && i < key::keyNumberNameCount; i++)
        if (strcmp(key::keyNumberNames[i].name, name) == 0)
            return key::keyNumberNames[i].number;
    return -1;
}

static_assert(int(Language::KEY_NAME_COUNT) == int(key::KEY_COUNT), "one key name per input key number");
