/*
 * Checks what an explosion centre does when it is switched: which explodables it throws and how,
 * how they fly afterwards, and the effects, sound and camera shake of the blast. The tests build
 * explodables and centres at chosen points and call onSwitch directly. Objects then move only when
 * a test calls their tick, so distances follow from the velocity and the time passed. Explodables
 * have to be in place before the switch, as a centre goes off once and is then marked for
 * deletion.
 */
#include <cmath>
#include <string>
#include <vector>

#include "PigFixture.h"
#include "engine/Angles.h"
#include "fx/CameraBlender.h"
#include "fx/ContextBlender.h"
#include "fx/EffectPuffFire.h"
#include "fx/EffectPuffSmoke.h"
#include "fx/EffectSpark.h"
#include "game/geometry/Hull.h"
#include "game/mechanisms/Explodable.h"
#include "game/mechanisms/ExplodableCenter.h"
#include "game/world/GameController.h"

using namespace gametest;

namespace {

class Explosions : public PigLevel {
protected:
    void SetUp() override {
        PigLevel::SetUp();
        addFrames("explosion", 4);
        addFrames("smoke", 4);
        addSkin("flareBig:0");
        addSkin("spark:0");
        addSkin("spark:1");
        addSound("explosionSound");
    }
    // The object gets a hull of one segment, 40 wide, so that a test can tell a thrown object,
    // whose hull is gone, from one left resting.
    Explodable* addExplodable(V3 p) {
        Explodable* item = new Explodable();
        server->registerObject(item, 0);
        controller->explodableList->netAdd(item);
        item->local_construct();
        item->setPosition(p);
        item->local_createHull();
        item->pHull->addVertex(-20.0f, 0.0f, 0.0f, false);
        item->pHull->addVertex(20.0f, 0.0f, 0.0f, true);
        item->netPostReplicate();
        return item;
    }
    // The default radius of 200 is the one the boundary cases of the first test are measured
    // against.
    ExplodableCenter* addCentre(V3 p, float radius = 200.0f) {
        ExplodableCenter* centre = new ExplodableCenter();
        server->registerObject(centre, 0);
        controller->objectList->netAdd(centre);
        centre->local_construct();
        centre->explosionRadius = radius;
        centre->setPosition(p);
        centre->netPostReplicate();
        return centre;
    }
    template <class T>
    int countEffects() {
        int n = 0;
        for (QelBase* e : children(controller->fgEffectsList))
            n += dynamic_cast<T*>(e) ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(Explosions, OnlyExplodablesStrictlyWithinTheRadiusAreThrownAwayFromTheCentre) {
    struct Case {
        const char* what;
        V3 at;
        bool thrown;
    };
    const V3 c(1000.0f, 500.0f, 0.0f);
    // The radius itself is outside. The offset (120, 160) is exactly 200 long, since 14400 + 25600
    // = 40000, so that object stays, while (-100, 100) is about 141.4 long and is thrown. Whole
    // numbers keep the two boundary cases free of rounding.
    const Case cases[] = {
        {"exactly at the radius", c + V3(200.0f, 0.0f, 0.0f), false},
        {"just inside", c + V3(0.0f, -199.9f, 0.0f), true},
        {"inside on a diagonal", c + V3(-100.0f, 100.0f, 0.0f), true},
        {"at the radius on a diagonal", c + V3(120.0f, 160.0f, 0.0f), false},
        {"at the very centre", c, true},
    };
    std::vector<Explodable*> items;
    for (const Case& k : cases)
        items.push_back(addExplodable(k.at));
    ExplodableCenter* centre = addCentre(c);
    centre->onSwitch();
    // The centre is only marked for deletion here, so it can still be read after its switch.
    EXPECT_TRUE(centre->pendingDelete) << "a charge goes off once";
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        Explodable* item = items[i];
        EXPECT_EQ(item->exploded != 0, cases[i].thrown);
        EXPECT_EQ(item->pHull == nullptr, cases[i].thrown) << "a thrown object no longer collides";
        if (!cases[i].thrown) {
            EXPECT_EQ(item->velocity, V3(0.0f, 0.0f, 0.0f));
            continue;
        }
        const V3 offset = cases[i].at - c;
        const float speed = item->velocity.length();
        if (offset.length() == 0.0f) {
            EXPECT_EQ(speed, 0.0f) << "no direction: it only spins";
        } else {
            EXPECT_GE(speed, 300.0f);
            EXPECT_LT(speed, 500.0f);
            // Straight away from the centre.
            EXPECT_NEAR(item->velocity.x * offset.y - item->velocity.y * offset.x, 0.0f, 1e-2f * speed);
            // The cross product above is also near zero for an object thrown straight at the
            // centre; the positive dot product rules that out.
            EXPECT_GT(item->velocity.x * offset.x + item->velocity.y * offset.y, 0.0f);
        }
        // The spin may go either way, at one full turn a second or more but less than two.
        EXPECT_GE(std::fabs(item->spinSpeed), TWO_PI);
        EXPECT_LT(std::fabs(item->spinSpeed), 2.0f * TWO_PI);
    }
}

TEST_F(Explosions, AThrownObjectFliesStraightAndSpinsUntilItIsNoLongerDrawnAndASecondBlastLeavesItAlone) {
    Explodable* item = addExplodable(V3(100.0f, 0.0f, 0.0f));
    Explodable* resting = addExplodable(V3(2000.0f, 0.0f, 0.0f));
    // The centre's radius is 200, so the object 100 away is thrown and the one 2000 away stays.
    addCentre(V3(0.0f, 0.0f, 0.0f))->onSwitch();
    const V3 velocity = item->velocity;
    const float spin = item->spinSpeed;
    // Ten ticks of 0.05 make half a second, hence the factor 0.5 below. An exact match with
    // velocity times time also shows that nothing pulls the object down or slows it.
    for (int i = 1; i <= 10; ++i) {
        ++engine->frameCounter;
        item->tick(i * 0.05, 0.05);
        resting->tick(i * 0.05, 0.05);
    }
    EXPECT_NEAR(item->position.x, 100.0f + velocity.x * 0.5f, 1e-2f);
    EXPECT_NEAR(item->position.y, velocity.y * 0.5f, 1e-2f);
    EXPECT_NEAR(item->rotation.z, spin * 0.5f, 1e-4f);
    EXPECT_EQ(resting->position, V3(2000.0f, 0.0f, 0.0f));
    EXPECT_FALSE(item->pendingDelete);

    // A second centre changes nothing of a thrown object.
    addCentre(V3(300.0f, 0.0f, 0.0f), 2000.0f)->onSwitch();
    // The thrown object is within the second blast's reach: at 300 to 500 a second it has moved
    // 150 to 250, to x between 250 and 350, close to the centre at 300. Only its having been
    // thrown already spares it. The resting object, 1700 away and inside the radius of 2000, is
    // thrown.
    EXPECT_EQ(item->velocity, velocity);
    EXPECT_EQ(item->spinSpeed, spin);
    EXPECT_TRUE(resting->exploded);

    // Off the screen at its last draw: it goes.
    item->bVisible = false;
    // The test draws nothing, so the visible flag is cleared by hand before the tick that reads
    // it.
    item->tick(1.0, 0.05);
    EXPECT_TRUE(item->pendingDelete);
}

TEST_F(Explosions, TheBlastShowsFireAlwaysAndSmokeAndSparksOnlyAtHighDetailWithTheSameSoundAndShake) {
    for (int detail : {0, 1}) {
        SCOPED_TRACE(detail);
        application->hst.detail = detail;
        // Effects and sounds of the previous pass are cleared, so each count below belongs to one
        // blast.
        controller->fgEffectsList->deleteChildren();
        playedSounds.clear();
        // Far from the camera: the sound still plays.
        addCentre(V3(3000.0f, 1000.0f, 0.0f))->onSwitch();
        EXPECT_EQ(countEffects<EffectPuffFire>(), 1);
        EXPECT_EQ(countEffects<EffectPuffSmoke>(), detail);
        EXPECT_EQ(countEffects<EffectSpark>(), detail);
        // The total, 1 at low detail and 3 at high, shows that no effect of another kind was
        // added.
        EXPECT_EQ(static_cast<int>(children(controller->fgEffectsList).size()), 1 + 2 * detail);
        ASSERT_EQ(playedSounds.size(), 1u);
        EXPECT_EQ(playedSounds[0].name, "explosionSound");
        EXPECT_TRUE(playedSounds[0].forced);
        CameraBlender* camera = controller->contextGame->getBlender();
        // The expected values are float literals widened to double: 0.15f differs from the double
        // 0.15 by more than this comparison allows.
        EXPECT_DOUBLE_EQ(camera->shakeAmplitude, 0.15f);
        EXPECT_DOUBLE_EQ(camera->shakeDuration, 0.75f);
    }
}

TEST_F(Explosions, AnExplodableLivesInTheExplodableList) {
    Explodable* item = addExplodable(V3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(item->homeList, controller->explodableList);
}
