/*
 * Checks the house as the level's goal: its outline, door, smoke, lights and the scale it gives to
 * what the pig carries. Tests move the pig and the piglets, run the level with frame, and then
 * read the house's flags and the recorded sounds and messages. The pig within its circle sets
 * bPigInside; with the piglets home too, bAllHome is set, the door closes and the level can be
 * complete. Flags, door and smoke change only as frames run, while isNearHouse and carryScaleFor
 * answer directly from the present positions.
 */
#include <cmath>
#include <string>
#include <vector>

#include "HouseFixture.h"
#include "WorldTestHelpers.h"
#include "engine/Matrix.h"
#include "fx/EffectPuffParticle.h"
#include "fx/EffectPuffSmoke.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/HullVertex.h"
#include "game/pig/House.h"
#include "game/pig/HouseBack.h"
#include "game/pig/Piglet.h"
#include "game/screens/ContextHUD.h"

using namespace pigtest;

namespace {

// Collects the corners in list order, which is the order the outline is compared in. The list
// hands out plain links, so each node is cast down in two steps through QelBase.
std::vector<V3> cornersOf(Hull* hull) {
    std::vector<V3> out;
    for (BasicLink* node = hull->vertices.firstChild; node; node = node->next)
        out.push_back(static_cast<HullVertex*>(static_cast<QelBase*>(node))->vertex);
    return out;
}

// Each segment as the pair of its corners.
std::vector<std::pair<V3, V3>> segmentsOf(Hull* hull) {
    std::vector<std::pair<V3, V3>> out;
    for (BasicLink* node = hull->segments.firstChild; node; node = node->next) {
        auto* segment = static_cast<HullSegment*>(static_cast<QelBase*>(node));
        out.emplace_back(segment->v1->vertex, segment->v2->vertex);
    }
    return out;
}

// Compares corners and segments with the expected outline, in order and exactly, as the
// coordinates are whole numbers. A closed outline has as many segments as corners, an open one has
// one less: ten corners closed give 10, seven left open give 6. The sizes are asserted first
// because the loops index both lists together.
void expectOutline(Hull* hull, const std::vector<V3>& golden, bool closed) {
    const std::vector<V3> corners = cornersOf(hull);
    ASSERT_EQ(corners.size(), golden.size());
    for (size_t i = 0; i < golden.size(); ++i) {
        EXPECT_EQ(corners[i].x, golden[i].x) << "corner " << i;
        EXPECT_EQ(corners[i].y, golden[i].y) << "corner " << i;
        EXPECT_EQ(corners[i].z, 0.0f) << "corner " << i;
    }
    const auto segments = segmentsOf(hull);
    ASSERT_EQ(segments.size(), closed ? golden.size() : golden.size() - 1);
    for (size_t i = 0; i < segments.size(); ++i) {
        // The modulo leads the last segment of a closed outline back to the first corner: with ten
        // corners, segment 9 runs from corner 9 to corner 0.
        const V3& to = golden[(i + 1) % golden.size()];
        EXPECT_EQ(segments[i].first.x, golden[i].x) << "segment " << i;
        EXPECT_EQ(segments[i].second.x, to.x) << "segment " << i;
        EXPECT_EQ(segments[i].second.y, to.y) << "segment " << i;
    }
}

TEST_F(HouseLevel, TheHouseHasTheTenCornerSolidOutlineClosedInOrder) {
    ASSERT_NE(house->pHull, nullptr);
    EXPECT_EQ(house->pHull->hullType, Hull::HULL_SOLID);
    EXPECT_FALSE(house->pHull->bPigOnly);
    expectOutline(house->pHull,
                  {{-60, -30, 0},
                   {-115, -31, 0},
                   {-173, 23, 0},
                   {-90, 145, 0},
                   {26, 107, 0},
                   {107, 33, 0},
                   {117, 6, 0},
                   {177, -20, 0},
                   {165, -42, 0},
                   {62, -30, 0}},
                  true);
    // A second construct call leaves the outline as it is.
    house->construct();
    EXPECT_EQ(cornersOf(house->pHull).size(), 10u);
    EXPECT_EQ(house->homeList, controller->houseList);
    EXPECT_EQ(house->material, A99Object::MATERIAL_WOOD);
    EXPECT_EQ(house->triggerRadius, 30.0f);
}

TEST_F(HouseLevel, TheHouseBackHasTheSevenCornerPigOnlyFloorLeftOpen) {
    HouseBack* back = new HouseBack();
    server->registerObject(back, 0);
    controller->objectList->netAdd(back);
    back->construct();
    ASSERT_NE(back->pHull, nullptr);
    // Unlike the house's own outline, this one is for the pig only.
    EXPECT_TRUE(back->pHull->bPigOnly);
    expectOutline(
        back->pHull,
        {{155, -23, 0}, {172, -58, 0}, {150, -90, 0}, {-40, -90, 0}, {-170, -77, 0}, {-206, -39, 0}, {-186, 24, 0}},
        false);
}

TEST_F(HouseLevel, ClosingTheDoorSaysHowManyRequiredApplesAreMissing) {
    struct Case {
        int total;
        int got;
        const char* text;
    };
    const Case cases[] = {
        {5, 3, "You need 2 more apples!"},
        {5, 4, "Just one more apple!"},
        {5, 5, ""},
        {5, 7, ""}, // more than enough
        {0, 0, ""},
    };
    for (const Case& c : cases) {
        // The trace number holds both counts: 503 is a total of 5 with 3 got.
        SCOPED_TRACE(c.total * 100 + c.got);
        // The messenger is emptied first, or the text of an earlier case would still be on show in
        // the cases that expect none.
        static_cast<ContextHUD*>(controller->contextHUD)->getMessenger(1)->showMessage(UString(), 0.0);
        // The case before ended by opening the door, so its sounds are dropped to leave the single
        // closing sound of this one.
        playedSounds.clear();
        controller->levelStats.applesTotal = c.total;
        controller->levelStats.applesGot = c.got;
        // There are no piglets in this test, so the pig's arrival alone closes the door within one
        // frame.
        pig->setPosition(house->position);
        frame();
        EXPECT_TRUE(house->bDoorClosed);
        EXPECT_FALSE(house->door.bHidden);
        EXPECT_EQ(message(1), c.text);
        ASSERT_EQ(soundNames(), std::vector<std::string>{"doorClose"});
        EXPECT_TRUE(playedSounds[0].forced);
        // Leaving opens the door again, so that the next case gets a closing of its own with its
        // own message.
        pig->setPosition(V3(500.0f, 0.0f, 0.0f));
        frame();
        EXPECT_FALSE(house->bDoorClosed);
        EXPECT_TRUE(house->door.bHidden);
    }
}

TEST_F(HouseLevel, EachVisitClosesTheDoorAndEachLeavingOpensIt) {
    controller->levelStats.applesTotal = 3;
    controller->levelStats.applesGot = 1;
    // The trigger circle is 30 + the pig's 40 around the house.
    const V3 in(69.9f, 0.0f, 0.0f), out(70.0f, 0.0f, 0.0f);
    for (int visit = 0; visit < 3; ++visit) {
        pig->setPosition(in);
        frame();
        frame(); // staying in changes nothing
        pig->setPosition(out);
        frame();
    }
    EXPECT_EQ(soundNames(),
              (std::vector<std::string>{"doorClose", "doorOpen", "doorClose", "doorOpen", "doorClose", "doorOpen"}));
    for (const PlayedSound& s : playedSounds)
        EXPECT_TRUE(s.forced);
}

TEST_F(HouseLevel, APigletSeventyAwayKeepsTheDoorOpen) {
    pig->setPosition(house->position);
    Piglet* far = addPiglet(2, V3(70.0f, -40.0f, 0.0f));
    Piglet* near = addPiglet(3, V3(-69.0f, -40.0f, 0.0f));
    for (int i = 0; i < 5; ++i)
        frame();
    // The pig being inside is not enough. One piglet at the limit holds back the door, its sound
    // and the end of the level.
    EXPECT_TRUE(house->bPigInside);
    EXPECT_TRUE(near->isNearHouse());
    EXPECT_FALSE(far->isNearHouse());
    EXPECT_FALSE(house->bAllHome);
    EXPECT_FALSE(house->bDoorClosed);
    EXPECT_TRUE(playedSounds.empty());
    EXPECT_FALSE(controller->isLevelComplete());

    place(far, V3(60.0f, -40.0f, 0.0f));
    frame();
    EXPECT_TRUE(house->bAllHome);
    EXPECT_TRUE(house->bDoorClosed);
    EXPECT_TRUE(controller->isLevelComplete());

    // A piglet that is being deleted or switched off does not count.
    place(far, V3(600.0f, -40.0f, 0.0f));
    // At 600 away this piglet would clear bAllHome if it counted. With it switched off, the pig
    // and the near piglet are everyone.
    far->inactive = 1;
    frame();
    EXPECT_TRUE(house->bAllHome);
}

TEST_F(HouseLevel, APigletStandingOnTheRoofIsHome) {
    pig->setPosition(house->position);
    // Dropped onto the roof's right slope, well over seventy units above the house.
    Piglet* roof = addPiglet(2, V3(-20.0f, 250.0f, 0.0f));
    bool landed = false;
    // The fall gets at most 120 frames and stops at the first ground contact, before the piglet
    // can move on.
    for (int i = 0; i < 120 && !landed; ++i) {
        frame();
        landed = roof->groundSegment.get() != nullptr;
    }
    ASSERT_TRUE(landed);
    // This shows that distance alone would not make the piglet home, so the next check can only
    // pass through its standing on the roof.
    EXPECT_GT(roof->position.y - house->position.y, House::NEAR_DISTANCE);
    EXPECT_TRUE(roof->isNearHouse());
    EXPECT_TRUE(house->bAllHome);
    EXPECT_TRUE(controller->isLevelComplete());

    // In the air above the roof it is not home.
    place(roof, V3(-20.0f, 400.0f, 0.0f));
    // place has cleared the ground segment, and the answer changes without a frame being run.
    EXPECT_FALSE(roof->isNearHouse());
}

TEST_F(HouseLevel, WithoutPigletsThePigAloneIsEveryone) {
    pig->setPosition(V3(0.0f, 69.0f, 0.0f));
    frame();
    EXPECT_TRUE(house->bAllHome);
    pig->setPosition(V3(0.0f, 0.0f, 70.0f)); // a depth difference counts
    frame();
    EXPECT_FALSE(house->bPigInside);
    EXPECT_FALSE(house->bAllHome);
}

TEST_F(HouseLevel, SmokeComesEachTimeTheGatheredTimeInsidePassesTheInterval) {
    pig->setPosition(house->position);
    frame();
    // After the first frame inside, the timer holds exactly one frame's time, which serves as the
    // step for the rest of the test.
    const double dt = house->smokeTimer;
    ASSERT_GT(dt, 0.0);
    for (int i = 0; i < 11; ++i)
        frame();
    const double gathered = house->smokeTimer;
    // One frame before the loop and eleven in it make twelve steps.
    EXPECT_NEAR(gathered, 12 * dt, 1e-9);
    pig->setPosition(V3(500.0f, 0.0f, 0.0f));
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_EQ(house->smokeTimer, gathered); // kept while the pig is away
    pig->setPosition(house->position);
    for (int puff = 1; puff <= 2; ++puff) {
        int frames = 0;
        // Runs up to the last frame before the interval is reached, checking on the way that no
        // puff comes early. The frame after the loop is the one that must make it.
        while (house->smokeTimer + dt < house->smokeInterval) {
            frame();
            ++frames;
            ASSERT_EQ(smokePuffs(), puff - 1);
        }
        frame();
        EXPECT_EQ(smokePuffs(), puff);
        // The timer starts again from zero and does not carry over what ran past the interval.
        EXPECT_EQ(house->smokeTimer, 0.0);
        // The first puff came after the rest of the interval, the second after a whole one.
        EXPECT_NEAR((frames + 1) * dt, puff == 1 ? 1.25 - gathered : 1.25, dt);
    }
}

// A house turned, scaled or mirrored has its door, and puffs its smoke, where its transform puts
// those of the house as it came: the door in its doorway, the smoke out of its chimney.
TEST_F(HouseLevel, AReshapedHouseHasItsDoorAndChimneyWhereItsTransformPutsThem) {
    house->setPosition(V3(100.0f, 20.0f, 0.0f));
    pig->setPosition(house->position);
    // Where the next puff of smoke starts: frames until the newest puff is a new one.
    const auto nextPuff = [this]() {
        // The list is walked to its end and the last puff found is taken as the newest; other
        // effects in the list are passed over.
        const auto newest = [this]() -> EffectPuffSmoke* {
            EffectPuffSmoke* last = nullptr;
            for (QelBase* effect : children(controller->bgEffectsList))
                if (auto* puff = dynamic_cast<EffectPuffSmoke*>(effect))
                    last = puff;
            return last;
        };
        const EffectPuffSmoke* before = newest();
        // The loop is bounded, so a house that has stopped smoking fails the check below instead
        // of running for ever.
        for (int i = 0; i < 100 && newest() == before; ++i)
            frame();
        Matrix at;
        EffectPuffSmoke* puff = newest();
        EXPECT_NE(puff, before) << "no new puff";
        if (puff && puff != before && puff->firstChild) {
            // The start of the puff's first particle is used, put into the translation of a matrix
            // so that the smoke can go through the same comparison as the door.
            const V3 start = static_cast<EffectPuffParticle*>(static_cast<QelBase*>(puff->firstChild))->start;
            at.m[12] = start.x, at.m[13] = start.y, at.m[14] = start.z;
        }
        return at;
    };
    const Matrix smoke = nextPuff();
    ASSERT_FALSE(house->door.bHidden);
    // These are copies, taken before any reshaping, since the house's own matrices change with
    // each case. They are the reference for all the cases.
    const Matrix asItCame = house->xform, door = house->door.xform;
    const struct {
        const char* what;
        float turn;
        V3 scale;
    } cases[] = {
        {"turned", 0.5f, V3(1.0f, 1.0f, 1.0f)},
        {"scaled to 1.6", 0.0f, V3(1.6f, 1.6f, 1.0f)},
        {"scaled to 0.6", 0.0f, V3(0.6f, 0.6f, 1.0f)},
        {"mirrored left to right", 0.0f, V3(-1.0f, 1.0f, 1.0f)},
        {"mirrored upside down", 0.0f, V3(1.0f, -1.0f, 1.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        V3 turn(0.0f, 0.0f, c.turn);
        V3 scale = c.scale;
        // Each case sets both the turn and the scale, so nothing of the case before it remains.
        house->set(nullptr, nullptr, &turn, &scale);
        // Waiting for a new puff also runs the frames that bring the door to its new place, so
        // this must come before the door's transform is read.
        const Matrix puff = nextPuff();
        EXPECT_FALSE(house->door.bHidden);
        EXPECT_TRUE(gametest::placedAlike(house->door.xform, gametest::whereReshapedPuts(house->xform, asItCame, door)))
            << "the door";
        EXPECT_TRUE(gametest::placedAlike(puff, gametest::whereReshapedPuts(house->xform, asItCame, smoke), true))
            << "the smoke";
    }
}

TEST_F(HouseLevel, LowDetailMakesNoSmoke) {
    application->hst.detail = 0;
    pig->setPosition(house->position);
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_EQ(smokePuffs(), 0);
    // With low detail the time inside is not even gathered, so the timer stays at zero.
    EXPECT_EQ(house->smokeTimer, 0.0);
}

TEST_F(HouseLevel, TheCarryScaleRunsFromOneAwayToMinusOneAtTheDoor) {
    // c = (75 + 40)^2; e = dx^2 + (2 dy)^2.
    const float c = 115.0f * 115.0f;
    struct Case {
        V3 pig;
        float scale;
    };
    // The values lie on the line (e - 3c) / (2c), held between -1 and 1: e = 5c gives 1, e = 3c
    // gives 0 and e = c gives -1. Height is doubled before squaring, so 57.5 up counts the same as
    // 115 sideways.
    const Case cases[] = {
        {{std::sqrt(5.0f * c) + 0.01f, 0, 0}, 1.0f},
        {{std::sqrt(5.0f * c), 0, 0}, 1.0f},
        {{0, std::sqrt(5.0f * c) / 2.0f + 1.0f, 0}, 1.0f}, // twice as tight upwards
        {{std::sqrt(3.0f * c), 0, 0}, 0.0f},
        {{0, std::sqrt(3.0f * c) / 2.0f, 0}, 0.0f},
        {{115.0f, 0, 0}, -1.0f},
        {{0, 57.5f, 0}, -1.0f},
        {{0, 0, 0}, -1.0f},
        {{0, 0, 500.0f}, -1.0f}, // depth does not count
    };
    for (const Case& k : cases)
        EXPECT_NEAR(house->carryScaleFor(house->position + k.pig, 40.0f), k.scale, 1e-4f) << k.pig.x << ", " << k.pig.y;
    // A bigger pig reaches the door sooner.
    EXPECT_NEAR(house->carryScaleFor(V3(135.0f, 0.0f, 0.0f), 60.0f), -1.0f, 1e-4f);
}

TEST_F(HouseLevel, InTheEditorNothingOfTheHouseChanges) {
    setEditing(true);
    pig->setPosition(house->position);
    for (int i = 0; i < 40; ++i)
        frame();
    // The pig stands at the house all the while, yet the editor keeps it from counting as inside,
    // and door, smoke, lights and sounds stay at rest.
    EXPECT_FALSE(house->bPigInside);
    EXPECT_FALSE(house->bDoorClosed);
    EXPECT_TRUE(house->door.bHidden);
    EXPECT_EQ(house->smokeTimer, 0.0);
    EXPECT_EQ(house->lightsFrame, 0);
    EXPECT_TRUE(playedSounds.empty());
    setEditing(false);
    // One frame after editing ends the visit is noticed, though the pig has not moved.
    frame();
    EXPECT_TRUE(house->bDoorClosed);
}

TEST_F(HouseLevel, TheLightsBlinkOnceASecond) {
    int changes = 0;
    int last = house->lightsFrame;
    // The loop goes by the level's clock, not by a count of frames.
    while (controller->time < 6.0) {
        frame();
        if (house->lightsFrame != last)
            ++changes;
        last = house->lightsFrame;
    }
    // Six seconds hold five or six changes, depending on where the first blink falls against the
    // start and the end.
    EXPECT_GE(changes, 5);
    EXPECT_LE(changes, 6);
}

} // namespace
