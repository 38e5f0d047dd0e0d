#include "app/LevelStats.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Counters add up over runs and levels; they stop at the largest int instead of wrapping.
int32_t addClamped(int32_t a, int32_t b) {
    int64_t sum = int64_t(a) + int64_t(b);
    if (sum > INT32_MAX)
        return INT32_MAX;
    if (sum < INT32_MIN)
        return INT32_MIN;
    return int32_t(sum);
}

// A ratio that is no number (a level's par time may be infinite) counts as 0.
float clamp01(float r) { return r > 0.0f ? (r > 1.0f ? 1.0f : r) : 0.0f; }

// got of total as a float ratio, scaled by the part's maximum and truncated. A count above
// its total (a level that now has fewer items than a stored best) gives the maximum, not more.
int32_t partOf(int32_t got, int32_t total, int32_t maximum) {
    float ratio = clamp01(float(got) / float(total));
    return int32_t(ratio * float(maximum));
}

uint8_t fullMarks(int32_t part, int32_t maximum) { return maximum > 0 && part == maximum ? 1 : 0; }

} // namespace

void LevelStats::reset() {
    // Padding stays as it was: the record lives inside a block that is saved byte for byte.
    bBonusLevel = 0;
    score = 0;
    time = 0.0;
    parTime = 0.0;
    applesTotal = applesGot = 0;
    bonusApplesTotal = bonusApplesGot = 0;
    sweetsTotal = sweetsGot = 0;
    secretsTotal = secretsFound = 0;
    livesLost = applesLost = 0;
    timePart = applesPart = bonusApplesPart = sweetsPart = secretsPart = livesPart = applesLostPart = 0;
    totalScore = 0;
    memset(bFullMarks, 0, sizeof(bFullMarks));
    memset(bNewRecord, 0, sizeof(bNewRecord));
    attempts = 0;
    timePlayed = 0.0;
    livesLostTotal = applesLostTotal = 0;
    bCompleted = bUnlocked = 0;
    averageFps = 0;
    bFirst = 1;
}

void LevelStats::addScore(int32_t points) {
    score = addClamped(score, points);
    if (score < 0)
        score = 0;
}

void LevelStats::addApple() {
    if (applesGot < applesTotal)
        applesGot++;
    else if (bonusApplesGot < bonusApplesTotal)
        bonusApplesGot++;
}

void LevelStats::computeScores() {
    // On a bonus level only the sweets count.
    const int32_t n = bBonusLevel ? 0 : 1;

    const int32_t timeMax = 100 * n;
    if (parTime > 0) {
        // Up to the par time gives the whole part, twice the par time or more nothing.
        float t = float(time);
        float p = float(parTime);
        float twoP = float(2.0 * parTime);
        timePart = int32_t(clamp01((t - twoP) / (p - twoP)) * float(timeMax));
        bFullMarks[FULL_TIME] = fullMarks(timePart, timeMax);
    } else {
        timePart = timeMax;
        bFullMarks[FULL_TIME] = 0;
    }

    // The parts that count what was found (or lost) against the level's total: each the share
    // of its maximum, and what it is for a level that has none of the kind.
    const int32_t applesMax = n == 0 ? 0 : (bonusApplesTotal <= 0 ? 600 : 500);
    const int32_t bonusMax = 100 * n;
    const int32_t sweetsMax = n == 0 ? 1000 : 100;
    const int32_t secretsMax = 100 * n;
    const int32_t lostMax = 100 * n;
    struct CountedPart {
        int32_t LevelStats::*part;
        int32_t found, total, max, withoutAny;
        int fullMarksFlag;
    };
    const CountedPart countedParts[] = {
        {&LevelStats::applesPart, applesGot, applesTotal, applesMax, applesMax, FULL_APPLES},
        {&LevelStats::bonusApplesPart, bonusApplesGot, bonusApplesTotal, bonusMax, 0, FULL_BONUS_APPLES},
        {&LevelStats::sweetsPart, sweetsGot, sweetsTotal, sweetsMax, sweetsMax, FULL_SWEETS},
        {&LevelStats::secretsPart, secretsFound, secretsTotal, secretsMax, secretsMax, FULL_SECRETS},
        {&LevelStats::applesLostPart, applesLost, applesTotal, lostMax, lostMax, FULL_APPLES_LOST},
    };
    for (const CountedPart& c : countedParts) {
        if (c.total > 0) {
            this->*c.part = partOf(c.found, c.total, c.max);
            bFullMarks[c.fullMarksFlag] = fullMarks(this->*c.part, c.max);
        } else {
            this->*c.part = c.withoutAny;
            bFullMarks[c.fullMarksFlag] = 0;
        }
    }

    // No life lost gives the whole part, four or more nothing.
    const int32_t livesMax = 100 * n;
    livesPart = int32_t(clamp01((float(livesLost) - 4.0f) * -0.25f) * float(livesMax));
    bFullMarks[FULL_LIVES] = fullMarks(livesPart, livesMax);

    totalScore = timePart + applesPart + bonusApplesPart + sweetsPart + secretsPart + livesPart;
    bFullMarks[FULL_TOTAL] = totalScore == MAX_TOTAL ? 1 : 0;
}

