// Scoring of one level's results: the part scores and the total, merging a run into a
// profile's best record, the profile's summary, and the checks of a record read from a file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "app/LevelStats.h"

namespace {

// A normal level with 10 required apples and nothing else to count, finished perfectly in
// its par time of 60 seconds.
LevelStats perfectRun() {
    LevelStats s;
    s.parTime = 60.0;
    s.time = 60.0;
    s.applesTotal = 10;
    s.applesGot = 10;
    return s;
}

// Expected points of one scoring. The cases fill it by position, so the order here must stay the
// order of the numbers in the tables below: time, apples, bonus apples, sweets, secrets, lives,
// total.
struct Parts {
    int32_t time, apples, bonusApples, sweets, secrets, lives, total;
};

// Uses EXPECT and not ASSERT, so one wrong part does not hide the others. The trace adds the case
// name to each failure, which would otherwise only point into this shared helper.
void expectParts(const LevelStats& s, const Parts& p, const char* name) {
    SCOPED_TRACE(name);
    EXPECT_EQ(s.timePart, p.time);
    EXPECT_EQ(s.applesPart, p.apples);
    EXPECT_EQ(s.bonusApplesPart, p.bonusApples);
    EXPECT_EQ(s.sweetsPart, p.sweets);
    EXPECT_EQ(s.secretsPart, p.secrets);
    EXPECT_EQ(s.livesPart, p.lives);
    EXPECT_EQ(s.totalScore, p.total);
}

TEST(LevelStats, ResetClearsEverythingButMarksTheRecordFirst) {
    LevelStats s;
    // Fills the object with a value that is neither 0 nor 1, so a byte that reset() leaves alone
    // stands out from one it wrote. The cast to void* keeps compilers from warning about memset on
    // a class type.
    memset(static_cast<void*>(&s), 0x7f, sizeof(s));
    s.reset();
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&s);
    for (size_t at = 0; at < sizeof(s); at++) {
        // Gaps that alignment leaves between the fields: bytes 1 to 3 behind a one-byte field, 134
        // and 135, and the tail from 141. The offsets are tied to the present layout, so adding,
        // moving or resizing a field means working them out again, together with byte 140 for
        // bFirst.
        bool padding = (at >= 1 && at < 4) || at == 134 || at == 135 || at >= 141;
        if (padding)
            EXPECT_EQ(bytes[at], 0x7f) << "padding at " << at << " is kept";
        else if (at == 140)
            EXPECT_EQ(bytes[at], 1) << "bFirst";
        else
            EXPECT_EQ(bytes[at], 0) << "byte " << at;
    }
}

