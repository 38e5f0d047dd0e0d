/*
 * Checks the textured strip that a deformer lays along a Bezier path, in a level without a window.
 * Each test makes a deformer through the fixture, which puts it through registration, construction
 * and the replication calls, then reads the vertices straight out of its skin's buffer. The
 * expected numbers come from one shared 64 x 32 image, so a plain strip is 64 long and reaches 16
 * to each side of the path. Later tests change settings or the path and read the strip again, and
 * the last ones cover the bounds, the editor's picture and the scrolling of the texture.
 */
#include <cmath>
#include <vector>

#include "HeadlessLevel.h"
#include "engine/Angles.h"
#include "game/world/A99Object.h"
#include "object/Event.h"
#include "render/Skin.h"
#include "scene/EventManager.h"
#include "game/geometry/BezierDeform.h"
#include "game/geometry/BezierDeformScroll.h"
#include "game/geometry/BezierSkin.h"
#include "game/geometry/BezierVertex.h"
#include "render/Quad.h"

using u3test::HeadlessLevel;

namespace {

// Absolute tolerance for positions and texture coordinates alike. It is a fifth of one scroll step
// (0.005), so the scrolling tests use tighter ones.
constexpr float DEFORM_EPS = 1e-3f;

// A level with a pig and a 64 x 32 image (texture rectangle (0.25, 0.125)-(0.75, 0.875)) for
// deformers made as the editor makes them.
class Deformers : public HeadlessLevel {
protected:
    void SetUp() override {
        HeadlessLevel::SetUp();
        addPig(V3(0, 0, 0));
        quad.width = 64.0f;
        quad.height = 32.0f;
        quad.uvLeft = 0.25f;
        quad.uvTop = 0.125f;
        quad.uvRight = 0.75f;
        quad.uvBottom = 0.875f;
        resources->addResource("deformQuad", &quad);
    }
    // The object is registered and listed before the construct call gives it its path and image,
    // and the two post-replicate calls come last. A null image is allowed.
    template <class T = BezierDeform>
    T* newDeform(Quad* image) {
        T* d = new T();
        server->registerObject(d, 0);
        controller->objectList->netAdd(d);
        BezierDeform::sendConstruct(d, image);
        d->netCallNetPostReplicate();
        d->netCallNetPostReplicateGlobal();
        return d;
    }
    // Points into the live buffer, so writing through it changes the deformer itself. Vertices
    // alternate: 2j is the top of pair j and 2j+1 its bottom.
    static Vertex* strip(BezierDeform* d) { return d->skin()->vertexBuffer.vertices; }
    static int pairs(BezierDeform* d) { return d->skin()->vertexBuffer.count / 2; }
    // Changes a setting as the property sheet does: the value, then the end of the edit.
    static void edit(BezierDeform* d) { d->sendEdited(); }

