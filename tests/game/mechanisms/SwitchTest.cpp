/*
 * Works switches and telescopes with a pig and simulated keys, and checks what fires, which sounds
 * play, which sprite shows and where the camera goes. The tests move the mechanism onto the pig or
 * away from it. Each run() feeds one frame of keys, ticks the placed mechanisms and then the pig;
 * targets write their names into the shared fired list, and camera trips show up as new children
 * of the game's camera. Where a test works a new switch per case, it empties mechanisms in
 * between.
 */
#include <cmath>
#include <string>
#include <vector>

#include "PigFixture.h"
#include "audio/Sound.h"
#include "engine/DisplayInfo.h"
#include "engine/Matrix.h"
#include "fx/CameraBlender.h"
#include "fx/ContextBlender.h"
#include "game/mechanisms/Switch.h"
#include "game/mechanisms/Telescope.h"
#include "game/pig/Pig.h"
#include "game/world/CameraFollowPig.h"
#include "game/world/CameraStatic.h"
#include "game/world/GameController.h"
#include "object/Event.h"
#include "render/Skin.h"

using namespace gametest;

namespace {

// A switch's target that logs each onSwitch under its name.
class Target : public A99Object {
public:
    void onSwitch() override { log->push_back(name); }
    std::string name;
    // Borrowed from the fixture and used without a check, so it has to be set before the target
    // can fire.
    std::vector<std::string>* log = nullptr;
};

class Switches : public PigLevel {
protected:
    void SetUp() override {
        PigLevel::SetUp();
        for (int i = 0; i < 4; ++i)
            addSkin("switch:" + std::to_string(i), 48.0f, 48.0f);
        addSkin("telescope:0", 64.0f, 64.0f);
        addSkin("telescope:1", 64.0f, 64.0f);
        for (const char* name : {"switchButton", "switchRaise", "switchLower", "switchActivate"})
            addSound(name);
        controller->playingArea = GameController::PlayingArea{-4000.0f, 4000.0f, 4000.0f, -1000.0f};
    }

    // Registers, lists, constructs and positions a mechanism, in that order, before
    // netPostReplicate. Being on the mechanisms list is what makes run() tick it. Fields that a
    // test sets on the returned object replace the constructed values.
    template <class T>
    T* place(T* object, V3 p) {
        server->registerObject(object, 0);
        controller->objectList->netAdd(object);
        object->local_construct();
        object->setPosition(p);
        object->netPostReplicate();
        mechanisms.push_back(object);
        return object;
    }
    Switch* addSwitch(V3 p = V3(0.0f, 40.0f, 0.0f)) { return place(new Switch(), p); }
    Target* addTarget(const std::string& name, V3 p) {
        Target* target = new Target();
        target->name = name;
        target->log = &fired;
        server->registerObject(target, 0);
        controller->objectList->netAdd(target);
        target->local_construct();
        target->setPosition(p);
        return target;
    }
    // One frame with these keys: the mechanisms, then the pig, as the level's lists tick.
    void run(const std::vector<int>& down = {}, const std::vector<int>& downBefore = {}) {
        // The hook walks the list when step() calls it, ahead of the pig, so a switch sees the
        // pig's input lock as the previous frame left it.
        beforeTick = [this] {
            for (A99Object* m : mechanisms)
                m->tick(time + DT, DT);
        };
        step(down, downBefore);
    }
    // Frames without keys until the time has passed.
    void runFor(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += DT)
            run();
    }
    int played(const char* name) const { return playedCount(name); }
    std::vector<QelBase*> cameras() { return children(controller->contextGame->pCamera); }

    std::vector<A99Object*> mechanisms;
    std::vector<std::string> fired;
};

const V3 INSIDE(0.0f, 40.0f, 0.0f);
const V3 OUTSIDE(1000.0f, 40.0f, 0.0f);

} // namespace

