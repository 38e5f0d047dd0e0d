#include <vector>

#include "HeadlessLevel.h"
#include "engine/QelInput.h"
#include "game/editor/Editor.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/HullVertex.h"
#include "game/world/A99Object.h"
#include "object/Event.h"
#include "render/VertexBuffer.h"

namespace {

// An object at (100, 50) whose hull the editor is editing, with the mouse and keys set directly.
class HullEditing : public u3test::HeadlessLevel {
protected:
    void SetUp() override {
        HeadlessLevel::SetUp();
        setEditing(true);
        owner = addObject(V3(100, 50, 0));
        A99Object::createHull(owner);
        hull = owner->pHull;
        editor()->edit(hull);
    }
    Editor* editor() { return static_cast<Editor*>(controller->editor); }
    // Presses the key with the mouse at a world point.
    bool pressAt(int k, V3 world, int modifiers = QelInput::MOD_NONE) {
        setMouse(world, world);
        return pressKey(hull, k, modifiers);
    }
    std::vector<HullSegment*> segments() {
        std::vector<HullSegment*> out;
        for (QelBase* child : children(&hull->segments))
            out.push_back(static_cast<HullSegment*>(child));
        return out;
    }
    std::vector<V3> corners() {
        std::vector<V3> out;
        for (QelBase* child : children(&hull->vertices))
            out.push_back(static_cast<HullVertex*>(child)->vertex);
        return out;
    }

    A99Object* owner = nullptr;
    Hull* hull = nullptr;
};

void expectCorners(const std::vector<V3>& actual, const std::vector<V3>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << i;
    }
}

} // namespace

