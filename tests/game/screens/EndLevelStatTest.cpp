// One row of the end-of-level table on its own clock: shown, counted up with a bell, its badges
// with their texts, glints and sounds, and the flight into the finished table.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LevelFlowFixture.h"
#include "SoundPlays.h"
#include "app/Global.h"
#include "audio/Sound.h"
#include "fx/EffectGlint.h"
#include "game/screens/EndLevelStat.h"
#include "render/FontQuad.h"
#include "render/RenderableText.h"

using namespace gametest;

namespace {

// Steps a single EndLevelStat by hand through its whole life and checks state, children, texts,
// skins and sounds at each stage. The fixture registers skins and sounds under known names and
// keeps their pointers, so a test can compare a badge's skin by identity and turn a recorded Sound
// back into its name. Sound plays arrive through a callback that reaches the running test's list
// by a static pointer, so that pointer has to be set while the callback is installed. The tests
// cover the full course of a row over a table of cases, the size it settles at for several font
// heights, and its delay and ownership of objects not yet shown.
class EndRow : public LevelFlow {
protected:
    void SetUp() override {
        LevelFlow::SetUp();
        for (const char* name :
             {"statsStar:0", "statsStar:1", "statsStar:2", "statsTrophy:0", "statsTrophy:1", "statsTrophy:2"})
            skins[name] = addSkin(name, 64.0f, 64.0f);
        addSkin("glint:0");
        for (const char* name : {"bellSmall", "vibe", "fireworkBang"}) {
            names[mixer->addSound(name, 2)] = name;
        }
        // The callback captures nothing and finds the list through this static pointer, so the
        // pointer is set before the callback is installed.
        played = &playedNames;
        plays = std::make_unique<u3test::SoundPlays>([](Sound* sound, float) { played->push_back(sound); });
    }
    void TearDown() override {
        // The recorder goes before the pointer it writes through is cleared, the reverse of the
        // order in SetUp.
        plays.reset();
        played = nullptr;
        LevelFlow::TearDown();
    }
    // Ticks the row in steps of 1/16 s, which add up exactly.
    static void run(EndLevelStat& row, double seconds) {
        // Adding 0.5 rounds to the nearest whole tick: 0.4375 s gives 7 ticks and 0.0625 s gives
        // 1. A duration that is no multiple of 1/16 s would be rounded, so the tests use multiples
        // only.
        for (int i = 0; i < static_cast<int>(seconds * 16.0 + 0.5); ++i)
            row.tick(0.0, 1.0 / 16.0);
    }
    std::vector<std::string> soundsPlayed() const {
        std::vector<std::string> out;
        // at() throws for a sound that SetUp did not register, so an unexpected sound fails the
        // test instead of passing as an empty name.
        for (Sound* s : playedNames)
            out.push_back(names.at(s));
        return out;
    }
    template <class T>
    static std::vector<T*> childrenOf(QelBase& parent) {
        std::vector<T*> out;
        // Only direct children are looked at, in list order; objects of classes derived from T
        // count too.
        for (BasicLink* node = parent.firstChild; node; node = node->next)
            if (auto* c = dynamic_cast<T*>(static_cast<QelBase*>(node)))
                out.push_back(c);
        return out;
    }

