/*
 * Puts bears, bees, hedgehogs, snails and worms on paths and checks what a few ticks do to the
 * apples and the pig they touch, to their gait and pictures, and to the way they face. A table of
 * expectations drives the contact test through the five kinds, and the other tests take up single
 * behaviours, such as the apples a hedgehog carries or its blinking. Contact is brought about by
 * laying apples on a walker's bounds centre, read after a tick has posed it, or by setting the
 * walker on the pig.
 */
#include <cmath>
#include <string>
#include <vector>

#include "CreatureFixture.h"
#include "engine/Angles.h"
#include "game/creatures/Bear.h"
#include "game/creatures/Bee.h"
#include "game/creatures/Hedgehog.h"
#include "game/creatures/Snail.h"
#include "game/creatures/Worm.h"
#include "game/geometry/BezierPath.h"
#include "game/pig/BasketSlot.h"
#include "game/pig/Pig.h"
#include "game/world/GameController.h"
#include "render/Skin.h"

namespace {

using gametest::CreatureLevel;

enum class Kind { Bear, Bee, Hedgehog, Snail, Worm };

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Bear: return "bear";
    case Kind::Bee: return "bee";
    case Kind::Hedgehog: return "hedgehog";
    case Kind::Snail: return "snail";
    case Kind::Worm: return "worm";
    }
    return "?";
}

// How high above its path point a walker's body sits.
float liftOf(Kind kind) { return kind == Kind::Bear ? 45.0f : kind == Kind::Hedgehog ? 32.0f : 0.0f; }

class Walkers : public CreatureLevel {
protected:
    // addWalker takes the creature's type at compile time, so this switch turns a Kind from the
    // table into one. A new kind needs its case here, or the null pointer is used below.
    PathFollower* addKind(Kind kind, V3 at) {
        PathFollower* walker = nullptr;
        switch (kind) {
        case Kind::Bear: walker = addWalker<Bear>(at); break;
        case Kind::Bee: walker = addWalker<Bee>(at); break;
        case Kind::Hedgehog: walker = addWalker<Hedgehog>(at); break;
        case Kind::Snail: walker = addWalker<Snail>(at); break;
        case Kind::Worm: walker = addWalker<Worm>(at); break;
        }
        walker->setPosition(at);
        return walker;
    }
    // A walker standing still far from the pig, after one tick that poses it; its body's centre.
    PathFollower* settledAwayFromThePig(Kind kind, V3* centre) {
        // The centre is read only after the tick, since the body need not sit on its path point: a
        // bear's stands 45 above it.
        PathFollower* walker = addKind(kind, V3(1000.0f, 0.0f, 0.0f));
        tickAll({walker});
        *centre = walker->boundsCenter;
        return walker;
    }
};

struct WalkerCase {
    Kind kind;
    // What a touched loose apple becomes: 0 untouched, else its spoil type.
    int looseApple;
    bool bitesBasketApple;
    bool faintsPig;
    // The walker is gone after touching a loose apple / the pig.
    bool goneAfterApple;
    bool goneAfterPig;
};

// Only the bear takes apples from a basket and only the worm is used up by what it touches; the
// snail and the worm leave the pig standing.
const std::vector<WalkerCase> walkerCases = {
    {Kind::Bear, Apple::SPOIL_BITTEN, true, true, false, false},
    {Kind::Bee, 0, false, true, false, false},
    {Kind::Hedgehog, Apple::SPOIL_HELD, false, true, false, false},
    {Kind::Snail, Apple::SPOIL_BITTEN, false, false, false, false},
    {Kind::Worm, Apple::SPOIL_WORM, false, false, true, true},
};

// The frame and hold an apple shows for a spoil type.
void expectSpoiledAs(Apple* apple, int type, const std::string& what) {
    // A type of 0 means the apple must be neither spoiled nor held. The picture is checked for the
    // worm and the bite alone, and a bite may show any one of three frames.
    SCOPED_TRACE(what);
    EXPECT_EQ(apple->bSpoiled, type != 0);
    EXPECT_EQ(apple->bHeld, type == Apple::SPOIL_HELD);
    Skin* worm = static_cast<Skin*>(qel->resourceManager->find("apple:7", true));
    if (type == Apple::SPOIL_WORM) {
        EXPECT_EQ(apple->pSkin, worm);
    }
    if (type == Apple::SPOIL_BITTEN) {
        const std::string frame = qel->resourceManager->getName(apple->pSkin).c_str();
        EXPECT_TRUE(frame == "apple:3" || frame == "apple:4" || frame == "apple:5") << frame;
    }
}