// Each row is a script of frames with the mechanism's place, the keys and the running total of
// firings. In the automatic repeatable row the totals 1, 1, 1, 1, 2, 2 come from two entries:
// staying, pressing Use and leaving add nothing.
TEST_F(Switches, WhenASwitchWorksFollowsItsKindTheUseKeyAndThePig) {
    // A press is fresh when the key is down now and was not in the frame before: PRESS is {USE}
    // after {}, HOLD {USE} after {USE}, RELEASE {} after {USE}.
    enum Keys { NONE, PRESS, HOLD, RELEASE };
    struct Frame {
        bool inside;
        Keys keys;
        int fires; // how often the targets have fired after this frame
    };
    struct Case {
        const char* what;
        bool automatic;
        bool onceOnly;
        Pig::PigState pigState;
        std::vector<Frame> frames;
    };
    const Case cases[] = {
        {"Use held on entry does not work a manual switch; a fresh press does",
         false,
         false,
         Pig::STATE_PLAYING,
         {{false, PRESS, 0}, {true, HOLD, 0}, {true, HOLD, 0}, {true, RELEASE, 0}, {true, PRESS, 1}}},
        {"a repeatable switch flips at each fresh press while the pig stays",
         false,
         false,
         Pig::STATE_PLAYING,
         {{true, PRESS, 1}, {true, HOLD, 1}, {true, RELEASE, 1}, {true, PRESS, 2}, {true, NONE, 2}, {true, PRESS, 3}}},
        {"a once-only manual switch works once",
         false,
         true,
         Pig::STATE_PLAYING,
         {{true, PRESS, 1}, {true, NONE, 1}, {true, PRESS, 1}, {false, NONE, 1}, {true, PRESS, 1}}},
        {"an automatic once-only switch fires on entry, once per level",
         true,
         true,
         Pig::STATE_PLAYING,
         {{false, NONE, 0}, {true, NONE, 1}, {true, NONE, 1}, {false, NONE, 1}, {true, NONE, 1}, {true, PRESS, 1}}},
        {"an automatic repeatable switch fires once per entry",
         true,
         false,
         Pig::STATE_PLAYING,
         {{true, NONE, 1}, {true, NONE, 1}, {true, PRESS, 1}, {false, NONE, 1}, {true, NONE, 2}, {true, NONE, 2}}},
        {"a fainted pig cannot work a switch",
         false,
         false,
         Pig::STATE_FAINTED,
         {{true, PRESS, 0}, {true, RELEASE, 0}, {true, PRESS, 0}}},
        {"a pig coming back cannot work a switch", false, false, Pig::STATE_RESPAWN_VIEW, {{true, PRESS, 0}}},
        {"a fainted pig does not set off an automatic switch", true, true, Pig::STATE_FAINTED, {{true, NONE, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Switch* s = addSwitch(OUTSIDE);
        s->bAutomatic = c.automatic;
        s->bOnceOnly = c.onceOnly;
        // Only the second slot is filled, so one firing adds one entry to fired, and an empty
        // first slot must not stop it.
        s->target2.set(addTarget("target", V3(500.0f, 0.0f, 0.0f)));
        fired.clear();
        for (size_t i = 0; i < c.frames.size(); ++i) {
            const Frame& f = c.frames[i];
            s->setPosition(f.inside ? INSIDE : OUTSIDE);
            // Set anew for each frame, since the pig's own tick may have moved it on to another
            // state.
            pig->state = c.pigState;
            switch (f.keys) {
            case NONE: run(); break;
            case PRESS: run({USE}, {}); break;
            case HOLD: run({USE}, {USE}); break;
            case RELEASE: run({}, {USE}); break;
            }
            EXPECT_EQ(static_cast<int>(fired.size()), f.fires) << "frame " << i;
            // The switch starts off and flips with each firing, so an odd total means on: after 3
            // it is on, after 2 off.
            EXPECT_EQ(s->bOn, f.fires % 2 == 1) << "frame " << i;
        }
        pig->state = Pig::STATE_PLAYING;
        s->setPosition(OUTSIDE);
        // The old switch is not deleted here; off the list, run() no longer ticks it and it cannot
        // answer the next case's keys.
        mechanisms.clear();
    }
}

TEST_F(Switches, TheSoundTellsTheKindAndThePositionAndAnInvisibleSwitchIsSilentButWorks) {
    struct Case {
        const char* what;
        bool onceOnly;
        bool invisible;
        std::vector<std::string> sounds; // after the first and the second press
    };
    const Case cases[] = {
        {"once-only: a button", true, false, {"switchButton"}},
        {"repeatable: raised, then lowered", false, false, {"switchRaise", "switchLower"}},
        {"invisible: no switch sound", false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Switch* s = addSwitch(INSIDE);
        s->bOnceOnly = c.onceOnly;
        s->bInvisible = c.invisible;
        s->updateSkin();
        s->target1.set(addTarget("first", V3(300.0f, 0.0f, 0.0f)));
        s->pActivationSound = static_cast<Sound*>(qel->resourceManager->find("switchActivate", true));
        playedSounds.clear();
        fired.clear();
        run({USE}, {});
        run();
        run({USE}, {});
        std::vector<std::string> sounds;
        int activations = 0;
        // The activation sound is counted apart, so that the switch's own sounds can be compared
        // in order.
        for (const PlayedSound& p : playedSounds) {
            if (p.name == "switchActivate")
                ++activations;
            else
                sounds.push_back(p.name);
        }
        EXPECT_EQ(sounds, c.sounds);
        // The targets fire (with their activation sound) whether the switch is seen or not.
        EXPECT_EQ(static_cast<int>(fired.size()), c.onceOnly ? 1 : 2);
        EXPECT_EQ(activations, c.onceOnly ? 1 : 2);
        s->setPosition(OUTSIDE);
        mechanisms.clear();
    }
}

TEST_F(Switches, TheSpriteShowsKindAndPositionAndAnInvisibleSwitchHasNone) {
    Switch* s = addSwitch(OUTSIDE);
    struct Case {
        bool onceOnly, on, invisible;
        const char* skin;
    };
    // The sprite number is 0 for once-only or 2 for repeatable, plus 1 when on: repeatable and on
    // is 2 + 1 = 3. The last row differs from the one before only in being invisible, so it shows
    // a sprite being taken away again.
    const Case cases[] = {
        {true, false, false, "switch:0"}, {true, true, false, "switch:1"}, {false, false, false, "switch:2"},
        {false, true, false, "switch:3"}, {false, true, true, nullptr},
    };
    for (const Case& c : cases) {
        s->bOnceOnly = c.onceOnly;
        s->bOn = c.on;
        s->bInvisible = c.invisible;
        s->netPostReplicate();
        Skin* expected = c.skin ? static_cast<Skin*>(qel->resourceManager->find(c.skin, true)) : nullptr;
        EXPECT_EQ(s->pSkin, expected) << c.onceOnly << c.on << c.invisible;
    }
}

// The trip is 0.5 s out, 0.75 s of view and 0.5 s back. So the targets fire once 0.5 s have
// passed, the camera home starts at 1.25 and the pig is held until 1.75.
TEST_F(Switches, ShowingTheTargetTravelsTheCameraThereAndBackWhileNoSwitchWorks) {
    Switch* s = addSwitch(INSIDE);
    // It covers the pig too, but s was placed first and ticks first: its trip locks the pig's
    // input before this one sees the same press.
    Switch* other = addSwitch(INSIDE);
    s->bShowTarget = true;
    s->transitionDelay = 0.5;
    s->viewDelay = 0.75;
    s->pActivationSound = static_cast<Sound*>(qel->resourceManager->find("switchActivate", true));
    Target* first = addTarget("first", V3(300.0f, 200.0f, 0.0f));
    s->target1.set(first);
    // Only target1 decides where the camera goes; the third lies far to the other side but fires
    // in the same frame.
    s->target3.set(addTarget("third", V3(-900.0f, 0.0f, 0.0f)));
    other->target1.set(addTarget("other", V3(0.0f, 0.0f, 0.0f)));
    const size_t before = cameras().size();

    run({USE}, {});
    ASSERT_EQ(cameras().size(), before + 2);
    auto* view = dynamic_cast<CameraStatic*>(cameras()[before]);
    auto* back = dynamic_cast<CameraFollowPig*>(cameras()[before + 1]);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(back, nullptr);
    // The width becomes an int before it is halved, so an odd width rounds down: 1025 gives -512,
    // not -512.5.
    const float depth = -static_cast<float>(static_cast<int>(getDisplayInfo().fovWidth) / 2);
    EXPECT_FLOAT_EQ(view->position.x, first->boundsCenter.x);
    EXPECT_FLOAT_EQ(view->position.y, first->boundsCenter.y);
    EXPECT_FLOAT_EQ(view->position.z, depth);
    EXPECT_DOUBLE_EQ(view->blendDuration, 0.5);
    EXPECT_DOUBLE_EQ(view->delay, 0.0);
    EXPECT_DOUBLE_EQ(back->blendDuration, 0.5);
    EXPECT_DOUBLE_EQ(back->delay, 1.25);
    // The pig has counted this frame off already.
    EXPECT_NEAR(pig->inputLockTime, 1.75 - DT, 1e-9);
    EXPECT_TRUE(fired.empty()) << "the targets wait for the camera to arrive";
    EXPECT_FALSE(pig->canFaint());

    // The targets fire when the camera has arrived (after 0.5 s), first with its sound, and the
    // other switch cannot be worked until the pig is released.
    int frames = 1;
    // Every second frame brings a fresh press, which neither switch may answer. The frame that
    // started the trip is already counted, and 40 bounds the wait if the targets do not fire.
    while (fired.empty() && frames < 40) {
        run(frames % 2 ? std::vector<int>{} : std::vector<int>{USE}, {});
        ++frames;
    }
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "third"}));
    EXPECT_NEAR(frames * DT, 0.5 + DT, DT / 2);
    EXPECT_EQ(playedCount("switchActivate"), 1);
    // Fresh presses up to the last locked frame (the pig's tick releases it before the
    // switches tick).
    while (pig->inputLockTime > DT * 1.5) {
        run({USE}, {});
        ASSERT_LT(++frames, 100);
    }
    EXPECT_NEAR(frames * DT, 1.75 - DT, 1.5 * DT);
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_EQ(cameras().size(), before + 2);
    // One more frame brings the lock to zero; the pig ticks after the switches, so they can be
    // worked from the frame after.
    run();
    EXPECT_EQ(pig->inputLockTime, 0.0);
    // Released: the next fresh press works the other switch.
    s->setPosition(OUTSIDE);
    run({USE}, {});
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "third", "other"}));
}

