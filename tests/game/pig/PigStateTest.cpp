/*
 * Checks the pig's state machine and what hangs on it: fainting, the respawn view, the return to
 * play, protection, input lock, carried items and effects. A faint leads after 3 s to a view of
 * the respawn point, and 1 s later the pig is placed there and plays again under protection. Tests
 * start this with faint() or setState() and let step() run the time, then read the pig's fields,
 * the camera list and the sounds. A forced faint, with true as its second argument, gets past
 * protection, which is why several tests use it merely to reach the fainted state.
 */
#include <cmath>

#include "AudibleMixer.h"
#include "PigFixture.h"
#include "TestSupport.h"
#include "audio/MixerChannel.h"
#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "engine/Qel.h"
#include "fx/CameraBlender.h"
#include "fx/ContextBlender.h"
#include "game/geometry/Hull.h"
#include "game/pig/Cargo.h"
#include "game/pig/Pig.h"
#include "game/pig/Umbrella.h"
#include "game/pig/WingedHat.h"
#include "game/world/CameraFollowPig.h"
#include "game/world/CameraStatic.h"
#include "game/world/GameController.h"
#include "game/world/RenderProxy.h"
#include "render/QelGraphics.h"
#include "FatalPath.h"

using namespace gametest;

namespace {

// A time step that adds up exactly, so the state machine's 3 s and 1 s end on a frame.
constexpr double PIG_TICK = 0.0625;

class PigStates : public PigLevel {
protected:
    // The links are cast without a check, so the camera list must hold nothing but
    // CameraBlenderFactor objects. They come in list order, and the tests take the last one as the
    // newest.
    std::vector<CameraBlenderFactor*> cameras() {
        std::vector<CameraBlenderFactor*> out;
        for (BasicLink* node = controller->contextGame->pCamera->firstChild; node; node = node->next)
            out.push_back(static_cast<CameraBlenderFactor*>(node));
        return out;
    }
    // Ticks until the pig's state changes; returns the seconds that took.
    double untilStateChanges() {
        const int from = pig->state;
        double t = 0.0;
        // The limit of 10 s ends the wait if the state never changes; the time returned then fails
        // the caller's comparison. 48 ticks of 0.0625 add up to exactly 3.0, so callers can
        // compare without a tolerance.
        while (pig->state == from && t < 10.0) {
            step({}, {}, PIG_TICK);
            t += PIG_TICK;
        }
        return t;
    }
};

// The same level with a paused mixer, so the sounds and the music's fade can be read off its
// channels.
class PigStatesHeard : public PigStates {
protected:
    // The names are set in the constructor because the test framework runs it before SetUp().
    PigStatesHeard() { ownSounds = {"soundLose", "pigSpawn"}; }
    void SetUp() override {
        PigStates::SetUp();
        // The mixer is built from the level's resources, so the base SetUp() has to run first.
        mixer =
            std::make_unique<u3test::AudibleMixer>(*resources, std::vector<std::string>{"soundLose", "pigSpawn"}, 2);
        music = mixer->addStream();
        mixer->qelAudio()->setMusic(music);
    }
    void TearDown() override {
        // The level is taken down first, while the mixer still exists.
        PigStates::TearDown();
        mixer.reset();
    }
    // Channels made since the id, that play the named sound.
    int channelsPlaying(const char* name, int sinceId) {
        return static_cast<int>(mixer->channelsOf(name, sinceId).size());
    }
    float musicFadeTarget() {
        const MixerChannel* c = mixer->channelOf(music);
        // Without a channel for the music the result is -1, which matches neither of the targets
        // the test expects.
        return c ? mixer->volumeTarget(c) : -1.0f;
    }

    std::unique_ptr<u3test::AudibleMixer> mixer;
    SoundStream* music = nullptr;
};

} // namespace