TEST_F(Walkers, LooseBasketAndRestingApplesAndThePigAsEachKindTreatsThem) {
    for (const WalkerCase& c : walkerCases) {
        SCOPED_TRACE(kindName(c.kind));
        // The last part of the round before left the pig at x = 0, so it is sent away again.
        pig->setPosition(V3(-5000.0f, 40.0f, 0.0f));

        // A loose apple and a resting one at the walker.
        V3 centre;
        PathFollower* walker = settledAwayFromThePig(c.kind, &centre);
        Apple* resting = appleAt(centre, false);
        Apple* loose = appleAt(centre);
        tickAll({walker});
        expectSpoiledAs(loose, c.looseApple, "loose");
        expectSpoiledAs(resting, 0, "resting");
        EXPECT_EQ(walker->pendingDelete != 0, c.goneAfterApple);
        // The next walker of this kind stands at the same spot, where these two would lie in its
        // way as well.
        loose->pendingDelete = resting->pendingDelete = 1;

        // An apple in a basket's slot.
        walker = settledAwayFromThePig(c.kind, &centre);
        A99Object* basket = addObject(centre);
        BasketSlot slot;
        slot.pBasket = basket;
        Apple* carried = appleAt(centre);
        carried->putInSlot(&slot);
        tickAll({walker});
        EXPECT_EQ(carried->bSpoiled, c.bitesBasketApple);
        EXPECT_EQ(slot.apple == nullptr, c.bitesBasketApple) << "a bitten apple leaves its slot";
        // The slot lives only until the end of this round, so an apple still in it is spoiled to
        // take it out.
        if (carried->pSlot)
            carried->spoil(Apple::SPOIL_LOST);
        carried->pendingDelete = 1;

        // The walker's body on the pig.
        pig->setPosition(V3(0.0f, 40.0f, 0.0f));
        pig->protectionTime = 0.0;
        // Sounds add up over the rounds, so the worm's is counted as a difference from here.
        const int wormDie = soundsNamed("wormDie");
        // The lift is taken off so that the body, not the path point, meets the pig: a bear's path
        // point goes 45 below the pig's centre.
        walker = addKind(c.kind, V3(pig->boundsCenter.x, pig->boundsCenter.y - liftOf(c.kind), 0.0f));
        tickAll({walker});
        EXPECT_EQ(pig->state, c.faintsPig ? Pig::STATE_FAINTED : Pig::STATE_PLAYING);
        EXPECT_EQ(walker->pendingDelete != 0, c.goneAfterPig);
        EXPECT_EQ(soundsNamed("wormDie") - wormDie, c.kind == Kind::Worm ? 1 : 0);
        pig->setState(Pig::STATE_PLAYING, 0.0, true);
    }
}

