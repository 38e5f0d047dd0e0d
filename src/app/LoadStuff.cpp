/*
 * Walks a fixed list of load items and handles one per call, so that loading can be spread over
 * many frames. The list is expanded once from the include file; each call filters it by language
 * configuration, numbers the items that remain and runs the one after loadStuffState.itemsDone.
 * Loaded objects are registered by name, and later items look them up again by that name, so the
 * order of the list matters: textures come before the fonts built from them, and fonts before the
 * sheets attached to them. Archives mounted by one item stay in use for those that follow.
 */
#include "app/LoadStuff.h"

#include <string>
#include <vector>

#include "app/Global.h"
#include "app/LoadListKinds.h"
#include "app/LoadingScreen.h"
#include "app/ResourceImage.h"
#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "engine/Config.h"
#include "engine/FileManager.h"
#include "engine/Log.h"
#include "engine/MemoryFile.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "language/Language.h"
#include "language/LevelTexts.h"
#include "object/QelBase.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace {

using Kind = LoadKind;
using When = LoadWhen;

struct FontSource {
    const char* texture;
    int firstCode; // -1 continues after the glyphs placed
};

// One entry of the load list. The meaning of name and file depends on kind: a step or archive item
// has its word in name, while an attach item has the font member in name and the prefix of the
// sheets' resource names in file.
struct Item {
    Kind kind;
    When when;
    const char* name;
    const char* file;
    int flags;
    bool registerFrames;
    int origin; // -1: none
    bool loop;
    int maxPlays;
    double minInterval;
    bool hasPitch;
    float pitchLow, pitchHigh;
    // Read for code-page items only: "codepage" in mount switches to the code page's archive
    // before the sheets, "main" in remount switches back after them.
    const char* mount;
    const char* remount;
    // Fonts only; -1 keeps the font's default.
    int spaceWidth, spacing, raiseUpper, raiseLower;
    bool useCache, cacheFill, composite;
    std::vector<FontSource> sources;
};

// Ends the recursion of the template below once all pairs are used up.
void addSources(std::vector<FontSource>&) {}
// Takes the arguments in pairs: ("a", 32, "b", -1) appends {"a", 32} and then {"b", -1}. A texture
// without its code does not compile.
template <typename... Rest>
void addSources(std::vector<FontSource>& out, const char* texture, int firstCode, Rest... rest) {
    out.push_back({texture, firstCode});
    addSources(out, rest...);
}

const std::vector<Item>& loadList() {
    // Built on the first call and kept, so the counting pass and all loading calls walk the same
    // items in the same order.
    static const std::vector<Item> items = [] {
        std::vector<Item> v;
// The list file consists of these two macros; each expansion appends one item. This one fills the
// font fields with neutral values.
#define U3_LOAD_ITEM(kind, when, name, file, flags, frames, registerFrames, origin, loop, maxPlays, interval,          \
                     hasPitch, pitchLow, pitchHigh, mount, remount)                                                    \
    v.push_back({kind,     when,     name,     file,     flags,     registerFrames, origin,  loop,                     \
                 maxPlays, interval, hasPitch, pitchLow, pitchHigh, mount,          remount, -1,                       \
                 -1,       -1,       -1,       false,    false,     false,          {}});
// The braces give each font a scope of its own, so the local variable can be repeated for every
// font in the list.
#define U3_LOAD_FONT(when, name, space, spacing, raiseUpper, raiseLower, cache, fill, composite, count, ...)           \
    {                                                                                                                  \
        Item font{LOAD_FONT, when, name, "",    0,       false,      -1,         false, 0,    0.0,       false, 0.0f,  \
                  0.0f,      "",   "",   space, spacing, raiseUpper, raiseLower, cache, fill, composite, {}};          \
        addSources(font.sources, __VA_ARGS__);                                                                         \
        v.push_back(font);                                                                                             \
    }
#include "app/LoadList.inc"
#undef U3_LOAD_ITEM
#undef U3_LOAD_FONT
        return v;
    }();
    return items;
}

// An override in loadStuffState wins, even an empty one, which switches the code-page items off.
UString codePageWord() {
    if (loadStuffState.codePage)
        return *loadStuffState.codePage;
    // Asked of the configured single language even with several languages; used only with one.
    return qel->language->getLanguageText(qel->singleLanguage, Language::LANGUAGECODEPAGE);
}

