// The player profiles: the slot operations and their edge cases, and the ".pro" file (round
// trip, damaged and foreign files, fields out of range, a failed save).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "FatalPath.h"
#include "PlayerFileFixture.h"
#include "app/ProfileData.h"
#include "engine/Config.h"

namespace {

// Runs ProfileData against a real player file in the fixture's folder. Constructing a ProfileData
// reads the file and destroying it writes the file, so the inner braces in these tests are steps
// of the test: a closing brace is a save, and the next object a load. Slot operations are checked
// through the public fields and the log. File tests also copy the ProfileBlock part of an object
// and compare it byte by byte with what a later load gives. Cases that share a test must remove or
// rewrite the file first, or they would start with the previous case's profiles.
const uint8_t* profileBytes(const ProfileBlock& p) { return reinterpret_cast<const uint8_t*>(&p); }

class Profiles : public PlayerFileTest {
protected:
    // Fills all ten slots, named "P0" to "P9", each with its slot number as score of level 1.
    void fill(ProfileData& data) {
        for (int i = 0; i < 10; i++) {
            // The returned slot equals i only if the block was empty. Each add also makes the new
            // profile current, so currentProfile is 9 afterwards. A failed ASSERT leaves only this
            // helper, not the calling test.
            ASSERT_EQ(data.addProfile(formatString("P%d", i)), i);
            data.profiles[i].levels[1].score = i;
        }
    }
    int countLines(const std::string& start) {
        int n = 0;
        // rfind with position 0 can match only at the start of the line, so this is a prefix test;
        // text further along a line does not count.
        for (const std::string& line : log())
            n += line.rfind(start, 0) == 0;
        return n;
    }
};

TEST_F(Profiles, ANewBlockHasNoProfiles) {
    ProfileData data;
    EXPECT_EQ(data.countProfiles(), 0);
    EXPECT_EQ(data.newestScore, -1);
    EXPECT_EQ(data.currentProfile, 0);
    for (int i = 0; i < 10; i++)
        EXPECT_FALSE(data.isSlotUsed(i));
    const uint8_t* b = profileBytes(data);
    // newestScore is -1, so it must lie in the four bytes skipped here; the rest of a new block is
    // zero.
    for (size_t at = 4; at < sizeof(ProfileBlock); at++)
        ASSERT_EQ(b[at], 0) << at;
    // A change is logged even without profiles: slot 0 is current and its name is empty.
    EXPECT_TRUE(logged("onCurrentProfileChanged(): Changing profile to ''..."));
}

TEST_F(Profiles, AddedProfileStartsAtTheFirstLevel) {
    ProfileData data;
    // A value other than -1, so that the reset made by addProfile shows.
    data.newestScore = 5;
    EXPECT_EQ(data.addProfile("Ann"), 0);
    EXPECT_EQ(data.addProfile("Bob"), 1);
    EXPECT_EQ(data.currentProfile, 1);
    EXPECT_EQ(data.newestScore, -1);
    EXPECT_STREQ(data.getProfileName(1), "Bob");
    const PlayerProfile& p = data.profiles[1];
    EXPECT_EQ(p.currentLevel, 0);
    EXPECT_EQ(p.levels[0].bUnlocked, 1);
    for (int level = 1; level < 32; level++) {
        EXPECT_EQ(p.levels[level].bUnlocked, 0) << level;
        EXPECT_EQ(p.levels[level].bFirst, 1) << level;
    }
    EXPECT_EQ(p.total.bFirst, 1);
    EXPECT_NE(data.profiles[0].id, p.id);
    EXPECT_TRUE(logged("onCurrentProfileChanged(): Changing profile to 'Bob'..."));

    EXPECT_EQ(data.addProfile("Bartholomew the Third"), 2);
    // The name field has 16 bytes, one of them for the terminator, so the 21 characters are cut
    // after the 15th.
    EXPECT_STREQ(data.getProfileName(2), "Bartholomew the") << "at most 15 characters";
}

TEST_F(Profiles, DeletingSlotThreeOfTenMovesTheLaterSlotsDown) {
    ProfileData data;
    fill(data);
    data.setCurrentProfile(5);
    data.deleteProfile(3);
    EXPECT_EQ(data.countProfiles(), 9);
    // Slot 3 now holds P4 with score 4, and so on up to slot 8 with P9 and score 9. Checking the
    // score as well as the name shows that whole records moved.
    for (int i = 3; i < 9; i++) {
        EXPECT_EQ(std::string(data.getProfileName(i)), formatString("P%d", i + 1));
        EXPECT_EQ(data.profiles[i].levels[1].score, i + 1);
    }
    EXPECT_STREQ(data.getProfileName(2), "P2");
    EXPECT_FALSE(data.isSlotUsed(9));
    // The index stays but the player behind it changes: slot 5 held P5 before the deletion and
    // holds P6 after it.
    EXPECT_EQ(data.currentProfile, 5) << "deleting another slot leaves the index as it was";
}

TEST_F(Profiles, DeletingTheCurrentProfile) {
    {
        SCOPED_TRACE("the last used slot");
        removePlayerFiles();
        ProfileData data;
        data.addProfile("A");
        data.addProfile("B");
        data.addProfile("C");
        data.deleteProfile(2);
        // No later profile moves into slot 2, so the index would point at an empty slot; it falls
        // back to 0.
        EXPECT_EQ(data.currentProfile, 0);
        EXPECT_EQ(data.countProfiles(), 2);
    }
    {
        SCOPED_TRACE("a later slot is used");
        // The first case saved A and B when its object was destroyed. Without this they would be
        // loaded here and the three adds would land in slots 2 to 4.
        removePlayerFiles();
        ProfileData data;
        data.addProfile("A");
        data.addProfile("B");
        data.addProfile("C");
        data.setCurrentProfile(1);
        data.newestScore = 7;
        // Taken after setCurrentProfile, so that only lines logged by the deletion can make a
        // difference.
        int changes = countLines("onCurrentProfileChanged(): ");
        data.deleteProfile(1);
        // C moves down from slot 2 into slot 1, so the unchanged index now names another player.
        EXPECT_EQ(data.currentProfile, 1);
        EXPECT_STREQ(data.getProfileName(data.currentProfile), "C");
        EXPECT_EQ(data.newestScore, 7) << "not reset";
        EXPECT_EQ(countLines("onCurrentProfileChanged(): "), changes) << "no log line";
    }
}

TEST_F(Profiles, AddAfterDeleteReusesTheFirstFreeSlot) {
    ProfileData data;
    fill(data);
    int32_t oldId = data.profiles[9].id;
    // A refused add changes nothing: the count and the current profile stay as fill left them.
    EXPECT_EQ(data.addProfile("Eleventh"), -1) << "all ten slots are used";
    EXPECT_EQ(data.countProfiles(), 10);
    EXPECT_EQ(data.currentProfile, 9);

    data.deleteProfile(0);
    // Slot 9 still holds the bytes of the former last profile (only its name was cleared).
    EXPECT_EQ(data.profiles[9].levels[1].score, 9);
    // P1 to P9 moved down to slots 0 to 8, so 9 is the first free slot. Its old record is still
    // there, and addProfile has to clear it, or the new player would inherit score 9 and the old
    // id.
    EXPECT_EQ(data.addProfile("New"), 9);
    const PlayerProfile& p = data.profiles[9];
    EXPECT_STREQ(p.name, "New");
    EXPECT_NE(p.id, oldId);
    EXPECT_EQ(p.levels[1].score, 0);
    EXPECT_EQ(p.levels[0].bUnlocked, 1);
    // Counts over all levels, so an unlock left over from the former profile would raise the sum
    // above 1.
    int unlocked = 0;
    for (const LevelStats& level : p.levels)
        unlocked += level.bUnlocked;
    EXPECT_EQ(unlocked, 1);
}

TEST_F(Profiles, RoundTripThroughTheSealedFile) {
    // Filled just before the inner object is destroyed, this copy holds what the destructor then
    // writes.
    auto saved = std::make_unique<ProfileBlock>();
    {
        ProfileData data;
        data.addProfile("Ann");
        data.addProfile("Bob");
        LevelStats run;
        run.parTime = 60.0;
        run.time = 45.5;
        run.applesTotal = run.applesGot = 10;
        data.profiles[1].levels[5].mergeBest(run);
        data.profiles[1].currentLevel = 5;
        data.setCurrentProfile(0);
        data.newestScore = 5;
        *saved = data;
    }
    ASSERT_TRUE(fileExists(path(Config::getPROname())));
    ProfileData loaded;
    // The constructor clears the highlighted entry after loading.
    EXPECT_EQ(loaded.newestScore, -1);
    // Puts back the one field the load changes on purpose, so that the whole block can be compared
    // at once.
    loaded.newestScore = 5;
    EXPECT_EQ(memcmp(profileBytes(loaded), profileBytes(*saved), sizeof(ProfileBlock)), 0);
    // The byte comparison would also pass if mergeBest had stored nothing; this shows that the
    // time reached the record.
    EXPECT_DOUBLE_EQ(loaded.profiles[1].levels[5].time, 45.5);
}

TEST_F(Profiles, DamagedOrForeignFilesGiveNoProfiles) {
    auto valid = std::make_unique<ProfileBlock>();
    {
        ProfileData data;
        data.addProfile("Ann");
        *valid = data;
    }
    const std::string file = path(Config::getPROname());
    const std::string good = u3test::readFile(file);
    // The first two cases spoil the bytes of a good file. The others go through writeSealed, with
    // another key or with a length that is not that of a ProfileBlock. The lambdas capture local
    // variables, which is why std::function is used and not a plain function pointer.
    const struct {
        const char* what;
        std::function<void()> write;
    } cases[] = {
        {"truncated", [&] { u3test::writeFile(file, good.substr(0, good.size() / 2)); }},
        {"altered",
         [&] {
             std::string altered = good;
             altered[70] ^= 1;
             u3test::writeFile(file, altered);
         }},
        {"foreign key", [&] { writeSealed(Config::getPROname(), valid.get(), sizeof(ProfileBlock), "another key"); }},
        {"too short", [&] { writeSealed(Config::getPROname(), valid.get(), sizeof(ProfileBlock) - 4); }},
        {"settings file under the profile name", [&] { writeSealed(Config::getPROname(), valid.get(), 2040); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Writes the complete file each time, so whatever the previous object's destructor saved
        // does not matter.
        c.write();
        ProfileData data;
        EXPECT_EQ(data.countProfiles(), 0);
        EXPECT_EQ(data.currentProfile, 0);
    }
}

TEST_F(Profiles, FieldsOutOfRangeAreResetAndTheRestIsKept) {
    struct Case {
        const char* what;
        // Applied twice, to the block that is written and to the expected one, so it must set the
        // same bytes on each call.
        void (*spoil)(ProfileBlock&);
        bool (*isReset)(const ProfileBlock&);
    };
    const Case cases[] = {
        {"current profile", [](ProfileBlock& b) { b.currentProfile = 10; },
         [](const ProfileBlock& b) { return b.currentProfile == 0; }},
        {"negative current profile", [](ProfileBlock& b) { b.currentProfile = -1; },
         [](const ProfileBlock& b) { return b.currentProfile == 0; }},
        {"current level", [](ProfileBlock& b) { b.profiles[1].currentLevel = 32; },
         [](const ProfileBlock& b) { return b.profiles[1].currentLevel == 0; }},
        {"unterminated name", [](ProfileBlock& b) { memset(b.profiles[1].name, 'y', 16); },
         [](const ProfileBlock& b) { return strlen(b.profiles[1].name) == 15; }},
        {"level record", [](ProfileBlock& b) { b.profiles[1].levels[4].livesLost = -3; },
         [](const ProfileBlock& b) { return b.profiles[1].levels[4].livesLost == 0; }},
        {"summary record", [](ProfileBlock& b) { b.profiles[0].total.bCompleted = 4; },
         [](const ProfileBlock& b) { return b.profiles[0].total.bCompleted == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removePlayerFiles();
        auto block = std::make_unique<ProfileBlock>();
        {
            ProfileData data;
            data.addProfile("Ann");
            data.addProfile("Bob");
            // Values other than zero next to the spoiled fields, so that resetting a whole record
            // or profile would show as extra differing bytes.
            data.profiles[1].levels[4].livesLost = 2;
            data.profiles[1].currentLevel = 4;
            *block = data;
        }
        auto expected = std::make_unique<ProfileBlock>(*block);
        c.spoil(*block);
        // Must come after the inner object is gone, since its destructor would write the good
        // block over the spoiled one.
        writeSealed(Config::getPROname(), block.get(), sizeof(ProfileBlock));
        ProfileData loaded;
        EXPECT_TRUE(c.isReset(loaded));
        // The expected block keeps the spoiled value, so the bytes that differ are exactly those
        // the load repaired.
        c.spoil(*expected);
        expected->newestScore = -1;
        int differing = 0;
        for (size_t at = 0; at < sizeof(ProfileBlock); at++)
            differing += profileBytes(loaded)[at] != profileBytes(*expected)[at];
        // At most one 32-bit field may differ. Going from -1 to 0 changes all four bytes of such a
        // field, from 10 to 0 just one, and the unterminated name only its last byte.
        EXPECT_LE(differing, 4);
        EXPECT_EQ(loaded.countProfiles(), 2);
    }
}

// Saves the profiles with another player while `block` stops the save; the previous file
// must stay whole and the failure be logged.
void expectFailedProfileSaveKeepsFile(PlayerFileTest& test, const std::function<void()>& block,
                                      const std::function<void()>& unblock) {
    {
        ProfileData data;
        data.addProfile("Ann");
    }
    const std::string file = test.path(Config::getPROname());
    // Read before block() runs, as the reference for the file that has to survive.
    const std::string before = u3test::readFile(file);
    block();
    bool saved;
    {
        // Loads Ann and adds Bob, so memory holds two profiles while the file holds one.
        ProfileData data;
        data.addProfile("Bob");
        saved = data.save();
    } // the destructor's save fails the same way
    // Undone before the checks, so that the folder is usable again for `reloaded`, which also
    // saves when it is destroyed.
    unblock();
    EXPECT_FALSE(saved);
    EXPECT_EQ(u3test::readFile(file), before);
    EXPECT_TRUE(test.logged("save(): WARNING: Could not save '" + file + "'"));
    ProfileData reloaded;
    // Only Ann is there; two would mean that Bob reached the file.
    EXPECT_EQ(reloaded.countProfiles(), 1);
}

TEST_F(Profiles, AFailedSaveKeepsThePreviousFileAndWarns) {
    // A folder where the temporary file should go stops the save for every user.
    const std::string temporary = path(Config::getPROname()) + ".tmp";
    expectFailedProfileSaveKeepsFile(
        *this, [&] { ASSERT_EQ(mkdir(temporary.c_str(), 0755), 0); }, [&] { rmdir(temporary.c_str()); });
}

TEST_F(Profiles, ASaveIntoAReadOnlyFolderKeepsThePreviousFile) {
    if (!makeFolderReadOnly())
        GTEST_SKIP() << "this user writes into read-only folders (root)";
    // The call above was only a probe. The helper first has to save Ann, so it needs a writable
    // folder at its start.
    makeFolderWritable();
    expectFailedProfileSaveKeepsFile(
        *this, [&] { makeFolderReadOnly(); }, [&] { makeFolderWritable(); });
}

TEST(ProfileDataDeathTest, SlotsOutsideTheTenAreFatal) {
    u3test::ScopedAppData appData;
    // The nearest values on either side of the valid slots 0 to 9.
    for (int slot : {-1, 10}) {
        EXPECT_FATAL(
            {
                ProfileData data;
                data.deleteProfile(slot);
            },
            "Statement: slot >= 0 && slot < PROFILE_COUNT\n Function: deleteProfile");
        EXPECT_FATAL(
            {
                ProfileData data;
                data.setCurrentProfile(slot);
            },
            "Function: setCurrentProfile");
        // Even a plain query is fatal for such a slot; it does not answer false.
        EXPECT_FATAL(
            {
                ProfileData data;
                data.isSlotUsed(slot);
            },
            "Function: isSlotUsed");
    }
}

} // namespace