void LevelStats::mergeBest(const LevelStats& run) {
    memset(bNewRecord, 0, sizeof(bNewRecord));

    bBonusLevel = run.bBonusLevel;
    if (run.score > score) {
        score = run.score;
        bNewRecord[RECORD_SCORE] = 1;
    }

    parTime = run.parTime;
    if (bFirst || run.time < time) {
        time = run.time;
        // A bonus level has no time part, so only a run within the par time is a record.
        bNewRecord[RECORD_TIME] = !bBonusLevel || run.time < parTime ? 1 : 0;
    }

    // The totals follow the level as it is now; the collected counts keep their best.
    applesTotal = run.applesTotal;
    if (run.applesGot > applesGot) {
        applesGot = run.applesGot;
        bNewRecord[RECORD_APPLES] = 1;
    }
    bonusApplesTotal = run.bonusApplesTotal;
    if (run.bonusApplesGot > bonusApplesGot) {
        bonusApplesGot = run.bonusApplesGot;
        bNewRecord[RECORD_BONUS_APPLES] = 1;
    }
    sweetsTotal = run.sweetsTotal;
    if (run.sweetsGot > sweetsGot) {
        sweetsGot = run.sweetsGot;
        bNewRecord[RECORD_SWEETS] = 1;
    }
    secretsTotal = run.secretsTotal;
    if (run.secretsFound > secretsFound) {
        secretsFound = run.secretsFound;
        bNewRecord[RECORD_SECRETS] = 1;
    }

    if (bFirst || run.livesLost < livesLost) {
        livesLost = run.livesLost;
        bNewRecord[RECORD_LIVES] = bBonusLevel ? 0 : 1;
    }

    if (bFirst || run.applesLost < applesLost) {
        applesLost = run.applesLost;
        bNewRecord[RECORD_APPLES_LOST] = 1;
    }

    if (bFirst || run.averageFps < averageFps)
        averageFps = run.averageFps;

    computeScores();
    bFirst = 0;
}

void LevelStats::accumulate(const LevelStats& level) {
    score = addClamped(score, level.score);
    time += level.time;
    parTime += level.parTime;
    applesTotal = addClamped(applesTotal, level.applesTotal);
    applesGot = addClamped(applesGot, level.applesGot);
    bonusApplesTotal = addClamped(bonusApplesTotal, level.bonusApplesTotal);
    bonusApplesGot = addClamped(bonusApplesGot, level.bonusApplesGot);
    sweetsTotal = addClamped(sweetsTotal, level.sweetsTotal);
    sweetsGot = addClamped(sweetsGot, level.sweetsGot);
    secretsTotal = addClamped(secretsTotal, level.secretsTotal);
    secretsFound = addClamped(secretsFound, level.secretsFound);
    livesLost = addClamped(livesLost, level.livesLost);
    applesLost = addClamped(applesLost, level.applesLost);
    averageFps = addClamped(averageFps, level.averageFps);
    bBonusLevel = 0;
    computeScores();
    bFirst = 0;
}

int LevelStats::resetInvalidFields() {
    // The fields are packed, so they are read and written by value, never through references.
    int reset = 0;
    auto flag = [&reset](uint8_t value, uint8_t resetValue) -> uint8_t {
        if (value <= 1)
            return value;
        reset++;
        return resetValue;
    };
    auto counter = [&reset](int32_t value) -> int32_t {
        if (value >= 0)
            return value;
        reset++;
        return 0;
    };
    auto seconds = [&reset](double value) -> double {
        if (std::isfinite(value) && value >= 0.0)
            return value;
        reset++;
        return 0.0;
    };
    auto part = [&reset](int32_t value) -> int32_t {
        if (value >= 0 && value <= MAX_TOTAL)
            return value;
        reset++;
        return 0;
    };

    bBonusLevel = flag(bBonusLevel, 0);
    for (uint8_t& b : bFullMarks)
        b = flag(b, 0);
    for (uint8_t& b : bNewRecord)
        b = flag(b, 0);
    bCompleted = flag(bCompleted, 0);
    bUnlocked = flag(bUnlocked, 0);
    bFirst = flag(bFirst, 1);

    score = counter(score);
    applesTotal = counter(applesTotal);
    applesGot = counter(applesGot);
    bonusApplesTotal = counter(bonusApplesTotal);
    bonusApplesGot = counter(bonusApplesGot);
    sweetsTotal = counter(sweetsTotal);
    sweetsGot = counter(sweetsGot);
    secretsTotal = counter(secretsTotal);
    secretsFound = counter(secretsFound);
    livesLost = counter(livesLost);
    applesLost = counter(applesLost);
    attempts = counter(attempts);
    livesLostTotal = counter(livesLostTotal);
    applesLostTotal = counter(applesLostTotal);
    averageFps = counter(averageFps);

    time = seconds(time);
    parTime = seconds(parTime);
    timePlayed = seconds(timePlayed);

    timePart = part(timePart);
    applesPart = part(applesPart);
    bonusApplesPart = part(bonusApplesPart);
    sweetsPart = part(sweetsPart);
    secretsPart = part(secretsPart);
    livesPart = part(livesPart);
    applesLostPart = part(applesLostPart);
    totalScore = part(totalScore);
    return reset;
}