TEST_F(HullEditing, KeysAddCloseDeleteAndDragCornersAtTheMouseInTheOwnersFrame) {
    // Ctrl+H on the object gives it its hull and the focus (it has one already: kept).
    EXPECT_TRUE(pressKey(owner, key::DIK_H, QelInput::MOD_CTRL));
    EXPECT_EQ(owner->pHull, hull);
    EXPECT_EQ(engine->eventManager->pFocus.get(), hull);

    EXPECT_TRUE(pressAt(key::DIK_A, V3(100, 50, 0)));
    EXPECT_TRUE(pressAt(key::DIK_A, V3(200, 50, 0)));
    EXPECT_TRUE(pressAt(key::DIK_A, V3(200, 150, 0)));
    expectCorners(corners(), {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
    EXPECT_EQ(segments().size(), 2u);
    EXPECT_FLOAT_EQ(hull->boundingRadius, std::sqrt(20000.0f));
    // A key that was down before is not pressed; other modifiers are not taken.
    setMouse(V3(0, 0, 0), V3(0, 0, 0));
    EXPECT_FALSE(send(hull, EVENT_KEY, {key::DIK_A}, QelInput::MOD_CTRL));
    EXPECT_EQ(corners().size(), 3u);

    EXPECT_TRUE(pressAt(key::DIK_C, V3(0, 0, 0)));
    std::vector<HullSegment*> ring = segments();
    ASSERT_EQ(ring.size(), 3u);
    EXPECT_EQ(ring[2]->nextSegment, ring[0]);
    EXPECT_EQ(ring[0]->prevSegment, ring[2]);

    // M held while the mouse moves drags the nearest corner; without M nothing moves.
    setMouse(V3(190, 140, 0), V3(230, 170, 0));
    EXPECT_FALSE(send(hull, EVENT_POINTER_MOVED, {}));
    EXPECT_TRUE(send(hull, EVENT_POINTER_MOVED, {key::DIK_M}));
    expectCorners(corners(), {{0, 0, 0}, {100, 0, 0}, {130, 120, 0}});
    EXPECT_FLOAT_EQ(ring[1]->dV.x, 30.0f);
    EXPECT_FLOAT_EQ(hull->boundingRadius, std::sqrt(130.0f * 130 + 120 * 120));

    // Shift+A starts a new chain: a corner without a segment.
    EXPECT_TRUE(pressAt(key::DIK_A, V3(400, 50, 0), QelInput::MOD_SHIFT));
    EXPECT_EQ(corners().size(), 4u);
    EXPECT_EQ(segments().size(), 3u);
}

TEST_F(HullEditing, DeletingAMiddleCornerLeavesOpenEnds) {
    for (float x : {0.0f, 100.0f, 200.0f, 300.0f, 400.0f})
        hull->addVertex(x, 0, 0, true);
    std::vector<HullSegment*> before = segments();
    ASSERT_EQ(before.size(), 4u);
    EXPECT_TRUE(pressAt(key::DIK_D, V3(100 + 210, 50 + 5, 0))); // nearest: the corner at x 200
    expectCorners(corners(), {{0, 0, 0}, {100, 0, 0}, {300, 0, 0}, {400, 0, 0}});
    const std::vector<HullSegment*> after = segments();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[3]);
    EXPECT_EQ(after[0]->nextSegment, nullptr);
    EXPECT_EQ(after[0]->nextJoint, HullSegment::JOINT_NONE);
    EXPECT_EQ(after[1]->prevSegment, nullptr);
    EXPECT_EQ(after[1]->prevJoint, HullSegment::JOINT_NONE);
    // The intervals keep their old values until the geometry is next computed.
    EXPECT_FLOAT_EQ(after[0]->collisionLengthMax, 100.125f);
    after[0]->updateGeometry();
    EXPECT_FLOAT_EQ(after[0]->collisionLengthMax, 100.0f);

    // Deleting from a hull without corners does nothing.
    A99Object* other = addObject();
    A99Object::createHull(other);
    other->pHull->deleteVertex(0, 0, 0);
    other->pHull->dragVertex();
    EXPECT_EQ(other->pHull->vertices.count(), 0);
}

TEST_F(HullEditing, ClearingTheOwnersReferenceDropsTheHullAtTheNextWalk) {
    hull->addVertex(0, 0, 0, true);
    hull->addVertex(10, 0, 0, true);
    ASSERT_EQ(children(controller->hullList).size(), 1u);
    owner->deleteMe();
    EXPECT_TRUE(hull->pendingDelete);
    setEditing(false);
    frame();
    EXPECT_EQ(controller->hullList->firstChild, nullptr);
}

TEST_F(HullEditing, TheOutlineIsDrawnInTheColoursOfItsState) {
    // A floor, a wall up (steep) and a convex turn down, one segment of each state.
    for (V3 p : {V3(0, 0, 0), V3(100, 0, 0), V3(100, 100, 0), V3(200, 100, 0), V3(200, 0, 0)})
        hull->addVertex(p.x, p.y, p.z, true);
    const std::vector<HullSegment*> s = segments();
    setFrameNumber(77);
    s[1]->debug_consideredFrame = 77;
    s[2]->debug_collidedFrame = 77;
    s[3]->debug_consideredFrame = 76; // an earlier frame counts for nothing

    const UColor black(0, 0, 0, 255), grey(128, 128, 128, 255), blue(0, 128, 255, 255), red(255, 0, 0, 255),
        white(255, 255, 255, 255), magenta(255, 0, 255, 255);
    auto halved = [](UColor c) { return UColor(c.r / 2, c.g / 2, c.b / 2, c.a); };
    struct Case {
        const char* name;
        bool pigOnly;
        int type;
        std::vector<std::vector<UColor>> colours; // start, end, tick per segment
    };
    const Case cases[] = {
        {"solid",
         false,
         Hull::HULL_SOLID,
         {{black, black, halved(black)}, {blue, blue, white}, {red, red, halved(red)}, {grey, black, white}}},
        {"pig only",
         true,
         Hull::HULL_SOLID,
         {{magenta, magenta, halved(magenta)}, {blue, blue, white}, {red, red, halved(red)}, {grey, magenta, white}}},
        {"walk-through",
         false,
         Hull::HULL_WALKTHROUGH,
         {{white, white, halved(white)}, {white, white, white}, {white, white, halved(white)}, {white, white, white}}},
    };
    // The floor joins the wall anticlockwise (2), the wall the top clockwise (1), the top the
    // drop clockwise (1): the floor's ends stay in the base colour.
    ASSERT_EQ(s[0]->nextJoint, HullSegment::JOINT_CONCAVE);
    ASSERT_EQ(s[3]->prevJoint, HullSegment::JOINT_CONVEX);
    // The outline is one draw of lines; the segment numbers beside it are text, which goes
    // through the font's string cache once a window has made one.
    auto outlines = [this] {
        std::vector<const u3test::RecordingVertexBuffers::Draw*> found;
        for (const auto& d : draws.draws)
            if (d.type == PRIM_LINES)
                found.push_back(&d);
        return found;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hull->bPigOnly = c.pigOnly;
        hull->hullType = static_cast<Hull::TypeEnum>(c.type);
        draws.clear();
        hull->render();
        ASSERT_EQ(outlines().size(), 1u);
        const auto& d = *outlines()[0];
        EXPECT_EQ(d.texture, nullptr);
        ASSERT_EQ(d.vertices.size(), 16u);
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const Vertex* v = &d.vertices[4 * i];
            auto same = [](UColor a, UColor b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
            EXPECT_TRUE(same(v[0].colour, c.colours[i][0]));
            EXPECT_TRUE(same(v[1].colour, c.colours[i][1]));
            EXPECT_TRUE(same(v[2].colour, c.colours[i][2]));
            EXPECT_TRUE(same(v[3].colour, c.colours[i][2]));
        }
    }
    // Positions are world positions: the edge from the owner's origin, the normal tick 8 long
    // from the middle towards the free side.
    const Vertex* v = outlines()[0]->vertices.data();
    EXPECT_FLOAT_EQ(v[0].x, 100.0f);
    EXPECT_FLOAT_EQ(v[1].x, 200.0f);
    EXPECT_FLOAT_EQ(v[2].x, 150.0f);
    EXPECT_FLOAT_EQ(v[3].y, 58.0f);

    // Not edited and not shown: nothing; shown with bShowHulls while the owner is visible.
    editor()->edit(nullptr);
    editor()->bShowHulls = false;
    draws.clear();
    hull->render();
    EXPECT_TRUE(draws.draws.empty());
    editor()->bShowHulls = true;
    hull->render();
    EXPECT_EQ(draws.draws.size(), 1u);
}

// Ctrl+V on the owner copies its hull with it: each side of the copy's hull runs between the
// copy's own corners, which move without moving the original's.
TEST_F(HullEditing, ACopyOfTheOwnerHasAHullOnItsOwnCorners) {
    for (V3 at : {V3(100, 50, 0), V3(200, 50, 0), V3(200, 150, 0)})
        ASSERT_TRUE(pressAt(key::DIK_A, at));
    ASSERT_TRUE(pressAt(key::DIK_C, V3(0, 0, 0)));
    ASSERT_TRUE(pressKey(owner, key::DIK_V, QelInput::MOD_CTRL));
    auto* copy = dynamic_cast<A99Object*>(static_cast<QelBase*>(owner->next));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->pHull, nullptr);
    ASSERT_NE(copy->pHull, hull);
    Hull* copied = copy->pHull;
    EXPECT_EQ(copied->pRef.get(), copy);
    const std::vector<QelBase*> own = children(&copied->vertices);
    ASSERT_EQ(own.size(), 3u);
    const std::vector<QelBase*> sides = children(&copied->segments);
    ASSERT_EQ(sides.size(), 3u);
    for (size_t i = 0; i < sides.size(); ++i) {
        auto* side = static_cast<HullSegment*>(sides[i]);
        EXPECT_EQ(side->pHull, copied);
        EXPECT_EQ(side->v1.get(), own[i]) << i;
        EXPECT_EQ(side->v2.get(), own[(i + 1) % 3]) << i;
        EXPECT_EQ(side->nextSegment, sides[(i + 1) % 3]) << i;
    }
    static_cast<HullVertex*>(own[1])->vertex = V3(300, 0, 0);
    expectCorners(corners(), {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
}