    std::map<std::string, Skin*> skins;
    std::map<Sound*, std::string> names;
    std::vector<Sound*> playedNames;
    static inline std::vector<Sound*>* played = nullptr;
    std::unique_ptr<u3test::SoundPlays> plays;
};

// False for a null object as well as for one that hangs elsewhere or nowhere.
bool isChild(QelBase& parent, QelBase* object) { return object && object->parent == &parent; }

// With no delay the stages are 0.5 s shown, 0.5 s counting, 1 s of badges if there are any, and 1
// s of flight. The runs below add up along this timeline, so changing one of them shifts every
// later check.
TEST_F(EndRow, ARowCountsShowsItsBadgesAndFliesToItsPlace) {
    const UColor orange(255, 128, 0, 255);
    struct Case {
        const char* name;
        int score;
        bool total = false, fullMarks = false, newRecord = false;
        int detail = 1;
        std::string counted; // the score column at the end of counting
        std::vector<std::string> sounds = {}; // every sound of the row, in order
        // A lone badge stands in the centre at 0; two stand at -100 and 100.
        float starX = 0, trophyX = 0; // the badges' places while they are shown
        int glints = 0;
        std::vector<std::string> badgeTexts = {};
        float restScale; // the texts' scale in the table
        const char* starRest = nullptr;
        // A case with fullMarks must name starRest and one with newRecord must name trophyRest:
        // the lookups at rest build a string from them, which a null pointer does not allow.
        const char* trophyRest = nullptr;
        float trophyRestX = 0;
    };
    const std::vector<std::string> badgeSounds = {"bellSmall", "vibe", "fireworkBang"};
    // Scores are in tenths of a percent: 850 reads "+85.0%" in an ordinary row, while the total
    // row drops the plus sign, as in "42.0%". A score of 0 leaves the column empty and rings no
    // bell.
    const Case cases[] = {
        {.name = "a part score of 0", .score = 0, .counted = "", .restScale = 0.5f},
        {.name = "both badges",
         .score = 850,
         .fullMarks = true,
         .newRecord = true,
         .counted = "+85.0%",
         .sounds = badgeSounds,
         .starX = -100,
         .trophyX = 100,
         .glints = 2,
         .badgeTexts = {"PERFECT!", "NEW RECORD!"},
         .restScale = 0.5f,
         .starRest = "statsStar:2",
         .trophyRest = "statsTrophy:2",
         .trophyRestX = 280},
        {.name = "the star alone on the total row",
         .score = 1000,
         .total = true,
         .fullMarks = true,
         .counted = "100.0%",
         .sounds = badgeSounds,
         .glints = 1,
         .badgeTexts = {"PERFECT!"},
         .restScale = 1.0f,
         .starRest = "statsStar:1"},
        {.name = "the trophy alone",
         .score = 420,
         .newRecord = true,
         .counted = "+42.0%",
         .sounds = badgeSounds,
         .glints = 1,
         .badgeTexts = {"NEW RECORD!"},
         .restScale = 0.5f,
         .trophyRest = "statsTrophy:2",
         .trophyRestX = 280},
        {.name = "the trophy alone on the total row",
         .score = 420,
         .total = true,
         .newRecord = true,
         .counted = "42.0%",
         .sounds = badgeSounds,
         .glints = 1,
         .badgeTexts = {"NEW RECORD!"},
         .restScale = 1.0f,
         .trophyRest = "statsTrophy:1",
         .trophyRestX = 293},
        {.name = "both badges at detail 0",
         .score = 850,
         .fullMarks = true,
         .newRecord = true,
         .detail = 0,
         .counted = "+85.0%",
         .sounds = badgeSounds,
         .starX = -100,
         .trophyX = 100,
         .glints = 0,
         .badgeTexts = {"PERFECT!", "NEW RECORD!"},
         .restScale = 0.5f,
         .starRest = "statsStar:2",
         .trophyRest = "statsTrophy:2",
         .trophyRestX = 280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the sounds of the previous row have to go first.
        playedNames.clear();
        global->hst.detail = c.detail;
        const float tx = 0.0f, ty = 95.0f;
        // The flag for a new record, which brings the trophy, comes before the one for full marks,
        // which brings the star.
        EndLevelStat row("Secrets", "1/2", c.score, 0.0, tx, ty, 0.0f, orange, 1, c.newRecord, c.fullMarks, c.total);
        const bool badges = c.fullMarks || c.newRecord;
        // The duration covers the time before the flight: 0.5 + 0.5 + 1.0 = 2.0 s with badges, 1.0
        // s without.
        EXPECT_EQ(row.rowDuration, badges ? 2.0 : 1.0);
        EXPECT_EQ(row.star != nullptr, c.fullMarks);
        EXPECT_EQ(row.trophy != nullptr, c.newRecord);

        // State 1 at once: the label, the figures and an empty score.
        EXPECT_EQ(row.state, EndLevelStat::STATE_SHOWN);
        for (RenderableText* t : {row.labelText, row.valueText, row.scoreText})
            EXPECT_TRUE(isChild(row, t));
        EXPECT_EQ(row.scoreText->text, "");
        run(row, 0.5);
        EXPECT_EQ(row.state, EndLevelStat::STATE_COUNTING);
        EXPECT_EQ(soundsPlayed(), c.score > 0 ? std::vector<std::string>{"bellSmall"} : std::vector<std::string>{});

        // Counting takes half a second, even for nothing to count.
        run(row, 0.4375);
        EXPECT_EQ(row.state, EndLevelStat::STATE_COUNTING);
        // The eighth tick completes the half second; the seven before it must leave the row
        // counting.
        run(row, 0.0625);
        EXPECT_EQ(row.scoreText->text, c.counted.c_str());
        // The list runs from the start of the row, so the counting bell comes first. Two badges
        // make the same sounds as one.
        EXPECT_EQ(soundsPlayed(), c.sounds);
        if (badges) {
            EXPECT_EQ(row.state, EndLevelStat::STATE_BADGES);
            if (row.star) {
                EXPECT_TRUE(isChild(row, row.star));
                EXPECT_EQ(row.star->position.x, c.starX);
                EXPECT_EQ(row.star->position.y, -100.0f);
                EXPECT_EQ(row.star->pSkin, skins["statsStar:0"]);
                EXPECT_EQ(row.star->color, orange);
            }
            if (row.trophy) {
                EXPECT_TRUE(isChild(row, row.trophy));
                EXPECT_EQ(row.trophy->position.x, c.trophyX);
                EXPECT_EQ(row.trophy->pSkin, skins["statsTrophy:0"]);
            }
            EXPECT_EQ(childrenOf<EffectGlint>(row).size(), static_cast<size_t>(c.glints));
            std::vector<std::string> texts;
            // The three columns are texts of the row too; what is left over belongs to the badges,
            // the star's text before the trophy's.
            for (RenderableText* t : childrenOf<RenderableText>(row))
                if (t != row.labelText && t != row.valueText && t != row.scoreText)
                    texts.push_back(t->text.c_str());
            EXPECT_EQ(texts, c.badgeTexts);
            run(row, 1.0);
        }
        EXPECT_EQ(row.state, EndLevelStat::STATE_MOVING);

        // Half way the texts have come three quarters of the way (ease-out).
        run(row, 0.5);
        // Ease-out at half time gives 1 - 0.5 * 0.5 = 0.75, so the figures, coming from x = 100 to
        // 0, stand at 25.
        EXPECT_FLOAT_EQ(row.valueText->position.x, 100.0f + (tx - 100.0f) * 0.75f);
        EXPECT_FLOAT_EQ(row.labelText->scale.x, c.total ? 1.0f : 1.0f - 0.5f * 0.75f);
        if (row.star) {
            // The star shrinks towards 0.25, or 0.35 on the total row; half way that makes 0.4375
            // or 0.5125.
            EXPECT_FLOAT_EQ(row.star->scale.x, 1.0f + (c.total ? -0.65f : -0.75f) * 0.75f);
        }

        // At rest in the table.
        run(row, 0.5);
        EXPECT_EQ(row.labelText->position.x, tx - 280.0f);
        EXPECT_EQ(row.valueText->position.x, tx);
        EXPECT_EQ(row.scoreText->position.x, tx + 200.0f);
        for (RenderableText* t : {row.labelText, row.valueText, row.scoreText}) {
            EXPECT_EQ(t->position.y, ty);
            EXPECT_EQ(t->scale.x, c.restScale);
            EXPECT_EQ(t->scale.y, c.restScale);
        }
        if (row.star) {
            EXPECT_EQ(row.star->pSkin, skins[c.starRest]);
            // On arrival the shrunken star is exchanged for another skin drawn at full scale, so
            // the scale jumps back to 1.
            EXPECT_EQ(row.star->scale.x, 1.0f);
            EXPECT_EQ(row.star->position.x, tx + 250.0f);
            EXPECT_EQ(row.star->position.y, ty);
        }
        if (row.trophy) {
            EXPECT_EQ(row.trophy->pSkin, skins[c.trophyRest]);
            EXPECT_EQ(row.trophy->position.x, tx + c.trophyRestX);
        }
        run(row, 2.0);
        EXPECT_EQ(row.state, EndLevelStat::STATE_MOVING) << "no state follows the table";
        EXPECT_EQ(row.labelText->position.x, tx - 280.0f);
    }
}

// The rows settle at half size, unless half the font would be too small to read: then at the
// smallest readable height, and never larger than the font itself.
TEST_F(EndRow, ARowSettlesAtHalfSizeButNoSmallerThanItCanBeRead) {
    // Half of 40 is 20 and stands. Half of 30 or 24 falls below 18, so those settle at 18, a scale
    // of 0.6 or 0.75. A font of 12 is itself below 18 and keeps scale 1.
    const struct {
        int fontHeight;
        float settledHeight;
    } cases[] = {{40, 20.0f}, {30, 18.0f}, {24, 18.0f}, {12, 12.0f}};
    const int kept = global->fontSmall->maxHeight;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fontHeight);
        global->fontSmall->maxHeight = c.fontHeight;
        EndLevelStat row("Apples", "3/3", 400, 0.0, 0.0f, 200.0f, 0.0f, UColor(255, 128, 0, 255), -2, false, false,
                         false);
        // A row without badges is at rest after 2 s; the other 2 s are to spare.
        run(row, 4.0);
        ASSERT_EQ(row.state, EndLevelStat::STATE_MOVING);
        for (RenderableText* t : {row.labelText, row.valueText, row.scoreText})
            EXPECT_FLOAT_EQ(t->scale.y * static_cast<float>(c.fontHeight), c.settledHeight);
    }
    global->fontSmall->maxHeight = kept;
}

