/*
 * Checks how a Renderable turns position, rotation, scale and skin size into a transform, a
 * bounding circle and a visibility flag, and how hit tests use them. Most tests set the fields
 * directly and then call updateVisuals(), or use a setter that refreshes the derived values
 * itself. Whether the inverse transform is kept runs through many of them: world2local() needs it,
 * and a scale that cannot be inverted is fatal once it is kept. The last tests cover the
 * conditions that end the program and culling against the camera of the current context.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <unistd.h>

#include "FatalPath.h"
#include "engine/Angles.h"
#include "engine/Qel.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "render/Renderable.h"
#include "scene/Context.h"
#include "render/Skin.h"

// Transforms, bounds and hit tests are computed without OpenGL, so these run without a window.

namespace {

// A skin with a size and nothing to draw, enough for bounds and hit tests. The tests keep it on
// the stack and mostly detach it from the object before both go out of scope.
struct SizedSkin : Skin {
    SizedSkin(float w, float h) {
        width = w;
        height = h;
    }
};

// The tolerance is needed because a quarter turn in float arithmetic leaves tiny remainders where
// the exact result is 0.
void expectNear(V3 a, V3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

} // namespace

TEST(RenderableTransform, MapsLocalPointsToWorld) {
    struct Case {
        const char* name;
        V3 position, rotation, scale, postScale;
        V3 origin;
        V3 local, world;
    };
    const float halfPi = (float)(PI_D / 2);
    // The origin is subtracted first, then scale acts along the local axes, then the rotation,
    // then the post-scale. With a scale of 2 on x and a quarter turn about z, (1, 0, 0) becomes
    // (2, 0, 0) and then (0, 2, 0). With a post-scale of 2 on x instead, (0, 1, 0) turns to (-1,
    // 0, 0) and is then stretched to (-2, 0, 0).
    const Case cases[] = {
        {"identity", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}, {3, 4, 5}, {3, 4, 5}},
        {"translation", {10, -20, 5}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {11, -19, 6}},
        {"quarter turn about z, then moved",
         {10, 0, 0},
         {0, 0, halfPi},
         {1, 1, 1},
         {1, 1, 1},
         {0, 0, 0},
         {1, 0, 0},
         {10, 1, 0}},
        {"scale takes z from x", {0, 0, 0}, {0, 0, 0}, {2, 3, 7}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {2, 3, 2}},
        {"scale with only z changed is applied as identity on z",
         {0, 0, 0},
         {0, 0, 0},
         {1, 1, 3},
         {1, 1, 1},
         {0, 0, 0},
         {1, 1, 1},
         {1, 1, 1}},
        {"post-scale outside the rotation",
         {0, 0, 0},
         {0, 0, halfPi},
         {1, 1, 1},
         {2, 1, 1},
         {0, 0, 0},
         {0, 1, 0},
         {-2, 0, 0}},
        {"scale after rotation", {0, 0, 0}, {0, 0, halfPi}, {2, 1, 1}, {1, 1, 1}, {0, 0, 0}, {1, 0, 0}, {0, 2, 0}},
        {"origin moves the skin first",
         {5, 5, 0},
         {0, 0, halfPi},
         {1, 1, 1},
         {1, 1, 1},
         {2, 0, 0},
         {2, 0, 0},
         {5, 5, 0}},
        {"quarter turn about x", {0, 0, 0}, {halfPi, 0, 0}, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"quarter turn about y", {0, 0, 0}, {0, halfPi, 0}, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SizedSkin skin(10, 10);
        skin.origin = c.origin;
        Renderable r;
        r.pSkin = &skin;
        r.position = c.position;
        r.rotation = c.rotation;
        r.scale = c.scale;
        r.postScale = c.postScale;
        // Must be set before updateVisuals(), which computes the inverse only for objects that
        // keep it; world2local() below is fatal without the flag.
        r.bHasInvXform = true;
        r.updateVisuals();
        expectNear(r.local2world(c.local), c.world, c.name);
        expectNear(r.world2local(c.world), c.local, c.name);
        r.pSkin = nullptr;
    }
}

TEST(RenderableTransform, PostTransformIsAppliedLast) {
    Renderable r;
    Matrix parent;
    // Elements 12 to 14 of the matrix hold the translation.
    parent.m[12] = 100; // the parent stands at x = 100
    r.position = V3(0, 0, 0);
    r.rotation = V3(0, 0, (float)(PI_D / 2));
    r.setPostXform(parent);
    // The point turns to (0, 1, 0) first and is then moved to (100, 1, 0). With the parent applied
    // first it would be (101, 0, 0) and end at (0, 101, 0).
    expectNear(r.local2world(V3(1, 0, 0)), V3(100, 1, 0), "post transform");
}

TEST(RenderableTransform, SetScaleXYKeepsZ) {
    Renderable r;
    // No updateVisuals() follows, so the setter itself must have refreshed the matrix read below.
    r.setScaleXY(2);
    EXPECT_EQ(r.scale.x, 2);
    EXPECT_EQ(r.scale.y, 2);
    EXPECT_EQ(r.scale.z, 1);
    // The z axis of the matrix is scaled by the x component.
    EXPECT_FLOAT_EQ(r.xform.m[0], 2);
    EXPECT_FLOAT_EQ(r.xform.m[5], 2);
    EXPECT_FLOAT_EQ(r.xform.m[10], 2);
}

// The scale as the editor's sheet types it: a component that would take the inverse away from
// an object that keeps it (or may come to keep it) is refused, since its next update would stop
// the program; so is what no number row takes; any other value is taken, 0 included where no
// inverse is kept or there was none to lose. The z component is not in the transform.
TEST(RenderableTransform, ATypedScaleNeverTakesAwayAKeptInverse) {
    // Stands for an object that keeps no inverse now but may be asked to later; the edit has to be
    // judged by this answer as well as by the current flag.
    struct PointedAtLater : Renderable {
        bool mayKeepInverse() const override { return true; }
    };
    // Only an exact 0 in x or y is refused, so -1e-30 passes. The row that starts with y at 0 has
    // no inverse left to lose, so x may become 0 too.
    const struct {
        const char* what;
        bool keeps;
        bool mayKeep;
        V3 scale;
        const char* component;
        const char* text;
        const char* why; // empty when taken
    } cases[] = {
        {"x to nothing while keeping the inverse", true, false, V3(1, 1, 1), "x", "0",
         "'scale.x' of 0.0 would leave the 'Renderable' without an inverse transform"},
        {"y to nothing on one that may come to keep it", false, true, V3(1, 1, 1), "y", "0",
         "'scale.y' of 0.0 would leave the 'Renderable' without an inverse transform"},
        {"mirrored and tiny", true, false, V3(1, 1, 1), "x", "-1e-30", ""},
        {"z to nothing", true, false, V3(1, 1, 1), "z", "0", ""},
        {"x to nothing on one that keeps none", false, false, V3(1, 1, 1), "x", "0", ""},
        {"on one scaled to nothing already", false, true, V3(1, 0, 1), "x", "0", ""},
        {"not a number, as no number row takes it", true, false, V3(1, 1, 1), "x", "nan", "'x' is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PointedAtLater later;
        Renderable plain;
        Renderable& r = c.mayKeep ? later : plain;
        r.scale = c.scale;
        r.bHasInvXform = c.keeps;
        // Builds the transform for the starting scale, with its inverse where one is kept, before
        // the edit is tried.
        r.updateVisuals();
        // The caller owns the returned list, and component points into it, so the list has to live
        // until the last use of component.
        std::unique_ptr<QelBase> list(r.getProperties());
        Property* component = nullptr;
        // The properties form a two-level list: the one named scale holds its x, y and z
        // components as children.
        for (BasicLink* node = list->firstChild; node; node = node->next)
            if (static_cast<Property*>(node)->name == "scale")
                for (BasicLink* inner = node->firstChild; inner; inner = inner->next)
                    if (static_cast<Property*>(inner)->name == c.component)
                        component = static_cast<Property*>(inner);
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->getRuntimeClass(), PropertyFloat::classDescriptor()) << "a plain float to the sheet";
        const V3 before = r.scale;
        // string2value() returns an empty text when the value is taken and the reason when it is
        // refused.
        EXPECT_EQ(component->string2value(c.text), c.why);
        if (*c.why) {
            EXPECT_EQ(r.scale, before) << "the scale stays";
        }
        r.updateVisuals(); // never fatal
    }
}

TEST(RenderableTransform, SetWithNullSkinKeepsSkin) {
    SizedSkin skin(4, 4);
    Renderable r;
    r.pSkin = &skin;
    V3 p(1, 2, 3);
    // A null argument means that part is left as it is, so only the position changes here.
    r.set(nullptr, &p, nullptr, nullptr);
    EXPECT_EQ(r.pSkin, &skin);
    expectNear(r.position, p, "position");
    // Detached first, because deleteSkin() must not reach a skin that lives on the stack.
    r.pSkin = nullptr;
    r.deleteSkin(); // nothing to delete
    EXPECT_EQ(r.pSkin, nullptr);
}

TEST(RenderableBounds, RadiusFromTheSkinHalfExtent) {
    struct Case {
        const char* name;
        float w, h;
        V3 position, scale;
        float expectRadius;
        V3 expectCenter;
    };
    // The radius is half the diagonal: a 100 x 50 skin gives sqrt(2500 + 625), about 55.9, and a
    // scale of 2 doubles it to about 111.8. The centre follows the position.
    const Case cases[] = {
        {"100 x 50", 100, 50, {0, 0, 0}, {1, 1, 1}, sqrtf(50 * 50 + 25 * 25), {0, 0, 0}},
        {"moved", 100, 50, {7, 8, 9}, {1, 1, 1}, sqrtf(50 * 50 + 25 * 25), {7, 8, 9}},
        {"scaled twice", 100, 50, {0, 0, 0}, {2, 2, 1}, 2 * sqrtf(50 * 50 + 25 * 25), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SizedSkin skin(c.w, c.h);
        Renderable r;
        V3 position = c.position, scale = c.scale;
        // set() has to refresh the bounds by itself, as no updateVisuals() call comes before the
        // checks.
        r.set(&skin, &position, nullptr, &scale);
        EXPECT_NEAR(r.boundsRadius, c.expectRadius, 1e-3) << c.name;
        expectNear(r.boundsCenter, c.expectCenter, c.name);
        r.pSkin = nullptr;
    }
}

TEST(RenderableBounds, NoSkinKeepsTheRadius) {
    Renderable r;
    // Without a skin there is no size to derive a radius from, so a value set by hand must survive
    // the update.
    r.boundsRadius = 12;
    r.updateVisuals();
    EXPECT_EQ(r.boundsRadius, 12);
}

TEST(RenderableHitTest, CirclesCompareStrictly) {
    struct Case {
        float distance, sensitivity;
        bool collide, intersect;
    };
    // Both circles have radius 10, so they intersect below a distance of 20. The sensitivity
    // shrinks only the collision test: at 0.5 the limit is 10, so a distance of 10 intersects
    // without colliding and 9.99 does both.
    const Case cases[] = {
        {20.0f, 1.0f, false, false}, {19.99f, 1.0f, true, true},  {10.0f, 0.5f, false, true},
        {9.99f, 0.5f, true, true},   {25.0f, 1.0f, false, false},
    };
    for (const Case& c : cases) {
        Renderable a, b;
        a.boundsRadius = b.boundsRadius = 10;
        a.collisionSensitivity = b.collisionSensitivity = c.sensitivity;
        a.boundsCenter = V3(0, 0, 0);
        b.boundsCenter = V3(c.distance, 0, 0);
        EXPECT_EQ(a.collide(&b), c.collide) << c.distance << " " << c.sensitivity;
        EXPECT_EQ(a.boundsIntersecting(&b), c.intersect) << c.distance << " " << c.sensitivity;
        EXPECT_EQ(a.isPointInsideBounds(b.boundsCenter), c.distance < 10) << c.distance;
        // For a single point the limit is one scaled radius: 5 at a sensitivity of 0.5, where the
        // plain bounds still reach to 10.
        EXPECT_EQ(a.isPointInsideCollisionBounds(b.boundsCenter), c.distance < 10 * c.sensitivity) << c.distance;
    }
}

TEST(RenderableHitTest, SkinRectangleIncludesLeftAndBottomEdges) {
    struct Case {
        float x, y;
        bool inside;
    };
    // Offsets from the centre of the skin. The rectangle is half open, with x from -50 up to but
    // not including 50 and y from -25 up to but not including 25, so two skins placed edge to edge
    // never both claim a point on the shared edge.
    const Case cases[] = {
        {-50, 0, true}, {50, 0, false}, {49.9f, 0, true}, {0, -25, true}, {0, 25, false}, {0, 0, true},
    };
    SizedSkin skin(100, 50);
    Renderable r;
    // Set before set() builds the transform, so that the inverse is there when a world point has
    // to be brought into the skin's own space.
    r.bHasInvXform = true;
    V3 position(200, 100, 0);
    r.set(&skin, &position, nullptr, nullptr);
    for (const Case& c : cases)
        EXPECT_EQ(r.isPointInside(200 + c.x, 100 + c.y, 0), c.inside) << c.x << "," << c.y;
    r.pSkin = nullptr;
    EXPECT_FALSE(r.isPointInside(200, 100, 0)); // no skin, no hit
}

// The pointer is read in the screen the object lies in; an object in no screen (a copy not placed
// yet, an object a damaged level left in no list) is under no pointer, where looking for its
// screen would end the program.
TEST(RenderableHitTest, TheMouseIsInsideOnlyInTheObjectsScreen) {
    SizedSkin skin(100, 50);
    Context screen;
    // Made with new and handed to the screen by add() below; the test does not delete it.
    Renderable* r = new Renderable();
    r->bHasInvXform = true;
    V3 position(200, 100, 0);
    r->set(&skin, &position, nullptr, nullptr);
    // 10 to the right of the centre and 10 below it, well within the 100 x 50 skin, so the first
    // check fails only because the object is in no screen.
    screen.mouseWorldPos = V3(210, 90, 0);
    EXPECT_FALSE(r->isMouseInside());
    screen.add(r);
    EXPECT_TRUE(r->isMouseInside());
    // 200 to the right of the centre, past the half width of 50, so being in the screen is not
    // enough.
    screen.mouseWorldPos = V3(400, 90, 0);
    EXPECT_FALSE(r->isMouseInside());
}

TEST(RenderableDeath, FatalConditions) {
    struct Case {
        // A plain function pointer, so the lambdas in the table capture nothing and build their
        // own objects.
        void (*body)();
        // A regular expression matched against the fatal message, which is why the parentheses of
        // the function names are escaped.
        const char* pattern;
    };
    const Case cases[] = {
        {[] {
             // A new Renderable does not keep an inverse, so world2local() has nothing to work
             // with.
             Renderable r;
             r.world2local(V3(0, 0, 0));
         },
         "Statement: bHasInvXform\n Function: world2local\\(\\)"},
        {[] {
             Renderable r;
             r.bHasInvXform = true;
             // A scale of 0 makes the matrix singular, and the flag set above demands an inverse.
             // Without the flag the same scale would be accepted.
             r.setScaleXY(0);
         },
         "Error: Matrix inversion failed.\n Function: calcXform\\(\\)"},
        {[] {
             Renderable a, b;
             // Only the other object carries the flag, which shows that collide() checks both
             // sides.
             b.bSkipVisibility = true;
             a.collide(&b);
         },
         "Statement: !bSkipVisibility && !other->bSkipVisibility\n Function: collide"},
        {[] {
             Renderable a;
             a.bSkipVisibility = true;
             a.isPointInsideBounds(V3(0, 0, 0));
         },
         "Statement: !bSkipVisibility\n Function: isPointInsideBounds"},
    };
    for (const Case& c : cases)
        EXPECT_FATAL(c.body(), c.pattern);
}

// Culling against the camera of the screen being drawn: at depth 0 the default camera sees
// x from -400 to 400 and y from -300 to 300; a circle touching the edge is still drawn.
TEST(RenderableCulling, BoundingCircleAgainstTheCameraRectangle) {
    Qel engine{Qel::Bare{}};
    Context screen;
    // calcVisibility() takes its camera from the engine's current context, so one must be set
    // before the first call.
    engine.currentContext = &screen;
    struct Case {
        V3 centre;
        float radius;
        bool visible;
    };
    // A circle is dropped only when it lies wholly outside. At x = 410 with radius 10 its near
    // edge is exactly 400 and it is drawn; at 410.5 the edge is 400.5 and it is not. At depth 400
    // the view is wider: a near edge at 790 is still seen, one at 1200 is not.
    const Case cases[] = {
        {{0, 0, 0}, 1, true},        {{410, 0, 0}, 10, true},   {{410.5f, 0, 0}, 10, false},
        {{-410, 0, 0}, 10, true},    {{-411, 0, 0}, 10, false}, {{0, 310, 0}, 10, true},
        {{0, 311, 0}, 10, false},    {{0, -311, 0}, 10, false}, {{800, 0, 400}, 10, true}, // farther: wider
        {{1210, 0, 400}, 10, false},
    };
    for (const Case& c : cases) {
        Renderable r;
        // The bounds are set directly, with no skin and no updateVisuals(), so the rows test the
        // culling alone.
        r.boundsCenter = c.centre;
        r.boundsRadius = c.radius;
        r.calcVisibility();
        EXPECT_EQ(r.bVisible, c.visible) << c.centre.x << "," << c.centre.y << "," << c.centre.z;
    }
    Renderable always;
    always.bSkipVisibility = true;
    always.boundsCenter = V3(5000, 0, 0);
    // Starts as false to prove that calcVisibility() sets it to true, even with the centre far
    // outside the view.
    always.bVisible = false;
    always.calcVisibility();
    EXPECT_TRUE(always.bVisible);
    // Locals are destroyed in reverse order, so the screen goes before the engine, which must not
    // be left pointing at it.
    engine.currentContext = nullptr;
}
