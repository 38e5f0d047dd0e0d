// The load list as the loader compiles it (app/LoadList.inc, made from data/manifest.txt at
// build time): the item counts of the three configurations, its first and last steps, and
// every name the fonts and steps rely on.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/LoadListKinds.h"

namespace {

using Kind = LoadKind;
using When = LoadWhen;

// One sheet of a font and the character code it starts at; -1 is accepted in place of a code.
struct Source {
    std::string texture;
    int firstCode;
};

// The columns of the load list that the tests look at. The macros below fill it by position, so a
// new field must be added to both of them in the same place.
struct Item {
    Kind kind;
    When when;
    std::string name, file;
    int flags = 0, frames = 1;
    bool registerFrames = false, loop = false;
    int maxPlays = 0;
    std::string mount, remount;
    std::vector<Source> sources;
};

// Ends the recursion of the template below and must be declared before it.
void addSources(std::vector<Source>&) {}
// Takes the sheets off the argument list in pairs of texture and code. A list with an odd number
// of arguments matches no overload and does not compile.
template <typename... Rest>
void addSources(std::vector<Source>& out, const char* texture, int code, Rest... rest) {
    out.push_back({texture, code});
    addSources(out, rest...);
}

// Built once, on the first call, and not changed afterwards, so the pointers that walk() hands out
// stay valid for the whole run.
const std::vector<Item>& loadList() {
    static const std::vector<Item> items = [] {
        std::vector<Item> v;
// Turns each entry of the included list into a push_back. The parameters must match the list's
// columns in number and order; origin, interval and the pitch values are accepted but dropped.
#define U3_LOAD_ITEM(kind, when, name, file, flags, frames, registerFrames, origin, loop, maxPlays, interval,          \
                     hasPitch, pitchLow, pitchHigh, mount, remount)                                                    \
    v.push_back({kind, when, name, file, flags, frames, registerFrames, loop, maxPlays, mount, remount, {}});
// The variable arguments are the texture and code pairs. The count column is not stored; the tests
// use the number of pairs actually listed.
#define U3_LOAD_FONT(when, name, space, spacing, raiseUpper, raiseLower, cache, fill, composite, count, ...)           \
    {                                                                                                                  \
        Item font{LOAD_FONT, when, name, "", 0, 1, false, false, 0, "", "", {}};                                       \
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

// The loader's items of one configuration, in order.
std::vector<const Item*> walk(bool multiLanguage, bool codePage) {
    std::vector<const Item*> out;
    for (const Item& item : loadList()) {
        // A code page item needs both a single language and a code page. WHEN_PRELOAD is in none
        // of the conditions, so those items are left out.
        bool take = item.when == WHEN_ALWAYS || (item.when == WHEN_MULTI && multiLanguage) ||
                    (item.when == WHEN_SINGLE && !multiLanguage) ||
                    (item.when == WHEN_CODEPAGE && !multiLanguage && codePage);
        if (take && item.kind != LOAD_EXTRA)
            out.push_back(&item);
    }
    return out;
}

} // namespace

// The counts fit together: the code page adds five items (289 to 294), and a single language has
// five more of its own than several languages have (284 to 289). They are exact, so adding or
// removing a loader item in the manifest means changing them here.
TEST(LoadList, CountsTheItemsOfEachConfiguration) {
    EXPECT_EQ(walk(true, false).size(), 284u);
    EXPECT_EQ(walk(true, true).size(), 284u); // the code page counts only with one language
    EXPECT_EQ(walk(false, false).size(), 289u);
    EXPECT_EQ(walk(false, true).size(), 294u);
    for (bool multi : {true, false}) {
        std::vector<const Item*> items = walk(multi, !multi);
        EXPECT_EQ(items.front()->kind, LOAD_STEP);
        EXPECT_EQ(items.front()->name, "none");
        EXPECT_EQ(items[1]->name, "musicMenu");
        EXPECT_EQ(items[2]->name, "startMusic");
        std::vector<std::string> last;
        for (size_t i = items.size() - 3; i < items.size(); ++i)
            last.push_back(items[i]->name);
        EXPECT_EQ(last, (std::vector<std::string>{"settings", "language", "finish"}));
    }
}

// Walks the single-language list with the code page, the longest configuration. Both sets grow
// during the walk, so a lookup sees only what was loaded earlier, which makes this a test of order
// and not just of presence.
TEST(LoadList, NamesAreUniqueAndFontsFindTheirSheetsLoadedBefore) {
    std::set<std::string> registered;
    std::map<std::string, int> fonts;
    for (const Item* item : walk(false, true)) {
        SCOPED_TRACE(item->name);
        // Only these kinds must have a name of their own; steps, attachments and code page items
        // may use a name again.
        if (item->kind == LOAD_TEXTURE || item->kind == LOAD_IMAGE || item->kind == LOAD_MUSIC ||
            item->kind == LOAD_SOUND || item->kind == LOAD_FONT) {
            EXPECT_TRUE(registered.insert(item->name).second) << "registered twice";
        }
        if (item->kind == LOAD_FONT) {
            // Keeps the number of sheets of each font for the comparison at the end, which also
            // catches a missing or additional font.
            fonts[item->name] = (int)item->sources.size();
            for (const Source& s : item->sources) {
                EXPECT_TRUE(registered.count(s.texture)) << s.texture << " is not loaded before the font";
                EXPECT_TRUE(s.firstCode == -1 || s.firstCode >= 0);
            }
        }
        if (item->kind == LOAD_ATTACH) {
            EXPECT_TRUE(fonts.count(item->name)) << "attached before the font exists";
        }
    }
    EXPECT_EQ(fonts, (std::map<std::string, int>{{"fontTiny", 3},
                                                 {"fontSmall", 1},
                                                 {"fontSmallOutline", 1},
                                                 {"fontMedium", 2},
                                                 {"fontMediumOutline", 1},
                                                 {"fontLarge", 5}}));
}

// The group has one mount before its first item and one return after its last, so the first mount
// and the last remount are the ones compared.
TEST(LoadList, TheCodePageGroupMountsItsArchiveAndReturnsToTheMainOne) {
    std::vector<std::string> group;
    std::string firstMount, lastRemount;
    for (const Item* item : walk(false, true)) {
        if (item->kind != LOAD_CODEPAGE)
            continue;
        if (group.empty())
            firstMount = item->mount;
        group.push_back(item->name);
        lastRemount = item->remount;
        // The file names of the group are patterns with a place for a text and one for a number.
        EXPECT_NE(item->file.find("%s"), std::string::npos);
        EXPECT_NE(item->file.find("%d"), std::string::npos);
    }
    EXPECT_EQ(group.size(), 5u);
    EXPECT_EQ(firstMount, "codepage");
    EXPECT_EQ(lastRemount, "main");
    // Between the last large-font sheet and the system textures, as the loader walks.
    std::vector<const Item*> items = walk(false, true);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->name == "fontLargeTex5") {
            // The five items of the group stand at i + 1 to i + 5, so i + 6 is the first item
            // after it.
            EXPECT_EQ(items[i + 1]->kind, LOAD_CODEPAGE);
            EXPECT_EQ(items[i + 6]->name, "autoConfigure");
        }
}

TEST(LoadList, PreloadedTexturesAreNoLoaderItems) {
    // Counted in the whole list, since walk() leaves these items out.
    int preloaded = 0;
    for (const Item& item : loadList())
        if (item.when == WHEN_PRELOAD) {
            ++preloaded;
            EXPECT_EQ(item.kind, LOAD_TEXTURE);
        }
    EXPECT_EQ(preloaded, 2);
    for (const Item* item : walk(true, false))
        EXPECT_NE(item->when, WHEN_PRELOAD);
}
