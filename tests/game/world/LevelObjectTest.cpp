/*
 * Checks level objects on their own and with the hulls and danger areas around them. The first
 * tests set the frame counter by hand, since an object's copies of its previous pose depend on the
 * frame in which it was last updated. Others create, delete and duplicate hulls, feed the material
 * property from text and from a packet, and ask which danger area holds a point or an object. The
 * fixture's helpers place areas and look up properties by name.
 */
#include <memory>
#include <string>
#include <vector>

#include "FatalPath.h"
#include "WorldTestHelpers.h"
#include "game/world/A99Object.h"
#include "game/world/RPC_A99Object_createHull.h"
#include "object/Event.h"
#include "render/Skin.h"
#include "scene/EventManager.h"
#include "game/geometry/Hull.h"
#include "game/mechanisms/DangerArea.h"
#include "game/screens/SpeechBubble.h"
#include "net/PacketMemory.h"
#include "object/Packet.h"
#include "object/PropertyContainer.h"

using namespace gametest;

namespace {

class LevelObject : public DrawnLevel {
protected:
    // Sets the frame number without running a frame, so nothing moves or ticks between two steps
    // of a test.
    void atFrame(int32_t n) { engine->frameCounter = n; }
    // The size is in world units for a skin 32 units wide: the default 100 gives a scale of 3.125.
    // The area is registered with the server before it goes into the list.
    DangerArea* addArea(V3 position, DangerArea::TypeEnum type, float size = 100.0f) {
        DangerArea* area = new DangerArea();
        server->registerObject(area, 0);
        controller->dangerAreaList->netAdd(area);
        area->areaType = type;
        area->setScale(V3(size / 32.0f, size / 32.0f, 1.0f));
        area->setPosition(position);
        return area;
    }
    // The returned property belongs to the container held by the fixture, so the next call, which
    // replaces that container, makes it invalid. An unknown name gives null.
    Property* property(QelBase* object, const char* name) {
        properties.reset(object->getProperties());
        for (BasicLink* node = properties->firstChild; node; node = node->next)
            if (static_cast<Property*>(node)->name == name)
                return static_cast<Property*>(node);
        return nullptr;
    }
    std::unique_ptr<PropertyContainer> properties;
};

} // namespace

TEST_F(LevelObject, PreviousFrameCopiesHoldTheEndOfThePreviousFrame) {
    atFrame(7);
    A99Object* o = new A99Object();
    o->position = V3(3, 4, 0);
    o->updateVisuals();
    // The first update computes before copying, so the copies are the current state.
    EXPECT_EQ(o->oldXformFrame, 7);
    EXPECT_EQ(o->oldWorldCentre.x, 3.0f);
    EXPECT_EQ(o->oldWorldCentre.y, 4.0f);
    EXPECT_EQ(o->getOldPosition().x, 3.0f);
    o->setPosition(V3(8, 4, 0)); // later in the first frame

    atFrame(8);
    EXPECT_EQ(o->getOldPosition().x, 8.0f); // not updated this frame: the current centre
    // Of several moves in one frame, the first alone takes the copies. They keep (8, 4), where
    // frame 7 ended, and not the 20 or 30 passed on the way.
    o->setPosition(V3(20, 4, 0));
    o->setPosition(V3(30, 4, 0));
    o->setPosition(V3(40, 5, 0));
    EXPECT_EQ(o->getOldPosition().x, 8.0f);
    EXPECT_EQ(o->getOldPosition().y, 4.0f);
    EXPECT_EQ(o->boundsCenter.x, 40.0f);

    atFrame(9);
    // Nothing has moved the object in frame 9, so its current centre is also where the previous
    // frame ended.
    EXPECT_EQ(o->getOldPosition().x, 40.0f);
    delete o;
}

