/*
 * Fixes the rules of MemoryIniFile: how text is parsed, how values are converted, what happens to
 * numbers out of range, and how saving and loading treat the disk. Parsing and conversion tests
 * build the ini from a string with fromText, while the disk tests work in a temporary folder.
 * Plain getters stop the program on a missing key; the config calls instead store the caller's
 * current value as the default and read it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sys/stat.h>

#include "FatalPath.h"
#include "TestSupport.h"
#include "engine/FileManager.h"
#include "engine/MemoryIniFile.h"

namespace {
MemoryIniFile fromText(const std::string& text) {
    // The path leads nowhere, so the ini starts out empty and its content comes from parse alone.
    MemoryIniFile ini("/nonexistent/u3-test.ini");
    ini.parse(text);
    return ini;
}
} // namespace

TEST(MemoryIniFile, SyntaxCases) {
    MemoryIniFile ini = fromText("top=level\r\n"
                                 "\r\n"
                                 "  [Qel]  \r\n"
                                 "frameRate=0.015\r\n"
                                 "spaced = both \r\n"
                                 "empty=\r\n"
                                 "a=b=c\r\n"
                                 "frameRate=0.02\r\n"
                                 "(Input)\n"
                                 "x=1\n");
    // Keys ahead of the first header belong to the section with the empty name.
    EXPECT_EQ(ini.getString("", "top"), "level");
    EXPECT_EQ(ini.getString("Qel", "frameRate"), "0.015"); // the first value wins
    EXPECT_DOUBLE_EQ(ini.getDouble("Qel", "frameRate"), 0.015);
    EXPECT_TRUE(ini.hasKey("Qel", "spaced ")); // blanks belong to key and value
    EXPECT_EQ(ini.getString("Qel", "spaced "), " both"); // (line ends are trimmed)
    EXPECT_FALSE(ini.hasKey("Qel", "spaced"));
    EXPECT_EQ(ini.getString("Qel", "empty"), "");
    // The line is split at its first equals sign; later ones are part of the value.
    EXPECT_EQ(ini.getString("Qel", "a"), "b=c");
    EXPECT_EQ(ini.getInt("Input", "x"), 1); // brackets are not checked
}

TEST(MemoryIniFile, ValueConversions) {
    MemoryIniFile ini = fromText("[S]\nY=Y\nYes=Yes\nyes=yes\ntrue=true\nempty=\nn=-12abc\nbad=x1\nd=2.5e1\n");
    // Only a capital Y at the start counts as true, so "yes", "true" and an empty value are all
    // false.
    const std::pair<const char*, bool> bools[] = {
        {"Y", true}, {"Yes", true}, {"yes", false}, {"true", false}, {"empty", false}};
    for (auto& [key, value] : bools)
        EXPECT_EQ(ini.getBool("S", key), value) << key;
    // Reading stops at the first character that does not fit the number: "-12abc" gives -12, and
    // "x1", with no leading digits, gives 0.
    EXPECT_EQ(ini.getInt("S", "n"), -12);
    EXPECT_EQ(ini.getInt("S", "bad"), 0);
    EXPECT_DOUBLE_EQ(ini.getDouble("S", "bad"), 0.0);
    EXPECT_DOUBLE_EQ(ini.getDouble("S", "d"), 25.0);

    ini.setDouble("S", "p", 0.1);
    // Doubles are stored as text with eight decimals, so finer digits are lost.
    EXPECT_EQ(ini.getString("S", "p"), "0.10000000");
    ini.setBool("S", "b", true);
    EXPECT_EQ(ini.getString("S", "b"), "Yes");
    ini.setBool("S", "b", false);
    EXPECT_EQ(ini.getString("S", "b"), "No");
    ini.setInt("S", "n", 7); // replaces the existing value
    EXPECT_EQ(ini.getString("S", "n"), "7");
    ini.removeKey("S", "n");
    EXPECT_FALSE(ini.hasKey("S", "n"));
}

TEST(MemoryIniFile, ConfigRuleWritesTheDefaultThenReadsItBack) {
    MemoryIniFile ini = fromText("[Qel]\nmaxFrameDuration=0.1\nbTickWhilePaused=yes\n");
    // These values are the defaults: each config call takes its variable as the default and
    // overwrites it with the result.
    double frameRate = 0.015, maxFrameDuration = 0.05;
    bool tick = true;
    int32_t level = 3;
    UString warning = "note";
    ini.configDouble("Qel", "frameRate", frameRate, 0.0, 1.0);
    ini.configDouble("Qel", "maxFrameDuration", maxFrameDuration, 0.001, 1.0);
    ini.configBool("Qel", "bTickWhilePaused", tick);
    ini.configInt("Qel", "debugLevel", level, 0, 1000);
    ini.configString("Qel", "warning", warning);
    // The key was missing, so the default has been added to the ini as text.
    EXPECT_EQ(ini.getString("Qel", "frameRate"), "0.01500000");
    EXPECT_DOUBLE_EQ(frameRate, 0.015);
    EXPECT_DOUBLE_EQ(maxFrameDuration, 0.1); // a stored value beats the default
    EXPECT_FALSE(tick); // "yes" is not "Y..."
    EXPECT_EQ(level, 3);
    EXPECT_EQ(ini.getString("Qel", "debugLevel"), "3");
    EXPECT_EQ(warning, "note");
}

// A number outside its range, however written, gives the default, which also replaces it in the
// file; a number inside the range reads as before, its text unchanged.
TEST(MemoryIniFile, ConfigNumbersAreRangeChecked) {
    // The range is -3 to 100 with both ends allowed, and the default is 5. "1e9" gives 1 because
    // an integer ends at the "e". 4294967303 is 2^32 + 7 and would pass as 7 if it were cut to 32
    // bits before the check.
    struct IntCase {
        const char* text;
        int32_t expected;
    } ints[] = {{"7", 7},
                {"-3", -3},
                {"100", 100},
                {"12abc", 12},
                {"x", 0},
                {"101", 5},
                {"-4", 5},
                {"1e9", 1},
                {"2147483648", 5},
                {"-2147483649", 5},
                {"99999999999999999999", 5},
                {"4294967303", 5}};
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.text);
        MemoryIniFile ini = fromText(std::string("[S]\nn=") + c.text + "\n");
        int32_t n = 5;
        ini.configInt("S", "n", n, -3, 100);
        EXPECT_EQ(n, c.expected);
        // No text in the table reads as 5, so an expected 5 means that the default was used and
        // has replaced the text.
        EXPECT_EQ(ini.getString("S", "n"), c.expected == 5 ? "5" : c.text);
    }
    // Here "1e9" is read in full and is too large. "junk" reads as 0, which is in range, so its
    // text stays. "nan" has to be refused although it is neither below the minimum nor above the
    // maximum, and "1e999" is too large for a double.
    struct DoubleCase {
        const char* text;
        double expected;
    } doubles[] = {{"0.5", 0.5},    {"0", 0.0},     {"1", 1.0},     {"junk", 0.0},   {"1e9", 0.015},
                   {"-0.1", 0.015}, {"nan", 0.015}, {"inf", 0.015}, {"-inf", 0.015}, {"1e999", 0.015}};
    for (const DoubleCase& c : doubles) {
        SCOPED_TRACE(c.text);
        MemoryIniFile ini = fromText(std::string("[Qel]\nframeRate=") + c.text + "\n");
        double period = 0.015;
        ini.configDouble("Qel", "frameRate", period, 0.0, 1.0);
        EXPECT_EQ(period, c.expected);
        EXPECT_EQ(ini.getString("Qel", "frameRate"), c.expected == 0.015 ? "0.01500000" : c.text);
    }
    // A required key (no default in the file): out of range gives the fallback, and the file
    // stays as it is.
    MemoryIniFile ini = fromText("[Input]\nscale=1e300\nlanguage=3\n");
    // The arguments after the key are minimum, maximum and fallback.
    EXPECT_DOUBLE_EQ(ini.getDouble("Input", "scale", 0.01, 100.0, 1.0), 1.0);
    EXPECT_EQ(ini.getString("Input", "scale"), "1e300");
    EXPECT_EQ(ini.getInt("Input", "language", 0, 99, 0), 3);
    int32_t value = -1;
    // The stored 3 lies below the minimum of 4: the call reports false and leaves the output
    // variable alone.
    EXPECT_FALSE(ini.getIntInRange("Input", "language", 4, 99, &value));
    EXPECT_EQ(value, -1);
}

TEST(MemoryIniFileDeath, MissingKeyIsFatal) {
    // The block keeps the ini inside the statement that is expected to stop; the message has to
    // name both key and section.
    EXPECT_FATAL(
        {
            MemoryIniFile ini = fromText("[Language]\nbHoliday=No\n");
            ini.getBool("Language", "bMultilanguage");
        },
        "Error: Key 'bMultilanguage' could not be found in section 'Language'.\n Function: getString\\(\\)");
}

TEST(MemoryIniFile, SaveAndReloadRoundTrip) {
    u3test::TempDir dir;
    {
        MemoryIniFile ini(dir.file("a.cfg")); // missing: empty
        // Even a lookup adds the section, which is why an empty [Qel] appears in the saved text
        // below.
        EXPECT_FALSE(ini.hasKey("Qel", "x")); // creates the empty section
        ini.setString("", "top", "1");
        ini.setString("Other", "k", "v=w");
        ASSERT_TRUE(ini.save());
    }
    std::string text = u3test::readFile(dir.file("a.cfg"));
    // The nameless section is written with empty brackets, and loading finds it again under the
    // empty name.
    EXPECT_NE(text.find("[]\ntop=1\n\n"), std::string::npos);
    EXPECT_NE(text.find("[Qel]\n\n"), std::string::npos);
    EXPECT_NE(text.find("[Other]\nk=v=w\n\n"), std::string::npos);
    EXPECT_FALSE(u3test::fileExists(dir.file("a.cfg.tmp")));
    MemoryIniFile again(dir.file("a.cfg"));
    EXPECT_EQ(again.getString("Other", "k"), "v=w");
    EXPECT_EQ(again.getString("", "top"), "1");
}

TEST(MemoryIniFile, FailedSaveKeepsTheOldFile) {
    u3test::TempDir dir;
    u3test::writeFile(dir.file("a.cfg"), "[Qel]\nframeRate=0.02000000\n\n");
    // A folder occupies the name of the temporary file, and the entry inside keeps it from being
    // removed as an empty one, so save cannot write there.
    std::filesystem::create_directory(dir.file("a.cfg.tmp"));
    std::filesystem::create_directory(dir.file("a.cfg.tmp/x"));
    MemoryIniFile ini(dir.file("a.cfg"));
    ini.setDouble("Qel", "frameRate", 0.5);
    EXPECT_FALSE(ini.save());
    // The new value went nowhere, and the old file must still be complete, byte for byte.
    EXPECT_EQ(u3test::readFile(dir.file("a.cfg")), "[Qel]\nframeRate=0.02000000\n\n");
}

// What stands at the path is read whole or told of, through the file manager's disk reads too
// (which stopped the program on a folder): a folder or a missing file gives an empty ini, and
// only the folder a refusal.
TEST(MemoryIniFile, AFolderAtThePathIsToldOfAndNotRead) {
    u3test::TempDir dir;
    std::filesystem::create_directory(dir.file("a.cfg"));
    u3test::writeFile(dir.file("b.cfg"), "[Qel]\nx=1\n");
    const struct {
        const char* what;
        bool fileManager;
        const char* file;
        const char* refusal;
        bool hasX;
    } cases[] = {
        {"folder, no file manager", false, "a.cfg", "it is a folder, not a file", false},
        {"folder, disk reads", true, "a.cfg", "it is a folder, not a file", false},
        {"file, disk reads", true, "b.cfg", "", true},
        {"missing, disk reads", true, "c.cfg", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The ini is not handed this manager: its mere existence changes how the file is read. It
        // is declared before the ini and so outlives it.
        std::unique_ptr<FileManager> files;
        if (c.fileManager)
            files = std::make_unique<FileManager>(false);
        MemoryIniFile ini(dir.file(c.file));
        // A missing file is no refusal: it gives an empty text, just like a file that was read.
        EXPECT_EQ(ini.getReadRefusal(), c.refusal);
        EXPECT_EQ(ini.hasKey("Qel", "x"), c.hasX);
    }
    // Opening the ini must not have removed or replaced the folder.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("a.cfg")));
}
