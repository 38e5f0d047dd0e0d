/*
 * Drives one butterfly along its path frame by frame and checks when it sets off, rests and turns
 * back. pathAlpha runs from 0 at the start to 1 at the far end, and pathDir is 1 on the way out
 * and -1 on the way back. The pig stands far off except during touch, which lays it on the
 * butterfly for one tick. The helpers tick the butterfly alone, so the pig and the seats stay
 * where a test puts them.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "CreatureFixture.h"
#include "game/creatures/Butterfly.h"
#include "game/creatures/CreatureRules.h"
#include "game/pig/Pig.h"
#include "object/Resources.h"

namespace {

using gametest::CreatureLevel;

const V3 BUTTERFLY_START(1000.0f, 100.0f, 0.0f);
// The seat tests need this to match the end of the butterfly's path: a seat here touches it at
// pathAlpha 1, one 300 units higher does not.
const V3 FAR_END = BUTTERFLY_START + V3(400.0f, 0.0f, 0.0f);
const V3 AWAY(-5000.0f, 40.0f, 0.0f);

class Butterflies : public CreatureLevel {
protected:
    void SetUp() override {
        CreatureLevel::SetUp();
        // Moved 6,000 units to the left before the butterfly's first tick, so that the pig cannot
        // set it off during the set-up.
        pig->setPosition(AWAY);
        // Half the path a second: a flight takes two seconds.
        fly = addWalker<Butterfly>(BUTTERFLY_START, 0.0f, 0.5f);
        tickAll({fly});
    }
    // The pig's body on the butterfly for one frame, then away again.
    void touch() {
        // Shifting by the difference of the bounds centres makes the two centres meet, even where
        // a body's centre lies off its position.
        pig->setPosition(pig->position + (fly->boundsCenter - pig->boundsCenter));
        tickAll({fly});
        pig->setPosition(AWAY);
    }
    // A level object the size of a flower, standing at p.
    A99Object* seatAt(V3 p) {
        A99Object* seat = addCreature<A99Object>();
        seat->pSkin = creatures::frameOf(findResource<Texture>("bee"), 0);
        seat->setPosition(p);
        return seat;
    }
    // Ticks until the butterfly rests at an end, at most `limit` frames; the frames ticked.
    int flyToAnEnd(int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            // The tick comes before the check, so a flight can start at an end as long as this
            // first tick moves the butterfly off it; otherwise the result is 1.
            tickAll({fly});
            if (fly->pathAlpha <= 0.0f || fly->pathAlpha >= 1.0f)
                return i;
        }
        return limit;
    }
    void idle(int frames) {
        for (int i = 0; i < frames; ++i)
            tickAll({fly});
    }

    Butterfly* fly = nullptr;
};

TEST_F(Butterflies, RestsUntilThePigTouchesItAndWithoutASeatStaysAtTheFarEnd) {
    idle(200);
    EXPECT_EQ(fly->pathAlpha, 0.0f) << "it never sets off by itself";

    touch();
    EXPECT_EQ(fly->pathDir, 1);
    flyToAnEnd();
    ASSERT_EQ(fly->pathAlpha, 1.0f);

    idle(400);
    EXPECT_EQ(fly->pathAlpha, 1.0f) << "nothing to sit on: it stays until touched again";

    touch();
    EXPECT_EQ(fly->pathDir, -1);
    flyToAnEnd();
    EXPECT_EQ(fly->pathAlpha, 0.0f);
    idle(200);
    EXPECT_EQ(fly->pathAlpha, 0.0f) << "back at the start it rests again";
}

TEST_F(Butterflies, StaysAtTheFarEndOnlyWhileItTouchesItsSeat) {
    struct Case {
        const char* what;
        V3 seat;
        bool stays;
    };
    const std::vector<Case> cases = {
        {"seat under the far end", FAR_END, true},
        {"seat elsewhere", FAR_END + V3(0.0f, 300.0f, 0.0f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one butterfly, so each puts it back to rest at the start before giving
        // it a new seat.
        fly->pathAlpha = 0.0f;
        fly->pathDir = 0;
        fly->pNeededForSittingOn.set(seatAt(c.seat));
        tickAll({fly});
        touch();
        flyToAnEnd();
        ASSERT_EQ(fly->pathAlpha, 1.0f);
        tickAll({fly});
        tickAll({fly});
        if (c.stays) {
            idle(200);
            EXPECT_EQ(fly->pathAlpha, 1.0f);
        } else {
            EXPECT_LT(fly->pathAlpha, 1.0f) << "it turns back at once";
            flyToAnEnd();
            EXPECT_EQ(fly->pathAlpha, 0.0f);
        }
    }
}

TEST_F(Butterflies, FliesBackAtOnceWhenItsSeatMovesAway) {
    A99Object* flower = seatAt(FAR_END);
    fly->pNeededForSittingOn.set(flower);
    touch();
    flyToAnEnd();
    idle(100);
    ASSERT_EQ(fly->pathAlpha, 1.0f);

    flower->setPosition(FAR_END + V3(0.0f, 300.0f, 0.0f));
    // The first tick turns the direction; movement is checked after the second.
    tickAll({fly});
    EXPECT_EQ(fly->pathDir, -1);
    tickAll({fly});
    EXPECT_LT(fly->pathAlpha, 1.0f);
}

TEST_F(Butterflies, ThePigTouchingItWhileTheSeatIsGoneDoesNotHoldItBack) {
    // Both reasons to leave the far end at once still make one flight back.
    fly->pNeededForSittingOn.set(seatAt(FAR_END + V3(0.0f, 300.0f, 0.0f)));
    fly->pathAlpha = 1.0f;
    fly->pathDir = 1;
    tickAll({fly});
    // The tick before may already have turned it back for the missing seat. Restoring the outward
    // direction lets both reasons meet in the one tick of touch: if each reversed it in turn, 1
    // would become -1 and then 1 again.
    fly->pathDir = 1;
    touch();
    EXPECT_EQ(fly->pathDir, -1);
}

TEST_F(Butterflies, RestsOnThePathPointWithWingsAtMostHalfOpen) {
    for (float end : {0.0f, 1.0f}) {
        SCOPED_TRACE(end);
        fly->pathAlpha = end;
        fly->pathDir = end == 0.0f ? -1 : 1;
        float widest = 0.0f;
        for (int i = 0; i < 400; ++i) {
            tickAll({fly});
            widest = std::max(widest, fly->wingOpen);
            ASSERT_EQ(fly->position.x, fly->pathPosition.x);
            ASSERT_EQ(fly->position.y, fly->pathPosition.y) << "frame " << i;
        }
        EXPECT_GT(widest, 0.0f) << "the wings keep moving";
        EXPECT_LE(widest, 0.5f);
    }
}

TEST_F(Butterflies, FluttersAlongThePathFacingItsWayWithWingsWideOpen) {
    touch();
    float widest = 0.0f;
    float highest = 0.0f;
    while (fly->pathAlpha < 1.0f) {
        tickAll({fly});
        widest = std::max(widest, fly->wingOpen);
        highest = std::max(highest, std::fabs(fly->position.y - fly->pathPosition.y));
        // The tick that reaches the far end is left out, since the facing is checked only in
        // flight.
        if (fly->pathAlpha < 1.0f) {
            ASSERT_EQ(fly->scale.x, -1.0f) << "heading right it is drawn mirrored";
        }
    }
    EXPECT_GT(widest, 0.5f);
    EXPECT_GT(highest, 1.0f) << "it bobs up and down on the way";

    touch();
    tickAll({fly});
    EXPECT_EQ(fly->scale.x, 1.0f) << "flying back it looks the other way";
}

} // namespace