// A normal level is worth 1000 points: 600 for apples and 100 each for time, sweets, secrets and
// lives. Where the level has bonus apples, they take 100 of the 600. Sweets or secrets that the
// level does not have count as fully found, so such a level can still reach 1000.
TEST(LevelStats, ScoringExamples) {
    // setUp is a plain function pointer, which only lambdas without captures convert to. A case
    // can therefore change nothing but the run it is handed.
    struct Case {
        const char* name;
        void (*setUp)(LevelStats&);
        Parts parts;
    };
    // Worked numbers: 9 of 10 apples give 600 * 9 / 10 = 540. A time of 90 s is half the par time
    // over par and costs half of the 100 time points; from twice the par time on the part stays at
    // 0. Each life lost costs 25, so two leave 50, and the fifth does not push the part below 0.
    const Case cases[] = {
        {"perfect, no bonus apples", [](LevelStats&) {}, {100, 600, 0, 100, 100, 100, 1000}},
        {"9 of 10 apples", [](LevelStats& s) { s.applesGot = 9; }, {100, 540, 0, 100, 100, 100, 940}},
        {"perfect with bonus apples",
         [](LevelStats& s) {
             // With bonus apples in the level the required ones are worth 500 instead of 600, and
             // the bonus ones the other 100, so a perfect run still totals 1000.
             s.bonusApplesTotal = 4;
             s.bonusApplesGot = 4;
         },
         {100, 500, 100, 100, 100, 100, 1000}},
        {"half the bonus apples",
         [](LevelStats& s) {
             // Half of the 100 bonus points: 500 + 50 + 4 * 100 = 950.
             s.bonusApplesTotal = 4;
             s.bonusApplesGot = 2;
         },
         {100, 500, 50, 100, 100, 100, 950}},
        {"one and a half par time", [](LevelStats& s) { s.time = 90.0; }, {50, 600, 0, 100, 100, 100, 950}},
        {"twice the par time", [](LevelStats& s) { s.time = 120.0; }, {0, 600, 0, 100, 100, 100, 900}},
        {"three times the par time", [](LevelStats& s) { s.time = 180.0; }, {0, 600, 0, 100, 100, 100, 900}},
        {"faster than par", [](LevelStats& s) { s.time = 10.0; }, {100, 600, 0, 100, 100, 100, 1000}},
        {"no par time",
         [](LevelStats& s) {
             // A par time of 0 means the level has none: even 500 seconds keep the full 100
             // points.
             s.parTime = 0.0;
             s.time = 500.0;
         },
         {100, 600, 0, 100, 100, 100, 1000}},
        {"two lives lost", [](LevelStats& s) { s.livesLost = 2; }, {100, 600, 0, 100, 100, 50, 950}},
        {"five lives lost", [](LevelStats& s) { s.livesLost = 5; }, {100, 600, 0, 100, 100, 0, 900}},
        {"sweets and secrets",
         [](LevelStats& s) {
             // One of three sweets gives 33 whole points and one of two secrets 50, so the total
             // is 100 + 600 + 33 + 50 + 100 = 883.
             s.sweetsTotal = 3;
             s.sweetsGot = 1;
             s.secretsTotal = 2;
             s.secretsFound = 1;
         },
         {100, 600, 0, 33, 50, 100, 883}},
        {"bonus level, 4 of 5 sweets",
         [](LevelStats& s) {
             // A bonus level is scored by its sweets alone, out of 1000: 4 of 5 give 800. The
             // perfect time and apples of the base run earn nothing here.
             s.bBonusLevel = 1;
             s.sweetsTotal = 5;
             s.sweetsGot = 4;
         },
         {0, 0, 0, 800, 0, 0, 800}},
        {"apples counted past their total",
         [](LevelStats& s) { s.applesGot = 12; },
         {100, 600, 0, 100, 100, 100, 1000}},
    };
    for (const Case& c : cases) {
        // A fresh run for each case, so that no change carries over into the next one.
        LevelStats s = perfectRun();
        c.setUp(s);
        s.computeScores();
        expectParts(s, c.parts, c.name);
    }
}

// The full-marks flags are stricter than the points: a part the level has nothing to count for can
// earn its 100 points and still leave its flag at 0.
TEST(LevelStats, FullMarksNeedSomethingToCount) {
    LevelStats s = perfectRun();
    s.computeScores();
    EXPECT_EQ(s.bFullMarks[LevelStats::FULL_TIME], 1);
    EXPECT_EQ(s.bFullMarks[LevelStats::FULL_APPLES], 1);
    EXPECT_EQ(s.bFullMarks[LevelStats::FULL_BONUS_APPLES], 0);
    EXPECT_EQ(s.bFullMarks[LevelStats::FULL_SWEETS], 0) << "no sweets defined";
    EXPECT_EQ(s.bFullMarks[LevelStats::FULL_SECRETS], 0) << "no secrets defined";
    EXPECT_EQ(s.bFullMarks[LevelStats::FULL_LIVES], 1);
    EXPECT_EQ(s.bFullMarks[LevelStats::FULL_TOTAL], 1);
    EXPECT_EQ(s.applesLostPart, 0);

    // Scores the same object again, so flags set by the first scoring must also be cleared. The
    // total is now 100 + 540 + 100 + 100 + 100 = 940, which takes the flag of the total away as
    // well.
    s.applesGot = 9;
    s.sweetsTotal = s.sweetsGot = 2;
    s.parTime = 0.0;
    s.computeScores();
    EXPECT_EQ(s.bFullMarks[LevelStats::FULL_APPLES], 0);
    EXPECT_EQ(s.bFullMarks[LevelStats::FULL_SWEETS], 1);
    EXPECT_EQ(s.bFullMarks[LevelStats::FULL_TIME], 0) << "no par time";
    EXPECT_EQ(s.timePart, 100);
    EXPECT_EQ(s.bFullMarks[LevelStats::FULL_TOTAL], 0);

    // The lost-apples part grows with the apples lost and is not in the total.
    s.applesGot = 10;
    // 10 lost against 10 required apples give 100, which sets the flag of this part while the
    // total stays at 1000.
    s.applesLost = 10;
    s.computeScores();
    EXPECT_EQ(s.applesLostPart, 100);
    EXPECT_EQ(s.bFullMarks[LevelStats::FULL_APPLES_LOST], 1);
    EXPECT_EQ(s.totalScore, 1000);

    LevelStats bonus;
    bonus.bBonusLevel = 1;
    // All sweets of a bonus level give the whole 1000, so the flag of the total is set although
    // the time and lives flags stay 0.
    bonus.sweetsTotal = bonus.sweetsGot = 5;
    bonus.computeScores();
    EXPECT_EQ(bonus.totalScore, 1000);
    EXPECT_EQ(bonus.bFullMarks[LevelStats::FULL_TOTAL], 1);
    EXPECT_EQ(bonus.bFullMarks[LevelStats::FULL_LIVES], 0) << "a bonus level has no lives part";
    EXPECT_EQ(bonus.bFullMarks[LevelStats::FULL_TIME], 0);
}