// Without target1 no trip starts and the pig is not locked. The others fire within the frame of
// the press, in slot order with the empty third skipped, and the activation sound stays out
// although it is set.
TEST_F(Switches, ShowingTheTargetWithoutTarget1FiresTheOthersAtOnceWithoutACameraOrSound) {
    Switch* s = addSwitch(INSIDE);
    s->bShowTarget = true;
    s->pActivationSound = static_cast<Sound*>(qel->resourceManager->find("switchActivate", true));
    s->target2.set(addTarget("2", V3(100.0f, 0.0f, 0.0f)));
    s->target4.set(addTarget("4", V3(200.0f, 0.0f, 0.0f)));
    s->target5.set(addTarget("5", V3(300.0f, 0.0f, 0.0f)));
    const size_t before = cameras().size();
    run({USE}, {});
    EXPECT_EQ(fired, (std::vector<std::string>{"2", "4", "5"}));
    EXPECT_EQ(cameras().size(), before);
    EXPECT_EQ(pig->inputLockTime, 0.0);
    EXPECT_EQ(playedCount("switchActivate"), 0);
}

TEST_F(Switches, ATargetThatIsGoneIsSkipped) {
    Switch* s = addSwitch(INSIDE);
    Target* gone = addTarget("gone", V3(100.0f, 0.0f, 0.0f));
    s->target1.set(gone);
    s->target2.set(addTarget("kept", V3(200.0f, 0.0f, 0.0f)));
    // The switch's first slot is left as it was; the switch itself has to notice that the target
    // is gone and go on to the second.
    gone->deleteMe();
    run({USE}, {});
    EXPECT_EQ(fired, (std::vector<std::string>{"kept"}));
}

