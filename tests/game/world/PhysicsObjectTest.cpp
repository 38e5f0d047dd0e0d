/*
 * Checks how a PhysicsObject holds on to the hull segment it stands on, and what it stores. The
 * fixture builds an owner, a hull that refers to it, one segment and a mover. setGroundSegment
 * turns the mover's world point into the owner's frame and keeps it as contactLocal; the owner's
 * local2world then tells where that spot has gone. The remaining tests cover leaving the ground,
 * the segment's destruction, copying through a packet, and the property list.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessLevel.h"
#include "game/world/A99Object.h"
#include "object/Event.h"
#include "render/Skin.h"
#include "scene/EventManager.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/world/PhysicsObject.h"
#include "net/PacketMemory.h"
#include "object/PropertyContainer.h"

using u3test::HeadlessLevel;
using LevelObjects = u3test::HeadlessLevel;

namespace {

// Compares with a small tolerance, because a quarter turn given as a float leaves tiny remainders
// where zeros are expected.
void expectVectorNear(const V3& a, const V3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// A hull owner at (100, 50), and a segment of its hull.
class Riding : public HeadlessLevel {
protected:
    void SetUp() override {
        HeadlessLevel::SetUp();
        owner = new A99Object();
        controller->objectList->addLast(owner);
        owner->bHasInvXform = true;
        place(V3(0.0f, 0.0f, 0.0f), V3(1.0f, 1.0f, 1.0f));
        hull = new Hull();
        // The owner is reached from the segment through its hull, so both links have to be in
        // place before setGroundSegment is called.
        hull->pRef.set(owner);
        segment = new HullSegment();
        segment->pHull = hull;
        hull->add(segment);
        mover = new PhysicsObject();
        controller->objectList->addLast(mover);
        // This is (10, 3) from the owner's origin at (100, 50), the offset that the expected
        // contacts are worked out from.
        mover->physPoint.position = V3(110.0f, 53.0f, 0.0f);
    }
    void TearDown() override {
        // The hull is in no level list, so the fixture deletes it itself, while the owner it
        // refers to still exists.
        delete hull;
        HeadlessLevel::TearDown();
    }
    void place(V3 rotation, V3 scale) {
        // Back to the fixed position each time, which undoes the move made at the end of the
        // previous case.
        owner->position = V3(100.0f, 50.0f, 0.0f);
        owner->rotation = rotation;
        owner->scale = scale;
        // The changed fields reach local2world only through this call, so it has to come last.
        owner->updateVisuals();
    }
    // Where a riding mover's point goes: the owner's local2world of the contact.
    V3 ride() { return owner->local2world(mover->contactLocal); }

    A99Object* owner = nullptr;
    Hull* hull = nullptr;
    HullSegment* segment = nullptr;
    PhysicsObject* mover = nullptr;
};

} // namespace

TEST_F(Riding, TheContactStaysOnTheSameSpotOfTheHullWhenTheOwnerTurns) {
    // The point is (10, 3) from the owner's origin; contact is the point in the
    // owner's frame.
    struct Case {
        const char* what;
        V3 rotation, scale, contact;
    };
    const std::vector<Case> cases = {
        {"plain", V3(0.0f, 0.0f, 0.0f), V3(1.0f, 1.0f, 1.0f), V3(10.0f, 3.0f, 0.0f)},
        {"a quarter turn", V3(0.0f, 0.0f, 1.5707964f), V3(1.0f, 1.0f, 1.0f), V3(3.0f, -10.0f, 0.0f)},
        {"mirrored", V3(0.0f, 0.0f, 0.0f), V3(-1.0f, 1.0f, 1.0f), V3(-10.0f, 3.0f, 0.0f)},
        {"mirrored and scaled", V3(0.0f, 0.0f, 0.0f), V3(-2.0f, 0.5f, 1.0f), V3(-5.0f, 6.0f, 0.0f)},
        {"rotated, mirrored and scaled", V3(0.0f, 0.0f, -2.0f), V3(-2.0f, 0.5f, 1.0f),
         V3(0.0f, 0.0f, 0.0f)}, // checked by the round trip only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.rotation, c.scale);
        // The contact is the offset (10, 3) with rotation and scale undone: a quarter turn gives
        // (3, -10), and a scale of (-2, 0.5) gives (10 / -2, 3 / 0.5) = (-5, 6).
        mover->setGroundSegment(segment);
        EXPECT_EQ(mover->groundSegment.get(), segment);
        // A zero contact marks the row that gives no expected value.
        if (c.contact != V3(0.0f, 0.0f, 0.0f))
            expectVectorNear(mover->contactLocal, c.contact);
        expectVectorNear(ride(), V3(110.0f, 53.0f, 0.0f));

        // The owner turns on by a quarter turn anticlockwise about its origin: so
        // does the point, on the same spot of the hull, mirrored or not.
        place(c.rotation + V3(0.0f, 0.0f, 1.5707964f), c.scale);
        // The contact is not computed again. Turned anticlockwise, the offset (10, 3) becomes (-3,
        // 10), and adding (100, 50) gives (97, 60).
        expectVectorNear(ride(), V3(97.0f, 60.0f, 0.0f));
        // Moved, the owner carries it along.
        owner->position = V3(-100.0f, 0.0f, 0.0f);
        owner->updateVisuals();
        expectVectorNear(ride(), V3(-103.0f, 10.0f, 0.0f));
    }
}

TEST_F(Riding, LeavingTheGroundKeepsTheContactPoint) {
    place(V3(0.0f, 0.0f, 0.5f), V3(1.0f, 1.0f, 1.0f));
    mover->setGroundSegment(segment);
    const V3 contact = mover->contactLocal;
    // Moved far away, so that a contact computed afresh on leaving would differ from the saved
    // one.
    mover->physPoint.position = V3(-500.0f, -500.0f, 0.0f);
    mover->setGroundSegment(nullptr);
    EXPECT_FALSE(mover->groundSegment);
    EXPECT_EQ(mover->contactLocal, contact);
}

TEST_F(Riding, TheSegmentsDestructionMakesTheObjectAirborne) {
    mover->setGroundSegment(segment);
    // The mover's reference empties by itself. The hull outlives its segment here and is deleted
    // later in TearDown.
    delete segment;
    EXPECT_FALSE(mover->groundSegment);
}

TEST_F(Riding, ALoadedObjectStartsAirborneWithItsPointAndOffset) {
    mover->physPoint.position = V3(1.0f, 2.0f, 3.0f);
    mover->physPoint.oldPosition = V3(4.0f, 5.0f, 6.0f);
    mover->physPointOffset = V3(0.0f, -16.5f, 0.25f);
    // Velocity and ground are given values here so that the copy's zero velocity and empty ground
    // show that neither is carried over.
    mover->velocity = V3(7.0f, 8.0f, 9.0f);
    mover->setGroundSegment(segment);
    std::unique_ptr<PhysicsObject> copy(static_cast<PhysicsObject*>(PacketMemory::copyObject(mover)));
    ASSERT_EQ(copy->getRuntimeClass(), PhysicsObject::classDescriptor());
    EXPECT_EQ(copy->physPoint.position, V3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(copy->physPoint.oldPosition, V3(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(copy->physPointOffset, V3(0.0f, -16.5f, 0.25f));
    EXPECT_FALSE(copy->groundSegment);
    EXPECT_EQ(copy->contactLocal, V3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(copy->velocity, V3(0.0f, 0.0f, 0.0f));
}

TEST_F(LevelObjects, APhysicsObjectStoresThePointAndTheOffsetAfterTheLevelObjectsProperties) {
    PhysicsObject object;
    std::unique_ptr<PropertyContainer> list(object.getProperties());
    // The A99Object is a temporary, gone after this statement; its property list is only counted
    // from here on.
    std::unique_ptr<PropertyContainer> base(A99Object().getProperties());
    int skip = 0;
    for (BasicLink* node = base->firstChild; node; node = node->next)
        ++skip;
    std::vector<std::string> names;
    for (BasicLink* node = list->firstChild; node; node = node->next) {
        if (skip-- > 0)
            continue;
        Property* p = static_cast<Property*>(node);
        std::string name = p->name.c_str();
        // Nested properties are written in brackets after the name: the children x, y and z append
        // "(x", ",y" and ",z", and the closing bracket follows below. A property without children,
        // such as physPoint, stays a bare name.
        for (BasicLink* child = p->firstChild; child; child = child->next)
            name += std::string(child == p->firstChild ? "(" : ",") + static_cast<Property*>(child)->name.c_str();
        if (p->firstChild)
            name += ")";
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"physPoint", "physPointOffset(x,y,z)"}));
    // The embedded point stores its two positions, and nothing of an object
    // beyond them.
    std::unique_ptr<PropertyContainer> point(object.physPoint.getProperties());
    std::vector<std::string> pointNames;
    for (BasicLink* node = point->firstChild; node; node = node->next)
        pointNames.push_back(static_cast<Property*>(node)->name.c_str());
    EXPECT_EQ(pointNames, (std::vector<std::string>{"position", "oldPosition"}));
}
