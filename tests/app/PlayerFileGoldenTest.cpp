// Player files made by an earlier build: a settings and high-score file and a profile file,
// committed under tests/app/golden with known contents, must read to the same values in this
// and every later build and be written back byte for byte. A change to the sealing key text,
// the digest, the container or a block's layout would otherwise drop every player's scores and
// profiles at the upgrade and overwrite them at the next shutdown. The settings file is one
// that a run has read and written again: a brand-new block carries random bits behind its
// texts, and reading it clears the last byte of each empty high-score name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PlayerFileFixture.h"
#include "app/HSTdata.h"
#include "app/ProfileData.h"
#include "engine/Config.h"
#include "engine/KeyNumbers.h"
#include "engine/MD5Context.h"

namespace {
// When the high-score entry was made.
constexpr int64_t GOLDEN_DATE = 1797332015;

std::string golden(const std::string& name) {
    return u3test::readFile(std::string(U3_SOURCE_DIR) + "/tests/app/golden/" + name);
}

class GoldenPlayerFiles : public PlayerFileTest {
protected:
    void SetUp() override {
        hstBytes = golden("BramboXmasdemo.hst");
        proBytes = golden("BramboXmasdemo.pro");
        ASSERT_FALSE(hstBytes.empty());
        ASSERT_FALSE(proBytes.empty());
        u3test::writeFile(path(Config::getHSTname()), hstBytes);
        u3test::writeFile(path(Config::getPROname()), proBytes);
    }
    std::string hstBytes, proBytes;
};

} // namespace

TEST_F(GoldenPlayerFiles, TheSettingsAndHighScoresReadToTheirValuesAndAreWrittenBackByteForByte) {
    HSTdata hst;
    ASSERT_TRUE(hst.loadHST());
    EXPECT_EQ(hst.installId, 0x2468ace0);
    EXPECT_EQ(std::string(hst.countryCode, 2), "NL");
    EXPECT_EQ(hst.countryIndex, 150);
    const struct {
        const char* name;
        int32_t value, expected;
    } settings[] = {
        {"detail", hst.detail, 0},
        {"videoMode", hst.videoMode, 3},
        {"maximumFps", hst.maximumFps, 60},
        {"bShowFps", hst.bShowFps, 1},
        {"bVSync", hst.bVSync, 0},
        {"soundQuality", hst.soundQuality, 1},
        {"soundVolume", hst.soundVolume, 12},
        {"musicVolume", hst.musicVolume, 5},
        {"bInGameMusic", hst.bInGameMusic, 0},
        {"bShowClock", hst.bShowClock, 1},
        {"bNetConfigured", hst.bNetConfigured, 1},
        {"bNoPlayer", hst.bNoPlayer, 0},
        {"left", hst.keys[2 * HSTblock::CONTROL_LEFT], key::DIK_A},
        {"right", hst.keys[2 * HSTblock::CONTROL_RIGHT], key::DIK_D},
        {"fire, alternative", hst.keys[2 * HSTblock::CONTROL_FIRE + 1], key::DIK_LCONTROL},
    };
    for (const auto& s : settings)
        EXPECT_EQ(s.value, s.expected) << s.name;

    // The one entry of the table, signed with the high-score key.
    for (int level = 0; level < HSTblock::HIGH_SCORE_COUNT; ++level) {
        if (level != 1) {
            EXPECT_EQ(hst.highScores[level].rating, 0) << level;
        }
    }
    HighScoreEntry entry = hst.highScores[1];
    EXPECT_STREQ(entry.name, "Marta");
    EXPECT_EQ(entry.level, 1);
    EXPECT_EQ(entry.points, 4200);
    EXPECT_EQ(entry.rating, 873);
    EXPECT_EQ(entry.time, 95);
    EXPECT_EQ(entry.date, GOLDEN_DATE);
    uint8_t stored[HighScoreEntry::CHECK_SIZE];
    memcpy(stored, entry.checkValue, sizeof(stored));
    memset(entry.checkValue, 0, sizeof(entry.checkValue));
    uint8_t digest[HighScoreEntry::CHECK_SIZE];
    keyedDigest(digest, highScoreSigningKey(), &entry, sizeof(entry));
    EXPECT_TRUE(digestsEqual(digest, stored));

    ASSERT_TRUE(hst.saveHST());
    EXPECT_TRUE(u3test::readFile(path(Config::getHSTname())) == hstBytes) << "not written back byte for byte";
}

