/*
 * Checks which target a compass picks and that its needle shows the way to it, or hides when there
 * is none. The first three tests place a compass among apples, baskets or the house, tick it with
 * tickItems, and compare the needle's angle in the world with one worked out from the two
 * positions. findTarget searches at the moment it is called, while the needle shows the state of
 * the last tick, so a tick has to come between a change and a look at the needle. The last test
 * covers the looks of each type and types outside the table.
 */
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CargoFixture.h"
#include "engine/Angles.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "game/pig/Apple.h"
#include "game/pig/BasketA.h"
#include "game/pig/BasketSlot.h"
#include "game/pig/Compass.h"
#include "game/pig/House.h"
#include "game/pig/Pig.h"
#include "object/Packet.h"
#include "object/Property.h"
#include "object/PropertyContainer.h"
#include "render/Skin.h"

using namespace gametest;

namespace {

class Compasses : public CargoLevel {
protected:
    // The type as a level file brings it.
    Compass* addCompass(V3 p, int type) {
        // The type goes in before the compass is placed, because tests read the skins it chose
        // straight after this returns, without a tick.
        Compass* compass = new Compass();
        EXPECT_TRUE(readAsFileBrings(compass, "compassType", type));
        placeCargo(compass, p);
        return compass;
    }
    // The angle in the world of the needle's own x axis (the way it points).
    static float needleAngle(Compass* compass) {
        // Two points of the needle are taken to the world and subtracted, so its position cancels
        // out, while the turns and mirrorings of whatever it hangs on stay in the angle.
        const V3 a = compass->needle.local2world(V3(0.0f, 0.0f, 0.0f));
        const V3 b = compass->needle.local2world(V3(1.0f, 0.0f, 0.0f));
        return std::atan2(b.y - a.y, b.x - a.x);
    }
    static float angleTo(Compass* compass, A99Object* target) {
        return std::atan2(target->position.y - compass->position.y, target->position.x - compass->position.x);
    }
    // The remainder brings the difference into -PI to PI, so angles on either side of the wrap
    // count as close: 3.1 and -3.1 are about 0.083 apart, not 6.2.
    static float turnBetween(float a, float b) { return std::fabs(std::remainder(a - b, 2.0f * PI)); }
    Skin* skin(int frame) {
        return static_cast<Skin*>(qel->resourceManager->find(("compass:" + std::to_string(frame)).c_str(), true));
    }
};

} // namespace

