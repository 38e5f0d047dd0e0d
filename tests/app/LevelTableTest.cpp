// The level table: file, music and minimap of every level number, and the numbers that name
// no level.
#include <gtest/gtest.h>

#include "FatalPath.h"
#include "app/LevelTable.h"
#include "language/Language.h"

namespace {

// Levels come in groups of four: the letter is level / 4 and the digit runs 1, 2, 3, then 9 for
// the group's last level. Level 30 is in group 7 at place 2, hence h3. The last level of a group
// plays the bonus music, except 19 and 31.
TEST(LevelTable, FilesMusicAndMinimaps) {
    const struct {
        int32_t level;
        const char* file;
        const char* music;
        const char* minimap;
    } cases[] = {
        {0, "./levels/a1.lev", "musicGame1", "minimap00"},  {1, "./levels/a2.lev", "musicGame2", "minimap01"},
        {2, "./levels/a3.lev", "musicGame3", "minimap02"},  {3, "./levels/a9.lev", "musicBonus", "minimap03"},
        {7, "./levels/b9.lev", "musicBonus", "minimap07"},  {11, "./levels/c9.lev", "musicBonus", "minimap11"},
        {15, "./levels/d9.lev", "musicBonus", "minimap15"}, {16, "./levels/e1.lev", "musicGame1", "minimap16"},
        {19, "./levels/e9.lev", "musicNone", "minimap19"},  {23, "./levels/f9.lev", "musicBonus", "minimap23"},
        {27, "./levels/g9.lev", "musicBonus", "minimap27"}, {30, "./levels/h3.lev", "musicGame3", "minimap30"},
        {31, "./levels/h9.lev", "musicMenu", "minimap31"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(levelNumberToFile(c.level), c.file);
        // The level is printed here because several levels share a music name; file and minimap
        // names already tell them apart.
        EXPECT_EQ(levelNumberToMusic(c.level), c.music) << c.level;
        EXPECT_EQ(levelNumberToMinimap(c.level), c.minimap);
    }
    EXPECT_EQ(NUMLEVELS, 32);
    Language language;
    language.setCurrentLanguage(0);
    EXPECT_EQ(levelNumberToTitle(language, 31), "The Cast");
}

TEST(LevelTableDeathTest, NumbersOutsideTheLevelsAreFatal) {
    // The nearest numbers on either side of 0 to 31.
    for (int32_t level : {-1, 32}) {
        // The message is matched as a pattern, so its parentheses are escaped.
        EXPECT_FATAL(levelNumberToFile(level), formatString("Unhandled level number \\(%d\\)", level));
        EXPECT_FATAL(levelNumberToMusic(level),
                     formatString("Unhandled level number \\(%d\\)\n Function: levelNumberToMusic\\(\\)", level));
    }
}

} // namespace
