/*
 * Lays pairs of vertices across a Bezier path and derives the skin's size from them. setRefQuad
 * supplies the texture and the height that sets the thickness; until then rebuild does nothing and
 * draw lays no strip. Positions come from rebuild, texture coordinates from layTextureCoordinates,
 * and both write the same buffer, pair j at 2j and 2j + 1. The setters rebuild by themselves, but
 * nothing here watches the path, so a changed path needs a call of rebuild.
 */
#include "game/geometry/BezierSkin.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Angles.h"
#include "game/geometry/BezierPath.h"
#include "render/Renderable.h"

namespace {
constexpr int LEAST_SEGMENTS = 2;

} // namespace

BezierSkin::BezierSkin(BezierPath* path) : path(path) {
    vertexBuffer.resize(2 * segments);
    rebuild();
}

BezierSkin::~BezierSkin() = default;

bool BezierSkin::hasStrip() const { return refQuad && path->hasSegments(); }

void BezierSkin::draw(Renderable* r) {
    // A path of no segments (one not yet drawn) has no strip to lay.
    if (!hasStrip())
        return;
    Quad::draw(r);
}

void BezierSkin::setSegments(int n) {
    // One pair would put the only sample at 0 / 0 along the path, none would leave no strip.
    segments = n < LEAST_SEGMENTS ? LEAST_SEGMENTS : n;
    vertexBuffer.resize(2 * segments);
    // The new buffer holds nothing: its texture coordinates come back with the positions.
    if (refQuad)
        layTextureCoordinates();
    rebuild();
}

void BezierSkin::setMap1to1(bool on) {
    bMap1to1 = on;
    rebuild();
}

void BezierSkin::setThicknessScale(float s) {
    thicknessScale = s;
    rebuild();
}

void BezierSkin::setBulge(float b) {
    bulge = b;
    rebuild();
}

void BezierSkin::setOffcenter(float o) {
    offcenter = o;
    rebuild();
}

// The quad is kept as a plain pointer and its height is read again at each rebuild, so it must
// stay alive while it is set. Null stops the drawing but leaves the old texture and vertices in
// place.
void BezierSkin::setRefQuad(Quad* quad) {
    refQuad = quad;
    if (!quad)
        return;
    pTexture = quad->pTexture;
    uvLeft = quad->uvLeft;
    uvTop = quad->uvTop;
    uvRight = quad->uvRight;
    uvBottom = quad->uvBottom;
    layTextureCoordinates();
    rebuild();
}

void BezierSkin::layTextureCoordinates() {
    const int n = segments;
    // A quad without width cannot say how often it repeats: it is stretched once instead.
    const bool repeat = bMap1to1 && refQuad->width > 0.0f;
    for (int j = 0; j < n; ++j) {
        const float a = static_cast<float>(j) / static_cast<float>(n - 1);
        // With a path 300 long and a quad 100 wide, u falls from 3 at the start to 0 at the end;
        // stretched, it runs from uvRight to uvLeft.
        const float u = repeat ? path->totalLength / refQuad->width * (1.0f - a) : uvRight + a * (uvLeft - uvRight);
        Vertex& top = vertexBuffer.vertices[2 * j];
        Vertex& bottom = vertexBuffer.vertices[2 * j + 1];
        top.u = bottom.u = u;
        top.v = uvTop;
        bottom.v = uvBottom;
        top.colour = bottom.colour = UColor(255, 255, 255, 255);
    }
    countVertexUpdate();
}

void BezierSkin::rebuild() {
    if (!refQuad)
        return;
    if (!path->hasSegments()) {
        width = height = 0.0f;
        return;
    }
    const int n = segments;
    const float H = refQuad->height;
    float X = 0.0f, Y = 0.0f;
    for (int j = 0; j < n; ++j) {
        const float f = static_cast<float>(j) / static_cast<float>(n - 1);
        // At bulge 0.5, scale 1 and a height of 40, the strip is 20 thick at both ends and 40 in
        // the middle; at bulge 0 it is 40 throughout.
        const float T = thicknessScale * (1.0f - bulge + bulge * std::sin(PI * f)) * H;
        float angle = 0.0f;
        const V3 P = path->evaluate(f, &angle);
        const V3 normal(std::cos(angle + PI / 2.0f), std::sin(angle + PI / 2.0f), 0.0f);
        // offcenter is the share of the thickness on the normal's side: 0.5 centres the strip on
        // the curve, 1 puts it all on that side.
        const V3 left = P + normal * (offcenter * T);
        const V3 right = P - normal * ((1.0f - offcenter) * T);
        Vertex& a = vertexBuffer.vertices[2 * j];
        Vertex& b = vertexBuffer.vertices[2 * j + 1];
        a.x = left.x;
        a.y = left.y;
        a.z = left.z;
        b.x = right.x;
        b.y = right.y;
        b.z = right.z;
        X = std::max(X, std::fabs(P.x));
        Y = std::max(Y, std::fabs(P.y));
    }
    // The size reaches equally far on both sides of the local origin: X = 100 with a thickness of
    // 20 gives a width of 220.
    width = 2.0f * (X + thicknessScale * H / 2.0f);
    height = 2.0f * (Y + thicknessScale * H / 2.0f);
    countVertexUpdate();
}

bool BezierSkin::isPointInside(float x, float y) {
    if (!Skin::isPointInside(x, y) || !refQuad)
        return false;
    const float reach = thicknessScale * refQuad->height / 2.0f;
    for (int j = 0; j < segments; ++j) {
        const Vertex& a = vertexBuffer.vertices[2 * j];
        const Vertex& b = vertexBuffer.vertices[2 * j + 1];
        // The middle of the pair is tested, not the point on the curve, so the test follows a
        // strip moved aside by offcenter.
        const float dx = (a.x + b.x) / 2.0f - x, dy = (a.y + b.y) / 2.0f - y;
        if (dx * dx + dy * dy < reach * reach)
            return true;
    }
    return false;
}
