/*
 * These tests drive the game's apple through a small headless level: release, fall, bounce,
 * landing, spoiling, replacement, collection at the house and flight into a basket slot. A test
 * makes an apple with Apple::create or the fixture's freeApple, sets the state it needs, runs
 * frame() and then reads the apple, the controller's lists and levelStats, and the sounds. Sounds
 * are recorded twice: playedSounds is searched by name, while heard also holds the ratio each was
 * played at. The apple moves by a collision point below its drawn position, 16 lower for a plain
 * apple and 32 for a super one, so expected heights differ by that much depending on which of the
 * two is read.
 */
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FatalPath.h"
#include "HeadlessLevel.h"
#include "SoundPlays.h"
#include "SweepScene.h"
#include "app/Global.h"
#include "engine/KeyNumbers.h"
#include "object/Event.h"
#include "audio/Sound.h"
#include "game/MyGlobal.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/pig/Apple.h"
#include "game/pig/BasketSlot.h"
#include "game/world/GameController.h"
#include "game/world/RenderProxy.h"
#include "render/Skin.h"

namespace {

using gametest::HullShape;

// One played sound, kept for the collection test, which checks the ratio as well as the name.
struct Note {
    std::string name;
    float ratio;
};

// The sound callback made in SetUp captures nothing, so it reaches the running test's heard
// through this pointer. It must be set before the callback is installed and stay valid until the
// callback is gone.
std::vector<Note>* notes = nullptr;

float length(V3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// A level with a floor at y = 100 from x = -1000 to 1000, a pig and a house far away, the apple's
// frames and sounds, and an application object for the settings.
class Apples : public gametest::SweepScene {
protected:
    void SetUp() override {
        SweepScene::SetUp();
        // The settings are read through the global pointer, which owns nothing; application keeps
        // the object alive. Colour-blind mode off and detail 1 are the starting point that single
        // tests then change.
        application = std::make_unique<MyGlobal>();
        global = application.get();
        global->hst.bColorblind = 0;
        global->hst.detail = 1;
        // The index in the name is the frame number, so a test can compare pSkin with
        // frames[Apple::FRAME_WORM] and the like.
        for (int i = 0; i < 8; ++i)
            frames[i] = addSkin("apple:" + std::to_string(i), 32.0f, 32.0f);
        for (const char* name : {"appleBounce", "appleBig", "appleBite", "appleBiteBig", "appleWorm", "appleMud",
                                 "appleAcid", "appleCollect", "appleBasket"})
            addSound(name);
        addSkin("glint:0");
        // The pig and the house stand 5000 to either side of the origin, well outside the floor,
        // so an apple near the middle is not collected by accident. Tests that need the house
        // close move it.
        pig = addPig(V3(-5000.0f, 500.0f, 0.0f));
        house = new A99Object();
        server->registerObject(house, 0);
        controller->houseList->netAdd(house);
        house->local_construct();
        house->setPosition(V3(5000.0f, 500.0f, 0.0f));
        floor = addHull(HullShape{V3(0.0f, 0.0f, 0.0f), {{V3(-1000.0f, 100.0f, 0.0f), V3(1000.0f, 100.0f, 0.0f)}}});
        notes = &heard;
        plays = std::make_unique<u3test::SoundPlays>([](Sound* sound, float ratio) {
            notes->push_back({qel->resourceManager->getName(sound).c_str(), ratio});
        });
    }
    void TearDown() override {
        // The order matters: the callback goes first because it writes through notes, and global
        // stays valid until the level has been torn down, to be cleared before the object it
        // points to is destroyed.
        plays.reset();
        notes = nullptr;
        SweepScene::TearDown();
        global = nullptr;
        application.reset();
    }

    // A free apple whose collision point is at p, moving at v.
    Apple* freeApple(V3 p, V3 v, bool landed = true) {
        // Apple::create gives a resting apple, which ignores gravity, so the flag is cleared by
        // hand. This skips Apple::kick, and landed defaults to true because a kick changes the
        // velocity only of an apple that has already touched something.
        Apple* apple = Apple::create(p, false);
        apple->bResting = false;
        apple->bHasLanded = landed;
        apple->velocity = v;
        return apple;
    }
    int soundsNamed(const std::string& name) const {
        int n = 0;
        for (const PlayedSound& s : playedSounds)
            n += s.name == name;
        return n;
    }
    // Apples come in list order, with a newly made one at the end; the replacement test relies on
    // this. The cast holds as long as appleList contains nothing but apples.
    std::vector<Apple*> apples() const {
        std::vector<Apple*> out;
        for (QelBase* o : children(controller->appleList))
            out.push_back(static_cast<Apple*>(o));
        return out;
    }

    std::unique_ptr<Global> application;
    Skin* frames[8] = {};
    A99Object* pig = nullptr;
    A99Object* house = nullptr;
    A99Object* floor = nullptr;
    std::vector<Note> heard;
    std::unique_ptr<u3test::SoundPlays> plays;
};

// A component of the kick replaces that of the velocity only if it is larger in the kick's own
// direction. Kicked with 300, a speed of 400 stays and -100 becomes 300; kicked with -300, -100
// becomes -300 and -400 stays. A zero component changes nothing.
TEST_F(Apples, AKickOnlyReleasesAHangingAppleAndRaisesEachComponentInItsDirectionOnceItHasLanded) {
    Apple* hanging = Apple::create(V3(0.0f, 300.0f, 0.0f), false);
    Apple::kick(hanging, pig, V3(300.0f, 200.0f, 0.0f));
    EXPECT_FALSE(hanging->bResting);
    EXPECT_FLOAT_EQ(hanging->velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(hanging->velocity.y, 0.0f);

    struct Case {
        V3 before, kick, after;
    };
    const Case cases[] = {
        {V3(400.0f, -50.0f, 0.0f), V3(300.0f, 0.0f, 0.0f), V3(400.0f, -50.0f, 0.0f)},
        {V3(-100.0f, -50.0f, 0.0f), V3(300.0f, 0.0f, 0.0f), V3(300.0f, -50.0f, 0.0f)},
        {V3(-100.0f, -50.0f, 0.0f), V3(-300.0f, -80.0f, 0.0f), V3(-300.0f, -80.0f, 0.0f)},
        {V3(-400.0f, 50.0f, 0.0f), V3(-300.0f, 20.0f, 0.0f), V3(-400.0f, 50.0f, 0.0f)},
        {V3(10.0f, -5.0f, 0.0f), V3(0.0f, 0.0f, 0.0f), V3(10.0f, -5.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        Apple* apple = freeApple(V3(0.0f, 100.0f, 0.0f), c.before);
        // The apple is put on the floor first so that leaving it can be seen; even the kick of
        // zero in the last case has to clear the segment.
        apple->setGroundSegment(segmentsOf(floor)[0]);
        Apple::kick(apple, pig, c.kick);
        EXPECT_FLOAT_EQ(apple->velocity.x, c.after.x);
        EXPECT_FLOAT_EQ(apple->velocity.y, c.after.y);
        EXPECT_FALSE(apple->groundSegment) << "a kick lifts the apple off the ground";
    }
}

TEST_F(Apples, BouncesCutFastSpeedsSoundAboveTwoHundredFiftyBounceFullyOffSteepSegmentsAndLandBelowSeventy) {
    // A slope of 60 degrees beside the floor, rising to the right.
    A99Object* slope =
        addHull(HullShape{V3(2000.0f, 100.0f, 0.0f), {{V3(0.0f, 0.0f, 0.0f), V3(100.0f, 173.2f, 0.0f)}}});
    // One fall onto a surface. restitution is the share of speedAtHit left after the bounce, so
    // the capped case works out as 2000 * (1024 / 2000) * 0.65 = 665.6.
    struct Case {
        const char* what;
        float x;
        float speedAtHit; // downwards, after this frame's gravity
        float restitution; // 0: lands
        bool sound;
    };
    const Case cases[] = {
        {"2000 is cut to 1024", 0.0f, 2000.0f, 1024.0f / 2000.0f * 0.65f, true},
        {"400 is heard", 0.0f, 400.0f, 0.65f, true},
        {"200 on a floor", 0.0f, 200.0f, 0.65f, false},
        {"69 on a floor lands", 0.0f, 69.0f, 0.0f, false},
        {"200 on a steep slope", 2050.0f, 200.0f, 1.0f, false},
        {"50 on a steep slope", 2050.0f, 50.0f, 1.0f, false},
    };
    // Frames of one step of the world, so that what a bounce leaves is what the frame leaves.
    engine.setFrameDelta(GameController::WORLD_STEP);
    for (int i = 0; i < 30; ++i)
        frame(); // past the first quarter second: the first bounce may sound
    // The step is read back from the controller after it has run, so the speeds and heights below
    // use the same step as the apple.
    const float dt = static_cast<float>(controller->contextGame->deltaTime);
    for (const Case& c : cases) {
        playedSounds.clear();
        // The speed before this frame's gravity.
        const float vy = -c.speedAtHit - Apple::GRAVITY * dt;
        const bool onSlope = c.x > 1000.0f;
        // The slope climbs 1.732 per unit from (2000, 100), so at x = 2050 its surface is at 100 +
        // 50 * 1.732 = 186.6.
        const float surface = onSlope ? 186.6f : 100.0f;
        // The apple starts half a step's travel above the surface so that it hits within this one
        // frame. Even the fall cut from 2000 to 1024 gets there, since the gap is only 1000 * dt.
        Apple* apple = freeApple(V3(c.x, surface + c.speedAtHit * dt * 0.5f, 0.0f), V3(0.0f, vy, 0.0f), false);
        // Puts the last bounce sound well in the past, so that a silent case is silent because of
        // its speed and not because a sound came too recently.
        apple->lastBounceSoundTime = -1.0;
        frame();
        EXPECT_TRUE(apple->bHasLanded) << c.what;
        if (c.restitution == 0.0f) {
            EXPECT_EQ(apple->groundSegment.get(), segmentsOf(floor)[0]) << c.what;
            EXPECT_FLOAT_EQ(apple->velocity.y, -c.speedAtHit) << c.what << ": a landing leaves the velocity as it was";
            EXPECT_NEAR(apple->physPoint.position.y, 100.0f, 0.01f) << c.what;
        } else {
            EXPECT_FALSE(apple->groundSegment) << c.what;
            EXPECT_NEAR(length(apple->velocity), c.speedAtHit * c.restitution, 0.05f) << c.what;
            // Only the floor is sure to send the apple up. A mirror bounce off the 60 degree slope
            // turns a straight fall of 200 into about (-173, -100), which still points down, so
            // there just the length is checked.
            if (!onSlope) {
                EXPECT_GT(apple->velocity.y, 0.0f) << c.what;
            }
        }
        EXPECT_EQ(soundsNamed("appleBounce"), c.sound ? 1 : 0) << c.what;
        // Removes the apple before the next case, so that two of them are not bouncing at once.
        apple->pendingDelete = true;
        frame();
    }
    (void)slope;
}

// The slope falls to the right at 60 degrees and the apple starts 2 above its surface, which is at
// 373.2 for x = -100. Touching it sets bHasLanded without giving a ground segment.
TEST_F(Apples, AnAppleOnASteepSlopeNeverLandsOnIt) {
    addHull(HullShape{V3(0.0f, 200.0f, 0.0f), {{V3(-200.0f, 346.4f, 0.0f), V3(0.0f, 0.0f, 0.0f)}}});
    Apple* apple = freeApple(V3(-100.0f, 200.0f + 173.2f + 2.0f, 0.0f), V3(0.0f, 0.0f, 0.0f), false);
    for (int i = 0; i < 3 && !apple->bHasLanded; ++i)
        frame();
    EXPECT_TRUE(apple->bHasLanded) << "it touched the slope";
    EXPECT_FALSE(apple->groundSegment);
    // Follows the apple as it bounces away down the slope; if it comes to rest on a segment in
    // that time, that must be one that is not steep, such as the floor.
    for (int i = 0; i < 12 && !apple->groundSegment; ++i) {
        frame();
        if (apple->groundSegment) {
            EXPECT_FALSE(apple->groundSegment->isSteep()) << "frame " << i;
        }
    }
}

TEST_F(Apples, TwoBouncesWithinAFractionOfASecondGiveOneSound) {
    // A ceiling 40 above the floor (right to left, so it faces down): the apple rattles between
    // them several times a frame.
    addHull(HullShape{V3(0.0f, 0.0f, 0.0f), {{V3(1000.0f, 140.0f, 0.0f), V3(-1000.0f, 140.0f, 0.0f)}}});
    // Lets some time pass first, as a bounce right at the start of the level would be too early to
    // sound.
    for (int i = 0; i < 4; ++i)
        frame();
    Apple* apple = freeApple(V3(0.0f, 120.0f, 0.0f), V3(0.0f, -3000.0f, 0.0f), false);
    frame();
    EXPECT_EQ(soundsNamed("appleBounce"), 1) << "several bounces in one frame";
    // Bounces eat up the speed, so the apple is kicked again to be loud enough. The kick works
    // because the first bounce has set bHasLanded, which was false at the start.
    Apple::kick(apple, pig, V3(0.0f, -3000.0f, 0.0f));
    frame();
    EXPECT_EQ(soundsNamed("appleBounce"), 1) << "0.06 s later";
    frame();
    frame();
    Apple::kick(apple, pig, V3(0.0f, -3000.0f, 0.0f));
    frame();
    EXPECT_EQ(soundsNamed("appleBounce"), 2) << "0.24 s later";
}

TEST_F(Apples, SpoilingGivesTheFrameAndSoundOfItsTypeAndCountsTheApple) {
    struct Case {
        int type;
        bool super;
        int frame;
        const char* sound;
        bool held;
    };
    // No frame runs between the cases, so what is checked is the work of spoil() alone. The bitten
    // case has frame -1 because its frame is drawn at random, and it uses a super apple to get the
    // big bite sound.
    const Case cases[] = {
        {Apple::SPOIL_WORM, false, Apple::FRAME_WORM, "appleWorm", false},
        {Apple::SPOIL_MUD, false, Apple::FRAME_MUD, "appleMud", false},
        {Apple::SPOIL_ACID, false, Apple::FRAME_ACID, "appleAcid", false},
        {Apple::SPOIL_HELD, false, Apple::FRAME_NORMAL, nullptr, true},
        {Apple::SPOIL_LOST, false, Apple::FRAME_NORMAL, nullptr, false},
        {Apple::SPOIL_BITTEN, true, -1, "appleBiteBig", false},
    };
    // Runs on through the cases, as each call to spoil() must add exactly one lost apple whatever
    // its type.
    int lost = 0;
    for (const Case& c : cases) {
        playedSounds.clear();
        Apple* apple = Apple::create(V3(0.0f, 300.0f, 0.0f), c.super);
        apple->spoil(c.type);
        EXPECT_TRUE(apple->bSpoiled);
        EXPECT_EQ(controller->levelStats.applesLost, ++lost);
        if (c.frame >= 0) {
            EXPECT_EQ(apple->pSkin, frames[c.frame]) << "type " << c.type;
        }
        EXPECT_EQ(apple->bHeld, c.held) << "type " << c.type;
        ASSERT_EQ(playedSounds.size(), c.sound ? 1u : 0u) << "type " << c.type;
        if (c.sound) {
            EXPECT_EQ(playedSounds[0].name, c.sound);
        }
    }

    // Bitten: frame 3 or 4 one time in eight each, else 5, from the seeded generator.
    std::map<int, int> bites;
    // About 8, 8 and 48 of the 64 bites should show frames 3, 4 and 5. Each apple adds to at most
    // one entry, so a sum of 64 over these three also shows that no other frame came up.
    for (int i = 0; i < 64; ++i) {
        Apple* apple = Apple::create(V3(0.0f, 300.0f, 0.0f), false);
        apple->spoil(Apple::SPOIL_BITTEN);
        for (int f = 0; f < 8; ++f)
            bites[f] += apple->pSkin == frames[f];
    }
    EXPECT_EQ(bites[3] + bites[4] + bites[5], 64);
    EXPECT_GT(bites[3], 0);
    EXPECT_GT(bites[4], 0);
    EXPECT_GT(bites[5], bites[3] + bites[4]);
    // playedSounds still holds the big bite of the last case above, but under another name, so it
    // does not count here.
    EXPECT_EQ(soundsNamed("appleBite"), 64);

    Apple* apple = Apple::create(V3(0.0f, 300.0f, 0.0f), false);
    // Types 0 and 7 are none of the six above and must end in a fatal error instead of falling
    // back to some frame.
    EXPECT_FATAL(apple->spoil(0), "Unhandled spoil type.");
    EXPECT_FATAL(apple->spoil(7), "Function: spoil");
}

TEST_F(Apples, ASpoiledAppleGetsOneReplacementAtItsStartWithAGlintAtHighDetail) {
    Apple* apple = Apple::create(V3(50.0f, 300.0f, 0.0f), true);
    // The zero kick merely releases the apple, and two frames let it drop, so that a replacement
    // at 300 proves the start is used and not the place where the apple was spoiled.
    Apple::kick(apple, pig, V3(0.0f, 0.0f, 0.0f));
    frame();
    frame();
    apple->spoil(Apple::SPOIL_WORM);
    // Three frames pass although one is enough, to show that bReplaced stops a second replacement
    // and that the loss is counted once.
    frame();
    frame();
    frame();
    const std::vector<Apple*> now = apples();
    ASSERT_EQ(now.size(), 2u);
    Apple* fresh = now[1];
    EXPECT_TRUE(apple->bReplaced);
    EXPECT_TRUE(fresh->bResting);
    EXPECT_TRUE(fresh->bSuperApple);
    EXPECT_FLOAT_EQ(fresh->physPoint.position.y, 300.0f);
    // A super apple is drawn 32 above its collision point, so this also shows that the replacement
    // took over the size.
    EXPECT_FLOAT_EQ(fresh->position.y, 300.0f + 32.0f);
    EXPECT_EQ(controller->levelStats.applesLost, 1);
    EXPECT_EQ(children(controller->fgEffectsList).size(), 1u);

    global->hst.detail = 0;
    // The replacement is spoiled while still resting, and it too is replaced. The count of one
    // effect is the glint from before.
    fresh->spoil(Apple::SPOIL_MUD);
    frame();
    EXPECT_EQ(apples().size(), 3u);
    EXPECT_EQ(children(controller->fgEffectsList).size(), 1u) << "no glint at low detail";
}

TEST_F(Apples, AnAppleThatFallsOutOfTheLevelIsLostDeletedAndReplaced) {
    // The start at x = 1500 is past the floor's end at 1000, so nothing stops the fall.
    Apple* apple = freeApple(V3(1500.0f, -10.0f, 0.0f), V3(0.0f, -100.0f, 0.0f), false);
    frame();
    frame();
    const std::vector<Apple*> now = apples();
    // The replacement hangs at the same start, at -10, yet it is not lost in its turn because it
    // rests.
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NE(now[0], apple);
    EXPECT_FLOAT_EQ(now[0]->physPoint.position.x, 1500.0f);
    EXPECT_EQ(controller->levelStats.applesLost, 1);
    EXPECT_TRUE(children(controller->appleGhostList).size() == 1u) << "the lost apple's ghost goes with it";
}

// Both checks are for free apples only. Without that, an apple placed at the house or under the
// level would vanish or be replaced before anyone touched it.
TEST_F(Apples, ARestingAppleBelowTheLevelOrAtTheHouseIsNeitherLostNorCollected) {
    Apple* below = Apple::create(V3(0.0f, -50.0f, 0.0f), false);
    Apple* atHouse = Apple::create(house->position, false);
    frame();
    frame();
    EXPECT_EQ(apples(), (std::vector<Apple*>{below, atHouse}));
    EXPECT_FALSE(below->bSpoiled);
    EXPECT_EQ(controller->levelStats.applesLost, 0);
    EXPECT_EQ(controller->levelStats.applesGot, 0);
}

TEST_F(Apples, AFreeAppleNearTheHouseIsCollectedScoredAndPlayedOneSemitoneHigherEachTime) {
    // With only two regular apples in the level, the third one collected must count as a bonus
    // apple while scoring the same.
    controller->levelStats.applesTotal = 2;
    controller->levelStats.bonusApplesTotal = 5;
    controller->levelStats.score = 5;
    house->setPosition(V3(300.0f, 150.0f, 0.0f));
    // Just within the apple's collision radius + 80 of the house, then just beyond it.
    auto near = [this](float beyond) {
        Apple* apple = freeApple(V3(0.0f, 0.0f, 0.0f), V3(0.0f, 0.0f, 0.0f));
        const float reach = apple->boundsRadius * apple->collisionSensitivity + Apple::COLLECT_DISTANCE;
        // Setting the point 16 below the house's height puts the drawn apple level with it, so the
        // distance between them is purely horizontal: reach + beyond.
        apple->physPoint.position = V3(300.0f + reach + beyond, 150.0f - 16.0f, 0.0f);
        return apple;
    };
    // A collected apple is deleted within the frame: only the list can tell it went.
    for (int i = 0; i < 3; ++i) {
        near(-2.0f);
        frame();
        EXPECT_TRUE(apples().empty()) << "apple " << i;
    }
    EXPECT_TRUE(apples().empty());
    EXPECT_TRUE(children(controller->appleGhostList).empty());
    EXPECT_EQ(controller->levelStats.applesGot, 2);
    EXPECT_EQ(controller->levelStats.bonusApplesGot, 1);
    EXPECT_EQ(controller->levelStats.score, 5 + 3 * Apple::COLLECT_SCORE);
    ASSERT_EQ(heard.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(heard[i].name, "appleCollect");
        // The note follows the number of apples collected so far, bonus apples included: 1, 2 and
        // 3 give -7, -6 and -5.
        EXPECT_FLOAT_EQ(heard[i].ratio, Sound::noteRatio(i + 1 - 8));
    }

    Apple* far = near(2.0f);
    frame();
    EXPECT_EQ(apples(), std::vector<Apple*>{far}) << "beyond its collision radius + 80";
}

// A hanging apple moved in the editor takes its collision point along, so it stays where it
// was put when the level is played or saved; before, the point stayed behind and the apple
// jumped back to it at the first tick of play.
TEST_F(Apples, AnAppleMovedInTheEditorTakesItsCollisionPointAlong) {
    Apple* apple = Apple::create(V3(0.0f, 300.0f, 0.0f), false);
    const V3 start = apple->position;
    setEditing(true);
    // Each key press moves the apple by 1 and the drag adds the mouse's 20 upwards, so the move
    // ends at (3, 20) from the start.
    for (int i = 0; i < 3; ++i)
        pressKey(apple, key::DIK_RIGHT);
    setMouse(V3(0.0f, 0.0f, 0.0f), V3(0.0f, 20.0f, 0.0f));
    send(apple, EVENT_DRAG);
    EXPECT_EQ(apple->position.x, start.x + 3.0f);
    EXPECT_EQ(apple->position.y, start.y + 20.0f);
    // The old position has to follow as well as the current one, or the collision point would
    // still carry part of the place the apple came from.
    for (V3 point : {apple->physPoint.position, apple->physPoint.oldPosition}) {
        EXPECT_EQ(point.x, apple->position.x - apple->physPointOffset.x);
        EXPECT_EQ(point.y, apple->position.y - apple->physPointOffset.y);
    }
    setEditing(false);
    // A frame of play is what would pull the apple back to a collision point left behind.
    frame();
    EXPECT_NEAR(apple->position.x, start.x + 3.0f, 1e-3);
    EXPECT_NEAR(apple->position.y, start.y + 20.0f, 1e-3);
}

// The ghost is made with the apple and stays for as long as it does; only bHidden changes, hidden
// at rest, shown when free and hidden again once spoiled.
TEST_F(Apples, TheGhostShowsOnlyAFreeAppleWithItsSkinAndPlace) {
    Apple* apple = Apple::create(V3(0.0f, 300.0f, 0.0f), false);
    frame();
    Renderable* ghost = apple->pGhost.get();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->color.a, 64);
    EXPECT_TRUE(ghost->bHidden) << "resting";
    Apple::kick(apple, pig, V3(0.0f, 0.0f, 0.0f));
    frame();
    EXPECT_FALSE(ghost->bHidden);
    EXPECT_EQ(ghost->pSkin, apple->pSkin);
    const V3 p = ghost->local2world(V3(0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(p.x, apple->position.x, 0.01f);
    EXPECT_NEAR(p.y, apple->position.y, 0.01f);
    apple->spoil(Apple::SPOIL_HELD);
    frame();
    EXPECT_TRUE(ghost->bHidden) << "spoiled";
}

// The setting is switched while the apple hangs, and the next frame must show it. Spoiling then
// fixes the skin, so switching back must not bring the normal frame over the worm.
TEST_F(Apples, TheSkinFollowsTheColourBlindSettingEveryTickUntilSpoiled) {
    Apple* apple = Apple::create(V3(0.0f, 300.0f, 0.0f), false);
    frame();
    EXPECT_EQ(apple->pSkin, frames[Apple::FRAME_NORMAL]);
    global->hst.bColorblind = 1;
    frame();
    EXPECT_EQ(apple->pSkin, frames[Apple::FRAME_HIGHLIGHTED]);
    apple->spoil(Apple::SPOIL_WORM);
    frame();
    EXPECT_EQ(apple->pSkin, frames[Apple::FRAME_WORM]);
    global->hst.bColorblind = 0;
    frame();
    EXPECT_EQ(apple->pSkin, frames[Apple::FRAME_WORM]);
}

// Each apple differs from the loose one in a single property, so a wrong filter bit shows up as
// one particular apple. No frame runs, so the apple marked for deletion is still in the list and
// has to be skipped by the walk itself, as does the inactive one.
TEST_F(Apples, TheLevelsApplesAreThoseStillThereThatPassTheFilter) {
    Apple* hanging = Apple::create(V3(0.0f, 300.0f, 0.0f), false);
    Apple* loose = freeApple(V3(50.0f, 300.0f, 0.0f), V3(0.0f, 0.0f, 0.0f));
    Apple* spoiled = freeApple(V3(100.0f, 300.0f, 0.0f), V3(0.0f, 0.0f, 0.0f));
    spoiled->bSpoiled = true;
    Apple* slotted = freeApple(V3(150.0f, 300.0f, 0.0f), V3(0.0f, 0.0f, 0.0f));
    BasketSlot slot;
    slotted->pSlot = &slot;
    Apple* collected = freeApple(V3(200.0f, 300.0f, 0.0f), V3(0.0f, 0.0f, 0.0f));
    collected->pendingDelete = true;
    Apple* switchedOff = freeApple(V3(250.0f, 300.0f, 0.0f), V3(0.0f, 0.0f, 0.0f));
    switchedOff->inactive = true;

    const struct {
        const char* filter;
        int bits;
        std::vector<Apple*> visited;
    } cases[] = {
        {"any", Apple::ANY, {hanging, loose, spoiled, slotted}},
        {"unspoiled", Apple::UNSPOILED, {hanging, loose, slotted}},
        {"in no slot", Apple::UNSLOTTED, {hanging, loose, spoiled}},
        {"moved", Apple::MOVED, {loose, spoiled, slotted}},
        {"unspoiled, in no slot", Apple::UNSPOILED | Apple::UNSLOTTED, {hanging, loose}},
        {"loose", Apple::LOOSE, {loose}},
    };
    for (const auto& c : cases) {
        std::vector<Apple*> visited;
        for (Apple* apple : Apple::inLevel(c.bits))
            visited.push_back(apple);
        EXPECT_EQ(visited, c.visited) << c.filter;
    }
    EXPECT_TRUE(loose->isLoose());
    EXPECT_FALSE(hanging->isLoose());
    // The slot is a local that ends with the test, while the apple lives on until TearDown, so the
    // pointer must be cleared here.
    slotted->pSlot = nullptr;
    switchedOff->inactive = false;
}

TEST_F(Apples, ABasketSlotTakesTheAppleOnAnArcAndASpoiledAppleLeavesIt) {
    A99Object* basket = addObject(V3(200.0f, 120.0f, 0.0f));
    BasketSlot first, second;
    first.pBasket = second.pBasket = basket;
    // Slot places are relative to the basket, so the first one is at (200, 120 + 14) = (200, 134)
    // in the world.
    first.location = V3(0.0f, 14.0f, 0.0f);
    second.location = V3(10.0f, 20.0f, 0.0f);
    Apple* apple = freeApple(V3(100.0f, 40.0f, 0.0f), V3(0.0f, 0.0f, 0.0f));
    apple->position = V3(100.0f, 56.0f, 0.0f);
    apple->updateVisuals();

    apple->putInSlot(&first);
    EXPECT_EQ(first.apple, apple);
    EXPECT_TRUE(apple->proxy->bOwnerHidden);
    EXPECT_EQ(soundsNamed("appleBasket"), 1);
    // Coming from below: it arcs up to 18 above the basket: 120 + 18 - (56 + 134) / 2.
    EXPECT_FLOAT_EQ(apple->slotArcHeight, 43.0f);
    // The highest point has to be gathered frame by frame: the end height of 134 would be the same
    // for a straight flight, which could not rise above it.
    float highest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        frame();
        highest = std::max(highest, apple->position.y);
    }
    EXPECT_GT(highest, 134.0f + 5.0f) << "the flight arcs";
    EXPECT_NEAR(apple->position.x, 200.0f, 0.01f);
    EXPECT_NEAR(apple->position.y, 134.0f, 0.01f);

    // Moving between slots has to free the old one and, unlike putting an apple in from outside,
    // makes no sound.
    apple->moveToSlot(&second);
    EXPECT_EQ(first.apple, nullptr);
    EXPECT_EQ(second.apple, apple);
    EXPECT_EQ(soundsNamed("appleBasket"), 1);

    // Spoiling cuts the link from both sides and shows the apple again. It also brings the
    // collision point back to 16 below the drawn position, so that the apple falls from where it
    // is seen.
    apple->spoil(Apple::SPOIL_WORM);
    EXPECT_EQ(apple->pSlot, nullptr);
    EXPECT_EQ(second.apple, nullptr);
    EXPECT_FALSE(apple->proxy->bOwnerHidden);
    EXPECT_FLOAT_EQ(apple->physPoint.position.y, apple->position.y - 16.0f);
    frame();
    EXPECT_EQ(apples().size(), 2u) << "the spoiled apple and its replacement";
    EXPECT_EQ(controller->levelStats.applesLost, 1);
}

} // namespace