TEST_F(GoldenPlayerFiles, TheProfilesReadToTheirValuesAndAreWrittenBackByteForByte) {
    ProfileData data;
    ASSERT_TRUE(data.load());
    EXPECT_EQ(data.newestScore, 1);
    EXPECT_EQ(data.currentProfile, 0);
    EXPECT_EQ(data.countProfiles(), 1);
    const PlayerProfile& player = data.profiles[0];
    EXPECT_STREQ(player.name, "Marta");
    EXPECT_EQ(player.id, 0x13579bdf);
    EXPECT_EQ(player.currentLevel, 2);

    // Two levels completed with their statistics, the third open.
    struct Record {
        int32_t score;
        double time, parTime, timePlayed;
        int32_t apples, bonusTotal, bonusGot, sweetsTotal, sweetsGot, secretsTotal, secretsFound, lives, lost;
        int32_t parts[6];
        int32_t applesLostPart, total;
        uint8_t fullMarks[8], newRecord[8];
        int32_t attempts, livesLostTotal, fps;
    };
    const Record records[] = {
        {4200,
         95.5,
         120.0,
         143.25,
         10,
         2,
         1,
         40,
         33,
         2,
         1,
         1,
         0,
         {100, 500, 50, 82, 50, 75},
         0,
         857,
         {1, 1, 0, 0, 0, 0, 0, 0},
         {1, 1, 1, 1, 1, 1, 1, 1},
         2,
         2,
         58},
        {3100,
         201.25,
         180.0,
         301.875,
         14,
         0,
         0,
         25,
         25,
         1,
         1,
         0,
         2,
         {88, 600, 0, 100, 100, 100},
         14,
         988,
         {0, 1, 0, 1, 1, 1, 0, 0},
         {1, 1, 1, 0, 1, 1, 1, 1},
         3,
         1,
         57},
    };
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(level);
        const Record& r = records[level];
        const LevelStats& s = player.levels[level];
        EXPECT_EQ(s.score, r.score);
        EXPECT_EQ(s.time, r.time);
        EXPECT_EQ(s.parTime, r.parTime);
        EXPECT_EQ(s.timePlayed, r.timePlayed);
        EXPECT_EQ(s.applesTotal, r.apples);
        EXPECT_EQ(s.applesGot, r.apples);
        EXPECT_EQ(s.bonusApplesTotal, r.bonusTotal);
        EXPECT_EQ(s.bonusApplesGot, r.bonusGot);
        EXPECT_EQ(s.sweetsTotal, r.sweetsTotal);
        EXPECT_EQ(s.sweetsGot, r.sweetsGot);
        EXPECT_EQ(s.secretsTotal, r.secretsTotal);
        EXPECT_EQ(s.secretsFound, r.secretsFound);
        EXPECT_EQ(s.livesLost, r.lives);
        EXPECT_EQ(s.applesLost, r.lost);
        const int32_t parts[] = {s.timePart, s.applesPart, s.bonusApplesPart, s.sweetsPart, s.secretsPart, s.livesPart};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(parts[i], r.parts[i]) << "part " << i;
        EXPECT_EQ(s.applesLostPart, r.applesLostPart);
        EXPECT_EQ(s.totalScore, r.total);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(s.bFullMarks[i], r.fullMarks[i]) << "full marks " << i;
            EXPECT_EQ(s.bNewRecord[i], r.newRecord[i]) << "new record " << i;
        }
        EXPECT_EQ(s.attempts, r.attempts);
        EXPECT_EQ(s.livesLostTotal, r.livesLostTotal);
        EXPECT_EQ(s.applesLostTotal, r.lost);
        EXPECT_EQ(s.averageFps, r.fps);
        EXPECT_EQ(s.bCompleted, 1);
        EXPECT_EQ(s.bUnlocked, 1);
        EXPECT_EQ(s.bFirst, 0);
    }
    EXPECT_EQ(player.levels[2].bUnlocked, 1);
    EXPECT_EQ(player.levels[2].bCompleted, 0);
    EXPECT_EQ(player.levels[3].bUnlocked, 0);
    EXPECT_EQ(player.total.score, 7300);
    EXPECT_EQ(player.total.totalScore, 880);
    EXPECT_EQ(player.total.time, 296.75);
    EXPECT_EQ(player.total.applesGot, 24);
    for (int slot = 1; slot < ProfileBlock::PROFILE_COUNT; ++slot)
        EXPECT_FALSE(data.isSlotUsed(slot)) << slot;

    ASSERT_TRUE(data.save());
    EXPECT_TRUE(u3test::readFile(path(Config::getPROname())) == proBytes) << "not written back byte for byte";
}

// The files are sealed with the key text they were made with: a build with another key text
// reads neither of them (and a test run of such a build fails above).
TEST_F(GoldenPlayerFiles, AnotherKeyTextReadsNeitherFile) {
    EXPECT_STREQ(sealedFileKeyText(), "hogwash");
    const struct {
        const char* name;
        int32_t length;
    } files[] = {{"BramboXmasdemo.hst", int32_t(sizeof(HSTblock))},
                 {"BramboXmasdemo.pro", int32_t(sizeof(ProfileBlock))}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        std::vector<uint8_t> block(size_t(f.length));
        EXPECT_TRUE(engine->fileManager->loadSealed(folder(), f.name, sealedFileKeyText(), block.data(), f.length));
        EXPECT_FALSE(engine->fileManager->loadSealed(folder(), f.name, "another key", block.data(), f.length));
    }
}