TEST_F(Walkers, AHedgehogImpalesEveryLooseAppleItRunsIntoAndCarriesThemAlong) {
    pig->setPosition(V3(-5000.0f, 40.0f, 0.0f));
    // A speed of 0.25 on a path of 400 units is 100 units a second, or 5 in a tick of 0.05 s.
    Hedgehog* hedgehog = addWalker<Hedgehog>(V3(1000.0f, 0.0f, 0.0f), 0.0f, 0.25f);
    tickAll({hedgehog});
    const V3 c = hedgehog->boundsCenter;
    Apple* first = appleAt(c + V3(4.0f, 0.0f, 0.0f));
    Apple* second = appleAt(c + V3(-4.0f, 6.0f, 0.0f));
    Apple* slotted = appleAt(c);
    A99Object* basket = addObject(c);
    BasketSlot slot;
    slot.pBasket = basket;
    slotted->putInSlot(&slot);
    // Taken before the tick that catches the apples, to show that they keep their place relative
    // to the body instead of jumping to a set point on it.
    const V3 firstBefore = first->boundsCenter, secondBefore = second->boundsCenter;

    tickAll({hedgehog});
    EXPECT_TRUE(first->bHeld);
    EXPECT_TRUE(second->bHeld);
    EXPECT_FALSE(slotted->bSpoiled) << "apples in a basket are left alone";
    EXPECT_EQ(soundsNamed("appleSquish"), 2);
    for (const PlayedSound& s : playedSounds)
        if (s.name == "appleSquish") {
            EXPECT_TRUE(s.forced);
        }
    ASSERT_EQ(hedgehog->liveImpaledApples().size(), 2u);
    // Caught where they touched it: one tick of walking moves them with the hedgehog.
    const V3 walked = hedgehog->boundsCenter - c;
    EXPECT_NEAR(first->boundsCenter.x, firstBefore.x + walked.x, 0.5f);
    EXPECT_NEAR(second->boundsCenter.y, secondBefore.y + walked.y, 0.5f);

    const V3 offset = first->boundsCenter - hedgehog->boundsCenter;
    for (int i = 0; i < 10; ++i)
        tickAll({first, second, hedgehog});
    // Eleven ticks after c was taken the hedgehog is about 55 units further on, so the apples have
    // to have been carried to keep their offset.
    EXPECT_GT(hedgehog->boundsCenter.x, c.x + 40.0f);
    EXPECT_NEAR(first->boundsCenter.x - hedgehog->boundsCenter.x, offset.x, 0.5f) << "it rides on the spines";
    EXPECT_NEAR(first->boundsCenter.y - hedgehog->boundsCenter.y, offset.y, 0.5f);
    EXPECT_EQ(soundsNamed("appleSquish"), 2) << "an impaled apple is spoiled and caught only once";

    // An impaled apple deleted from the level is no longer carried.
    first->pendingDelete = 1;
    // No tick comes between: an apple marked for deletion is left out as soon as the list is asked
    // for.
    EXPECT_EQ(hedgehog->liveImpaledApples().size(), 1u);
}

TEST_F(Walkers, AWormTouchingAnAppleAndThePigInOneFrameSpoilsTheAppleAndDies) {
    // Detail 1 is High, the setting at which the worm's death adds its glints to the foreground
    // effects.
    application->hst.detail = 1;
    Worm* worm = addWalker<Worm>(V3(pig->boundsCenter.x, pig->boundsCenter.y, 0.0f));
    worm->setPosition(pig->boundsCenter);
    Apple* apple = appleAt(pig->boundsCenter);
    const int effects = GameController::countChildren(controller->fgEffectsList);

    tickAll({worm});
    expectSpoiledAs(apple, Apple::SPOIL_WORM, "the apple");
    EXPECT_EQ(soundsNamed("appleWorm"), 1);
    EXPECT_EQ(soundsNamed("wormDie"), 1);
    EXPECT_TRUE(worm->pendingDelete);
    EXPECT_EQ(pig->state, Pig::STATE_PLAYING) << "the pig is not harmed";
    EXPECT_EQ(GameController::countChildren(controller->fgEffectsList), effects + 1) << "glints at High detail";

    application->hst.detail = 0;
    Worm* other = addWalker<Worm>(V3(pig->boundsCenter.x, pig->boundsCenter.y, 0.0f));
    other->setPosition(pig->boundsCenter);
    tickAll({other});
    // The count runs on from the first worm, so 2 means that this one died as well; only the
    // glints depend on the detail.
    EXPECT_EQ(soundsNamed("wormDie"), 2);
    EXPECT_EQ(GameController::countChildren(controller->fgEffectsList), effects + 1) << "no glints below High";
}

