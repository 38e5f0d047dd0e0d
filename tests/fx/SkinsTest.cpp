/*
 * Checks two textured skins against worked-out numbers: a strip that bends into an arc, and a quad
 * stretched in nine parts around fixed borders. Both fixtures open a GL window before they make
 * their texture and delete the texture before the window goes. The strip's tests draw nothing;
 * they read its vertex buffer and compare it with the mappings between flat and bent positions.
 * The engine's frame counter is part of their input, since it decides when the bend of a frame's
 * start is saved. The stretched skin is checked through its vertices, and through pixels read back
 * from a picture drawn at the window's centre.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>

#include "FxTestSupport.h"
#include "engine/Angles.h"
#include "engine/MemoryImageFile.h"
#include "fx/BendQuad.h"
#include "fx/StretchSkin.h"
#include "render/Renderable.h"
#include "render/Texture.h"
#include "scene/Camera.h"

namespace {

// A BendQuad 100 × 20 on a 128 × 64 texture.
class BendQuadTest : public fxtest::GLWindowTest {
protected:
    void SetUp() override {
        fxtest::GLWindowTest::SetUp();
        texture = new Texture(128, 64, 0);
        // The segment count has to be set before the vertices are made: 11 columns of two vertices
        // give the 22 the first test expects.
        quad.segments = 11;
        quad.initVertices();
        quad.pTexture = texture;
        quad.uvLeft = 0.0f;
        quad.uvRight = 100.0f / 128.0f;
        quad.uvTop = 0.0f;
        quad.uvBottom = 20.0f / 64.0f;
        // The size comes from the texture and the uv range, so this follows both: 100/128 of 128
        // texels is 100 wide, 20/64 of 64 is 20 high.
        quad.updateSize();
    }
    void TearDown() override {
        delete texture;
        fxtest::GLWindowTest::TearDown();
    }
    // Vertices come in pairs from the right end to the left: 2j is on the top edge and 2j + 1
    // below it, so 0 and 1 are the right end and 20 and 21 the left.
    const Vertex& at(int i) const { return quad.vertexBuffer.vertices[i]; }

    Texture* texture = nullptr;
    BendQuad quad;
};

} // namespace

TEST_F(BendQuadTest, StraightStripAndTextureColumns) {
    ASSERT_EQ(quad.vertexBuffer.count, 22);
    EXPECT_FLOAT_EQ(quad.width, 100.0f);
    EXPECT_FLOAT_EQ(quad.height, 20.0f);
    for (int j = 0; j < 11; ++j) {
        SCOPED_TRACE(j);
        EXPECT_FLOAT_EQ(at(2 * j).x, 50.0f - 10.0f * j);
        EXPECT_FLOAT_EQ(at(2 * j + 1).x, 50.0f - 10.0f * j);
        EXPECT_FLOAT_EQ(at(2 * j).y, 10.0f);
        EXPECT_FLOAT_EQ(at(2 * j + 1).y, -10.0f);
        EXPECT_NEAR(at(2 * j).u, (100.0f - 10.0f * j) / 128.0f, 1e-6);
        EXPECT_EQ(at(2 * j).v, 0.0f);
        EXPECT_FLOAT_EQ(at(2 * j + 1).v, 20.0f / 64.0f);
        EXPECT_EQ(at(2 * j).colour, UColor(255, 255, 255, 255));
        EXPECT_EQ(at(2 * j).z, 0.0f);
    }
}

TEST_F(BendQuadTest, RotatedTextureRunsAcross) {
    // Rotated, v runs along the strip and u across it. The width is then 50/64 of the 64 texels,
    // which is 50, and the height 100/128 of 128, which is 100.
    quad.bRotate90 = true;
    quad.uvBottom = 50.0f / 64.0f;
    quad.updateSize();
    EXPECT_FLOAT_EQ(quad.width, 50.0f);
    EXPECT_FLOAT_EQ(quad.height, 100.0f);
    EXPECT_FLOAT_EQ(at(0).v, 0.0f);
    EXPECT_FLOAT_EQ(at(20).v, 50.0f / 64.0f);
    EXPECT_FLOAT_EQ(at(0).u, 0.0f);
    EXPECT_FLOAT_EQ(at(1).u, 100.0f / 128.0f);
    EXPECT_FLOAT_EQ(at(0).x, 25.0f);
}

TEST_F(BendQuadTest, QuarterTurnCurlsTheRightEndUp) {
    // The radius is width / bend, here 100 / (PI / 2) = 63.66. The left end stays where it was,
    // and the centre line's right end lands at x = -50 + 63.66 = 13.66, y = 63.66.
    quad.setBend(PI / 2);
    EXPECT_NEAR(quad.radius, 63.66f, 0.01f);
    EXPECT_NEAR(at(20).x, -50.0f, 1e-4);
    EXPECT_NEAR(at(20).y, 10.0f, 1e-4);
    EXPECT_NEAR(at(21).x, -50.0f, 1e-4);
    EXPECT_NEAR(at(21).y, -10.0f, 1e-4);
    EXPECT_NEAR((at(0).x + at(1).x) / 2, 13.66f, 0.01f);
    EXPECT_NEAR((at(0).y + at(1).y) / 2, 63.66f, 0.01f);

    // The opposite sign mirrors the arc downwards with the same radius.
    quad.setBend(-PI / 2);
    EXPECT_NEAR((at(0).y + at(1).y) / 2, -63.66f, 0.01f);
}

TEST_F(BendQuadTest, TinyBendsAreStraightAndTheFrameStartIsKept) {
    int writes = qel->stats[STAT_VBUFFER_WRITES];
    // A bend this small is stored as exactly 0, and as the strip was already straight, the vertex
    // buffer is not written again.
    quad.setBend(0.0005f);
    EXPECT_EQ(quad.bend, 0.0f);
    EXPECT_EQ(qel->stats[STAT_VBUFFER_WRITES], writes);

    qel->frameCounter = 5;
    quad.setBend(0.2f);
    // The second change within frame 5 leaves prevBend at 0, the value before the first; only the
    // change in frame 6 moves it on to 0.3.
    quad.setBend(0.3f);
    EXPECT_EQ(quad.prevBend, 0.0f);
    EXPECT_EQ(quad.bend, 0.3f);
    qel->frameCounter = 6;
    quad.setBend(0.4f);
    EXPECT_EQ(quad.prevBend, 0.3f);
    EXPECT_FLOAT_EQ(quad.prevRadius, 100.0f / 0.3f);
}

TEST_F(BendQuadTest, MappingsRoundTripForEitherBend) {
    // The points lie within the flat strip, 50 either way along it and 10 across. At a bend of 2.5
    // the radius is 40, so even y = 10 stays 30 away from the arc's centre and the way back is
    // unambiguous.
    const V3 points[] = {V3(-50.0f, 0.0f, 0.0f), V3(0.0f, 5.0f, 0.0f), V3(40.0f, -8.0f, 0.0f), V3(49.0f, 10.0f, 0.0f)};
    for (float b : {0.8f, -0.8f, 2.5f, -2.5f}) {
        quad.setBend(b);
        for (const V3& p : points) {
            SCOPED_TRACE(b);
            V3 back = quad.world2local(quad.local2world(p));
            EXPECT_NEAR(back.x, p.x, 1e-3);
            EXPECT_NEAR(back.y, p.y, 1e-3);
        }
    }
    // The mapped centre line matches the drawn strip's.
    quad.setBend(1.0f);
    V3 right = quad.local2world(V3(50.0f, 0.0f, 0.0f));
    EXPECT_NEAR(right.x, (at(0).x + at(1).x) / 2, 1e-3);
    EXPECT_NEAR(right.y, (at(0).y + at(1).y) / 2, 1e-3);
}

TEST_F(BendQuadTest, StraightMappingsChangeNothing) {
    V3 p(12.0f, -3.0f, 4.0f);
    EXPECT_EQ(quad.local2world(p), p);
    EXPECT_EQ(quad.world2local(p), p);
}

TEST_F(BendQuadTest, HalfExtentHoldsTheCurledCorner) {
    // A half turn has the radius 100 / PI = 31.83, which puts the right end above the left at
    // twice that height, 63.66. Its lower edge now faces up and adds the half thickness of 10,
    // giving 73.66.
    quad.setBend(PI);
    V3 h = quad.getHalfExtent();
    EXPECT_NEAR(h.x, -50.0f, 1e-4);
    EXPECT_NEAR(h.y, 200.0f / PI + 10.0f, 1e-3);
    EXPECT_NEAR(at(1).x, h.x, 1e-3);
    EXPECT_NEAR(at(1).y, h.y, 1e-3);
    // The corner has x = -50, where the arc starts and has not turned yet, so the mapping leaves
    // it in place.
    V3 mapped = quad.local2world(h);
    EXPECT_NEAR(mapped.x, h.x, 1e-3);
    EXPECT_NEAR(mapped.y, h.y, 1e-3);
}

TEST_F(BendQuadTest, OldMappingsUseTheFrameStart) {
    qel->frameCounter = 1;
    quad.setBend(1.0f);
    qel->frameCounter = 2;
    quad.setBend(2.0f);
    V3 p(30.0f, 2.0f, 0.0f);
    // Writing the fields directly makes local2world use the earlier bend without going through
    // setBend.
    quad.bend = 1.0f; // the bend of the frame's start, for comparison
    quad.radius = quad.prevRadius;
    V3 expected = quad.local2world(p);
    // This is still frame 2, so the saved bend of 1 is kept while the current one returns to 2.
    quad.setBend(2.0f);
    quad.bend = 2.0f;
    quad.rebuild();
    V3 old = quad.local2worldOld(p);
    EXPECT_NEAR(old.x, expected.x, 1e-4);
    EXPECT_NEAR(old.y, expected.y, 1e-4);
    V3 back = quad.world2localOld(old);
    EXPECT_NEAR(back.x, p.x, 1e-3);
    // In a later frame without a bend the old frame is the current one.
    qel->frameCounter = 3;
    V3 now = quad.world2localOld(quad.local2world(p));
    EXPECT_NEAR(now.x, p.x, 1e-3);
}

namespace {

// A 32 × 32 source whose nine cells (8-pixel borders) each have their own colour.
UColor cellColour(int column, int row) { return UColor(40 + 100 * column, 40 + 100 * row, 0, 255); }

class StretchSkinTest : public fxtest::GLWindowTest {
protected:
    void SetUp() override {
        fxtest::GLWindowTest::SetUp();
        MemoryImageFile image(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                image.pixelRow(y)[x] = cellColour(x < 8 ? 0 : x < 24 ? 1 : 2, y < 8 ? 0 : y < 24 ? 1 : 2).toUint32();
        texture = new Texture(&image);
        source = static_cast<Quad*>(texture->skins[0]);
    }
    void TearDown() override {
        delete texture;
        fxtest::GLWindowTest::TearDown();
    }

    // Draws the skin at the world origin under the default view and reads it back.
    void drawAtOrigin(StretchSkin& skin) {
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Only the colour buffer was cleared, so old depth values must not be able to reject the
        // skin's pixels.
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_TEXTURE_2D);
        // Without a graphics device nobody sets the filtering: nearest texels, no mipmaps.
        texture->bind();
        // The filters apply to the texture bound just above. Nearest texels also keep neighbouring
        // cells from mixing at their borders.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        Camera camera;
        camera.tick(0.0, 0.0);
        camera.apply();
        Renderable r;
        r.bSkipVisibility = true;
        r.set(&skin, nullptr, nullptr, nullptr);
        r.render();
        // The skin belongs to the caller, so it is detached before the renderable goes out of
        // scope.
        r.pSkin = nullptr;
        glFinish();
    }
    // The colour of the pixel that holds the world point (x, y) at depth 0.
    static UColor worldPixel(float x, float y) {
        unsigned char p[4] = {0, 0, 0, 0};
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // The world origin is at the centre of an 800 × 600 window, and GL counts rows from the
        // bottom, so y is added: (-47, 22) is read at pixel (353, 322).
        glReadPixels(static_cast<int>(std::floor(400.0f + x)), static_cast<int>(std::floor(300.0f + y)), 1, 1, GL_RGBA,
                     GL_UNSIGNED_BYTE, p);
        return UColor(p[0], p[1], p[2], 255);
    }

    Texture* texture = nullptr;
    Quad* source = nullptr;
};

} // namespace

TEST_F(StretchSkinTest, NineSliceGeometry) {
    StretchSkin skin(source);
    skin.setBorders(8, 8, 8, 8);
    EXPECT_FLOAT_EQ(skin.width, 32.0f);
    EXPECT_FLOAT_EQ(skin.height, 32.0f);
    EXPECT_FLOAT_EQ(skin.innerLeft, 0.25f);
    EXPECT_FLOAT_EQ(skin.innerTop, 0.25f);
    EXPECT_FLOAT_EQ(skin.innerRight, 0.75f);
    EXPECT_FLOAT_EQ(skin.innerBottom, 0.75f);
    skin.setSize(100.0f, 50.0f);
    const Vertex* v = skin.vertexBuffer.vertices;
    // Three rows of four columns with two vertices each. Rows share no vertices, so the middle one
    // starts at index 8.
    ASSERT_EQ(skin.vertexBuffer.count, 24);
    // Middle row: columns at -50, -42, 42, 50; rows from 17 down to -17 (34 high).
    const float xs[4] = {-50.0f, -42.0f, 42.0f, 50.0f};
    for (int c = 0; c < 4; ++c) {
        EXPECT_FLOAT_EQ(v[8 + 2 * c].x, xs[c]);
        EXPECT_FLOAT_EQ(v[8 + 2 * c].y, 17.0f);
        EXPECT_FLOAT_EQ(v[8 + 2 * c + 1].y, -17.0f);
    }
    EXPECT_FLOAT_EQ(v[0].y, 25.0f);
    EXPECT_FLOAT_EQ(v[23].y, -25.0f);
    EXPECT_FLOAT_EQ(v[23].u, 1.0f);
    EXPECT_FLOAT_EQ(v[23].v, 1.0f);
    EXPECT_FLOAT_EQ(v[3].v, 0.25f);

    // A size of 0 selects the source's own, here a height of 32.
    skin.setSize(120.0f, 0.0f);
    EXPECT_FLOAT_EQ(skin.width, 120.0f);
    EXPECT_FLOAT_EQ(skin.height, 32.0f);
}

TEST_F(StretchSkinTest, CornersKeepTheirSizeEdgesAndCentreStretch) {
    StretchSkin skin(source);
    skin.setBorders(8, 8, 8, 8);
    skin.setSize(100.0f, 50.0f);
    drawAtOrigin(skin);
    struct Probe {
        float x, y;
        int column, row;
    };
    // Most probes lie 3 units inside a cell's edge: the left border covers -50 to -42, so -47 must
    // show the corner and -39 already the stretched middle.
    const Probe probes[] = {
        {-47, 22, 0, 0}, {-44.5f, 19.5f, 0, 0}, {47, 22, 2, 0},  {-47, -22, 0, 2}, {47, -22, 2, 2}, // corners 8 × 8
        {-39, 22, 1, 0}, {39, 22, 1, 0},        {0, 22, 1, 0},   {0, -22, 1, 2}, // top and bottom edges: wide
        {-47, 14, 0, 1}, {-47, -14, 0, 1},      {47, 0, 2, 1}, // left and right edges: tall
        {0, 0, 1, 1},    {-39, 14, 1, 1},       {39, -14, 1, 1}, // the centre both ways
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        UColor c = worldPixel(p.x, p.y);
        UColor e = cellColour(p.column, p.row);
        EXPECT_NEAR(c.r, e.r, 3);
        EXPECT_NEAR(c.g, e.g, 3);
    }
    // Both points are 3 units outside the 100 × 50 skin. The cells have no blue, so the clear
    // colour cannot be mistaken for one of them.
    EXPECT_EQ(worldPixel(-53, 0), UColor(0, 0, 255, 255));
    EXPECT_EQ(worldPixel(0, 28), UColor(0, 0, 255, 255));
}

TEST_F(StretchSkinTest, WithoutTopAndBottomBordersOneBarIsDrawn) {
    StretchSkin skin(source);
    skin.setBorders(8, 0, 0, 8);
    // With height 0 the bar takes the source's 32 and spans y from 16 to -16. Thus 13 falls in the
    // source's top cells, -13 in its bottom ones, and 18 on the background.
    skin.setSize(100.0f, 0.0f);
    drawAtOrigin(skin);
    // The whole height of the source is one stretched row: the source's top and bottom cells
    // show in it, and the bar ends at the source's height.
    UColor top = worldPixel(0, 13), bottom = worldPixel(0, -13);
    EXPECT_NEAR(top.g, cellColour(1, 0).g, 3);
    EXPECT_NEAR(bottom.g, cellColour(1, 2).g, 3);
    EXPECT_NEAR(worldPixel(-47, 0).r, cellColour(0, 1).r, 3);
    EXPECT_EQ(worldPixel(0, 18), UColor(0, 0, 255, 255));
}
