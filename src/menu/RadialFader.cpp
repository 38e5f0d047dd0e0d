#include "menu/RadialFader.h"

#include <algorithm>
#include <cmath>

#include "app/Global.h"
#include "engine/Angles.h"
#include "engine/Qel.h"
#include "render/QelGraphics.h"
#include "render/VertexBuffer.h"

namespace {

float angleOf(int point) { return (float)point / (float)(RadialFader::POINTS - 1) * TWO_PI; }

} // namespace

RadialFader::RadialFader() {
    // Placed at the screen's centre without a skin: the bounds test would have nothing to go by.
    bSkipVisibility = true;
}

void RadialFader::tick(double, double dt) {
    if (current < target)
        current = std::min(current + (float)dt, target);
    else if (current > target)
        current = std::max(current - (float)dt, target);
}

float RadialFader::shapeFactor(int point) {
    // Widest at the top with a slight notch at the very top, narrow at the sides, rounder
    // below, with a small dent at the bottom.
    if (point == 31 || point == 33)
        return 1.5f;
    if (point == 32)
        return 1.48f;
    float a = angleOf(point);
    double s = std::sin(2.0 * (double)a);
    float k = (float)((double)a < PI_D ? 1.0 + 0.5 * s * s : 1.0 + 0.25 * s * s);
    if (point == 95 || point == 97)
        k *= 0.97f;
    else if (point == 96)
        k *= 0.92f;
    return k;
}

void RadialFader::buildStrips(float current, float R, Vertex* ring, Vertex* edge) {
    const UColor opaque(0, 0, 0, 255), clear(0, 0, 0, 0);
    float open = R - R * current;
    for (int i = 0; i < POINTS; ++i) {
        float a = angleOf(i);
        float s = sinf(a), c = cosf(a);
        float k = shapeFactor(i);
        float r = open * k;
        float inner = (k - 0.1f) * open;
        ring[2 * i] = Vertex{0.0f, 0.0f, opaque, R * c, R * s, 0.0f};
        ring[2 * i + 1] = Vertex{0.0f, 0.0f, opaque, r * c, r * s, 0.0f};
        edge[2 * i] = Vertex{0.0f, 0.0f, opaque, r * c, r * s, 0.0f};
        edge[2 * i + 1] = Vertex{0.0f, 0.0f, clear, inner * c, inner * s, 0.0f};
    }
}

void RadialFader::render() {
    if (current == 0.0f || !qel || !qel->graphics)
        return;
    QelGraphics* graphics = qel->graphics;
    int halfWidth = graphics->fovWidth / 2, halfHeight = graphics->fovHeight / 2;
    float R = sqrtf((float)(halfWidth * halfWidth + halfHeight * halfHeight));
    VertexBuffer ring(VERTICES), edge(VERTICES);
    buildStrips(current, R, ring.vertices, edge.vertices);
    countVertexUpdate();
    countVertexUpdate();

    rotation.z = current * TWO_PI;
    updateVisuals();
    Renderable::render(); // loads the transform; there is no skin to draw

    graphics->setAlphaBlend(false);
    ring.draw(nullptr, PRIM_TRIANGLE_STRIP, 0, -1);
    graphics->setAlphaBlend(true);
    if (effectsDetail() >= 1 && !graphics->bBrokenAlphaOp)
        edge.draw(nullptr, PRIM_TRIANGLE_STRIP, 0, -1);
}
