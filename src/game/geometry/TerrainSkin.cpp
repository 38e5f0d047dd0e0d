/*
 * Turns a terrain line into a textured triangle strip, draws the part in view and tests points
 * against its shape. The deco sets its starting sample, calls refresh, then uses anchorOffset to
 * glue the strip to the ground, so that order matters. Drawing and hit testing work from the
 * vertex buffer refresh left behind, where the even vertices lie on the line and the odd ones at
 * the far edge.
 */
#include "game/geometry/TerrainSkin.h"

#include <algorithm>
#include <cmath>

#include "engine/Angles.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/Truncate.h"
#include "game/geometry/Terrain.h"
#include "game/geometry/TerrainDeco.h"
#include "render/Quad.h"
#include "render/Renderable.h"
#include "render/Texture.h"
#include "scene/Camera.h"
#include "scene/Context.h"

namespace {
// The pairs drawn beyond each side of the view.
constexpr int32_t VIEW_MARGIN = 4;

// The thickness factor of pair k of n under the profile bits.
float profile(int32_t flags, int32_t k, int32_t n) {
    float f = 1.0f;
    // One pair has no length to rise or fall over.
    if (n > 1) {
        const float along = static_cast<float>(k) / static_cast<float>(n - 1);
        const bool rise = (flags & TerrainDeco::FLAG_RISE) != 0;
        const bool fall = (flags & TerrainDeco::FLAG_FALL) != 0;
        if (rise && fall)
            f = std::sin(PI * along);
        else if (rise)
            f = std::sin(HALF_PI * along);
        else if (fall)
            f = std::sin(HALF_PI * along + HALF_PI);
    }
    // Both fades replace the rise or fall value instead of multiplying it. With n below 4 the
    // quarter is 0, so neither branch runs and neither division by it happens.
    const int32_t quarter = n / 4;
    if ((flags & TerrainDeco::FLAG_FADE_IN) && k < quarter)
        f = std::sin(HALF_PI * static_cast<float>(k) / static_cast<float>(quarter));
    const int32_t q = n - quarter - 1;
    if ((flags & TerrainDeco::FLAG_FADE_OUT) && k > q) {
        // With n = 16, q is 11: pair 12 gets r = 1/4 and f = 0.9375, and pair 15 gets r = 1 and f
        // = 0.
        const float r = static_cast<float>(k - q) / static_cast<float>((n - 1) - q);
        f = 1.0f - r * r;
    }
    return f;
}

} // namespace

TerrainSkin::TerrainSkin(TerrainDeco* deco) : pTerrainDeco(deco) {}

TerrainSkin::~TerrainSkin() = default;

