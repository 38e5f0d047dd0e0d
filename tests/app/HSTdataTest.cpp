// The settings and high-score block: its defaults at their offsets, the high-score rules and
// signatures, and the ".hst" file (round trip, damaged and foreign files, fields out of range,
// a failed save).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <functional>

#include "FatalPath.h"
#include "PlayerFileFixture.h"
#include "app/HSTdata.h"
#include "engine/Config.h"
#include "engine/MD5Context.h"

namespace {

// The cast to HSTblock comes first so that offset 0 is the start of the block itself, wherever it
// sits inside HSTdata. The pointer is valid only while the object lives.
const uint8_t* bytesOf(const HSTdata& hst) {
    return reinterpret_cast<const uint8_t*>(static_cast<const HSTblock*>(&hst));
}

// The number is put together from little-endian bytes, so the result depends neither on the host's
// byte order nor on alignment: 2, 1, 0, 0 gives 2 + 256 = 258. Each byte is widened to uint32_t
// before its shift, because a byte of 128 or more shifted by 24 would not fit a signed int.
int32_t intAt(const uint8_t* bytes, size_t at) {
    return int32_t(uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
                   uint32_t(bytes[at + 3]) << 24);
}

float floatAt(const uint8_t* bytes, size_t at) {
    uint32_t bits = uint32_t(intAt(bytes, at));
    // Copying the bits avoids reading an integer through a float pointer, which the aliasing rules
    // forbid.
    float f;
    memcpy(&f, &bits, 4);
    return f;
}

// Options that differ from every default, as a player might have left them.
void setPlayerChoices(HSTblock& b) {
    // The choices must stay within the ranges that loading accepts; otherwise they would be
    // replaced by defaults and the comparisons after a reload would fail.
    b.detail = 0;
    b.videoMode = 3;
    b.maximumFps = 60;
    b.bFullScreen = 0;
    b.bShowFps = 1;
    b.soundQuality = 2;
    b.soundVolume = 7;
    b.musicVolume = 0;
    b.bTutorial = 0;
    b.bNetConfigured = 1;
    b.countryIndex = 54;
    b.countryCode[0] = 'D';
    b.countryCode[1] = 'E';
    // The first and the last of the 14 keys; 311 is the highest number accepted, as the range test
    // refuses 312.
    b.keys[0] = 30;
    b.keys[13] = 311;
    // Not zero, so loading keeps it, and recognisable, so a test can tell whether an id came from
    // the file or was newly drawn.
    b.installId = 12345;
    b.bNoPlayer = 0;
    // A mark in a byte that no option uses, to show that loading carries such bytes along
    // unchanged.
    b.reserved2[3] = 0xab;
}

// Loading forces the last byte of every name to 0; a new block has random bits there.
void terminateNames(HSTblock& b) {
    for (HighScoreEntry& e : b.highScores)
        e.name[15] = 0;
}

// The options checked here differ from those in setPlayerChoices(), so a value taken over from a
// refused file is noticed. A cleared score entry still carries its own index as its level.
void expectDefaultOptions(const HSTblock& b) {
    EXPECT_EQ(b.detail, 1);
    EXPECT_EQ(b.videoMode, 2);
    EXPECT_EQ(b.maximumFps, 100);
    EXPECT_EQ(b.bFullScreen, 1);
    EXPECT_EQ(b.soundQuality, 1);
    EXPECT_EQ(b.soundVolume, 24);
    EXPECT_EQ(b.countryIndex, 0);
    EXPECT_EQ(b.keys[0], 203);
    EXPECT_EQ(b.highScores[5].rating, 0);
    EXPECT_EQ(b.highScores[5].level, 5);
}

using HSTfile = PlayerFileTest;

TEST_F(HSTfile, DefaultsOfANewBlockAtTheirOffsets) {
    // The two clock readings bracket the construction, so the dates put into the entries can be
    // checked without knowing the exact second.
    int64_t before = time(nullptr);
    HSTdata hst;
    int64_t after = time(nullptr);
    EXPECT_FALSE(fileExists(path(Config::getHSTname()))) << "nothing is written before the block goes";
    const uint8_t* b = bytesOf(hst);

    // Numbers are written out as little-endian bytes, which pins the file layout as well as the
    // values. Listed bytes alone are compared: nothing is claimed about what follows the end of a
    // text.
    const struct {
        size_t offset;
        std::vector<uint8_t> bytes;
    } fields[] = {
        {0, {'B', 'r', 'a', 'm', 'b', 'o', 'X', 'm', 'a', 's', 'd', 'e', 'm', 'o', 0}},
        {32, {'1', '.', '1', '1', 0}},
        {48, {0}},
        {84, {'-', '-'}},
        {1880, {1, 0, 0, 0}}, // detail
        {1884, {2, 0, 0, 0}}, // videoMode
        {1888, {100, 0, 0, 0}}, // maximumFps
        {1892, {1, 1, 0, 0}}, // full screen, bilinear filter, vsync, frame-rate counter
        {1896, {1, 0, 0, 0}}, // soundQuality
        {1900, {24, 0, 0, 0}}, // soundVolume
        {1904, {15, 0, 0, 0}}, // musicVolume
        {1908, {1, 0, 1, 0, 1, 0}}, // in-game music, cheats, tutorial, colour-blind, clock, network
        {1916, {0, 0, 0, 0}}, // countryIndex
        {1920, {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, // serverAddress
        {2020, {1}}, // no player
    };
    for (const auto& f : fields)
        for (size_t i = 0; i < f.bytes.size(); i++)
            EXPECT_EQ(b[f.offset + i], f.bytes[i]) << "offset " << f.offset + i;

    EXPECT_EQ(floatAt(b, 1936), 0.0f);
    EXPECT_EQ(floatAt(b, 1940), 0.0f);
    EXPECT_EQ(floatAt(b, 1944), -1.0f);
    // Fourteen four-byte numbers from offset 1948, the last at 1948 + 4 * 13 = 2000.
    const int32_t keys[14] = {203, 258, 205, 259, 200, 256, 208, 257, 57, 272, 28, 273, 50, 274};
    for (int k = 0; k < 14; k++)
        EXPECT_EQ(intAt(b, 1948 + 4 * k), keys[k]) << "key " << k;
    EXPECT_NE(intAt(b, 80), 0) << "a new installation gets a random id at once";

    for (int i = 0; i < 32; i++) {
        // Entries are 56 bytes each from offset 88. The last one starts at 88 + 56 * 31 = 1824 and
        // ends at 1880, exactly where the options begin. Changing the size of an entry would move
        // every option in the file.
        size_t e = 88 + 56 * size_t(i);
        for (size_t at = e; at < e + 16; at++)
            EXPECT_EQ(b[at], 0) << "cleared check value of entry " << i;
        // The first byte alone decides that the name is empty; the bytes behind it need not be
        // zero in a new block.
        EXPECT_EQ(b[e + 16], 0) << "empty name of entry " << i;
        EXPECT_EQ(intAt(b, e + 32), i);
        EXPECT_EQ(intAt(b, e + 36), 0);
        EXPECT_EQ(intAt(b, e + 40), 0);
        EXPECT_EQ(intAt(b, e + 44), 0);
        // The low half passes through uint32_t so that its top bit is not extended over the high
        // half.
        int64_t date = int64_t(uint32_t(intAt(b, e + 48))) | int64_t(intAt(b, e + 52)) << 32;
        EXPECT_GE(date, before);
        EXPECT_LE(date, after);
    }

    // The bytes no field uses hold random bits: two new blocks differ there.
    HSTdata other;
    // The 19 bytes from 2021 reach to the end of the 2040-byte block. A chance match of that many
    // random bytes is too unlikely to disturb the test.
    EXPECT_NE(memcmp(b + 2021, bytesOf(other) + 2021, 19), 0);
}

// An accepted run returns its level and a refused one -1. The rating decides first, and at equal
// ratings a shorter time wins. Points never decide: 120 points lose to 100 in the third step, and
// 50 replace 130 in the last.
TEST_F(HSTfile, HighScoreRules) {
    HSTdata hst;
    struct Step {
        const char* what;
        int points, time, rating;
        int expected;
    };
    // The steps share one block and depend on their order, since each run is measured against what
    // the accepted ones before it left. The first is refused because a cleared entry already has
    // rating 0 and time 0, and equal is not better.
    const Step steps[] = {
        {"rating 0, time 0 on a new table", 10, 0, 0, -1}, {"first run with a rating", 100, 90, 500, 4},
        {"same rating, same time", 120, 90, 500, -1},      {"same rating, one second longer", 120, 91, 500, -1},
        {"same rating, one second less", 130, 89, 500, 4}, {"lower rating, faster", 140, 10, 499, -1},
        {"higher rating, slower", 50, 300, 501, 4},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(hst.insertHighScore("Ann", s.points, 4, s.time, s.rating, false), s.expected) << s.what;
    }
    const HighScoreEntry& e = hst.highScores[4];
    EXPECT_EQ(e.points, 50);
    EXPECT_EQ(e.time, 300);
    EXPECT_EQ(e.rating, 501);
    EXPECT_EQ(e.level, 4);
    EXPECT_STREQ(e.name, "Ann");
    EXPECT_EQ(hst.highScores[3].rating, 0) << "other levels are untouched";
}

// The check value has three forms: all zero for a cleared entry, a 1 followed by zeros for an
// unsigned one, and an MD5 digest for a signed one.
TEST_F(HSTfile, CheckValuesOfUnsignedSignedAndClearedEntries) {
    HSTdata hst;
    int64_t before = time(nullptr);
    ASSERT_EQ(hst.insertHighScore("Bob", 1234, 7, 65, 875, false), 7);
    const HighScoreEntry& e = hst.highScores[7];
    EXPECT_EQ(e.checkValue[0], 1);
    for (int i = 1; i < 16; i++)
        EXPECT_EQ(e.checkValue[i], 0) << i;
    EXPECT_GE(e.date, before);
    EXPECT_LE(e.date, int64_t(time(nullptr)));

    // The rating rises from 875 to 900, so the run replaces the entry in place and the reference e
    // now sees the signed version.
    ASSERT_EQ(hst.insertHighScore("Bob", 1300, 7, 60, 900, true), 7);
    // The digest recomputed from scratch: MD5 of the key's four bytes (little-endian) and the
    // 56 bytes of the entry with a zero check value.
    HighScoreEntry copy = e;
    // The digest cannot cover itself, so these bytes count as zero both when signing and when
    // checking.
    memset(copy.checkValue, 0, 16);
    uint32_t key = uint32_t(highScoreSigningKey());
    const uint8_t keyBytes[4] = {uint8_t(key), uint8_t(key >> 8), uint8_t(key >> 16), uint8_t(key >> 24)};
    MD5Context md5;
    md5.update(keyBytes, 4);
    md5.update(&copy, sizeof(copy));
    uint8_t expected[16];
    md5.final(expected);
    EXPECT_EQ(memcmp(e.checkValue, expected, 16), 0);
    // With another key, the signatures in files already written would no longer match.
    EXPECT_EQ(highScoreSigningKey(), 983323111) << "the key is fixed for the lifetime of the files";

    // Clearing sets the numbers to zero but keeps each level equal to its index, which loading
    // also insists on.
    hst.clearHighScores();
    for (int level = 0; level < 32; level++) {
        const HighScoreEntry& c = hst.highScores[level];
        for (int i = 0; i < 16; i++)
            EXPECT_EQ(c.checkValue[i], 0);
        EXPECT_EQ(c.name[0], 0);
        EXPECT_EQ(c.level, level);
        EXPECT_EQ(c.points + c.rating + c.time, 0);
    }
}

TEST_F(HSTfile, LongNamesAreCutToFifteenCharacters) {
    HSTdata hst;
    hst.highScores[2].level = 2;
    ASSERT_EQ(hst.insertHighScore("Bartholomew the Third", 1, 2, 5, 10, true), 2);
    // Eleven letters, a space and three letters make 15 characters; the sixteenth byte is left for
    // the terminator.
    EXPECT_STREQ(hst.highScores[2].name, "Bartholomew the");
    EXPECT_EQ(hst.highScores[2].level, 2) << "the name did not run into the next field";
    // The rating is the same, so the run needs its shorter time, 4 against 5, to be accepted at
    // all. The signature covers the full 16 bytes of the name, so leftovers of the longer name
    // would enter the digest.
    ASSERT_EQ(hst.insertHighScore("Al", 1, 2, 4, 10, true), 2);
    for (int i = 2; i < 16; i++)
        EXPECT_EQ(hst.highScores[2].name[i], 0) << "no stale bytes behind a shorter name";
}

TEST_F(HSTfile, RoundTripThroughTheSealedFile) {
    std::vector<uint8_t> saved;
    {
        HSTdata hst;
        setPlayerChoices(hst);
        // Level 31 is the last entry of the table, and 1000 is a rating that loading still
        // accepts.
        hst.insertHighScore("Cid", 500, 31, 100, 1000, true);
        // Without this the random last bytes would be saved, come back as 0 and make the
        // comparison below fail.
        terminateNames(hst);
        // The copy is taken inside the scope because bytesOf() points into hst. Leaving the scope
        // then writes the file.
        saved.assign(bytesOf(hst), bytesOf(hst) + 2040);
    }
    ASSERT_TRUE(fileExists(path(Config::getHSTname())));
    HSTdata loaded;
    EXPECT_EQ(memcmp(bytesOf(loaded), saved.data(), 2040), 0) << "every byte comes back, reserved bytes included";
}

TEST_F(HSTfile, DamagedOrForeignFilesGiveDefaults) {
    // Two forms of the same data are kept: the plain block, which writeSealed() can seal again
    // with another key or length, and the finished file, which is cut or altered directly.
    std::vector<uint8_t> valid;
    {
        HSTdata hst;
        setPlayerChoices(hst);
        valid.assign(bytesOf(hst), bytesOf(hst) + 2040);
    }
    const std::string file = path(Config::getHSTname());
    const std::string good = u3test::readFile(file);
    // Makes sure that cutting at 64 bytes really removes something and that the altered byte lies
    // inside the file.
    ASSERT_GT(good.size(), 80u);

    const struct {
        const char* what;
        std::function<void()> write;
    } cases[] = {
        {"truncated", [&] { u3test::writeFile(file, good.substr(0, good.size() - 5)); }},
        {"header only", [&] { u3test::writeFile(file, good.substr(0, 64)); }},
        {"altered",
         [&] {
             std::string altered = good;
             altered[good.size() / 2] ^= 0x20;
             u3test::writeFile(file, altered);
         }},
        {"foreign key", [&] { writeSealed(Config::getHSTname(), valid.data(), 2040, "another key"); }},
        {"too short", [&] { writeSealed(Config::getHSTname(), valid.data(), 2039); }},
        {"too long",
         [&] {
             std::vector<uint8_t> longer(valid);
             longer.push_back(0);
             writeSealed(Config::getHSTname(), longer.data(), 2041);
         }},
        {"empty", [&] { u3test::writeFile(file, ""); }},
    };
    // The block made in each round writes a proper file when it goes, so the next case has to
    // replace the whole file before loading. The 2039- and 2041-byte cases are sealed with the
    // usual key, so their length alone must get them refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        HSTdata hst;
        expectDefaultOptions(hst);
        EXPECT_NE(hst.installId, 0);
        EXPECT_NE(hst.installId, 12345) << "a fresh id, not the one of the refused file";
    }
}

TEST_F(HSTfile, FieldsOutOfRangeTakeTheirDefaultsAndTheRestIsKept) {
    // Plain function pointers suffice because the lambdas capture nothing. A case breaks one field
    // with spoil, and isDefault tells whether loading repaired it.
    struct Case {
        const char* what;
        void (*spoil)(HSTblock&);
        bool (*isDefault)(const HSTblock&);
    };
    // Many of the values lie just past a limit, such as volume 25 after 24 or rating 1001 after
    // 1000. A cap of 61 lies between the limits but off the steps. NaN compares false with every
    // number, so a range check that looks only for too small or too large would let it through.
    const Case cases[] = {
        {"detail", [](HSTblock& b) { b.detail = 2; }, [](const HSTblock& b) { return b.detail == 1; }},
        {"video mode", [](HSTblock& b) { b.videoMode = -1; }, [](const HSTblock& b) { return b.videoMode == 2; }},
        {"frame cap too low", [](HSTblock& b) { b.maximumFps = 20; },
         [](const HSTblock& b) { return b.maximumFps == 100; }},
        {"frame cap too high", [](HSTblock& b) { b.maximumFps = 130; },
         [](const HSTblock& b) { return b.maximumFps == 100; }},
        {"frame cap off its steps", [](HSTblock& b) { b.maximumFps = 61; },
         [](const HSTblock& b) { return b.maximumFps == 100; }},
        {"sound quality", [](HSTblock& b) { b.soundQuality = 3; },
         [](const HSTblock& b) { return b.soundQuality == 1; }},
        {"sound volume", [](HSTblock& b) { b.soundVolume = 25; },
         [](const HSTblock& b) { return b.soundVolume == 24; }},
        {"music volume", [](HSTblock& b) { b.musicVolume = -1; },
         [](const HSTblock& b) { return b.musicVolume == 15; }},
        {"full-screen flag", [](HSTblock& b) { b.bFullScreen = 2; },
         [](const HSTblock& b) { return b.bFullScreen == 1; }},
        {"cheats flag", [](HSTblock& b) { b.bAllowCheats = 0xff; },
         [](const HSTblock& b) { return b.bAllowCheats == 0; }},
        {"network flag", [](HSTblock& b) { b.bNetConfigured = 7; },
         [](const HSTblock& b) { return b.bNetConfigured == 0; }},
        {"no-player flag", [](HSTblock& b) { b.bNoPlayer = 9; }, [](const HSTblock& b) { return b.bNoPlayer == 1; }},
        {"key number", [](HSTblock& b) { b.keys[9] = 312; }, [](const HSTblock& b) { return b.keys[9] == 272; }},
        {"negative key number", [](HSTblock& b) { b.keys[2] = -5; },
         [](const HSTblock& b) { return b.keys[2] == 205; }},
        {"country index", [](HSTblock& b) { b.countryIndex = 241; },
         [](const HSTblock& b) { return b.countryIndex == 0; }},
        {"country direction", [](HSTblock& b) { b.countryDirection[1] = NAN; },
         [](const HSTblock& b) { return b.countryDirection[1] == 0.0f && b.countryDirection[2] == -1.0f; }},
        {"entry level", [](HSTblock& b) { b.highScores[6].level = 7; },
         [](const HSTblock& b) { return b.highScores[6].level == 6; }},
        {"entry rating", [](HSTblock& b) { b.highScores[6].rating = 1001; },
         [](const HSTblock& b) { return b.highScores[6].rating == 0; }},
        {"entry points", [](HSTblock& b) { b.highScores[6].points = -1; },
         [](const HSTblock& b) { return b.highScores[6].points == 0; }},
        {"entry time", [](HSTblock& b) { b.highScores[6].time = -60; },
         [](const HSTblock& b) { return b.highScores[6].time == 0; }},
        {"unterminated name", [](HSTblock& b) { memset(b.highScores[6].name, 'x', 16); },
         [](const HSTblock& b) { return strlen(b.highScores[6].name) == 15; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Otherwise the next block would start from the file of the previous case instead of from
        // defaults.
        removePlayerFiles();
        HSTblock block;
        {
            HSTdata fresh;
            setPlayerChoices(fresh);
            fresh.insertHighScore("Dee", 10, 6, 30, 700, true);
            // Copying into the plain HSTblock leaves behind the destructor that saves, so the data
            // can be spoiled freely. The file that fresh writes on leaving the scope is replaced
            // by writeSealed() below.
            block = fresh;
        }
        HSTblock expected = block;
        c.spoil(block);
        writeSealed(Config::getHSTname(), &block, sizeof(block));
        HSTdata loaded;
        EXPECT_TRUE(c.isDefault(loaded));
        // Everything else is as the player left it.
        c.spoil(expected);
        // Loading ends the names of all 32 entries, so without this their random last bytes would
        // count as differences too.
        terminateNames(expected);
        const uint8_t* got = bytesOf(loaded);
        const uint8_t* want = reinterpret_cast<const uint8_t*>(&expected);
        int differing = 0;
        for (size_t at = 0; at < 2040; at++)
            differing += got[at] != want[at];
        // The limit leaves room for a repair that touches a whole field of up to 16 bytes, yet a
        // load that fell back to defaults altogether would exceed it.
        EXPECT_LE(differing, 16);
        EXPECT_EQ(loaded.reserved2[3], 0xab);
        EXPECT_EQ(loaded.installId, 12345);
    }
}

// An id of 0 stands for none: loading fills it in and keeps the other options of the file.
TEST_F(HSTfile, AFileWithoutInstallIdGetsOneAtOnce) {
    HSTblock block;
    {
        HSTdata fresh;
        setPlayerChoices(fresh);
        fresh.installId = 0;
        block = fresh;
    }
    writeSealed(Config::getHSTname(), &block, sizeof(block));
    HSTdata loaded;
    EXPECT_NE(loaded.installId, 0);
    // The default would be 2, so 3 shows that the file was accepted and the id was not just part
    // of a fresh block.
    EXPECT_EQ(loaded.videoMode, 3) << "the file was read";
}

// Saves a block with other options while `blocked` stops the save; the previous file must
// stay whole and the failure be logged.
void expectFailedHSTsaveKeepsFile(PlayerFileTest& test, const std::function<void()>& block,
                                  const std::function<void()>& unblock) {
    {
        // Leaves a good file with detail 0, the value that must survive the failed save.
        HSTdata hst;
        setPlayerChoices(hst);
    }
    const std::string file = test.path(Config::getHSTname());
    const std::string before = u3test::readFile(file);
    block();
    bool saved;
    {
        HSTdata hst;
        // Makes the new block differ from the file, so a save that got through would be seen in
        // the contents and after reloading.
        hst.detail = 1;
        saved = hst.saveHST();
    } // the destructor's save fails the same way
    // This has to wait until the scope above has ended; if the obstacle went earlier, the
    // destructor would save detail 1 over the file that is compared next.
    unblock();
    EXPECT_FALSE(saved);
    EXPECT_EQ(u3test::readFile(file), before);
    EXPECT_TRUE(test.logged("saveHST(): WARNING: Could not save '" + file + "'"));
    HSTdata reloaded;
    EXPECT_EQ(reloaded.detail, 0) << "the previous file is still whole";
}

TEST_F(HSTfile, AFailedSaveKeepsThePreviousFileAndWarns) {
    // A folder where the temporary file should go stops the save for every user.
    const std::string temporary = path(Config::getHSTname()) + ".tmp";
    // A folder cannot be opened for writing as a file, whatever the user's rights, so this case
    // also works for root.
    expectFailedHSTsaveKeepsFile(
        *this, [&] { ASSERT_EQ(mkdir(temporary.c_str(), 0755), 0); }, [&] { rmdir(temporary.c_str()); });
}

TEST_F(HSTfile, ASaveIntoAReadOnlyFolderKeepsThePreviousFile) {
    // Root is not held back by folder permissions, so the save would succeed and there would be
    // nothing to test.
    if (!makeFolderReadOnly())
        GTEST_SKIP() << "this user writes into read-only folders (root)";
    // The trial run is undone because the helper must first save a good file; it locks the folder
    // again itself through its first callback.
    makeFolderWritable();
    expectFailedHSTsaveKeepsFile(
        *this, [&] { makeFolderReadOnly(); }, [&] { makeFolderWritable(); });
}

TEST(HSTdataDeathTest, LevelOutsideTheTableIsFatal) {
    u3test::ScopedAppData appData;
    // The nearest values on either side of the valid levels 0 to 31. The block is built inside the
    // fatal statement, so it belongs to the run that is expected to end.
    for (int level : {-1, 32})
        EXPECT_FATAL(
            {
                HSTdata hst;
                hst.insertHighScore("Eve", 1, level, 1, 1, false);
            },
            "Assertion failed.\n Statement: level >= 0 && level < NUMLEVELS\n Function: insertHighScore");
}

} // namespace