TEST_F(Walkers, GaitsFollowTheDistanceWalkedWhileTheBeesWingsFlapRegardless) {
    pig->setPosition(V3(-5000.0f, 40.0f, 0.0f));
    for (float speed : {0.0f, 0.1f}) {
        SCOPED_TRACE(speed);
        Bear* bear = addWalker<Bear>(V3(1000.0f, 0.0f, 0.0f), 0.5f, speed);
        Hedgehog* hedgehog = addWalker<Hedgehog>(V3(1000.0f, 400.0f, 0.0f), 0.5f, speed);
        Bee* bee = addWalker<Bee>(V3(1000.0f, 800.0f, 0.0f), 0.5f, speed);
        std::vector<float> bearLeg, hedgehogFoot;
        std::vector<Skin*> wings;
        for (int i = 0; i < 6; ++i) {
            tickAll({bear, hedgehog, bee});
            bearLeg.push_back(bear->parts[2]->rotation.z);
            hedgehogFoot.push_back(hedgehog->feet[0]->position.x);
            wings.push_back(bee->pSkin);
        }
        // Two pairs of samples are compared, so that a swinging limb that happens to be back where
        // it began is not taken for one standing still.
        const bool bearMoves = bearLeg.front() != bearLeg.back() || bearLeg[1] != bearLeg[4];
        const bool feetMove = hedgehogFoot.front() != hedgehogFoot.back() || hedgehogFoot[1] != hedgehogFoot[4];
        EXPECT_EQ(bearMoves, speed > 0.0f);
        EXPECT_EQ(feetMove, speed > 0.0f);
        if (speed == 0.0f) {
            EXPECT_EQ(bear->gaitPhase, 0.0f);
            EXPECT_EQ(hedgehog->gaitPhase, 0.0f);
        } else {
            // 400 units at 0.1 a second, a stride of 60: 2/3 of a cycle per second.
            EXPECT_NEAR(bear->gaitPhase, std::fmod(6 * DT * 400.0 * 0.1 / 60.0, 1.0), 1e-4);
            // In 0.3 s both walkers cover 12 units: 12/60 gives the bear a phase of 0.2, and 12/30
            // gives the hedgehog, with half the stride, 0.4.
            EXPECT_NEAR(hedgehog->gaitPhase, std::fmod(6 * DT * 400.0 * 0.1 / 30.0, 1.0), 1e-4);
        }
        // Four beats a second: in 0.3 s the wings show both frames.
        bool flapped = false;
        for (Skin* w : wings)
            flapped = flapped || w != wings.front();
        EXPECT_TRUE(flapped);
    }
}