TEST_F(PigStatesHeard, FaintThenRespawnViewThenPlacedProtectedThenPlaying) {
    step({}, {}, PIG_TICK);
    pig->setRespawnPoint(300.0f, 100.0f, 0.0f);
    // Far from the respawn point, so the later x of 300 shows that the pig was really placed
    // there.
    pig->physPoint.position = V3(-500.0f, 0.0f, 0.0f);
    // Channels made from here on belong to the faint and the respawn; earlier ones are left out of
    // the counts.
    const int firstChannel = mixer->nextChannelId();
    const size_t camerasBefore = cameras().size();

    ASSERT_TRUE(pig->faint(nullptr, false));
    EXPECT_EQ(pig->state, Pig::STATE_FAINTED);
    EXPECT_EQ(channelsPlaying("soundLose", firstChannel), 1);
    EXPECT_EQ(playedCount("pigFaint"), 1);
    EXPECT_NEAR(musicFadeTarget(), 10.0f, 0.5f); // 0.01, in thousandths
    EXPECT_EQ(controller->levelStats.livesLost, 1);
    // Fainted, it cannot faint again.
    EXPECT_FALSE(pig->canFaint());
    // The refused faint must not count a second life; livesLost is read again after the respawn
    // and is still 1.
    EXPECT_FALSE(pig->faint(nullptr, false));

    EXPECT_DOUBLE_EQ(untilStateChanges(), 3.0);
    EXPECT_EQ(pig->state, Pig::STATE_RESPAWN_VIEW);
    ASSERT_EQ(cameras().size(), camerasBefore + 1);
    CameraBlenderFactor* view = cameras().back();
    EXPECT_NE(dynamic_cast<CameraStatic*>(view), nullptr);
    EXPECT_FLOAT_EQ(view->position.z, -0.65f * static_cast<float>(qel->graphics->fovWidth));
    EXPECT_FLOAT_EQ(view->position.x, 300.0f);
    EXPECT_DOUBLE_EQ(view->blendDuration, 1.0);
    EXPECT_EQ(channelsPlaying("pigSpawn", firstChannel), 1);

    EXPECT_DOUBLE_EQ(untilStateChanges(), 1.0);
    // Placed, and at once playing again, protected.
    EXPECT_EQ(pig->state, Pig::STATE_PLAYING);
    // Placing sets 1.06 s, and the same tick already takes its 0.0625 off, which leaves 0.9975.
    EXPECT_NEAR(pig->protectionTime, 1.06 - PIG_TICK, 1e-9);
    EXPECT_FLOAT_EQ(pig->physPoint.position.x, 300.0f);
    // It has fallen for the rest of the frame.
    EXPECT_NEAR(pig->physPoint.position.y, 100.0f - 2048.0f * PIG_TICK * PIG_TICK, 0.01f);
    ASSERT_EQ(cameras().size(), camerasBefore + 2);
    EXPECT_NE(dynamic_cast<CameraFollowPig*>(cameras().back()), nullptr);
    EXPECT_DOUBLE_EQ(cameras().back()->blendDuration, 1.0);
    EXPECT_NEAR(musicFadeTarget(), 1000.0f, 0.5f);
    EXPECT_EQ(controller->levelStats.livesLost, 1);

    // Protected: hazards and creatures cannot make it faint until the time has run out.
    EXPECT_FALSE(pig->faint(nullptr, false));
    double t = 0.0;
    // 0.9975 s needs 16 ticks of 0.0625, so t ends at 1.0, well within one tick of the expected
    // value.
    while (pig->protectionTime > 0.0) {
        step({}, {}, PIG_TICK);
        t += PIG_TICK;
    }
    EXPECT_NEAR(t, 1.06 - PIG_TICK, PIG_TICK);
    EXPECT_TRUE(pig->canFaint());
}

TEST_F(PigStates, AFallBelowThePlayingAreaFaintsEvenProtectedOrLockedButOnlyWhilePlaying) {
    struct Case {
        const char* what;
        double protection;
        double lock;
        int state;
        bool faints;
    };
    const Case cases[] = {
        {"playing", 0.0, 0.0, Pig::STATE_PLAYING, true},
        {"protected", 1.0, 0.0, Pig::STATE_PLAYING, true},
        {"locked", 0.0, 1.0, Pig::STATE_PLAYING, true},
        {"not yet playing", 0.0, 0.0, Pig::STATE_IDLE, false},
        {"already fainted", 0.0, 0.0, Pig::STATE_FAINTED, false},
        {"respawn view", 0.0, 0.0, Pig::STATE_RESPAWN_VIEW, false},
    };
    for (const Case& c : cases) {
        pig->setState(c.state, 0.0, true);
        pig->stateLeft = 0.0;
        // Reset for each case, because the check below asks for exactly one life lost.
        controller->levelStats.livesLost = 0;
        pig->protectionTime = c.protection;
        pig->inputLockTime = c.lock;
        pig->setGroundSegment(nullptr);
        // Its position (40 above the collision point) just below the bottom at -1000.
        pig->physPoint.position = pig->physPoint.oldPosition = V3(0.0f, -1041.0f, 0.0f);
        pig->velocity = V3(0.0f, 0.0f, 0.0f);
        step({}, {}, PIG_TICK);
        // The state alone would not do: the case that starts fainted may still be fainted
        // afterwards, and only the count of lives shows whether it fainted anew.
        EXPECT_EQ(pig->state == Pig::STATE_FAINTED && controller->levelStats.livesLost == 1, c.faints) << c.what;
    }
    // Just above the bottom, nothing happens.
    pig->setState(Pig::STATE_PLAYING, 0.0, true);
    pig->physPoint.position = pig->physPoint.oldPosition = V3(0.0f, -1030.0f, 0.0f);
    // Its position is -990, 10 above the bottom. The speed left by the last case is not cleared,
    // so the tick is kept very short to stop the pig from falling past it.
    step({}, {}, 0.001);
    EXPECT_EQ(pig->state, Pig::STATE_PLAYING);
}