TEST_F(LevelObject, WorldToLocalOldUsesThePreviousPose) {
    atFrame(1);
    A99Object* o = new A99Object();
    // Set before the first move, so that the inverse is there to be copied when frame 2 changes
    // the pose.
    o->bHasInvXform = true;
    o->setPosition(V3(100, 0, 0));
    atFrame(2);
    o->setPosition(V3(200, 0, 0));
    o->setScale(V3(2, 2, 1));
    // Frame 2 both moves and scales the object, but the old pose is still position 100 at scale 1:
    // 110 - 100 = 10, and y stays 10.
    V3 old = o->world2localOld(V3(110, 10, 0));
    EXPECT_NEAR(old.x, 10.0f, 1e-4);
    EXPECT_NEAR(old.y, 10.0f, 1e-4);
    atFrame(3); // not moved this frame: the ordinary mapping
    // Now the current pose counts, at position 200 and scale 2: (210 - 200) / 2 = 5 and 10 / 2 =
    // 5.
    V3 now = o->world2localOld(V3(210, 10, 0));
    EXPECT_NEAR(now.x, 5.0f, 1e-4);
    EXPECT_NEAR(now.y, 5.0f, 1e-4);
    delete o;
}

TEST_F(LevelObject, WorldToLocalOldWithoutTheInverseIsFatal) {
    atFrame(4);
    A99Object* o = new A99Object();
    // The object has been updated, but without bHasInvXform there is no inverse to map with, and
    // the call stops the program instead of returning a wrong point.
    o->setPosition(V3(1, 2, 0));
    EXPECT_FATAL(o->world2localOld(V3(0, 0, 0)), "bHasInvXform");
    delete o;
}

TEST_F(LevelObject, HullsAreCreatedAndDeletedByTheirRemoteCalls) {
    addPig(V3(0, 0, 0));
    A99Object* o = addObject();
    A99Object::createHull(o);
    ASSERT_NE(o->pHull, nullptr);
    EXPECT_EQ(o->pHull->pRef.get(), o);
    EXPECT_EQ(o->pHull->parent, controller->hullList);
    // A second call for an object that has a hull adds no other, so the count stays at one.
    A99Object::createHull(o);
    EXPECT_EQ(countMapped(Hull::classDescriptor()), 1);
    A99Object::deleteHull(o);
    EXPECT_EQ(o->pHull, nullptr);
    A99Object::deleteHull(o); // nothing left to delete
    // The owner's pointer is cleared by the call itself. The hull's absence from the server and
    // the list is checked after a frame has run.
    frame();
    EXPECT_EQ(countMapped(Hull::classDescriptor()), 0);
    EXPECT_TRUE(children(controller->hullList).empty());
}

// An object scaled to nothing (a level may hold one) has no inverse transform, which a hull's
// collisions take: neither the call nor Ctrl+H gives it a hull, the key and the sheet's
// createHull row (which asks the call's argumentFault before it runs it) say why, and the
// program goes on.
TEST_F(LevelObject, AnObjectScaledToNothingTakesNoHull) {
    addPig(V3(0, 0, 0));
    A99Object* o = addObject();
    // One zero axis is enough to leave no inverse. The scale is assigned directly, so
    // updateVisuals has to be called to carry it through.
    o->scale = V3(0, 1, 1);
    o->updateVisuals();
    const std::string why = "the 'A99Object' is scaled to nothing, and a hull needs its inverse transform";
    RPC_A99Object_createHull call;
    call.target = o;
    EXPECT_EQ(call.argumentFault(), why);
    A99Object::createHull(o);
    EXPECT_EQ(o->pHull, nullptr);
    setEditing(true);
    // Remembers how much the console held, so that the comparison below covers just what the key
    // press wrote.
    const size_t before = consoleLines().size();
    pressKey(o, key::DIK_H, QelInput::MOD_CTRL);
    EXPECT_EQ(o->pHull, nullptr);
    const std::vector<std::string> lines = consoleLines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + before, lines.end()),
              std::vector<std::string>{"Not run: the hull key: " + why + "."});
    EXPECT_EQ(countMapped(Hull::classDescriptor()), 0);
}

TEST_F(LevelObject, ACopiedOwnerListsItsHullAndKeepsItsInverse) {
    A99Object* o = addObject(V3(50, 0, 0));
    o->local_createHull();
    // Cleared on the original so that the copy can't simply inherit the flag: it must be set
    // because the copy has a hull.
    o->bHasInvXform = false;
    EditorObject* copy = o->duplicate();
    ASSERT_NE(copy, nullptr);
    auto* c = static_cast<A99Object*>(copy);
    ASSERT_NE(c->pHull, nullptr);
    EXPECT_NE(c->pHull, o->pHull);
    EXPECT_EQ(c->pHull->parent, controller->hullList);
    EXPECT_TRUE(c->bHasInvXform);
    EXPECT_EQ(c->homeList, controller->objectList);
    // duplicate() sets the copy's home list but leaves adding it to the caller.
    controller->objectList->add(c);
}