void TerrainSkin::refresh() {
    TerrainDeco* D = pTerrainDeco;
    if (D->skinSegments <= 0) {
        // A deco of no pairs (one not yet built) has an empty strip.
        vertexBuffer.resize(0);
        width = height = 0.0f;
        anchorOffset = V3(0.0f, 0.0f, 0.0f);
        return;
    }
    Terrain* T = D->pTerrain.get();
    Quad* Q = D->pSkinRefQuad;
    // Without a ground, a frame or samples, the vertices and bounds of the last build stay as they
    // are.
    if (!T || !Q || T->segments < 1)
        return;
    const int32_t n = D->skinSegments;
    const int32_t s = D->skinStartingSegment;
    const int32_t flags = D->skinFlags;
    const int line = (flags & TerrainDeco::FLAG_BOTTOM_LINE) ? 1 : 0;
    const float W = Q->pTexture ? static_cast<float>(Q->pTexture->width) : 1.0f;
    const float frameHeight = D->skinTexScale[1] * Q->height;

    vertexBuffer.resize(2 * n);
    V3 N(0.0f, 1.0f, 0.0f);
    V3 firstNudge;
    for (int32_t k = 0; k < n; ++k) {
        Vertex& A = vertexBuffer.vertices[2 * k];
        Vertex& B = vertexBuffer.vertices[2 * k + 1];
        const int32_t idx = k + s;
        // A strip may reach past the ground's ends: height and normal then come from the end
        // sample while x keeps advancing, so the strip runs on level.
        const int32_t c = std::clamp(idx, 0, T->segments - 1);
        const float h = T->heights[line][c];
        if (!(flags & TerrainDeco::FLAG_UP_NORMAL))
            N = T->normals[line][c];
        V3 a(static_cast<float>(idx) * static_cast<float>(T->segmentWidth), 0.0f, 0.0f);
        V3 b = a;
        // Taking u from the sample number keeps the texture fixed to the ground when the strip's
        // start moves; counting from k makes it travel with the strip.
        const float along = (flags & TerrainDeco::FLAG_U_FROM_START)
                                ? static_cast<float>(k) * static_cast<float>(T->segmentWidth)
                                : a.x;
        A.u = B.u = along / W / D->skinTexScale[0];
        A.v = Q->uvBottom;
        B.v = Q->uvTop;
        A.colour = B.colour = UColor(255, 255, 255, 255);
        const float f = profile(flags, k, n);
        float d = frameHeight * f;
        if (flags & TerrainDeco::FLAG_HANG) {
            d = -d;
            std::swap(A.v, B.v);
            if (flags & TerrainDeco::FLAG_FILL) {
                // The band's depth replaces the profiled thickness, so here the profile affects
                // only the skinNudge part of the shift below.
                d = -std::fabs(T->heights[0][c] - T->heights[1][c]);
                if (flags & TerrainDeco::FLAG_DEPTH_V)
                    B.v = std::fabs(d) / frameHeight;
            }
        }
        b = b + N * d;
        a.y += h;
        b.y += h;
        // skinNudge shrinks with the profile and vanishes where the thickness factor is 0, while
        // skinNudgeAbs shifts each pair by the same distance.
        const V3 nudge = N * (f * D->skinNudge[1] + D->skinNudgeAbs[1]);
        a = a + nudge;
        b = b + nudge;
        if (k == 0)
            firstNudge = nudge;
        A.x = a.x, A.y = a.y, A.z = a.z;
        B.x = b.x, B.y = b.y, B.z = b.z;
    }

    float minX = 99999.0f, minY = 99999.0f, maxX = -99999.0f, maxY = -99999.0f;
    for (int32_t i = 0; i < 2 * n; ++i) {
        const Vertex& v = vertexBuffer.vertices[i];
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    width = maxX - minX;
    height = maxY - minY;
    const float cx = (minX + maxX) / 2.0f;
    const float cy = (minY + maxY) / 2.0f;
    // Centring comes after the bounds are known, since until here x counts from ground sample 0.
    for (int32_t i = 0; i < 2 * n; ++i) {
        vertexBuffer.vertices[i].x -= cx;
        vertexBuffer.vertices[i].y -= cy;
    }
    const Vertex& first = vertexBuffer.vertices[0];
    // The nudge is taken out so that gluing puts the unnudged point on the sample; left in, the
    // gluing would cancel the nudge at the first pair.
    anchorOffset = V3(first.x, first.y, first.z) - firstNudge;
    countVertexUpdate();
}

void TerrainSkin::draw(Renderable* r) {
    TerrainDeco* D = pTerrainDeco;
    Terrain* T = D->pTerrain.get();
    Quad* Q = D->pSkinRefQuad;
    const int32_t n = vertexBuffer.count / 2;
    if (!T || !Q || n < 1)
        return;
    vertexBuffer.setColour(r->color, false);
    int32_t i0 = 0;
    int32_t i1 = n - 1;
    Context* screen = qel ? qel->currentContext : nullptr;
    if (screen && screen->pCamera) {
        const ViewRect view = screen->pCamera->getViewRectAtDepth(0.0f);
        // Pair k lies on sample skinStartingSegment + k, so subtracting the start turns a sample
        // into a pair. With start 100 and view samples 130 to 150, pairs 26 to 54 are drawn, if
        // the strip has that many.
        i0 = std::max(T->getSegmentIndex(view.left) - D->skinStartingSegment - VIEW_MARGIN, 0);
        i1 = std::min(T->getSegmentIndex(view.right) - D->skinStartingSegment + VIEW_MARGIN, n - 1);
    }
    if (i1 < i0)
        return;
    vertexBuffer.draw(Q->pTexture, PRIM_TRIANGLE_STRIP, 2 * i0, 2 * (i1 - i0) + 2);
}

bool TerrainSkin::isPointInside(float x, float y) {
    if (!Skin::isPointInside(x, y))
        return false;
    const int32_t n = vertexBuffer.count / 2;
    if (n < 2)
        return false;
    const Vertex* v = vertexBuffer.vertices;
    const float first = v[0].x;
    const float last = v[2 * (n - 1)].x;
    // Pairs are nearly evenly spaced in x, so proportion finds the interval: 5 pairs from -128 to
    // 128 give j = 2 at x = 0. The limit n - 2 keeps pair j + 1 inside the buffer.
    const int32_t j =
        last != first ? truncateHeld(static_cast<float>(n - 1) * (x - first) / (last - first), 0, n - 2) : 0;
    const Vertex& a0 = v[2 * j];
    const Vertex& b0 = v[2 * j + 1];
    const Vertex& a1 = v[2 * j + 2];
    const Vertex& b1 = v[2 * j + 3];
    const float t = a1.x != a0.x ? std::clamp((x - a0.x) / (a1.x - a0.x), 0.0f, 1.0f) : 0.0f;
    const float ya = a0.y + t * (a1.y - a0.y);
    const float yb = b0.y + t * (b1.y - b0.y);
    // A hanging strip has its far edge below the line, so either edge may be the lower one. Where
    // the two meet, no point counts as inside.
    if (ya <= yb)
        return ya < y && y <= yb;
    return yb < y && y <= ya;
}