    // Shared by pointer with the resources and the deformers, so a change here would reach them
    // all. Tests compare against its address.
    Quad quad;
};

TEST_F(Deformers, ANewDeformerIsAStraightStripAsWideAsItsImage) {
    BezierDeform* d = newDeform(&quad);
    ASSERT_NE(d->skin(), nullptr);
    EXPECT_EQ(d->pSkin, d->skin());
    ASSERT_EQ(pairs(d), 8);
    EXPECT_NEAR(d->totalLength, 64.0f, DEFORM_EPS);
    Vertex* v = strip(d);
    for (int j = 0; j < 8; ++j) {
        SCOPED_TRACE(j);
        // Along the Bezier parameter of the one segment, from -32 to 32.
        const float x = d->evaluate(j / 7.0f, nullptr).x;
        EXPECT_NEAR(v[2 * j].x, x, DEFORM_EPS);
        EXPECT_NEAR(v[2 * j + 1].x, x, DEFORM_EPS);
        EXPECT_NEAR(v[2 * j].y, 16.0f, DEFORM_EPS);
        EXPECT_NEAR(v[2 * j + 1].y, -16.0f, DEFORM_EPS);
        // The image once, from its right edge at the start to its left edge at the end.
        EXPECT_NEAR(v[2 * j].u, 0.75f - 0.5f * j / 7.0f, DEFORM_EPS);
        EXPECT_EQ(v[2 * j].u, v[2 * j + 1].u);
        EXPECT_EQ(v[2 * j].v, 0.125f);
        EXPECT_EQ(v[2 * j + 1].v, 0.875f);
    }
    EXPECT_NEAR(v[0].x, -32.0f, DEFORM_EPS);
    EXPECT_NEAR(v[14].x, 32.0f, DEFORM_EPS);
    // The box is the path's extent grown by the half thickness of 16 on every side: 64 + 2 * 16 =
    // 96 wide and 0 + 2 * 16 = 32 high.
    EXPECT_NEAR(d->skin()->width, 96.0f, DEFORM_EPS);
    EXPECT_NEAR(d->skin()->height, 32.0f, DEFORM_EPS);
}

// The offcenter setting splits the thickness: top = 32 * offcenter and bottom = -32 * (1 -
// offcenter), before scaling. A bulge of 1 multiplies both by sin(PI * f), which is 0 at the ends
// and about 0.975 at f = 3/7, giving 15.6 there.
TEST_F(Deformers, OffcenterAndBulgeShapeTheThickness) {
    struct Case {
        const char* name;
        float offcenter;
        float bulge;
        float thicknessScale;
        // The top and bottom of the first pair, and of pair 3 (f = 3/7).
        float top0, bottom0, top3, bottom3;
    } cases[] = {
        {"all on the normal side", 1.0f, 0.0f, 1.0f, 32.0f, 0.0f, 32.0f, 0.0f},
        {"all on the other side", 0.0f, 0.0f, 1.0f, 0.0f, -32.0f, 0.0f, -32.0f},
        {"a lens with zero ends", 0.5f, 1.0f, 1.0f, 0.0f, 0.0f, 16.0f * std::sin(PI * 3 / 7),
         -16.0f * std::sin(PI * 3 / 7)},
        {"twice as thick", 0.5f, 0.0f, 2.0f, 32.0f, -32.0f, 32.0f, -32.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BezierDeform* d = newDeform(&quad);
        d->skinOffcenter = c.offcenter;
        d->skinBulge = c.bulge;
        d->skinThicknessScale = c.thicknessScale;
        edit(d);
        Vertex* v = strip(d);
        EXPECT_NEAR(v[0].y, c.top0, DEFORM_EPS);
        EXPECT_NEAR(v[1].y, c.bottom0, DEFORM_EPS);
        EXPECT_NEAR(v[6].y, c.top3, DEFORM_EPS);
        EXPECT_NEAR(v[7].y, c.bottom3, DEFORM_EPS);
        // The last pair must match the first, since the sine falls back to 0 at f = 1.
        EXPECT_NEAR(v[14].y, c.top0, DEFORM_EPS);
        EXPECT_NEAR(v[15].y, c.bottom0, DEFORM_EPS);
    }
}

// The path is 256 long and the image 64 wide, so u runs from 256 / 64 = 4 down to 0. These are
// whole repeats that ignore the image's own 0.25 to 0.75 rectangle.
TEST_F(Deformers, MappedOneToOneTheImageRepeatsOncePerImageWidth) {
    BezierDeform* d = newDeform(&quad);
    BezierVertex* first = static_cast<BezierVertex*>(d->vertices.firstChild);
    BezierVertex* last = static_cast<BezierVertex*>(d->vertices.lastChild);
    first->setVertex(V3(-128, 0, 0));
    last->setVertex(V3(128, 0, 0));
    d->bSkinMap1to1 = true;
    edit(d);
    EXPECT_NEAR(d->totalLength, 256.0f, 0.01f);
    Vertex* v = strip(d);
    for (int j = 0; j < 8; ++j)
        EXPECT_NEAR(v[2 * j].u, 4.0f * (1.0f - j / 7.0f), 1e-3f) << j;
    EXPECT_NEAR(v[0].x, -128.0f, DEFORM_EPS);
    EXPECT_NEAR(v[14].x, 128.0f, DEFORM_EPS);
}

// The setting counts pairs, not quads: 2 pairs bound one quad, and 1, 0 and negative values are
// raised to that minimum.
TEST_F(Deformers, SegmentCountsBelowTwoMakeOneQuadBetweenThePathEnds) {
    for (int n : {2, 1, 0, -5}) {
        SCOPED_TRACE(n);
        BezierDeform* d = newDeform(&quad);
        d->deformSegments = n;
        edit(d);
        ASSERT_EQ(pairs(d), 2);
        Vertex* v = strip(d);
        const float expected[4][3] = {{-32, 16, 0.75f}, {-32, -16, 0.75f}, {32, 16, 0.25f}, {32, -16, 0.25f}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(v[i].x, expected[i][0], DEFORM_EPS) << i;
            EXPECT_NEAR(v[i].y, expected[i][1], DEFORM_EPS) << i;
            EXPECT_NEAR(v[i].u, expected[i][2], DEFORM_EPS) << i;
        }
    }
}

TEST_F(Deformers, MoreSegmentsKeepTheTextureCoordinates) {
    BezierDeform* d = newDeform(&quad);
    // Three pairs put the middle one at f = 1/2, so its u is 0.75 - 0.5 / 2 = 0.5. Index 5 is the
    // bottom of the last pair.
    d->skin()->setSegments(3);
    Vertex* v = strip(d);
    EXPECT_NEAR(v[0].u, 0.75f, DEFORM_EPS);
    EXPECT_NEAR(v[2].u, 0.5f, DEFORM_EPS);
    EXPECT_NEAR(v[5].u, 0.25f, DEFORM_EPS);
    EXPECT_EQ(v[5].v, 0.875f);
}

TEST_F(Deformers, TheStripFollowsACurvedPath) {
    BezierDeform* d = newDeform(&quad);
    // No edit call follows: adding a vertex has to lay the strip again by itself.
    d->addVertex(V3(32, 100, 0));
    ASSERT_EQ(pairs(d), 8);
    Vertex* v = strip(d);
    // Each pair lies across the path: its middle on the curve, its ends 16 away on the normal.
    for (int j = 0; j < 8; ++j) {
        float angle = 0.0f;
        const V3 p = d->evaluate(j / 7.0f, &angle);
        EXPECT_NEAR((v[2 * j].x + v[2 * j + 1].x) / 2, p.x, DEFORM_EPS) << j;
        EXPECT_NEAR((v[2 * j].y + v[2 * j + 1].y) / 2, p.y, DEFORM_EPS) << j;
        // The normal is the path's direction turned a quarter turn, (-sin, cos). On a level path
        // it is (0, 1), which puts the top vertex at y = +16.
        EXPECT_NEAR(v[2 * j].x - p.x, -16.0f * std::sin(angle), DEFORM_EPS) << j;
        EXPECT_NEAR(v[2 * j].y - p.y, 16.0f * std::cos(angle), DEFORM_EPS) << j;
    }
}

TEST_F(Deformers, TheHitTestIsTheStripNotItsBox) {
    BezierDeform* d = newDeform(&quad);
    BezierSkin* s = d->skin();
    EXPECT_TRUE(s->isPointInside(0.0f, 0.0f));
    // 15 from the middle of the first pair, just within the half thickness of 16.
    EXPECT_TRUE(s->isPointInside(-32.0f, 15.0f));
    // Inside the box, but 16 away from every pair's middle.
    EXPECT_FALSE(s->isPointInside(0.0f, 16.0f));
    // 28 past the last pair's middle at x = 32, and also beyond the box, whose right edge is at
    // 48.
    EXPECT_FALSE(s->isPointInside(60.0f, 0.0f));
}

TEST_F(Deformers, ADeformerKeepsTheBoundsOfItsSkin) {
    BezierDeform* d = newDeform(&quad);
    d->addVertex(V3(500, 0, 0));
    const float radius = d->boundsRadius;
    // Replicating again must not replace the radius taken from the skin. The farthest corner is
    // (500 + 16, 16), measured from the deformer's origin.
    d->netPostReplicateGlobal();
    EXPECT_EQ(d->boundsRadius, radius);
    EXPECT_NEAR(radius, std::sqrt(516.0f * 516.0f + 16.0f * 16.0f), 0.1f);
}

TEST_F(Deformers, WithoutAnImageTheStripIsLeftEmpty) {
    BezierDeform* d = newDeform(nullptr);
    ASSERT_NE(d->skin(), nullptr);
    EXPECT_EQ(d->skin()->refQuad, nullptr);
    EXPECT_EQ(d->skin()->width, 0.0f);
    EXPECT_EQ(d->totalLength, 0.0f);
    EXPECT_FALSE(d->hasPicture()) << "the editor shows it by its icon";
}

// The editor shows a deformer by its strip only while there is one to lay: an image and a path
// with segments. One as the class makes it (no construct call: no proxy, no segments) and one
// whose path lost its segments are shown by the icon.
TEST_F(Deformers, ItsOwnPictureIsTheStripOfAnImageAlongSegments) {
    BezierDeform* built = newDeform(&quad);
    EXPECT_TRUE(built->hasPicture());
    auto* unbuilt = new BezierDeform();
    server->registerObject(unbuilt, 0);
    controller->objectList->netAdd(unbuilt);
    // The image is set by hand, so the missing segments are the only reason left for having no
    // picture.
    unbuilt->pRefQuad = &quad;
    unbuilt->netCallNetPostReplicate();
    unbuilt->netCallNetPostReplicateGlobal();
    EXPECT_FALSE(unbuilt->hasPicture());
    // Nothing is laid again after this, so the answer must come from the path's present state and
    // not from the strip built earlier.
    built->segments.deleteChildren();
    EXPECT_FALSE(built->hasPicture());
}

TEST_F(Deformers, ScrollingAddsSpeedTimesStepAndTurnsBackPastOne) {
    auto* d = newDeform<BezierDeformScroll>(&quad);
    Vertex* v = strip(d);
    // Start the first u just below 1.
    for (int i = 0; i < 16; ++i)
        v[i].u += 0.25f - 0.0075f;
    std::vector<float> before;
    for (int i = 0; i < 16; ++i)
        before.push_back(v[i].u);
    ASSERT_NEAR(v[0].u, 0.9925f, 1e-6f);

    // The default speed is 0.1, so a step of 0.05 adds 0.005. The first u goes 0.9925, 0.9975,
    // 1.0025 and then 0.0075: the turn comes off one tick after 1 is passed.
    d->tick(0.0, 0.05);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(v[i].u, before[i] + 0.005f, 1e-5f) << i;
    d->tick(0.0, 0.05);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(v[i].u, before[i] + 0.01f, 1e-5f) << i;
    // The first u is now above 1: this tick also takes a whole turn off.
    d->tick(0.0, 0.05);
    // All vertices lose the same whole turn, even those whose u was below 1. Taking it from some
    // only would stretch the image between neighbouring pairs.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(v[i].u, before[i] + 0.015f - 1.0f, 1e-5f) << i;

    // Backwards below -1 the turn is added.
    d->scrollSpeed = -0.1f;
    for (int i = 0; i < 16; ++i)
        v[i].u = -1.001f;
    d->tick(0.0, 0.05);
    EXPECT_NEAR(v[0].u, -1.001f - 0.005f + 1.0f, 1e-5f);
}

TEST_F(Deformers, ScrollingStopsWhileEditedOrHidden) {
    auto* d = newDeform<BezierDeformScroll>(&quad);
    Vertex* v = strip(d);
    const float u = v[0].u;
    // Hidden and edited are tried one at a time, so each must stop the scrolling alone.
    d->bVisible = false;
    d->tick(0.0, 0.05);
    EXPECT_EQ(v[0].u, u);
    d->bVisible = true;
    setEditing(true);
    d->tick(0.0, 0.05);
    EXPECT_EQ(v[0].u, u);
    setEditing(false);
    d->tick(0.0, 0.05);
    // Just one step is added: the time spent hidden or edited is not caught up.
    EXPECT_NEAR(v[0].u, u + 0.005f, 1e-6f);
}

TEST_F(Deformers, TheBrowserSetsTheImage) {
    BezierDeform* d = newDeform(&quad);
    QelBase** field = nullptr;
    RuntimeClass* resourceClass = nullptr;
    // Hands back the address of the deformer's image pointer together with the class that a chosen
    // resource must have.
    ASSERT_TRUE(d->getBrowsableResource(&field, &resourceClass));
    EXPECT_EQ(*field, static_cast<QelBase*>(&quad));
    EXPECT_EQ(resourceClass, Quad::classDescriptor());
}

} // namespace