TEST_F(Switches, ATelescopeTakesTheCameraToItsSpotOnAFreshPressAndIgnoresUseDuringTheTrip) {
    Telescope* scope = place(new Telescope(), OUTSIDE);
    scope->lookAt = V3(1500.0f, 800.0f, -700.0f);
    // The input lock is 0.5 + 2.0 + 0.5 = 3.0 s, with the way back beginning at 2.5.
    scope->transitionDelay = 0.5;
    scope->viewDelay = 2.0;
    const size_t before = cameras().size();

    // Walking up with Use held does nothing; a fresh press starts the trip.
    run({USE}, {});
    scope->setPosition(INSIDE);
    run({USE}, {USE});
    EXPECT_EQ(cameras().size(), before);
    run({USE}, {});
    ASSERT_EQ(cameras().size(), before + 2);
    auto* view = dynamic_cast<CameraStatic*>(cameras()[before]);
    auto* back = dynamic_cast<CameraFollowPig*>(cameras()[before + 1]);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(view->position.x, 1500.0f);
    EXPECT_FLOAT_EQ(view->position.y, 800.0f);
    EXPECT_FLOAT_EQ(view->position.z, -700.0f);
    EXPECT_DOUBLE_EQ(view->blendDuration, 0.5);
    EXPECT_DOUBLE_EQ(back->blendDuration, 0.5);
    EXPECT_DOUBLE_EQ(back->delay, 2.5);
    EXPECT_NEAR(pig->inputLockTime, 3.0 - DT, 1e-9);
    EXPECT_TRUE(playedSounds.empty());

    // Presses during the trip are ignored and the pig cannot faint.
    int frames = 0;
    while (pig->inputLockTime > 0.0) {
        EXPECT_FALSE(pig->canFaint());
        run(frames % 2 ? std::vector<int>{USE} : std::vector<int>{}, {});
        ASSERT_LT(++frames, 100);
    }
    EXPECT_NEAR(frames * DT, 3.0, 1.5 * DT);
    EXPECT_EQ(cameras().size(), before + 2);
    run({USE}, {});
    // The first trip's two cameras are still children, so a second trip makes four.
    EXPECT_EQ(cameras().size(), before + 4);
}