// Ownership is tested by destroying rows at two stages: one at the inner closing brace with its
// texts attached and its badges not, the other at the end of the test with nothing attached. No
// assertion looks at the freeing itself; a double delete would show as a crash, a leak only under
// a memory checker.
TEST_F(EndRow, ARowWaitsForItsDelayAndOwnsWhatItHasNotShown) {
    {
        EndLevelStat row("Time", "01:00/01:00", 100, 1.5, 0.0f, 25.0f, 0.0f, UColor(0, 255, 0, 255), 3, true, true,
                         false);
        // This is 23 ticks, one short of the 1.5 s delay; the next tick shows the row.
        run(row, 1.4375);
        EXPECT_EQ(row.state, EndLevelStat::STATE_WAITING);
        EXPECT_EQ(row.firstChild, nullptr);
        run(row, 0.0625);
        EXPECT_EQ(row.state, EndLevelStat::STATE_SHOWN);
        // Deleted now, the row frees its texts as children and its badges as its own.
    }
    // Deleted before showing anything: everything is still the row's own.
    EndLevelStat early("Time", "", 100, 5.0, 0.0f, 0.0f, 0.0f, UColor(0, 255, 0, 255), 3, true, true, true);
    EXPECT_EQ(early.firstChild, nullptr);
}

} // namespace