// Decides whether an item counts in this configuration. Since items are numbered after this
// filter, its answers must not change between the counting pass and the last loading call, or
// items would be skipped or repeated.
bool takes(const Item& item, bool multiLanguage, bool withCodePage) {
    switch (item.when) {
    case WHEN_ALWAYS: return item.kind != LOAD_EXTRA;
    case WHEN_MULTI: return multiLanguage;
    case WHEN_SINGLE: return !multiLanguage;
    case WHEN_CODEPAGE: return !multiLanguage && withCodePage;
    case WHEN_PRELOAD: return false;
    }
    return false;
}

// With a configured file "data", "levels" gives "data.levels" and "codepage" with code page "x"
// gives "data.x"; any other word, such as "main", gives "data" itself.
UString archivePath(const char* which, const UString& codePage) {
    UString path = Config::getWADfile();
    if (UString(which) == "levels")
        path += ".levels";
    else if (UString(which) == "codepage")
        path += UString(".") + codePage;
    return path;
}

// A code-page sheet's file: the pattern of the list with the code page for "%s" and the sheet
// number for "%d".
UString sheetFile(const char* pattern, const UString& codePage, int number) {
    // Only the first "%s" and the first "%d" are replaced, as plain text: "cp%s_%d" with "x" and 2
    // becomes "cpx_2". A pattern lacking "%d" would name the same file for every number.
    std::string file = pattern;
    size_t at = file.find("%s");
    if (at != std::string::npos)
        file.replace(at, 2, codePage.c_str());
    at = file.find("%d");
    if (at != std::string::npos)
        file.replace(at, 2, std::to_string(number));
    return UString(file.c_str());
}

void loadFont(const Item& item) {
    FontQuad* font = new FontQuad();
    // Fonts with a member in the application object are stored there too; attach items reach them
    // through it.
    if (FontQuad** member = global->fontMember(item.name))
        *member = font;
    std::vector<FontSheetSource> sheets;
    for (const FontSource& source : item.sources)
        sheets.push_back({findResource<Texture>(source.texture), source.firstCode});
    font->build({item.spaceWidth, item.spacing, item.raiseUpper, item.raiseLower, item.useCache, item.cacheFill,
                 item.composite},
                sheets);
    registerResource(item.name, font);
}

// Runs a named action between the loads. A word not listed here does nothing.
void runStep(const UString& step, LoadingScreen* loader) {
    if (step == "startMusic") {
        // The setting counts in steps of 1/24: 12 gives a volume of 0.5, 24 gives 1.0.
        qel->audio->setMusicVolume(float(global->hst.musicVolume / 24.0));
        qel->audio->setMusic(findResource<SoundStream>("musicMenu"));
    } else if (step == "levelFiles") {
        // Only while an archive is being built: the levels archive collects every level file
        // opened now. No later item opens a file, so the main archive is not mounted again.
        if (!qel->fileManager->bCreateWad)
            return;
        qel->fileManager->useWad(archivePath("levels", ""));
        for (int level = 0; level < 32; ++level) {
            UString file = levelNumberToFile(level);
            if (qel->fileManager->exists(file))
                delete new MemoryFile(file);
        }
    } else if (step == "settings") {
        // The full-screen state in use is copied into the settings first, so that they agree with
        // the graphics when applySettings is called.
        global->hst.bFullScreen = qel->graphics->bFullScreen ? 1 : 0;
        global->applySettings();
    } else if (step == "language") {
        // Must precede the branch below, which copies this value into defaultLanguage.
        if (qel->singleLanguage < 0 || qel->singleLanguage >= Language::LANGUAGE_MAX)
            qel->singleLanguage = 0;
        if (qel->bMultilanguage) {
            // Any value outside the languages becomes -1, the mark for "none chosen" tested below.
            if (qel->defaultLanguage < 0 || qel->defaultLanguage >= Language::LANGUAGE_MAX)
                qel->defaultLanguage = -1;
            qelLog("loadStuff", "Multilanguage mode (%d).", qel->defaultLanguage);
            if (qel->defaultLanguage < 0) {
                // The loader stands still below the language screen until a flag is clicked.
                QEL_ASSERT(loader);
                loader->askForLanguage();
            }
        } else {
            qel->defaultLanguage = qel->singleLanguage;
            qelLog("loadStuff", "Single language mode (%d).", qel->defaultLanguage);
        }
    } else if (step == "finish") {
        // The language is set before the loader is told, so whatever loadingFinished starts
        // already finds it in place.
        qel->language->setCurrentLanguage(qel->defaultLanguage);
        if (loader)
            loader->loadingFinished();
    }
}