TEST_F(Switches, ATelescopesTubeIsAimedWhenReplicatedAndAtOnceWhenKeyAMovesTheSpotInTheEditor) {
    Telescope* scope = place(new Telescope(), V3(100.0f, 100.0f, 0.0f));
    EXPECT_FLOAT_EQ(scope->lookAt.z, -static_cast<float>(static_cast<int>(getDisplayInfo().fovWidth) / 2));
    scope->rotation.z = 0.25f;
    scope->updateVisuals();
    // From (100, 100) the spot lies at an offset of (100, 100), an angle of 0.785. The tube turns
    // within the telescope's frame, so the telescope's own 0.25 comes off: 0.535.
    scope->lookAt = V3(200.0f, 200.0f, -400.0f);
    scope->netPostReplicate();
    EXPECT_NEAR(scope->tube.rotation.z, std::atan2(100.0f, 100.0f) - 0.25f, 1e-6f);

    setEditing(true);
    setMouse(V3(0.0f, 0.0f, 0.0f), V3(-300.0f, 450.0f, 0.0f));
    // The key takes x and y from the mouse and keeps the depth of -400. The offset is now (-400,
    // 350), an angle of 2.423, or 2.173 after taking off 0.25.
    EXPECT_TRUE(pressKey(scope, key::DIK_A));
    EXPECT_FLOAT_EQ(scope->lookAt.x, -300.0f);
    EXPECT_FLOAT_EQ(scope->lookAt.y, 450.0f);
    EXPECT_FLOAT_EQ(scope->lookAt.z, -400.0f);
    // The tube turns to the new spot at once, as it will when played.
    EXPECT_NEAR(scope->tube.rotation.z, std::atan2(350.0f, -400.0f) - 0.25f, 1e-6f);
    // A held A (down before too) is no press.
    setMouse(V3(0.0f, 0.0f, 0.0f), V3(900.0f, 900.0f, 0.0f));
    // A is down in both frames here, so the key event sent by hand below must change nothing
    // although the mouse has moved.
    setKeys({key::DIK_A}, {key::DIK_A});
    Event held;
    held.code = EVENT_KEY;
    held.source = held.target = scope;
    held.manager = events.get();
    scope->onEvent(&held);
    EXPECT_FLOAT_EQ(scope->lookAt.x, -300.0f);
    EXPECT_NEAR(scope->tube.rotation.z, std::atan2(350.0f, -400.0f) - 0.25f, 1e-6f);
    setEditing(false);
    // The tube is drawn in the telescope's frame: it moves with it.
    scope->setPosition(V3(400.0f, 100.0f, 0.0f));
    // Element 12 is the x of the matrix's translation. No tick or netPostReplicate comes in
    // between, so moving the telescope alone must carry the tube along.
    EXPECT_NEAR(scope->tube.xform.m[12], 400.0f, 1e-3f);
}