TEST_F(PigStates, AnInputLockBlocksMovementAndFaintingButNotCarryOrDrop) {
    step();
    WingedHat* hat = addCargo<WingedHat>(V3(10.0f, 0.0f, 0.0f));
    // A switch sets the lock during a frame; from the pig's next tick on it reads no movement.
    pig->inputLockTime = 1.0;
    step();
    step({RIGHT}, {RIGHT});
    EXPECT_FALSE(pig->bWalking);
    EXPECT_FLOAT_EQ(pig->velocity.x, 0.0f);
    press(JUMP);
    EXPECT_LE(pig->velocity.y, 0.0f);
    A99Object* bear = addObject(V3(-100.0f, 40.0f, 0.0f));
    EXPECT_FALSE(pig->canFaint());
    // The bear is a real source, but while the lock runs an unforced faint is refused whatever
    // causes it.
    EXPECT_FALSE(pig->faint(bear, false));
    EXPECT_EQ(pig->state, Pig::STATE_PLAYING);

    // CARRY is still read under the lock, and the same key takes an item and puts it down again.
    press(CARRY);
    EXPECT_EQ(pig->pCarried.get(), hat);
    EXPECT_TRUE(pig->bHasMagicHat);
    EXPECT_EQ(hat->carriedBy.get(), pig);
    // Its own hat fades out under the winged one, and back in when it is put down.
    EXPECT_EQ(pig->hatAmount.to, 0.0f);
    press(CARRY);
    EXPECT_EQ(pig->hatAmount.to, 1.0f);
    EXPECT_EQ(pig->pCarried.get(), nullptr);
    EXPECT_FALSE(pig->bHasMagicHat);
    EXPECT_EQ(hat->carriedBy.get(), nullptr);

    // The lock runs out with the time.
    pig->inputLockTime = 2.0 * DT - 0.001;
    step();
    step();
    // 0.099 s of lock less two ticks of 0.05 would be -0.001; it stops at exactly 0, so the next
    // tick reads the keys.
    EXPECT_EQ(pig->inputLockTime, 0.0);
    step({RIGHT}, {RIGHT});
    EXPECT_TRUE(pig->bWalking);
}

TEST_F(PigStates, ASourceThrowsTheFaintingPigAwayFromIt) {
    step();
    A99Object* bee = addObject(pig->position + V3(-30.0f, -40.0f, 0.0f));
    ASSERT_TRUE(pig->faint(bee, false));
    // From the bee to the pig is (30, 40), a distance of 50, so the direction is (0.6, 0.8) and
    // the throw of 512 gives 307.2 and 409.6.
    EXPECT_NEAR(pig->velocity.x, 512.0f * 0.6f, 0.01f);
    EXPECT_NEAR(pig->velocity.y, 512.0f * 0.8f, 0.01f);

    // A source right at the pig throws it nowhere; a forced faint ignores protection.
    pig->setState(Pig::STATE_PLAYING, 0.0, true);
    pig->protectionTime = 1.0;
    EXPECT_FALSE(pig->faint(bee, false));
    bee->setPosition(pig->position);
    // Some speed to begin with, so the zeros below show that the faint replaces it even when there
    // is no direction to throw in.
    pig->velocity = V3(5.0f, 5.0f, 0.0f);
    EXPECT_TRUE(pig->faint(bee, true));
    EXPECT_EQ(pig->velocity.x, 0.0f);
    EXPECT_EQ(pig->velocity.y, 0.0f);
}