TEST_F(Walkers, FacingFollowsThePathsHeadingAndWalkingDirectionTheWormTheOtherWay) {
    pig->setPosition(V3(-5000.0f, 40.0f, 0.0f));
    struct Case {
        const char* what;
        V3 to; // the path's end from its start at (1000, 0)
        int dir;
        float bee, worm;
        float tilt; // the walkers' rotation: upright whichever way they head
    };
    // Mirroring through scale.x takes care of left and right, so on the path up and left the tilt
    // is the mirror image of the other slope, about -0.98 rad, and not the heading's own 2.16 rad,
    // which would turn the walker upside down.
    const std::vector<Case> cases = {
        {"right, forwards", V3(400.0f, 0.0f, 0.0f), 1, 1.0f, -1.0f, 0.0f},
        {"right, backwards", V3(400.0f, 0.0f, 0.0f), -1, -1.0f, 1.0f, 0.0f},
        {"left, forwards", V3(-400.0f, 0.0f, 0.0f), 1, -1.0f, 1.0f, 0.0f},
        {"left, backwards", V3(-400.0f, 0.0f, 0.0f), -1, 1.0f, -1.0f, 0.0f},
        {"up and right, forwards", V3(200.0f, 300.0f, 0.0f), 1, 1.0f, -1.0f, std::atan2(300.0f, 200.0f)},
        {"up and left, forwards", V3(-200.0f, 300.0f, 0.0f), 1, -1.0f, 1.0f, -std::atan2(300.0f, 200.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const V3 start(1000.0f, 0.0f, 0.0f);
        // The four share one path and, at speed 0, stay halfway along it, so their facing has to
        // come from the path's heading and pathDir and not from movement.
        BezierPath* path = straightPath(start, start + c.to);
        Bee* bee = addWalkerOn<Bee>(path, 0.5f, 0.0f);
        Worm* worm = addWalkerOn<Worm>(path, 0.5f, 0.0f);
        Snail* snail = addWalkerOn<Snail>(path, 0.5f, 0.0f);
        Bear* bear = addWalkerOn<Bear>(path, 0.5f, 0.0f);
        bee->pathDir = worm->pathDir = snail->pathDir = bear->pathDir = c.dir;
        tickAll({bee, worm, snail, bear});
        EXPECT_EQ(bee->scale.x, c.bee);
        EXPECT_EQ(snail->scale.x, c.bee);
        EXPECT_EQ(worm->scale.x, c.worm);
        EXPECT_EQ(bee->scale.y, 1.0f);
        // Walkers on the ground follow the path's slope, never upside down; the bee keeps level.
        EXPECT_NEAR(worm->rotation.z, c.tilt, 1e-4);
        EXPECT_NEAR(snail->rotation.z, c.tilt, 1e-4);
        EXPECT_EQ(bee->rotation.z, 0.0f);
        EXPECT_NEAR(bear->rotation.z, c.tilt + PI / 32.0f, 1e-4) << "at the start of its gait";
        // The bear's body stands 45 above its path point, square to the slope.
        const V3 lift = bear->position - bear->pathPosition;
        // This is the upright lift (0, 45) turned by the tilt: on the path up and right, a sine of
        // 0.83 and a cosine of 0.55 give about (-37.4, 25.0).
        EXPECT_NEAR(lift.x, -45.0f * std::sin(c.tilt), 1e-3);
        EXPECT_NEAR(lift.y, 45.0f * std::cos(c.tilt), 1e-3);
    }
}

TEST_F(Walkers, TheHedgehogBlinksForATenthOfASecondBeforeEachNewBlinkTime) {
    pig->setPosition(V3(-5000.0f, 40.0f, 0.0f));
    Hedgehog* hedgehog = addWalker<Hedgehog>(V3(1000.0f, 0.0f, 0.0f));
    Skin* open = static_cast<Texture*>(qel->resourceManager->find("hedgy", true))->skins[0];
    Skin* shut = static_cast<Texture*>(qel->resourceManager->find("hedgy", true))->skins[1];
    // This tick finds the blink time already past: it shows the shut eye and picks a new time, at
    // least 0.1 s and less than 2 s ahead.
    tickAll({hedgehog});
    EXPECT_EQ(hedgehog->pSkin, shut) << "the first blink time has passed at the start";
    ASSERT_GE(hedgehog->nextBlink, time + 0.1);
    ASSERT_LT(hedgehog->nextBlink, time + 2.0);
    const double next = hedgehog->nextBlink;
    int shutTicks = 0;
    // Ends before the tick that would pass the blink time, so nextBlink must hold still all
    // through the loop, and the single tick after it must pick a new one.
    while (time + DT < next + 0.001) {
        tickAll({hedgehog}, DT);
        const bool shutNow = hedgehog->pSkin == shut;
        EXPECT_EQ(shutNow, next - time < 0.1) << time;
        shutTicks += shutNow;
        EXPECT_EQ(hedgehog->nextBlink, next);
    }
    // The shut eye lasts 0.1 s, two ticks long, so at least one tick of the loop falls within it.
    EXPECT_GE(shutTicks, 1);
    tickAll({hedgehog});
    EXPECT_GT(hedgehog->nextBlink, next) << "a new blink time once it has passed";
    // Were both the same picture, the comparisons with shut above would prove nothing.
    EXPECT_NE(open, shut);
}

TEST_F(Walkers, NothingHappensWhileTheLevelIsEdited) {
    setEditing(true);
    // The bear is given a speed, so a gait phase still at 0 shows that editing holds it. It is set
    // on the pig with a loose apple at the same place, both of which a bear affects in play.
    Bear* bear = addWalker<Bear>(V3(pig->boundsCenter.x, pig->boundsCenter.y - 45.0f, 0.0f), 0.0f, 0.1f);
    bear->setPosition(pig->boundsCenter);
    Apple* apple = appleAt(pig->boundsCenter);
    tickAll({bear});
    tickAll({bear});
    EXPECT_FALSE(apple->bSpoiled);
    EXPECT_EQ(pig->state, Pig::STATE_PLAYING);
    EXPECT_EQ(bear->gaitPhase, 0.0f);
}

} // namespace