TEST(LevelStats, AddScoreNeverGoesBelowZero) {
    const struct {
        // Both ends are clamped. INT32_MAX + 1 does not fit in 32 bits, and signed overflow is
        // undefined in C++, so the sum must not be formed in int32_t; the score stays at INT32_MAX
        // instead.
        int32_t score, points, expected;
    } cases[] = {{30, -50, 0}, {30, 20, 50}, {30, -30, 0}, {0, -1, 0}, {INT32_MAX, 1, INT32_MAX}, {5, INT32_MIN, 0}};
    for (const auto& c : cases) {
        LevelStats s;
        s.score = c.score;
        s.addScore(c.points);
        EXPECT_EQ(s.score, c.expected) << c.score << " + " << c.points;
    }
}

TEST(LevelStats, AddAppleFillsRequiredThenBonusApples) {
    LevelStats s;
    s.applesTotal = 2;
    s.bonusApplesTotal = 1;
    // The counts after each call: the first two apples fill the required ones, the third is the
    // bonus apple, and the fourth finds both totals reached and changes nothing.
    const int32_t expected[][2] = {{1, 0}, {2, 0}, {2, 1}, {2, 1}};
    for (const auto& e : expected) {
        s.addApple();
        EXPECT_EQ(s.applesGot, e[0]);
        EXPECT_EQ(s.bonusApplesGot, e[1]);
    }
}

TEST(LevelStats, FirstMergeTakesTheRunAndFlagsIt) {
    LevelStats record;
    LevelStats run = perfectRun();
    run.score = 120;
    // One life lost is worse than the 0 in the empty record. It is taken only because this is the
    // record's first merge; a plain comparison would keep a perfect value that nobody has played.
    run.livesLost = 1;
    run.applesLost = 2;
    run.averageFps = 57;
    record.mergeBest(run);
    EXPECT_EQ(record.score, 120);
    EXPECT_DOUBLE_EQ(record.time, 60.0);
    EXPECT_EQ(record.livesLost, 1) << "taken although it is not below the stored 0";
    EXPECT_EQ(record.applesLost, 2);
    EXPECT_EQ(record.averageFps, 57);
    EXPECT_EQ(record.bFirst, 0);
    for (int r : {LevelStats::RECORD_SCORE, LevelStats::RECORD_TIME, LevelStats::RECORD_APPLES,
                  LevelStats::RECORD_LIVES, LevelStats::RECORD_APPLES_LOST})
        EXPECT_EQ(record.bNewRecord[r], 1) << r;
    // The level has no sweets, so even a first merge reports no record for them.
    EXPECT_EQ(record.bNewRecord[LevelStats::RECORD_SWEETS], 0);
    // Nobody calls computeScores() here: mergeBest() scores the merged record itself. One life
    // lost leaves 75 of 100, so 100 + 600 + 100 + 100 + 75 = 975.
    EXPECT_EQ(record.totalScore, 975);

    // On a bonus level the lives are no record, and the time only within the par time.
    LevelStats bonusRecord;
    LevelStats bonusRun;
    bonusRun.bBonusLevel = 1;
    // A time equal to the par time is stored but is not flagged as a record.
    bonusRun.parTime = 30.0;
    bonusRun.time = 30.0;
    bonusRecord.mergeBest(bonusRun);
    EXPECT_EQ(bonusRecord.bNewRecord[LevelStats::RECORD_LIVES], 0);
    EXPECT_EQ(bonusRecord.bNewRecord[LevelStats::RECORD_TIME], 0);
    EXPECT_DOUBLE_EQ(bonusRecord.time, 30.0);
    // 29 s is below both the par time and the stored 30 s, so this merge sets the flag.
    bonusRun.time = 29.0;
    bonusRecord.mergeBest(bonusRun);
    EXPECT_EQ(bonusRecord.bNewRecord[LevelStats::RECORD_TIME], 1);
}