TEST_F(LevelObject, MaterialSixFromAPacketPlaysNothingAndIsRefusedFromText) {
    A99Object* o = addObject();
    Property* material = property(o, "material");
    ASSERT_NE(material, nullptr);
    material->string2value("6");
    EXPECT_EQ(o->material, A99Object::MATERIAL_NONE);
    material->string2value("5");
    EXPECT_EQ(o->material, A99Object::MATERIAL_SNOW);
    // Tried after 5 so that a refusal shows: the snow stays, where a fresh object would still hold
    // its default.
    material->string2value("-1");
    EXPECT_EQ(o->material, A99Object::MATERIAL_SNOW);

    // The same packet is written, rewound and read back. Reading from a packet has no range check,
    // so 6 ends up in the field, and playFootstepSound must cope with it.
    Packet packet(PACKET_MEMORY, 64);
    int32_t six = 6;
    packet.doInt(&six);
    packet.rewindToRead();
    material->netSerializeProperty(&packet);
    EXPECT_FALSE(packet.failed());
    EXPECT_EQ(static_cast<int32_t>(o->material), 6);
    // No footstep resource exists here: any lookup would be fatal.
    o->playFootstepSound(o->material, true);
    o->playFootstepSound(0, true);
}

// The areas are circles of radius 16, so the point at 5 lies in all of them, at distances 5, 5, 5
// and 10. Position in the list decides between the two water areas, and type decides between the
// others.
TEST_F(LevelObject, TheHighestDangerAreaWinsAndTheEarlierOnEqualTypes) {
    DangerArea* water1 = addArea(V3(0, 0, 0), DangerArea::AREA_WATER);
    DangerArea* water2 = addArea(V3(10, 0, 0), DangerArea::AREA_WATER);
    DangerArea* slippery = addArea(V3(0, 0, 0), DangerArea::AREA_SLIPPERY);
    A99Object* o = addObject(V3(5, 0, 0));
    EXPECT_EQ(o->findDangerArea(), water1);
    EXPECT_EQ(o->findDangerAreaAt(V3(5, 0, 0)), water1);
    // A higher type later in the list wins.
    DangerArea* acid = addArea(V3(15, 0, 0), DangerArea::AREA_ACID);
    EXPECT_EQ(o->findDangerAreaAt(V3(5, 0, 0)), acid);
    // Inactive and deleted areas do not count.
    acid->inactive = true;
    water1->pendingDelete = true;
    EXPECT_EQ(o->findDangerAreaAt(V3(5, 0, 0)), water2);
    EXPECT_EQ(o->findDangerAreaAt(V3(500, 0, 0)), nullptr);
    (void)slippery;
    // The flag was set by hand and not by a real deletion, so it is taken back before the level is
    // torn down.
    water1->pendingDelete = false;
}

TEST_F(LevelObject, DangerAreaContainment) {
    DangerArea* circle = addArea(V3(0, 0, 0), DangerArea::AREA_MUD);
    // The circle's radius is half the skin's width, unscaled: 16 units.
    EXPECT_TRUE(circle->containsPoint(V3(15, 0, 0)));
    EXPECT_FALSE(circle->containsPoint(V3(17, 0, 0)));

    DangerArea* box = addArea(V3(0, 0, 0), DangerArea::AREA_MUD);
    box->bRectangularArea = true;
    // A rectangle does follow the scale: 100 units wide, it reaches 50 to each side. The corner
    // point (45, 45) is about 64 from the centre, so a circle of radius 50 would miss it.
    EXPECT_TRUE(box->containsPoint(V3(45, 45, 0)));
    EXPECT_FALSE(box->containsPoint(V3(51, 0, 0)));
    // A small object inside the rectangle, and one beyond a corner.
    Skin* small = addSkin("small");
    // With a skin 32 wide the object spans 24 to 56, across the edge at 50, and still counts as
    // contained.
    A99Object* inside = addObject(V3(40, 0, 0));
    inside->set(small, nullptr, nullptr, nullptr);
    EXPECT_TRUE(box->containsObject(inside));
    A99Object* far = addObject(V3(200, 200, 0));
    far->set(small, nullptr, nullptr, nullptr);
    EXPECT_FALSE(box->containsObject(far));
}