TEST_F(PigStates, TheRespawnPointIsTakenOnlyWhilePlaying) {
    EXPECT_FLOAT_EQ(pig->respawnPoint.x, 0.0f);
    pig->setRespawnPoint(50.0f, 60.0f, 0.0f);
    EXPECT_FLOAT_EQ(pig->respawnPoint.x, 50.0f);
    pig->faint(nullptr, true);
    // The pig is fainted now, so this point is ignored and the first one stays.
    pig->setRespawnPoint(70.0f, 80.0f, 0.0f);
    EXPECT_FLOAT_EQ(pig->respawnPoint.x, 50.0f);
}

TEST_F(PigStates, InTheEditorThePigNeitherPlaysNorMoves) {
    setEditing(true);
    Pig* edited = addPigAt(V3(100.0f, 300.0f, 0.0f));
    EXPECT_EQ(edited->state, Pig::STATE_IDLE);
    ++engine->frameCounter;
    // The pig is ticked directly here; staying at 300 in mid-air shows that gravity does not act
    // on it in the editor.
    edited->tick(1.0, DT);
    EXPECT_FLOAT_EQ(edited->physPoint.position.y, 300.0f);
    // An edit re-seats the collision point under the new position.
    edited->setPosition(V3(10.0f, 60.0f, 0.0f));
    EXPECT_FLOAT_EQ(edited->physPoint.position.y, 20.0f);
    EXPECT_FLOAT_EQ(edited->physPoint.oldPosition.x, 10.0f);
    EXPECT_EQ(controller->pigList, edited->homeList);
}

TEST_F(PigStates, FaintingKeepsTheHatAndTheUmbrellaButDropsAnyOtherItem) {
    step();
    struct Case {
        const char* what;
        Cargo* item;
        bool kept;
    };
    // The items wait at x 3000, out of the pig's reach, so each case can pick up only the one it
    // moves next to the pig.
    const Case cases[] = {
        {"hat", addCargo<WingedHat>(V3(3000.0f, 0.0f, 0.0f)), true},
        {"umbrella", addCargo<Umbrella>(V3(3000.0f, 0.0f, 0.0f)), true},
        {"plain cargo", addCargo<Cargo>(V3(3000.0f, 0.0f, 0.0f)), false},
    };
    for (const Case& c : cases) {
        // The last case ended in a faint, so the pig is set playing again before it picks anything
        // up.
        pig->setState(Pig::STATE_PLAYING, 0.0, true);
        c.item->physPoint.position = pig->physPoint.position + V3(5.0f, 0.0f, 0.0f);
        c.item->setPosition(c.item->physPoint.position + c.item->physPointOffset);
        pig->pickUpCargo();
        ASSERT_EQ(pig->pCarried.get(), c.item) << c.what;
        pig->faint(nullptr, true);
        EXPECT_EQ(pig->pCarried.get() == c.item, c.kept) << c.what;
        EXPECT_EQ(c.item->carriedBy.get() == pig, c.kept) << c.what;
        // A kept item is put down by hand, so the next case starts with nothing carried. The check
        // is needed because dropCargo() is fatal without an item.
        if (pig->pCarried)
            pig->dropCargo();
        c.item->physPoint.position = V3(3000.0f, 0.0f, 0.0f);
        c.item->setPosition(V3(3000.0f, 0.0f, 0.0f));
    }
}

TEST_F(PigStates, CarryTakesTheNearerOfTwoItemsTouchingThePig) {
    step();
    // The farther item is added first, so a choice by list order would take the wrong one.
    Cargo* far = addCargo<Cargo>(pig->physPoint.position + V3(25.0f, 0.0f, 0.0f));
    Cargo* near = addCargo<Umbrella>(pig->physPoint.position + V3(-10.0f, 0.0f, 0.0f));
    Cargo* away = addCargo<Cargo>(V3(1500.0f, 0.0f, 0.0f));
    playedSounds.clear();
    press(CARRY);
    EXPECT_EQ(pig->pCarried.get(), near);
    EXPECT_TRUE(pig->bHasUmbrella);
    EXPECT_FALSE(pig->bHasMagicHat);
    EXPECT_EQ(playedCount("pigCarry"), 1);
    // bMoved marks the item that was taken. The placed pig later relies on it to tell which hat or
    // umbrella it may bring back.
    EXPECT_TRUE(near->bMoved);
    EXPECT_FALSE(far->bMoved);
    EXPECT_FALSE(away->bMoved);
    // Drawn with the pig: right after it.
    EXPECT_EQ(pig->proxy->next, near->proxy);
    // Nothing touching: nothing happens.
    press(CARRY);
    // The pig has put the item down and moves far from all three, so pickUpCargo() finds nothing
    // and leaves pCarried null.
    pig->physPoint.position = V3(-1500.0f, 0.0f, 0.0f);
    pig->setPosition(pig->physPoint.position + pig->physPointOffset);
    pig->pickUpCargo();
    EXPECT_EQ(pig->pCarried.get(), nullptr);
}