TEST(LevelStats, LaterMergesKeepTheBestOfEachValue) {
    LevelStats record;
    LevelStats first = perfectRun();
    first.applesGot = 7;
    first.score = 100;
    first.time = 80.0;
    first.livesLost = 3;
    first.applesLost = 1;
    first.averageFps = 60;
    record.mergeBest(first);

    LevelStats second = perfectRun();
    // A mixed run against the first: fewer apples and more lives lost must not replace the stored
    // values, the equal score and lost apples must raise no flag, and only the time is better.
    second.applesGot = 6;
    second.score = 100;
    second.time = 70.0;
    second.livesLost = 4;
    second.applesLost = 1;
    second.averageFps = 40;
    record.mergeBest(second);
    EXPECT_EQ(record.score, 100);
    EXPECT_EQ(record.bNewRecord[LevelStats::RECORD_SCORE], 0) << "an equal score is no record";
    EXPECT_DOUBLE_EQ(record.time, 70.0);
    EXPECT_EQ(record.bNewRecord[LevelStats::RECORD_TIME], 1);
    EXPECT_EQ(record.applesGot, 7);
    EXPECT_EQ(record.bNewRecord[LevelStats::RECORD_APPLES], 0);
    EXPECT_EQ(record.livesLost, 3);
    EXPECT_EQ(record.bNewRecord[LevelStats::RECORD_LIVES], 0);
    EXPECT_EQ(record.bNewRecord[LevelStats::RECORD_APPLES_LOST], 0) << "an equal count is no record";
    EXPECT_EQ(record.averageFps, 40) << "the lowest frame rate is kept";

    // The level now has more apples: the totals follow the run, the best count stays.
    LevelStats third = perfectRun();
    third.applesTotal = 14;
    third.applesGot = 5;
    third.time = 200.0;
    third.livesLost = 0;
    third.averageFps = 90;
    // The merged record is scored with the new totals: 70 s is a sixth over par and leaves 83 of
    // 100, and 7 of 14 apples give 600 / 2 = 300. With 100 each for sweets, secrets and lives that
    // makes 683.
    record.mergeBest(third);
    EXPECT_EQ(record.applesTotal, 14);
    EXPECT_EQ(record.applesGot, 7);
    EXPECT_DOUBLE_EQ(record.time, 70.0);
    EXPECT_EQ(record.livesLost, 0);
    EXPECT_EQ(record.bNewRecord[LevelStats::RECORD_LIVES], 1);
    EXPECT_EQ(record.bNewRecord[LevelStats::RECORD_TIME], 0) << "flags of an earlier merge are cleared";
    EXPECT_EQ(record.averageFps, 40);
    // Scores come from the best values: 7 of 14 apples, 70 s against 60 s par, no life lost.
    expectParts(record, {83, 300, 0, 100, 100, 100, 683}, "merged");
}

TEST(LevelStats, AccumulateAddsLevelsIntoTheSummary) {
    LevelStats a = perfectRun();
    a.score = 10;
    a.averageFps = 50;
    a.attempts = 3;
    a.timePlayed = 500.0;
    a.bCompleted = 1;
    // A bonus level, to show that its sweets, times and lost life are added while its bonus flag
    // is not carried into the summary.
    LevelStats b;
    b.bBonusLevel = 1;
    b.score = 5;
    b.time = 20.0;
    b.parTime = 30.0;
    b.sweetsTotal = 4;
    b.sweetsGot = 2;
    b.livesLost = 1;
    b.averageFps = 70;

    LevelStats total;
    // Each call adds to what is already there, and the summary is scored from the sums: times 60 +
    // 20 = 80 and par times 60 + 30 = 90, so the time part is full even though the parts belong to
    // different levels.
    total.accumulate(a);
    total.accumulate(b);
    EXPECT_EQ(total.score, 15);
    EXPECT_DOUBLE_EQ(total.time, 80.0);
    EXPECT_DOUBLE_EQ(total.parTime, 90.0);
    EXPECT_EQ(total.applesTotal, 10);
    EXPECT_EQ(total.sweetsTotal, 4);
    EXPECT_EQ(total.sweetsGot, 2);
    EXPECT_EQ(total.livesLost, 1);
    // The frame rates are added, 50 + 70, so the summary holds their sum and not a mean.
    EXPECT_EQ(total.averageFps, 120);
    // The summary stays a normal level, so it is scored by the six parts and not by sweets alone.
    EXPECT_EQ(total.bBonusLevel, 0);
    EXPECT_EQ(total.bFirst, 0);
    EXPECT_EQ(total.attempts, 0) << "profile-only fields are not added";
    EXPECT_DOUBLE_EQ(total.timePlayed, 0.0);
    EXPECT_EQ(total.bCompleted, 0);
    // 80 s against 90 s par, all 10 apples, 2 of 4 sweets, no secrets, one life lost.
    expectParts(total, {100, 600, 0, 50, 100, 75, 925}, "summary");
}