// However the telescope is turned, scaled or mirrored, and wherever it then stands, the tube's
// picture points at the spot.
TEST_F(Switches, ATelescopesTubePointsAtItsSpotHoweverItIsTurnedScaledOrMirrored) {
    Telescope* scope = place(new Telescope(), V3(100.0f, 100.0f, 0.0f));
    scope->lookAt = V3(-200.0f, 300.0f, -400.0f);
    const struct {
        const char* what;
        float turn;
        V3 scale;
    } cases[] = {
        {"as it comes", 0.0f, V3(1.0f, 1.0f, 1.0f)},  {"turned", 0.25f, V3(1.0f, 1.0f, 1.0f)},
        {"scaled", 0.0f, V3(1.6f, 1.6f, 1.0f)},       {"mirrored left to right", 0.0f, V3(-1.0f, 1.0f, 1.0f)},
        {"upside down", 0.0f, V3(1.0f, -1.0f, 1.0f)}, {"turned, mirrored and squeezed", 0.7f, V3(-0.6f, 1.3f, 1.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        V3 turn(0.0f, 0.0f, c.turn);
        V3 scale = c.scale;
        scope->set(nullptr, nullptr, &turn, &scale);
        // The spot is fixed in the world, so moving changes the direction: from (100, 100) it is
        // (-300, 200), from (500, -50) it is (-700, 350).
        for (V3 at : {V3(100.0f, 100.0f, 0.0f), V3(500.0f, -50.0f, 0.0f)}) {
            scope->setPosition(at);
            const Matrix& m = scope->tube.xform;
            const V3 spot(scope->lookAt.x - at.x, scope->lookAt.y - at.y, 0.0f);
            // The first two elements are where the tube's x axis ends up. Dividing by their length
            // removes the scale, and comparing both parts also catches a tube that points the
            // opposite way.
            const float along = std::hypot(m.m[0], m.m[1]);
            EXPECT_NEAR(m.m[0] / along, spot.x / spot.length(), 1e-5f);
            EXPECT_NEAR(m.m[1] / along, spot.y / spot.length(), 1e-5f);
        }
    }
}
