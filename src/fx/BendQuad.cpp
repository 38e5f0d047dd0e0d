#include "fx/BendQuad.h"

#include <cmath>

#include "engine/Angles.h"
#include "render/Texture.h"
#include "scene/Context.h"

namespace {
const float STRAIGHT = 0.001f;

bool isStraight(float b) { return std::fabs(b) < STRAIGHT; }
// The world's step: a frame the world takes in several steps keeps the bend each step began with,
// which the collision solver and the apples ask for.
int32_t currentStep() { return Context::currentStep(); }
} // namespace

BendQuad::BendQuad() = default;

BendQuad::~BendQuad() = default;

void BendQuad::initVertices() {
    // Fewer than two columns leave no strip to bend (and no fraction along it).
    if (segments < 2)
        segments = 2;
    vertexBuffer.resize(2 * segments);
    for (int i = 0; i < 2 * segments; ++i) {
        vertexBuffer.vertices[i].colour = UColor(255, 255, 255, 255);
        vertexBuffer.vertices[i].z = 0.0f;
    }
    updateSize();
}

void BendQuad::updateSize() {
    if (!pTexture)
        return;
    double W = pTexture->width, H = pTexture->height;
    Vertex* v = vertexBuffer.vertices;
    if (!bRotate90) {
        width = static_cast<float>((uvRight - uvLeft) * W);
        height = static_cast<float>(std::fabs(uvTop - uvBottom) * H);
    } else {
        height = static_cast<float>((uvRight - uvLeft) * W);
        width = static_cast<float>(std::fabs(uvTop - uvBottom) * H);
    }
    for (int j = 0; j < segments; ++j) {
        float f = static_cast<float>(j) / static_cast<float>(segments - 1);
        if (!bRotate90) {
            v[2 * j].u = v[2 * j + 1].u = uvRight + f * (uvLeft - uvRight);
            v[2 * j].v = uvTop;
            v[2 * j + 1].v = uvBottom;
        } else {
            v[2 * j].v = v[2 * j + 1].v = uvTop + f * (uvBottom - uvTop);
            v[2 * j].u = uvLeft;
            v[2 * j + 1].u = uvRight;
        }
    }
    halfWidth = width / 2;
    halfHeight = height / 2;
    rebuild();
}

void BendQuad::rebuild() {
    Vertex* v = vertexBuffer.vertices;
    if (isStraight(bend)) {
        for (int j = 0; j < segments; ++j) {
            float f = static_cast<float>(j) / static_cast<float>(segments - 1);
            v[2 * j].x = v[2 * j + 1].x = halfWidth + f * (-2.0f * halfWidth);
            v[2 * j].y = halfHeight;
            v[2 * j + 1].y = -halfHeight;
        }
    } else {
        // The strip wraps round the centre (-halfWidth, radius); its centre line keeps its length.
        radius = width / bend;
        for (int j = 0; j < segments; ++j) {
            float f = static_cast<float>(j) / static_cast<float>(segments - 1);
            double a = static_cast<float>(bend + f * (0.0f - bend) - HALF_PI_D);
            double inner = static_cast<double>(radius) - halfHeight, outer = static_cast<double>(radius) + halfHeight;
            v[2 * j].x = static_cast<float>(-halfWidth + inner * std::cos(a));
            v[2 * j].y = static_cast<float>(radius + inner * std::sin(a));
            v[2 * j + 1].x = static_cast<float>(-halfWidth + outer * std::cos(a));
            v[2 * j + 1].y = static_cast<float>(radius + outer * std::sin(a));
        }
    }
    countVertexUpdate();
}

void BendQuad::setBend(float angle) {
    float a = isStraight(angle) ? 0.0f : angle;
    if (lastStep < currentStep()) {
        lastStep = currentStep();
        prevBend = bend;
        prevRadius = radius;
    }
    if (a != bend) {
        bend = a;
        rebuild();
    }
}

V3 BendQuad::getHalfExtent() {
    // Mapped through the bend this point stays put, and at half a turn it is the outer corner of
    // the curled end: the bounds hold for every bend.
    return V3(-halfWidth, static_cast<float>(2.0 * width / PI_D) + halfHeight, 0.0f);
}

V3 BendQuad::toBent(V3 p, float b, float r) const {
    if (isStraight(b))
        return p;
    double a = static_cast<float>(b * (p.x + halfWidth) / (2.0f * halfWidth) - HALF_PI_D);
    double arm = static_cast<double>(r) - p.y;
    return V3(static_cast<float>(-halfWidth + arm * std::cos(a)), static_cast<float>(r + arm * std::sin(a)), 0.0f);
}

V3 BendQuad::toFlat(V3 p, float b, float r) const {
    if (isStraight(b))
        return p;
    double x = static_cast<double>(p.x) + halfWidth, y = static_cast<double>(p.y) - r;
    double d = std::sqrt(x * x + y * y);
    double phi = std::atan2(y, x);
    double along, across;
    if (b >= 0.0f) {
        along = (phi + HALF_PI_D) / ((b - HALF_PI_D) + HALF_PI_D);
        across = r - d;
    } else {
        along = (phi - HALF_PI_D) / ((b + HALF_PI_D) - HALF_PI_D);
        across = r + d;
    }
    return V3(static_cast<float>(-halfWidth + along * 2.0 * halfWidth), static_cast<float>(across), p.z);
}

V3 BendQuad::local2world(V3 p) { return toBent(p, bend, radius); }

V3 BendQuad::world2local(V3 p) { return toFlat(p, bend, radius); }

V3 BendQuad::local2worldOld(V3 p) { return toBent(p, prevBend, prevRadius); }

V3 BendQuad::world2localOld(V3 p) {
    // The start of the step is only known once setBend has run in it.
    if (lastStep == currentStep())
        return toFlat(p, prevBend, prevRadius);
    return world2local(p);
}