TEST(LevelStats, FieldsOutOfRangeAreResetOneByOne) {
    // spoil breaks exactly one field and isReset tells whether that field is back at its default.
    struct Case {
        const char* name;
        void (*spoil)(LevelStats&);
        bool (*isReset)(const LevelStats&);
    };
    // The ranges covered are flags other than 0 and 1, negative counts, times that are negative or
    // not finite, and part scores outside 0 to 1000. NaN needs its own case, since a check such as
    // time < 0 is false for it. An invalid bFirst goes back to 1, as in reset(), while the other
    // fields go to 0.
    const Case cases[] = {
        {"bonus flag", [](LevelStats& s) { s.bBonusLevel = 2; },
         [](const LevelStats& s) { return s.bBonusLevel == 0; }},
        {"full-marks flag", [](LevelStats& s) { s.bFullMarks[3] = 0xff; },
         [](const LevelStats& s) { return s.bFullMarks[3] == 0; }},
        {"new-record flag", [](LevelStats& s) { s.bNewRecord[7] = 9; },
         [](const LevelStats& s) { return s.bNewRecord[7] == 0; }},
        {"unlocked flag", [](LevelStats& s) { s.bUnlocked = 3; }, [](const LevelStats& s) { return s.bUnlocked == 0; }},
        {"first flag", [](LevelStats& s) { s.bFirst = 7; }, [](const LevelStats& s) { return s.bFirst == 1; }},
        {"score", [](LevelStats& s) { s.score = -1; }, [](const LevelStats& s) { return s.score == 0; }},
        {"apples got", [](LevelStats& s) { s.applesGot = INT32_MIN; },
         [](const LevelStats& s) { return s.applesGot == 0; }},
        {"lives lost", [](LevelStats& s) { s.livesLost = -4; }, [](const LevelStats& s) { return s.livesLost == 0; }},
        {"attempts", [](LevelStats& s) { s.attempts = -2; }, [](const LevelStats& s) { return s.attempts == 0; }},
        {"frame rate", [](LevelStats& s) { s.averageFps = -60; },
         [](const LevelStats& s) { return s.averageFps == 0; }},
        {"negative time", [](LevelStats& s) { s.time = -1.0; }, [](const LevelStats& s) { return s.time == 0.0; }},
        {"time not a number", [](LevelStats& s) { s.parTime = std::numeric_limits<double>::quiet_NaN(); },
         [](const LevelStats& s) { return s.parTime == 0.0; }},
        {"endless time played", [](LevelStats& s) { s.timePlayed = std::numeric_limits<double>::infinity(); },
         [](const LevelStats& s) { return s.timePlayed == 0.0; }},
        {"part score", [](LevelStats& s) { s.sweetsPart = 1001; },
         [](const LevelStats& s) { return s.sweetsPart == 0; }},
        {"total", [](LevelStats& s) { s.totalScore = -5; }, [](const LevelStats& s) { return s.totalScore == 0; }},
    };
    for (const Case& c : cases) {
        LevelStats valid = perfectRun();
        // Merging fills flags and scores with values other than 0, and the lines below do so for
        // more fields, so a reset that reaches too far shows up as changed bytes.
        valid.mergeBest(perfectRun());
        valid.attempts = 4;
        valid.timePlayed = 300.0;
        valid.bUnlocked = 1;
        valid.averageFps = 60;
        LevelStats s = valid;
        // Must come before the field is spoiled: it proves that the valid record needs no reset,
        // so the 1 returned below can only come from the spoiled field.
        EXPECT_EQ(s.resetInvalidFields(), 0) << c.name;
        c.spoil(s);
        EXPECT_EQ(s.resetInvalidFields(), 1) << c.name;
        EXPECT_TRUE(c.isReset(s)) << c.name;
        // Everything else is as it was: at most the bytes of the one field differ.
        int differing = 0;
        for (size_t at = 0; at < sizeof(s); at++)
            differing += reinterpret_cast<const uint8_t*>(&s)[at] != reinterpret_cast<const uint8_t*>(&valid)[at];
        // 8 bytes is the size of a double, the widest field. Fewer may differ: timePlayed going
        // from 300.0 to 0.0 changes only three of its bytes.
        EXPECT_LE(differing, 8) << c.name;
    }
}

} // namespace