TEST_F(Compasses, AnAppleCompassPointsAtTheNearestFreeAppleBeyond300ElseTheFarthestAndHidesWithNone) {
    Compass* compass = addCompass(V3(-1000.0f, 0.0f, 0.0f), Compass::COMPASS_APPLE);
    const V3 at = compass->position;
    struct Case {
        const char* name;
        std::vector<V3> apples; // relative to the compass
        int expected; // index into apples, -1: hidden
    };
    // In the first case the distances are 200, 600, about 412 and 500. The 200 is too near, so 412
    // at index 2 wins. In the second none passes 300, so the farthest, 250, wins.
    const Case cases[] = {
        {"the nearest beyond 300", {V3(200, 0, 0), V3(0, 600, 0), V3(-400, 100, 0), V3(500, 0, 0)}, 2},
        {"all within 300: the farthest", {V3(100, 0, 0), V3(0, -250, 0), V3(-200, 0, 0)}, 1},
        {"exactly 300 is near", {V3(300, 0, 0), V3(0, 100, 0)}, 0},
        {"beyond the search limit only the farthest rule finds it", {V3(12000, 0, 0), V3(0, 200, 0)}, 0},
        {"none", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Apples of the case before are marked as going away, so that they cannot be the target in
        // this one.
        for (Apple* old : liveApples())
            old->pendingDelete = true;
        std::vector<Apple*> apples;
        for (V3 p : c.apples)
            apples.push_back(addApple(at + p));
        // A spoiled apple and one in a basket are never pointed at, however well placed.
        Apple* spoiled = addApple(at + V3(350.0f, 0.0f, 0.0f));
        // Both of these stand 350 away, beyond 300 and nearer than any listed apple beyond it.
        // Counting either one would change the target in every case, and would show the needle in
        // the empty one.
        spoiled->bSpoiled = true;
        BasketSlot slot;
        Apple* inSlot = addApple(at + V3(-350.0f, 0.0f, 0.0f));
        inSlot->pSlot = &slot;

        tickItems({compass});
        if (c.expected < 0) {
            EXPECT_TRUE(compass->needle.bHidden);
            EXPECT_EQ(compass->findTarget(), nullptr);
        } else {
            EXPECT_EQ(compass->findTarget(), apples[c.expected]);
            EXPECT_FALSE(compass->needle.bHidden);
            EXPECT_LT(turnBetween(needleAngle(compass), angleTo(compass, apples[c.expected])), 1e-3f);
        }
        // The slot lives only for this pass of the loop, so the apple must let go of it before the
        // pass ends.
        inSlot->pSlot = nullptr;
        spoiled->pendingDelete = inSlot->pendingDelete = true;
    }
}

TEST_F(Compasses, ABasketCompassIgnoresTheCarriedBasketAndAHouseCompassFindsTheHouseFromAnywhere) {
    BasketA* carried = addBasket<BasketA>(pig->physPoint.position + V3(5.0f, 0.0f, 0.0f));
    pig->pickUpCargo();
    // The rest means nothing unless the pig really holds this basket, so the test stops here if it
    // does not.
    ASSERT_EQ(pig->pCarried.get(), carried);
    Compass* baskets = addCompass(pig->physPoint.position + V3(60.0f, 0.0f, 0.0f), Compass::COMPASS_BASKET);
    tickItems({baskets});
    EXPECT_TRUE(baskets->needle.bHidden) << "only the carried basket";

    BasketA* far = addBasket<BasketA>(V3(-1500.0f, 0.0f, 0.0f));
    BasketA* free = addBasket<BasketA>(V3(-900.0f, 0.0f, 0.0f));
    tickItems({baskets});
    EXPECT_EQ(baskets->findTarget(), free);
    EXPECT_FALSE(baskets->needle.bHidden);
    EXPECT_LT(turnBetween(needleAngle(baskets), angleTo(baskets, free)), 1e-3f);
    // Marking the basket is enough: the search skips it at once, with no tick in between, and
    // falls back to the other one.
    free->pendingDelete = true;
    EXPECT_EQ(baskets->findTarget(), far);

    // The house far beyond the search limit of apples and baskets, on either side.
    house->setPosition(V3(30000.0f, 0.0f, 0.0f));
    // The house is 31900 away from the first compass and 28100 from the second, both to its right.
    for (float x : {-1900.0f, 1900.0f}) {
        Compass* home = addCompass(V3(x, 0.0f, 0.0f), Compass::COMPASS_HOUSE);
        tickItems({home});
        EXPECT_EQ(home->findTarget(), house);
        EXPECT_FALSE(home->needle.bHidden);
        EXPECT_LT(turnBetween(needleAngle(home), angleTo(home, house)), 1e-3f);
    }
    Compass* broken = addCompass(V3(0.0f, 300.0f, 0.0f), 5);
    tickItems({broken});
    EXPECT_EQ(static_cast<int>(broken->compassType), 5);
    EXPECT_TRUE(broken->needle.bHidden) << "a type outside the table points at nothing";
}

TEST_F(Compasses, TheNeedleIsRightWhileTheCarryingPigTiltsOrTheCompassIsMirrored) {
    // The house stands off both axes, so a needle with a wrong sign or a forgotten tilt cannot
    // agree with the right angle by chance of symmetry.
    house->setPosition(V3(1500.0f, 900.0f, 0.0f));
    Compass* compass = addCompass(pig->physPoint.position + V3(5.0f, 0.0f, 0.0f), Compass::COMPASS_HOUSE);
    pig->pickUpCargo();
    ASSERT_EQ(pig->pCarried.get(), compass);
    struct Case {
        float tilt;
        int facing;
    };
    // Tilts are in radians, and facing -1 mirrors the pig through its x scale. The last case is
    // both mirrored and turned well past upright.
    for (const Case& c : {Case{0.0f, 1}, Case{0.6f, 1}, Case{-0.9f, -1}, Case{2.5f, -1}}) {
        SCOPED_TRACE(c.tilt);
        pig->rotation.z = c.tilt;
        pig->facing = c.facing;
        pig->scale = V3(static_cast<float>(c.facing), 1.0f, 1.0f);
        pig->updateVisuals();
        tickItems({compass}, 20);
        // The lean is asserted before the needle is checked, since a compass that stayed upright
        // would pass the needle check without testing the tilt.
        ASSERT_NEAR(std::remainder(compass->rotation.z - c.tilt, 2.0f * PI), 0.0f, 1e-3f) << "it leans with the pig";
        EXPECT_LT(turnBetween(needleAngle(compass), angleTo(compass, house)), 1e-3f);
    }

    // Put down and mirrored in the editor.
    pig->dropCargo();
    // With x scale -1 a local angle a appears as PI - a before the compass's own rotation, so a
    // needle simply set to the world angle would point the wrong way.
    compass->scale = V3(-1.0f, 1.0f, 1.0f);
    tickItems({compass}, 20);
    EXPECT_LT(turnBetween(needleAngle(compass), angleTo(compass, house)), 1e-3f);
}

TEST_F(Compasses, TheTypeChoosesBodyAndNeedleAndAnUnknownTypeKeepsThem) {
    for (int type = 0; type < 3; ++type) {
        SCOPED_TRACE(type);
        Compass* compass = addCompass(V3(100.0f * type, 300.0f, 0.0f), type);
        // Each type has two frames in a row, body then needle: type 2 uses compass:4 and
        // compass:5.
        EXPECT_EQ(compass->pSkin, skin(2 * type));
        EXPECT_EQ(compass->needle.pSkin, skin(2 * type + 1));
    }
    // A type outside the table from a level file keeps the looks the compass has: a new one's,
    // or those of the type it had.
    Compass* odd = addCompass(V3(500.0f, 300.0f, 0.0f), 4);
    EXPECT_EQ(odd->pSkin, skin(0));
    EXPECT_EQ(odd->needle.pSkin, skin(1));
    Compass* home = addCompass(V3(600.0f, 300.0f, 0.0f), Compass::COMPASS_HOUSE);
    // This compass already has the house looks. After the bad type arrives it must still show
    // frames 4 and 5, not fall back to 0 and 1 as a new compass does.
    ASSERT_TRUE(readAsFileBrings(home, "compassType", Compass::TYPE_COUNT));
    home->netPostReplicate();
    EXPECT_EQ(static_cast<int>(home->compassType), Compass::TYPE_COUNT);
    EXPECT_EQ(home->pSkin, skin(4));
    EXPECT_EQ(home->needle.pSkin, skin(5));
    EXPECT_EQ(home->findTarget(), nullptr);
    // From text such a type is refused, and the compass keeps the type it has.
    std::unique_ptr<PropertyContainer> properties(home->getProperties());
    Property* type = nullptr;
    for (BasicLink* node = properties->firstChild; node; node = node->next)
        if (static_cast<Property*>(node)->name == "compassType")
            type = static_cast<Property*>(node);
    ASSERT_NE(type, nullptr);
    // An empty result means the text was accepted; any other result means it was refused and the
    // value was left alone. The accepted 2 also replaces the outside type read above.
    EXPECT_EQ(type->string2value("2"), "");
    EXPECT_EQ(home->compassType, Compass::COMPASS_HOUSE);
    EXPECT_NE(type->string2value("4"), "");
    EXPECT_EQ(home->compassType, Compass::COMPASS_HOUSE);
    EXPECT_EQ(home->findTarget(), house);
}
