// The game's data set against its load list: the built archives hold every listed file with
// the listed frames, sizes and formats, and the check finds the faults it is there for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ArchiveFixture.h"
#include "DataSetCheck.h"
#include "Manifest.h"
#include "TestSupport.h"
#include "TgaWriter.h"
#include "engine/FileManager.h"
#include "engine/MemoryIniFile.h"

namespace {

// Uses EXPECT rather than ASSERT, because a fatal assertion can only return from a function
// without a result. After a failed read the caller goes on with whatever the list holds.
manifest::Manifest gameList() {
    manifest::Manifest list;
    std::string error;
    EXPECT_TRUE(manifest::read(std::string(U3_SOURCE_DIR) + "/data/manifest.txt", list, error)) << error;
    return list;
}

// Puts each problem on its own line for the failure message.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines)
        text += l + "\n";
    return text;
}

} // namespace

// The code page archive is left out here; its items are tested separately below.
TEST(DataSet, EveryListedFileIsInItsArchiveWithItsFramesSizesAndFormat) {
    manifest::Manifest list = gameList();
    std::vector<dataset::Archive> archives = {
        {"main", std::string(U3_GAME_DIR) + "/BramboXmasdemo.dat"},
        {"levels", std::string(U3_GAME_DIR) + "/BramboXmasdemo.dat.levels"},
    };
    // An empty result means a full match, so a failure prints every mismatch at once.
    std::vector<std::string> problems = dataset::check(list, archives);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(DataSet, TheGameFolderHoldsTheStaticConfigurationAndTheHelpPage) {
    const std::string game = U3_GAME_DIR;
    ASSERT_TRUE(u3test::fileExists(game + "/readme.htm"));
    std::string help = u3test::readFile(game + "/readme.htm");
    EXPECT_NE(help.find("<title>"), std::string::npos);
    EXPECT_NE(help.find("Controls"), std::string::npos);

    FileManager disk(false);
    MemoryIniFile config(game + "/BramboXmasdemo.cfg.static");
    EXPECT_EQ(config.getString("Language", "bMultilanguage"), "No");
    EXPECT_EQ(config.getInt("Language", "singleLanguage"), 0);
    EXPECT_EQ(config.getString("Edition", "bHoliday"), "Yes");
    EXPECT_EQ(config.getInt("Graphics", "ditherDepth"), 0);
    EXPECT_EQ(config.getString("Input", "hardwareMouseScaling"), "1.0");
}

// The test code page: page 1 of the four smaller families and nothing of the large font, in an
// archive of its own that the game folder does not get.
TEST(DataSet, TheCodePageArchiveHoldsPageOneOfFourFamilies) {
    manifest::Manifest list = gameList();
    const std::string word = list.settings.at("codepageWord");
    const std::string name = manifest::archiveFile(list, "codepage");
    EXPECT_EQ(name, "BramboXmasdemo.dat." + word);
    // The archive must not turn up in the game folder, where it would be shipped along.
    EXPECT_FALSE(u3test::fileExists(std::string(U3_GAME_DIR) + "/" + name));

    FileManager files;
    files.useWad(std::string(U3_CODEPAGE_ARCHIVE_DIR) + "/" + name);
    int families = 0;
    for (const manifest::Item& item : list.items) {
        if (item.kind != "codepage")
            continue;
        ++families;
        SCOPED_TRACE(item.name);
        // The listed file name is a pattern that takes the code page word and the page number.
        auto sheet = [&](int page) { return std::string(formatString(item.file.c_str(), word.c_str(), page)); };
        // The large family is listed like the others but has no sheet, so both its picture and its
        // table must be absent.
        bool large = item.name == "fontLargeCodepageTex";
        EXPECT_EQ(files.exists(sheet(1)), !large);
        EXPECT_EQ(files.exists(sheet(1) + ".ini"), !large);
        // No family has a second page, so a loop that counts pages from 1 stops after one sheet.
        EXPECT_FALSE(files.exists(sheet(2)));
        if (!large) {
            MemoryIniFile table(sheet(1) + ".ini");
            // A table with only a few skins would mean that the page was built without most of its
            // glyphs.
            EXPECT_GT(table.getSectionCount(), 20);
        }
    }
    // Four families with a sheet and the large one without. The count also fails if no item
    // matched and the loop tested nothing.
    EXPECT_EQ(families, 5);
}

// The rules the game's code sets for some pictures, on the list (which the first test holds
// the archives to).
TEST(DataSet, TheListKeepsTheFrameRulesOfThePicturesThatNeedThem) {
    manifest::Manifest list = gameList();
    struct Rule {
        const char* name;
        int least, most;
    };
    // Equal limits demand an exact number of frames, while 999 stands for no real upper limit:
    // "fence" must have 8, "frog" at least 9.
    const Rule rules[] = {
        {"sweets", 16, 16},    {"fence", 8, 8},          {"frog", 9, 999},         {"apple", 8, 999},
        {"compass", 6, 999},   {"minimapIcons", 6, 999}, {"valleyIcons", 5, 999},  {"spark", 2, 999},
        {"bear", 6, 999},      {"hedgy", 3, 999},        {"bee", 3, 999},          {"snail", 3, 999},
        {"worm", 3, 999},      {"horse-head", 3, 999},   {"testParticle", 2, 999}, {"umbrella", 2, 999},
        {"wingedhat", 2, 999}, {"basketC", 2, 999},      {"basketD", 2, 999},      {"fontTinyGUIsymbolsTex", 1, 32},
        {"woodsign", 5, 5},    {"splash", 2, 999},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(r.name);
        const manifest::Item* item = list.find(r.name);
        // Ends the test on a name that is not listed, before the pointer is used.
        ASSERT_NE(item, nullptr);
        EXPECT_GE(item->frames, r.least);
        EXPECT_LE(item->frames, r.most);
        for (const manifest::Size& s : item->sizes)
            EXPECT_GT(s.width, 0);
    }
    // The fence's beams (frames 4 to 7) are stretched between stakes: wider than a stake.
    const manifest::Item* fence = list.find("fence");
    // Makes sure that the frames up to index 7 exist before they are read. The item itself is
    // known to be there, since "fence" is one of the rules above.
    ASSERT_EQ(fence->sizes.size(), 8u);
    // Each beam is compared with frame 0, a stake.
    for (int frame = 4; frame < 8; ++frame)
        EXPECT_GT(fence->sizes[frame].width, fence->sizes[0].width) << frame;
    const manifest::Item* waterfall = list.find("waterfall");
    ASSERT_NE(waterfall, nullptr);
    EXPECT_TRUE(waterfall->loop);
    const manifest::Item* bubble = list.find("gui-game-speechBubble");
    ASSERT_NE(bubble, nullptr);
    EXPECT_GE(bubble->sizes[0].width, 70);
    EXPECT_GE(bubble->sizes[0].height, 40);
    // Nine-slice frames are larger than twice their borders: 3 for the minimal theme, 5 for
    // the standard one, 10 and 5 for its tabs.
    for (const manifest::Item& item : list.items) {
        // The order of the tests matters: the tab names also begin with "gui-standard-", so they
        // must be caught before the general case gives them a border of 5. Any other name gets 0
        // and is skipped.
        int border = item.name == "gui-minimal-generic"            ? 3
                     : item.name.rfind("gui-standard-tab", 0) == 0 ? 10
                     : item.name.rfind("gui-standard-", 0) == 0    ? 5
                                                                   : 0;
        if (!border)
            continue;
        SCOPED_TRACE(item.name);
        // One picture serves at least three states, so fewer frames are refused.
        EXPECT_GE(item.frames, 3);
        for (const manifest::Size& s : item.sizes) {
            // The middle part must keep at least one pixel. A tab with border 10 has to be wider
            // than 20 but only higher than 10, because its upper and lower borders are 5; the
            // minimal theme's border of 3 needs more than 6 both ways.
            EXPECT_GT(s.width, 2 * border);
            EXPECT_GT(s.height, 2 * std::min(border, 5));
        }
    }
    // Every minimap is an image of 256 x 192; full-screen pictures are larger than one texture.
    int minimaps = 0;
    for (const manifest::Item& item : list.items) {
        // Other kinds of item may share the prefix, such as the icons named in the rules above, so
        // the kind is tested too.
        if (item.name.rfind("minimap", 0) == 0 && item.kind == "image") {
            ++minimaps;
            EXPECT_EQ(item.sizes[0].width, 256);
            EXPECT_EQ(item.sizes[0].height, 192);
            EXPECT_EQ(item.archive, "levels");
        }
        if (item.name == "intro" || item.name == "intro-blurred" || item.name == "valley" ||
            item.name.rfind("sky-", 0) == 0) {
            EXPECT_TRUE(item.isJpeg()) << item.name;
            EXPECT_GT(item.sizes[0].width, 256) << item.name;
        }
    }
    // Guards against a loop that passes because it found fewer minimaps than there are levels'
    // pictures to test.
    EXPECT_EQ(minimaps, 24);
}

namespace {

// Small archives for the check's own faults: two textures of two 4 x 4 frames and an image.
class DataSetFaults : public ::testing::Test {
public: // the cases of the table below change the fixture's archives
    // Builds the intact state: a list and the matching contents of both archives. It can be called
    // repeatedly within a test, as it replaces all three members and so undoes any change made to
    // them.
    void SetUp() override {
        list = {};
        std::string error;
        ASSERT_TRUE(manifest::parse("texture a ./gfx/a.tga frames=2 size=4x4\n"
                                    "texture b ./gfx/b.tga frames=2 size=4x4 archive=levels\n"
                                    "image c ./gfx/c.tga size=4x4\n",
                                    "fixture", list, error))
            << error;
        // The pictures are 10 wide because two frames of 4 have a gap of 2 between them. The order
        // of the entries counts: the cases below reach the table as entry 1 and the image c as the
        // last one.
        main = {{"./gfx/a.tga", tga(10, 4)}, {"./gfx/a.tga.ini", table(2, 4)}, {"./gfx/c.tga", tga(4, 4)}};
        levels = {{"./gfx/b.tga", tga(10, 4)}, {"./gfx/b.tga.ini", table(2, 4)}};
    }
    // Returns the bytes of a one-coloured picture. They go through a file that the next call
    // overwrites, so they are read back at once.
    std::string tga(int w, int h) {
        std::string path = dir.file("image.tga");
        writeTga(path, w, h, std::vector<uint32_t>((size_t)w * (size_t)h, 0xFF00FF00u));
        return u3test::readFile(path);
    }
    // Writes a skin table with square skins in a row, 2 pixels apart: with size 4, skin 1 starts
    // at 1 * (4 + 2) = 6 and ends at 10.
    static std::string table(int skins, int size) {
        std::string text;
        for (int i = 0; i < skins; ++i)
            text += "[Skin " + std::to_string(i) + "]\nleft=" + std::to_string(i * (size + 2)) +
                    "\ntop=0\nwidth=" + std::to_string(size) + "\nheight=" + std::to_string(size) + "\n\n";
        return text;
    }
    // Writes both archives anew from the members on each call and then runs the check, so a change
    // to main, levels or list takes effect with the next call.
    std::vector<std::string> problems() {
        auto write = [&](const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
            std::vector<archive_fixture::RawEntry> entries;
            for (const auto& [path, bytes] : files)
                entries.push_back({path, bytes});
            archive_fixture::writeArchive(dir.file(name), entries);
            return dir.file(name);
        };
        return dataset::check(list, {{"main", write("main.dat", main)}, {"levels", write("levels.dat", levels)}});
    }
    // Looks for the text inside any of the lines, so a case can name just the telling part of a
    // report.
    static bool mentions(const std::vector<std::string>& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    u3test::TempDir dir;
    manifest::Manifest list;
    // Path and bytes of each entry, kept in memory so that a case can alter, drop or move entries
    // before the archives are written.
    std::vector<std::pair<std::string, std::string>> main, levels;
};

} // namespace

// The counterpart of the cases below: as the unchanged fixture gives no report, whatever they find
// comes from their own change.
TEST_F(DataSetFaults, IntactArchivesPassTheCheck) {
    std::vector<std::string> found = problems();
    EXPECT_TRUE(found.empty()) << joined(found);
}

// Each case makes one change to the intact archives and names a piece of the line that the check
// must then return.
TEST_F(DataSetFaults, EachFaultIsReported) {
    struct Case {
        const char* fault;
        std::function<void(DataSetFaults&)> make;
        const char* report;
    };
    // The changes are chosen to reach the intended test. For "wrong size", skins of 3 start at 0
    // and 5 and end by 8, inside the 10 wide picture, so only the listed size disagrees. For "skin
    // outside", the picture is cut to 6 wide: skin 0 still fits, but skin 1 would end at 6 + 4 =
    // 10.
    const Case cases[] = {
        {"missing image", [](DataSetFaults& f) { f.main.pop_back(); }, "'c': file ./gfx/c.tga is in no archive"},
        {"missing table", [](DataSetFaults& f) { f.main.erase(f.main.begin() + 1); },
         "has no skin table ./gfx/a.tga.ini"},
        {"short table", [](DataSetFaults& f) { f.main[1].second = table(1, 4); },
         "skin table of 1 skins, the list says 2"},
        {"wrong size", [](DataSetFaults& f) { f.levels[1].second = table(2, 3); }, "skin 0 is 3x3, the list says 4x4"},
        {"skin outside", [](DataSetFaults& f) { f.main[0].second = f.tga(6, 4); }, "is not inside the image of 6x4"},
        {"name in two archives", [](DataSetFaults& f) { f.levels.push_back(f.main[0]); },
         "'./gfx/a.tga' is in more than one archive: main and levels"},
        {"wrong archive", [](DataSetFaults& f) { f.levels.push_back(f.main.back()), f.main.pop_back(); },
         "file ./gfx/c.tga is in archive levels, the list says main"},
        {"image size", [](DataSetFaults& f) { f.main.back().second = f.tga(8, 4); }, "is 8x4, the list says 4x4"},
        {"not a TGA", [](DataSetFaults& f) { f.main.back().second = "text"; }, "is no true-colour TGA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // The framework calls SetUp once for the whole test, so it is called again here to clear
        // away the previous case's change.
        SetUp();
        c.make(*this);
        std::vector<std::string> found = problems();
        // Further reports are allowed, as one change may cause several; all of them are printed
        // when the expected one is not found.
        EXPECT_TRUE(mentions(found, c.report)) << joined(found);
    }
}
