#include <vector>

#include "HeadlessLevel.h"
#include "game/world/A99Object.h"
#include "object/Event.h"
#include "render/Skin.h"
#include "scene/EventManager.h"
#include "engine/KeyNumbers.h"
#include "engine/QelInput.h"
#include "game/geometry/BezierPath.h"
#include "game/geometry/BezierSegment.h"
#include "game/geometry/BezierVertex.h"
#include "scene/EventManager.h"

using u3test::HeadlessLevel;

namespace {

constexpr float EDIT_EPS = 1e-3f;

// An edited level with one path placed at (1000, 200): the editor keys act on the mouse's
// position in the path's frame.
class PathEditing : public HeadlessLevel {
protected:
    void SetUp() override {
        HeadlessLevel::SetUp();
        setEditing(true);
        ASSERT_TRUE(controller->isEditMode());
        path = new BezierPath();
        server->registerObject(path, 0);
        controller->objectList->netAdd(path);
        path->local_construct();
        path->setPosition(V3(1000, 200, 0));
    }
    // The mouse at a point of the path's frame.
    void mouseAt(V3 local) {
        const V3 world = local + V3(1000, 200, 0);
        setMouse(world, world);
    }
    bool addAt(V3 local) {
        mouseAt(local);
        return pressKey(path, key::DIK_A);
    }
    std::vector<BezierVertex*> vertices() const {
        std::vector<BezierVertex*> out;
        for (BasicLink* n = path->vertices.firstChild; n; n = n->next)
            if (!n->pendingDelete)
                out.push_back(static_cast<BezierVertex*>(n));
        return out;
    }
    size_t segmentCount() const {
        size_t n = 0;
        for (BasicLink* s = path->segments.firstChild; s; s = s->next)
            n += s->pendingDelete ? 0 : 1;
        return n;
    }

    BezierPath* path = nullptr;
};

TEST_F(PathEditing, KeysBuildCloseAndShortenAPath) {
    EXPECT_TRUE(addAt(V3(0, 0, 0)));
    EXPECT_TRUE(addAt(V3(100, 0, 0)));
    EXPECT_TRUE(addAt(V3(100, 100, 0)));
    ASSERT_EQ(vertices().size(), 3u);
    EXPECT_EQ(vertices()[2]->vertex, V3(100, 100, 0));
    EXPECT_EQ(segmentCount(), 2u);
    // The first piece is straight; the second bends from along x to along y.
    EXPECT_NEAR(static_cast<BezierSegment*>(path->segments.firstChild)->length, 100.0f, EDIT_EPS);
    EXPECT_NEAR(path->totalLength,
                static_cast<BezierSegment*>(path->segments.firstChild)->length +
                    static_cast<BezierSegment*>(path->segments.lastChild)->length,
                EDIT_EPS);

    EXPECT_TRUE(pressKey(path, key::DIK_C));
    EXPECT_TRUE(path->bLooping);
    EXPECT_EQ(segmentCount(), 3u);
    const float closed = path->totalLength;
    EXPECT_GT(closed, 300.0f);

    EXPECT_TRUE(pressKey(path, key::DIK_D));
    EXPECT_EQ(vertices().size(), 2u);
    EXPECT_EQ(segmentCount(), 1u);
    EXPECT_NEAR(path->totalLength, 100.0f, EDIT_EPS);
    // Never below two vertices.
    EXPECT_TRUE(pressKey(path, key::DIK_D));
    EXPECT_EQ(vertices().size(), 2u);
}

// Ctrl+V copies the path with its points: each piece of the copy runs between the copy's own
// points, so a point of the copy moved moves the copy and not the path it came from.
TEST_F(PathEditing, ACopyOfThePathRunsOnItsOwnPoints) {
    for (V3 at : {V3(0, 0, 0), V3(100, 0, 0), V3(100, 100, 0)})
        ASSERT_TRUE(addAt(at));
    ASSERT_TRUE(pressKey(path, key::DIK_V, QelInput::MOD_CTRL));
    auto* copy = static_cast<BezierPath*>(static_cast<QelBase*>(path->next));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->getRuntimeClass(), BezierPath::classDescriptor());
    const std::vector<QelBase*> own = children(&copy->vertices);
    ASSERT_EQ(own.size(), 3u);
    ASSERT_EQ(children(&copy->segments).size(), 2u);
    int n = 0;
    for (QelBase* child : children(&copy->segments)) {
        auto* piece = static_cast<BezierSegment*>(child);
        EXPECT_EQ(piece->pPath, copy);
        EXPECT_EQ(piece->v1.get(), own[n]) << n;
        EXPECT_EQ(piece->v2.get(), own[n + 1]) << n;
        ++n;
    }
    static_cast<BezierVertex*>(own[2])->setVertex(V3(100, 300, 0));
    copy->onEdited();
    EXPECT_EQ(vertices()[2]->vertex, V3(100, 100, 0));
    EXPECT_GT(copy->totalLength, path->totalLength + 150.0f);
}