void handle(const Item& item, const UString& codePage, LoadingScreen* loader) {
    FileManager* files = qel->fileManager;
    switch (item.kind) {
    case LOAD_TEXTURE: {
        Texture* texture = new Texture(item.file, item.flags);
        // With registerFrames the skins get names of their own besides the texture's.
        if (item.registerFrames)
            registerResourceFrames(item.name, texture);
        else
            registerResource(item.name, texture);
        // Only the first skin gets the origin; -1 leaves it as the texture made it.
        if (item.origin >= 0)
            texture->skins[0]->setOrigin(item.origin);
        break;
    }
    case LOAD_IMAGE: registerResource(item.name, new ResourceImage(new MemoryImageFile(item.file, false))); break;
    case LOAD_MUSIC: registerResource(item.name, new SoundStream(item.file, true)); break;
    case LOAD_SOUND: {
        Sound* sound = new Sound(item.file, item.loop, item.maxPlays);
        sound->minInterval = item.minInterval;
        // Without a pitch range the sound keeps the values it was constructed with.
        if (item.hasPitch) {
            sound->pitchMin = item.pitchLow;
            sound->pitchMax = item.pitchHigh;
        }
        registerResource(item.name, sound);
        break;
    }
    case LOAD_CODEPAGE:
        if (UString(item.mount) == "codepage")
            files->useWad(archivePath("codepage", codePage));
        // The sheets are optional: the first missing file ends the family.
        for (int i = 1;; ++i) {
            UString file = sheetFile(item.file, codePage, i);
            if (!files->exists(file))
                break;
            // Sheets are registered as name plus number from 1, the numbering by which the attach
            // items look them up.
            registerResource(formatString("%s%d", item.name, i), new Texture(file, item.flags));
        }
        // Without this switch back, the items that follow would still be read from the code page's
        // archive.
        if (UString(item.remount) == "main")
            files->useWad(archivePath("main", codePage));
        break;
    case LOAD_ATTACH: {
        FontQuad** member = global->fontMember(item.name);
        // The font item must have run earlier, since it is what fills the member.
        QEL_ASSERT(member && *member);
        for (int i = 1;; ++i) {
            // Stops at the first number without a texture, so with no code-page sheets loaded the
            // font stays unchanged. The first sheet is passed 256 as its first code and later ones
            // -1, to continue after it.
            Texture* sheet = findResourceIfAny<Texture>(formatString("%s%d", item.file, i));
            if (!sheet)
                break;
            (*member)->addSourceTexture(sheet, i == 1 ? 256 : -1);
        }
        break;
    }
    case LOAD_ARCHIVE: files->useWad(archivePath(item.name, codePage)); break;
    case LOAD_STEP: runStep(item.name, loader); break;
    case LOAD_FONT: loadFont(item); break;
    case LOAD_EXTRA: break;
    }
}

} // namespace

void registerResource(const UString& name, QelBase* object) {
    global->rootObject->add(object);
    qel->resourceManager->addResource(name, object);
}

// A texture "apple" with three skins is found as "apple", "apple:0", "apple:1" and "apple:2". Only
// the texture is added to the root object; the skins just get names.
void registerResourceFrames(const UString& name, Texture* texture) {
    registerResource(name, texture);
    for (size_t i = 0; i < texture->skins.size(); ++i)
        qel->resourceManager->addResource(formatString("%s:%d", name.c_str(), (int)i), texture->skins[i]);
}

// Both modes share one walk, so the count and the item numbers agree. With itemsDone at 4, the
// walk passes four accepted items and handles the fifth.
int loadStuff(bool counting, LoadingScreen* loader) {
    const UString codePage = codePageWord();
    const bool multiLanguage = qel->bMultilanguage;
    const bool withCodePage = !codePage.empty();
    int number = 0;
    for (const Item& item : loadList()) {
        if (!takes(item, multiLanguage, withCodePage))
            continue;
        ++number;
        if (!counting && number == loadStuffState.itemsDone + 1) {
            // Stored before the item runs, so a call made from within the item would go on to the
            // next one instead of repeating it.
            loadStuffState.itemsDone = number;
            handle(item, codePage, loader);
            return number;
        }
    }
    // Reached when loading only if no item is left; itemsDone is then the number of the last one.
    return counting ? number : loadStuffState.itemsDone;
}
