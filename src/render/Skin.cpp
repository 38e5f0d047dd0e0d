/*
 * Holds a drawable's size and origin, with a base that draws nothing and maps points to
 * themselves, and offers two helpers that draw a skin once through a temporary renderable. The
 * origin is the point of the skin that applyOrigin moves onto the renderable's position.
 */
#include "render/Skin.h"

#include <GL/gl.h>

#include "engine/Matrix.h"
#include "render/QelGraphics.h"
#include "render/Renderable.h"

U3_IMPLEMENT_CLASS(Skin, QelBase, BasicLink)

Skin::Skin() : origin(0.0f, 0.0f, 0.0f), vertexBuffer(0) {}

Skin::~Skin() {}

// Uses the size of this moment, so it must be called again after width or height changes. For 10 x
// 4, code 7 gives (-5, 2), the top left corner with y upwards.
void Skin::setOrigin(int code) {
    float w = width * 0.5f, h = height * 0.5f;
    switch (code) {
    case 0:
    case 5: origin = V3(0.0f, 0.0f, 0.0f); break;
    case 1: origin = V3(-w, -h, 0.0f); break;
    case 2: origin = V3(0.0f, -h, 0.0f); break;
    case 3: origin = V3(w, -h, 0.0f); break;
    case 4: origin = V3(-w, 0.0f, 0.0f); break;
    case 6: origin = V3(w, 0.0f, 0.0f); break;
    case 7: origin = V3(-w, h, 0.0f); break;
    case 8: origin = V3(0.0f, h, 0.0f); break;
    case 9: origin = V3(w, h, 0.0f); break;
    default: break;
    }
}

void Skin::applyOrigin() {
    if (!QelGraphics::nullDeviceInUse())
        glTranslatef(-origin.x, -origin.y, -origin.z);
}

// The upper edges are excluded, so that two adjoining rectangles never both claim a point.
bool Skin::isPointInside(float x, float y) {
    return -width / 2 <= x && x < width / 2 && -height / 2 <= y && y < height / 2;
}

void Skin::draw(Renderable*) {}

V3 Skin::getHalfExtent() { return V3(width / 2, height / 2, 0.0f); }

V3 Skin::local2world(V3 p) { return p; }
V3 Skin::world2local(V3 p) { return p; }
V3 Skin::local2worldOld(V3 p) { return p; }
V3 Skin::world2localOld(V3 p) { return p; }

namespace {

// Draws the skin once with the renderable's post-transform, at the position when one is given,
// never culled.
void drawOnce(Renderable& r, Skin* skin, V3* position, UColor colour) {
    r.bSkipVisibility = true;
    r.set(skin, position, nullptr, nullptr);
    r.color = colour;
    r.draw();
}

} // namespace

void drawSkinAt(Skin* skin, V3 position, UColor colour) {
    Renderable r;
    drawOnce(r, skin, &position, colour);
}

void drawSkinIn(Skin* skin, const Matrix& frame, UColor colour) {
    Renderable r;
    // Assigned before drawOnce, because the matrix is rebuilt from it inside set.
    r.postXform = frame;
    drawOnce(r, skin, nullptr, colour);
}
