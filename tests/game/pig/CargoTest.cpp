/*
 * Checks how carried items follow, land and return, how baskets fill and deliver, and how linked
 * objects come apart. Many tests write the state they need straight into the fields and then tick
 * the items alone, so the pig stays where it was put. An apple and its slot point at each other,
 * as do the pig and its item through pCarried and carriedBy, and both sides have to agree. Tests
 * that run several items through one level flag each item pendingDelete before the next case.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CargoFixture.h"
#include "FatalPath.h"
#include "engine/Angles.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/mechanisms/DangerArea.h"
#include "game/pig/Apple.h"
#include "game/pig/Basket.h"
#include "game/pig/BasketA.h"
#include "game/pig/BasketB.h"
#include "game/pig/BasketC.h"
#include "game/pig/BasketD.h"
#include "game/pig/BasketSlot.h"
#include "game/pig/Cargo.h"
#include "game/pig/House.h"
#include "game/pig/Pig.h"
#include "game/pig/RPC_BasketSlot_construct.h"
#include "game/pig/Umbrella.h"
#include "game/world/GameController.h"
#include "game/world/RenderProxy.h"
#include "object/Packet.h"
#include "render/Skin.h"

using namespace gametest;

namespace {

class Cargos : public CargoLevel {};

// Compares x and y and leaves z unchecked; the text names the stage that failed.
void expectNearInPlane(V3 actual, V3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

} // namespace

TEST_F(Cargos, AnItemDroppedWithThePigsBackToAWallLandsOnThePigsSideAtTheWall) {
    // A solid block whose right face is at x = -30, behind the pig that faces right; it stands sunk
    // into the floor.
    addHull(HullShape{
        V3(0.0f, 0.0f, 0.0f),
        {{V3(-60.0f, -20.0f, 0.0f), V3(-60.0f, 300.0f, 0.0f), V3(-30.0f, 300.0f, 0.0f), V3(-30.0f, -20.0f, 0.0f)}},
        true});
    Cargo* item = addCargo<Cargo>(pig->physPoint.position + V3(10.0f, 0.0f, 0.0f));
    // Held far enough behind the pig to be inside the block.
    item->carryOffset = V3(-45.0f, 20.0f, 0.0f);
    pig->pickUpCargo();
    ASSERT_EQ(pig->pCarried.get(), item);
    // The tick carries the item's point to the hold, which lies between the block's faces at -60
    // and -30. Without this start inside the solid the drop would have nothing to correct.
    tickItems({item});
    ASSERT_LT(item->physPoint.position.x, -30.0f) << "held inside the block";

    pig->dropCargo();
    // The drop has to bring the point out through the near face and leave it within one unit of
    // it, still above the floor and with no vertical speed, so that the fall starts from rest.
    EXPECT_GE(item->physPoint.position.x, -30.0f);
    EXPECT_NEAR(item->physPoint.position.x, -30.0f, 1.0f);
    EXPECT_GT(item->physPoint.position.y, 0.0f);
    EXPECT_EQ(item->velocity.y, 0.0f);

    // It falls down the wall onto the floor and stays there.
    tickItems({item}, 120);
    EXPECT_GE(item->physPoint.position.x, -30.0f);
    EXPECT_NEAR(item->physPoint.position.y, 0.0f, 3.0f);
    EXPECT_TRUE(item->groundSegment);
}

TEST_F(Cargos, ACarriedItemFollowsAtItsOffsetTimesTheCarryScaleTurningAndMirroringWithThePig) {
    struct Case {
        const char* name;
        bool umbrella;
        float carryScale;
        int facing;
        float turn;
    };
    // A scale of -1 turns the offset to the opposite side of the pig, and 3.5 is more than half a
    // turn, so the third row also covers angles that wrap.
    const Case cases[] = {
        {"umbrella facing right", true, 1.0f, 1, 0.0f},
        {"umbrella facing left at half scale", true, 0.5f, -1, 0.3f},
        {"basket at the door, turned past a half turn", false, -1.0f, 1, 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cargo* item = c.umbrella ? static_cast<Cargo*>(addCargo<Umbrella>(V3(300.0f, 0.0f, 0.0f)))
                                 : static_cast<Cargo*>(addBasket<BasketA>(V3(300.0f, 0.0f, 0.0f)));
        pig->carryScale = c.carryScale;
        pig->facing = c.facing;
        pig->scale = V3(static_cast<float>(c.facing), 1.0f, 1.0f);
        pig->rotation.z = c.turn;
        pig->updateVisuals();
        Cargo::setCarriedBy(item, pig);
        EXPECT_EQ(pig->proxy->next, item->proxy) << "drawn right after its carrier";
        tickItems({item});
        // The hold in the world: the offset scaled, mirrored with the pig's facing and turned.
        auto hold = [&](V3 local) {
            // Mirroring comes before turning, and the caller has scaled already. In the second row
            // an offset of (20, 10) would be halved to (10, 5), mirrored to (-10, 5) and turned by
            // 0.3 to about (-11.0, 1.8) from the pig's position.
            const V3 m(local.x * static_cast<float>(c.facing), local.y, 0.0f);
            const float cs = std::cos(c.turn), sn = std::sin(c.turn);
            return pig->position + V3(m.x * cs - m.y * sn, m.x * sn + m.y * cs, 0.0f);
        };
        const V3 o = item->carryOffset * c.carryScale;
        // The collision point is at the hold at once; the position glides there.
        expectNearInPlane(item->physPoint.position, hold(o), 0.01f, "point after one tick");
        // Kept to compare with the place twenty ticks later: the two must differ by more than one
        // unit, or the position would have jumped to the hold together with the point.
        const V3 glide = item->position;
        tickItems({item}, 20);
        expectNearInPlane(item->physPoint.position, hold(o), 0.01f, "point");
        // The carry scale applies to the carry offset alone; physPointOffset is added unscaled,
        // though it is mirrored and turned with the rest.
        expectNearInPlane(item->position, hold(o + item->physPointOffset), 0.01f, "position");
        EXPECT_GT(std::fabs(glide.x - item->position.x) + std::fabs(glide.y - item->position.y), 1.0f)
            << "not there after one tick";
        // The remainder folds the difference into half a turn either way, so a stored angle of 3.5
        // - 2 pi, about -2.78, passes as 3.5.
        EXPECT_NEAR(std::remainder(item->rotation.z - c.turn, 2.0f * PI), 0.0f, 1e-4f);
        EXPECT_EQ(item->scale.x, c.umbrella ? static_cast<float>(c.facing) : 1.0f);
        Cargo::setCarriedBy(item, nullptr);
        item->pendingDelete = true;
    }
}

TEST_F(Cargos, ThePlacesOfItsHoldAreAskedOnlyOfACarriedItem) {
    Cargo* item = addCargo<Cargo>(V3(300.0f, 0.0f, 0.0f));
    EXPECT_FATAL(Cargo::getCarriedParams(item), "carriedBy!=NULL");
}

TEST_F(Cargos, ALandingAt40StopsAtOnceWhileFasterOnesBounceAndAreHeard) {
    floor->material = A99Object::MATERIAL_STONE;
    struct Case {
        float impact;
        bool lands;
        // The restitution is 0.4: 60 gives 24, 300 gives 120, and 2000, cut to 1024, gives 409.6.
        // In the row that lands this is the upward velocity left in the field, 40 unscaled; the
        // height checks below show that it does not lift the item.
        float bounce;
        int heard;
    };
    // At 2000 the bounce is cut to 1024 before the restitution.
    const Case cases[] = {
        {40.0f, true, 40.0f, 0}, {60.0f, false, 24.0f, 0}, {300.0f, false, 120.0f, 1}, {2000.0f, false, 409.6f, 1}};
    // Near the pig, where the level's sounds are heard.
    float x = -250.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.impact);
        x += 100.0f;
        Cargo* item = addCargo<Cargo>(V3(x, 500.0f, 0.0f));
        // At 300 one tick covers 300 / 60 = 5 units, so a start 2.5 above the floor puts the
        // contact at half the path. Taking the height from the speed lets the slow and the fast
        // rows both hit within a single tick.
        const float dt = static_cast<float>(ITEM_DT);
        // Half way down in the tick, at the impact speed after gravity.
        item->physPoint.position = item->physPoint.oldPosition = V3(x, c.impact * dt / 2.0f, 0.0f);
        item->position = item->physPoint.position + item->physPointOffset;
        // The tick adds gravity before it moves the item, so one tick's worth is taken off
        // beforehand; the speed at contact is then the row's impact and the bounce can be checked
        // to 0.01.
        item->velocity = V3(0.0f, -c.impact - Cargo::GRAVITY * dt, 0.0f);
        const int heardBefore = playedCount("footstepStone");
        tickItems({item});
        EXPECT_EQ(bool(item->groundSegment), c.lands);
        EXPECT_NEAR(item->velocity.x, 0.0f, 0.01f);
        EXPECT_NEAR(item->velocity.y, c.bounce, 0.01f);
        EXPECT_EQ(playedCount("footstepStone") - heardBefore, c.heard);
        if (c.lands) {
            const V3 rest = item->physPoint.position;
            tickItems({item}, 5);
            EXPECT_TRUE(item->groundSegment);
            EXPECT_EQ(item->physPoint.position.y, rest.y) << "it rides the ground";
            EXPECT_LT(rest.y, 2.0f);
        }
        item->pendingDelete = true;
    }
}

TEST_F(Cargos, AnItemRestingBelowThePlayingAreaOrInAcidOrHazardGoesBackToItsStartAFallingOneDoesNot) {
    // A ledge below the playing area (its bottom is at -1000), outside the main floor.
    A99Object* deep =
        addHull(HullShape{V3(0.0f, 0.0f, 0.0f), {{V3(2500.0f, -1100.0f, 0.0f), V3(3500.0f, -1100.0f, 0.0f)}}});
    struct Case {
        const char* name;
        V3 point;
        int areaType; // -1: none
        bool resting;
        bool goesBack;
    };
    // The areas' centres are at least 400 apart and their radius is 100, so no row stands in a
    // neighbour's area. The row at y = 60 is inside its acid, yet has no ground under it, and so
    // it is not sent back.
    const Case cases[] = {
        {"resting below the playing area", V3(2600.0f, -1100.0f, 0.0f), -1, true, true},
        {"falling below the playing area", V3(2900.0f, -1050.0f, 0.0f), -1, false, false},
        {"resting in acid", V3(-1800.0f, 0.0f, 0.0f), DangerArea::AREA_ACID, true, true},
        {"resting in a hazard", V3(-1400.0f, 0.0f, 0.0f), DangerArea::AREA_HAZARD, true, true},
        {"resting in mud", V3(-1000.0f, 0.0f, 0.0f), DangerArea::AREA_MUD, true, false},
        {"falling through acid", V3(-600.0f, 60.0f, 0.0f), DangerArea::AREA_ACID, false, false},
        {"resting on the floor", V3(600.0f, 0.0f, 0.0f), -1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start differs from the point in both x and y, so a return cannot be mistaken for
        // staying. The item is created there because it takes its startPosition from where it is
        // placed.
        const V3 start = c.point + V3(50.0f, 400.0f, 0.0f);
        Cargo* item = addCargo<Cargo>(start);
        ASSERT_FLOAT_EQ(item->startPosition.y, start.y);
        if (c.areaType >= 0)
            addArea(c.point, c.areaType);
        item->bMoved = true;
        item->physPoint.position = item->physPoint.oldPosition = c.point;
        item->velocity = V3(0.0f, c.resting ? 0.0f : -20.0f, 0.0f);
        // Rest is made by linking the ground directly. The ledge at -1100 and the floor at 0 are
        // told apart by the limit of -1000; the falling row at -1050 is left without a link.
        if (c.resting)
            item->setGroundSegment(segmentsOf(c.point.y < -1000.0f ? deep : floor)[0]);
        tickItems({item});
        if (c.goesBack) {
            EXPECT_EQ(item->physPoint.position.x, start.x);
            EXPECT_EQ(item->physPoint.position.y, start.y);
            // The old point has to go back too, or the item would seem to have moved from the
            // place of danger to the start in one tick.
            EXPECT_EQ(item->physPoint.oldPosition.y, start.y);
            EXPECT_EQ(item->velocity.y, 0.0f);
            EXPECT_FALSE(item->groundSegment);
        } else {
            EXPECT_NEAR(item->physPoint.position.x, c.point.x, 0.01f);
            EXPECT_NEAR(item->physPoint.position.y, c.point.y, 5.0f);
        }
        item->pendingDelete = true;
    }
}

TEST_F(Cargos, EachBasketsConstructCallBuildsItsSlotsInOrder) {
    struct Case {
        const char* name;
        Basket* basket;
        std::vector<V3> slots;
    };
    // The place in the list is the slot's index, and apples fill and settle toward index 0, so a
    // changed order changes where apples go even when the places stay the same.
    const Case cases[] = {
        {"A", addBasket<BasketA>(V3(-1500.0f, 0.0f, 0.0f)), {V3(0, 14, 0)}},
        {"B", addBasket<BasketB>(V3(-1000.0f, 0.0f, 0.0f)), {V3(7, 17, 0), V3(-9, 28, 0)}},
        {"C", addBasket<BasketC>(V3(-500.0f, 0.0f, 0.0f)), {V3(10, -3, 0), V3(-12, 14, 0), V3(12, 24, 0)}},
        {"D",
         addBasket<BasketD>(V3(500.0f, 0.0f, 0.0f)),
         {V3(-27, 29, 0), V3(0, 25, 0), V3(30, 27, 0), V3(-14, 53, 0), V3(16, 49, 0), V3(2, 76, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.basket->slotCount(), static_cast<int>(c.slots.size()));
        for (size_t i = 0; i < c.slots.size(); ++i) {
            BasketSlot* slot = c.basket->slotAt(static_cast<int>(i));
            EXPECT_TRUE(slot->isValidUID());
            EXPECT_EQ(slot->pBasket, c.basket);
            EXPECT_EQ(slot->apple, nullptr);
            EXPECT_EQ(slot->location.x, c.slots[i].x);
            EXPECT_EQ(slot->location.y, c.slots[i].y);
        }
        // The front sits at the back skin's origin point and follows the basket.
        EXPECT_EQ(c.basket->front.position.x, c.basket->pSkin->origin.x);
    }
}

TEST_F(Cargos, ASlotsConstructCallSendsItsPlaceAsTwoHalfFloats) {
    BasketB* basket = addBasket<BasketB>(V3(500.0f, 0.0f, 0.0f));
    BasketSlot* slot = basket->slotAt(1);
    RPC_BasketSlot_construct call;
    call.target = slot;
    call._pBasket = basket;
    call._location = V3(7.3f, -9.0f, 5.0f);
    Packet packet(PACKET_NETWORK);
    call.netSerialize(&packet);
    packet.rewindToRead();
    RPC_BasketSlot_construct received;
    received.netSerialize(&packet);
    ASSERT_FALSE(packet.failed());
    EXPECT_EQ(received.target, slot);
    EXPECT_EQ(received._pBasket, basket);
    // Between 4 and 8 a half float has steps of 1/256, so 7.3 arrives as 1869 / 256 = 7.30078125:
    // close, but not equal. -9 fits exactly, and z, set to 5 before sending, is left out and
    // arrives as 0.
    EXPECT_NEAR(received._location.x, 7.3f, 0.01f);
    EXPECT_NE(received._location.x, 7.3f) << "a 16-bit float";
    EXPECT_EQ(received._location.y, -9.0f);
    EXPECT_EQ(received._location.z, 0.0f);
    // The slot was built at (-9, 28); running the received call on it overwrites that place with
    // the sent one.
    received.call();
    EXPECT_EQ(slot->location.z, 0.0f);
    EXPECT_NEAR(slot->location.x, 7.3f, 0.01f);
}

TEST_F(Cargos, ABasketLoadedFromASavedLevelComesWithItsSlots) {
    BasketC* basket = addBasket<BasketC>(V3(500.0f, 0.0f, 0.0f));
    std::unique_ptr<Packet> state(server->createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
    MyServer* fresh = newServer();
    fresh->bEditing = true;
    ASSERT_TRUE(fresh->loadState(state.get()));
    Basket* loaded = static_cast<Basket*>(fresh->objectMap.at(basket->objectUID));
    ASSERT_NE(loaded, basket);
    ASSERT_TRUE(IS_KIND_OF(loaded, BasketC));
    // Exactly three: slots that came with the state and were then built again would show as more.
    ASSERT_EQ(loaded->slotCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(loaded->slotAt(i)->pBasket, loaded);
        EXPECT_EQ(loaded->slotAt(i)->location.x, basket->slotAt(i)->location.x);
        EXPECT_EQ(loaded->slotAt(i)->location.y, basket->slotAt(i)->location.y);
    }
    // The loaded level is torn down with no role current, and the test's own server is made
    // current again afterwards, since the fixture goes on using it.
    NetRole::setCurrent(nullptr);
    delete fresh;
    NetRole::setCurrent(server);
}

TEST_F(Cargos, ApplesSettleIntoTheLowestSlotsAndAFallingOneTakesTheFirstEmptyAfterThem) {
    BasketB* basket = addBasket<BasketB>(V3(500.0f, 0.0f, 0.0f));
    tickItems({basket});
    BasketSlot* first = basket->slotAt(0);
    BasketSlot* second = basket->slotAt(1);

    // Only the second slot full: one tick of settling moves the apple down.
    Apple* held = addApple(V3(-800.0f, 300.0f, 0.0f));
    // putInSlot names the slot, where takeApple would have picked the empty first one and left
    // nothing to settle.
    held->putInSlot(second);
    tickItems({basket});
    EXPECT_EQ(first->apple, held);
    EXPECT_EQ(second->apple, nullptr);
    EXPECT_EQ(held->pSlot, first);

    // Again with the second slot full while an apple falls into the basket: in the same tick
    // the held apple settles first and the falling one takes the slot left free.
    held->moveToSlot(second);
    Apple* falling = addApple(basket->position);
    falling->bResting = false;
    tickItems({basket});
    // The order inside the tick shows here: were the falling apple taken before the settling, it
    // would get the first slot and the held one would stay in the second.
    EXPECT_EQ(first->apple, held);
    EXPECT_EQ(second->apple, falling);
    EXPECT_EQ(falling->pSlot, second);

    // Full: a third apple in the basket stays out.
    Apple* third = addApple(basket->position);
    third->bResting = false;
    tickItems({basket});
    EXPECT_EQ(third->pSlot, nullptr);
}

TEST_F(Cargos, ABasketTakesOnlyFreshFreeApplesWhileASlotIsEmpty) {
    BasketA* basket = addBasket<BasketA>(V3(500.0f, 0.0f, 0.0f));
    BasketA* other = addBasket<BasketA>(V3(900.0f, 0.0f, 0.0f));
    Apple* spoiled = addApple(V3(-800.0f, 300.0f, 0.0f));
    spoiled->bSpoiled = true;
    Apple* elsewhere = addApple(V3(-700.0f, 300.0f, 0.0f));
    ASSERT_TRUE(Basket::takeApple(other, elsewhere));
    Apple* fresh = addApple(V3(-600.0f, 300.0f, 0.0f));
    Apple* late = addApple(V3(-500.0f, 300.0f, 0.0f));

    // The slot is empty during these two refusals, so they come from the apple: one is spoiled,
    // the other already sits in another basket and must stay in its slot there.
    EXPECT_FALSE(Basket::takeApple(basket, spoiled));
    EXPECT_FALSE(Basket::takeApple(basket, elsewhere));
    EXPECT_EQ(elsewhere->pSlot, other->slotAt(0));
    EXPECT_TRUE(Basket::takeApple(basket, fresh));
    EXPECT_EQ(basket->slotAt(0)->apple, fresh);
    EXPECT_FALSE(Basket::takeApple(basket, late)) << "full";
    EXPECT_EQ(late->pSlot, nullptr);

    // A spoiled apple inside the basket is not taken either.
    BasketA* empty = addBasket<BasketA>(V3(1300.0f, 0.0f, 0.0f));
    tickItems({empty});
    Apple* rotten = addApple(empty->position);
    rotten->bSpoiled = true;
    tickItems({empty});
    EXPECT_EQ(rotten->pSlot, nullptr);
}

TEST_F(Cargos, AnAppleBumpedByThePigCarryingABasketGoesIntoIt) {
    BasketB* basket = addBasket<BasketB>(pig->physPoint.position + V3(5.0f, 0.0f, 0.0f));
    pig->pickUpCargo();
    ASSERT_EQ(pig->pCarried.get(), basket);
    // This step lets the carried basket move to its hold before the apple is set in the pig's way.
    step();
    Apple* apple = addApple(pig->position + V3(30.0f, 0.0f, 0.0f));
    step();
    EXPECT_FALSE(apple->bResting);
    EXPECT_EQ(apple->pSlot, basket->slotAt(0));
    EXPECT_EQ(basket->slotAt(0)->apple, apple);
    EXPECT_TRUE(apple->proxy->bOwnerHidden) << "drawn by the basket now";
}

TEST_F(Cargos, AnAppleSpoiledInASlotLeavesItIsDrawnByItsOwnProxyAndIsReplaced) {
    BasketB* basket = addBasket<BasketB>(V3(500.0f, 0.0f, 0.0f));
    tickItems({basket});
    Apple* apple = addApple(V3(-800.0f, 300.0f, 0.0f));
    ASSERT_TRUE(Basket::takeApple(basket, apple));
    tickItems({basket}, 10, {apple});
    ASSERT_TRUE(apple->proxy->bOwnerHidden);

    apple->spoil(Apple::SPOIL_WORM);
    // Spoiling unlinks both sides and shows the apple's own proxy at once, as no tick has run
    // since. The replacement is looked for after the next tick.
    EXPECT_EQ(apple->pSlot, nullptr);
    EXPECT_EQ(basket->slotAt(0)->apple, nullptr);
    EXPECT_FALSE(apple->proxy->bOwnerHidden);
    tickItems({basket}, 1, {apple});
    const std::vector<Apple*> apples = liveApples();
    ASSERT_EQ(apples.size(), 2u);
    Apple* replacement = apples[0] == apple ? apples[1] : apples[0];
    EXPECT_FALSE(replacement->bSpoiled);
    EXPECT_EQ(replacement->physPoint.position.x, apple->startPosition.x);
    EXPECT_EQ(basket->appleCount(), 0) << "the spoiled apple lies in the basket but is not taken back";
}

TEST_F(Cargos, ABasketWithApplesDeliversThemAtTheHouseAndGoesAnEmptyOneStays) {
    controller->levelStats.applesTotal = 10;
    for (int count : {2, 0}) {
        SCOPED_TRACE(count);
        // The pig ends the first round at the house, so it is put back at the origin, with its
        // ground link cut first because it is moved by hand.
        pig->setGroundSegment(nullptr);
        pig->physPoint.position = pig->physPoint.oldPosition = V3(0.0f, 0.0f, 0.0f);
        pig->setPosition(pig->physPoint.position + pig->physPointOffset);
        BasketB* basket = addBasket<BasketB>(pig->physPoint.position);
        Cargo::setCarriedBy(basket, pig);
        pig->pCarried.set(basket);
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(Basket::takeApple(basket, addApple(V3(-800.0f + 100.0f * i, 300.0f, 0.0f))));
        // The count runs on from round to round, so the delivery is measured as a difference: 2 in
        // the first round, 0 in the second.
        const int got = controller->levelStats.applesGot;
        tickItems({basket}, 20);
        EXPECT_FALSE(basket->pendingDelete) << "far from the house";

        // The pig walks up to the house with it.
        pig->physPoint.position = house->position + V3(0.0f, -45.0f, 0.0f);
        pig->setPosition(pig->physPoint.position + pig->physPointOffset);
        tickItems({basket}, 20);
        EXPECT_EQ(controller->levelStats.applesGot - got, count);
        EXPECT_EQ(basket->pendingDelete, count > 0);
        for (int i = 0; i < basket->slotCount(); ++i)
            EXPECT_EQ(basket->slotAt(i)->apple, nullptr);
        pig->pCarried.set(nullptr);
        basket->carriedBy.set(nullptr);
        basket->pendingDelete = true;
    }
}

namespace {

// Two objects that point at each other go in either order: whichever goes first drops the
// other's link, so the one left neither keeps nor touches it, and goes cleanly itself later.
// (Deleted through the role, as in play; a level torn down deletes them the same way, without
// the role.)
TEST_F(Cargos, ObjectsThatPointAtEachOtherGoInEitherOrder) {
    BasketA* basket = nullptr;
    Apple* apple = nullptr;
    BasketSlot* slot = nullptr;
    // The lambdas share these variables by reference: a pair is built when its row runs, and the
    // checks read the pointers then, not when the table is made.
    auto basketWithApple = [&] {
        basket = addBasket<BasketA>(V3(500.0f, 0.0f, 0.0f));
        apple = addApple(V3(-800.0f, 300.0f, 0.0f));
        EXPECT_TRUE(Basket::takeApple(basket, apple));
        // Kept because the slot must still be asked about its apple after the apple has gone.
        slot = apple->pSlot;
    };
    Pig* carrier = nullptr;
    Cargo* item = nullptr;
    auto carried = [&] {
        carrier = addPigAt(V3(0.0f, 0.0f, 0.0f));
        item = addCargo<Umbrella>(V3(0.0f, 0.0f, 0.0f));
        carrier->pCarried.set(item);
        Cargo::setCarriedBy(item, carrier);
    };
    auto loose = [&] { apple = addApple(V3(-800.0f, 300.0f, 0.0f)); };
    struct Pair {
        const char* what;
        std::function<std::pair<QelBase*, QelBase*>()> make; // the first is deleted first
        // True where deleting the first object deletes the second as well: its pointer is then
        // dead, and must be neither read nor deleted again.
        bool bSecondGoesWithFirst;
        std::function<void()> expectUnlinked;
    };
    const Pair pairs[] = {
        {"an apple in a basket, the apple first",
         [&] { return (basketWithApple(), std::pair<QelBase*, QelBase*>(apple, basket)); }, false,
         [&] { EXPECT_EQ(slot->apple, nullptr); }},
        {"an apple in a basket, the basket first",
         [&] { return (basketWithApple(), std::pair<QelBase*, QelBase*>(basket, apple)); }, false,
         [&] {
             EXPECT_EQ(apple->pSlot, nullptr);
             ASSERT_NE(apple->proxy, nullptr);
             EXPECT_FALSE(apple->proxy->bOwnerHidden) << "drawn by its own proxy again";
         }},
        {"an item the pig carries, the item first",
         [&] { return (carried(), std::pair<QelBase*, QelBase*>(item, carrier)); }, false,
         [&] { EXPECT_EQ(carrier->pCarried.get(), nullptr); }},
        {"an item the pig carries, the pig first",
         [&] { return (carried(), std::pair<QelBase*, QelBase*>(carrier, item)); }, false,
         [&] { EXPECT_EQ(item->carriedBy.get(), nullptr); }},
        {"an object and its proxy, the proxy first",
         [&] { return (loose(), std::pair<QelBase*, QelBase*>(apple->proxy, apple)); }, false,
         [&] { EXPECT_EQ(apple->proxy, nullptr); }},
        {"an object and its proxy, the object first",
         [&] { return (loose(), std::pair<QelBase*, QelBase*>(apple, apple->proxy)); }, true, [] {}},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.what);
        // Counted before the pair is made, so once both objects have gone the number has to be
        // back where it was.
        const size_t proxies = children(controller->proxyList).size();
        const auto [first, second] = p.make();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        first->deleteMe();
        if (!p.bSecondGoesWithFirst) {
            // The survivor is checked first and then deleted, a step that could reach for the
            // first object if a link to it had stayed behind.
            p.expectUnlinked();
            second->deleteMe();
        }
        EXPECT_EQ(children(controller->proxyList).size(), proxies) << "a proxy outlived its object";
    }
}

} // namespace