TEST_F(PathEditing, LFlattensThePathAndGoesOnToTheBaseHandling) {
    addAt(V3(0, 50, 0));
    addAt(V3(100, -20, 0));
    pressKey(path, key::DIK_L);
    for (BezierVertex* v : vertices())
        EXPECT_EQ(v->vertex.y, 0.0f);
    EXPECT_NEAR(path->totalLength, 100.0f, EDIT_EPS);
}

TEST_F(PathEditing, HoldingMOrNDragsTheNearestVertexOrTangentTip) {
    addAt(V3(0, 0, 0));
    addAt(V3(100, 0, 0));
    const auto v = vertices();

    mouseAt(V3(90, 40, 0));
    EXPECT_TRUE(send(path, EVENT_POINTER_MOVED, {key::DIK_M}));
    EXPECT_EQ(v[1]->vertex, V3(90, 40, 0));
    EXPECT_EQ(v[1]->tangent, V3(25, 0, 0));
    EXPECT_NEAR(path->totalLength, segmentCount() ? static_cast<BezierSegment*>(path->segments.firstChild)->length : 0,
                EDIT_EPS);

    // The first vertex's tip is at (25, 0): it follows the mouse, the vertex stays.
    mouseAt(V3(20, 30, 0));
    EXPECT_TRUE(send(path, EVENT_POINTER_MOVED, {key::DIK_N}));
    EXPECT_EQ(v[0]->vertex, V3(0, 0, 0));
    EXPECT_EQ(v[0]->tangent, V3(20, 30, 0));

    // M wins when both are held.
    mouseAt(V3(-10, -10, 0));
    EXPECT_TRUE(send(path, EVENT_POINTER_MOVED, {key::DIK_M, key::DIK_N}));
    EXPECT_EQ(v[0]->vertex, V3(-10, -10, 0));
    EXPECT_EQ(v[0]->tangent, V3(20, 30, 0));
}

TEST_F(PathEditing, KeysWithAModifierOrHeldFromBeforeAreNotThePaths) {
    mouseAt(V3(0, 0, 0));
    pressKey(path, key::DIK_A, QelInput::MOD_CTRL);
    EXPECT_TRUE(vertices().empty());
    // Held since the previous frame: not pressed now.
    setKeys({key::DIK_A}, {key::DIK_A}, QelInput::MOD_NONE);
    Event event;
    event.code = EVENT_KEY;
    event.source = event.target = path;
    path->onEvent(&event);
    EXPECT_TRUE(vertices().empty());
    // A mouse move without M or N moves nothing.
    addAt(V3(0, 0, 0));
    mouseAt(V3(50, 50, 0));
    send(path, EVENT_POINTER_MOVED, {});
    EXPECT_EQ(vertices()[0]->vertex, V3(0, 0, 0));
}

TEST_F(PathEditing, TheEventManagerDeliversKeysAndMouseMovesToTheEditedPath) {
    events->setFocus(path);
    QelInput& input = engine.input();

    mouseAt(V3(0, 0, 0));
    setKeys({key::DIK_A}, {}, QelInput::MOD_NONE);
    events->update(nullptr);
    mouseAt(V3(100, 0, 0));
    setKeys({key::DIK_A}, {}, QelInput::MOD_NONE);
    events->update(nullptr);
    ASSERT_EQ(vertices().size(), 2u);

    mouseAt(V3(100, 60, 0));
    setKeys({key::DIK_M}, {key::DIK_M}, QelInput::MOD_NONE);
    input.mouseDelta = V3(0, 60, 0);
    events->update(nullptr);
    input.mouseDelta = V3(0, 0, 0);
    EXPECT_EQ(vertices()[1]->vertex, V3(100, 60, 0));
}

} // namespace