TEST_F(PigStates, DroppingWithoutAnItemIsFatal) { EXPECT_FATAL(pig->dropCargo(), "pCarried!=NULL"); }

TEST_F(PigStates, ThePlacedPigBringsBackTheHatAndUmbrellaLeftFarAway) {
    step();
    pig->setRespawnPoint(0.0f, 0.0f, 0.0f);
    WingedHat* lostHat = addCargo<WingedHat>(V3(500.0f, 0.0f, 0.0f));
    Umbrella* nearUmbrella = addCargo<Umbrella>(V3(800.0f, 0.0f, 0.0f));
    WingedHat* neverTaken = addCargo<WingedHat>(V3(900.0f, 0.0f, 0.0f));
    Cargo* basket = addCargo<Cargo>(V3(1000.0f, 0.0f, 0.0f));
    // Moved since the start: the hat by 200, the umbrella by 50; the plain item by 500.
    lostHat->bMoved = nearUmbrella->bMoved = basket->bMoved = true;
    // The hat has gone far enough from its start to be fetched and the umbrella has not, so the
    // limit lies between 50 and 200. The other hat is 300 away but was never taken, and the plain
    // item is not fetched however far it goes.
    lostHat->physPoint.position = V3(700.0f, 0.0f, 0.0f);
    nearUmbrella->physPoint.position = V3(850.0f, 0.0f, 0.0f);
    neverTaken->physPoint.position = V3(1200.0f, 0.0f, 0.0f);
    basket->physPoint.position = V3(1500.0f, 0.0f, 0.0f);

    pig->faint(nullptr, true);
    // Two changes of state: from fainted to the respawn view, and from there to being placed and
    // playing, when the items are fetched.
    untilStateChanges();
    untilStateChanges();
    EXPECT_EQ(pig->state, Pig::STATE_PLAYING);
    EXPECT_FLOAT_EQ(lostHat->physPoint.position.x, 0.0f);
    // The old position moves too, so the fetched hat arrives without any leftover movement.
    EXPECT_FLOAT_EQ(lostHat->physPoint.oldPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(nearUmbrella->physPoint.position.x, 850.0f);
    EXPECT_FLOAT_EQ(neverTaken->physPoint.position.x, 1200.0f);
    EXPECT_FLOAT_EQ(basket->physPoint.position.x, 1500.0f);
}

TEST_F(PigStates, AtHighDetailTheRespawnAndTheSomersaultMakeTheirEffects) {
    application->hst.detail = 1;
    addSkin("glint:0");
    addFrames("smoke", 4);
    step({}, {}, PIG_TICK);
    pig->faint(nullptr, true);
    // The faint itself makes no effect, so the two found later come from the respawn.
    EXPECT_TRUE(children(controller->fgEffectsList).empty());
    untilStateChanges();
    untilStateChanges();
    ASSERT_EQ(pig->state, Pig::STATE_PLAYING);
    // A puff of 15 and a glint of 25 around the pig's body at the respawn point.
    std::vector<QelBase*> effects = children(controller->fgEffectsList);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(children(effects[0]).size(), 15u);
    EXPECT_EQ(children(effects[1]).size(), 25u);

    // The second jump with the winged hat: a glint of 10 and the body turns over once.
    pig->setGroundSegment(nullptr);
    // The hat gives its extra jump only after a first one, so jumpCount has to be 1 here.
    pig->jumpCount = 1;
    pig->bHasMagicHat = true;
    pig->facing = -1;
    press(JUMP);
    effects = children(controller->fgEffectsList);
    // The two respawn effects are still in the list, so the new glint is the third.
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(children(effects[2]).size(), 10u);
    // Facing left makes the spin start below zero; it then runs to 0, where the body is upright
    // again.
    EXPECT_LT(pig->spin.value, -3.0f);
    EXPECT_FLOAT_EQ(pig->spin.to, 0.0f);
}
