/*
 * Turns an object's position, rotation, scales and extra matrix into one transform, then draws,
 * culls and hit-tests with it. The results are cached: updateVisuals computes xform, its inverse
 * where the object keeps one, and the bounding sphere, in that order. The setters call it
 * themselves; code that writes a field directly must call it afterwards, or drawing and tests go
 * on with the old values. render relies on these cached results and only decides visibility anew.
 */
#include "render/Renderable.h"

#include <GL/gl.h>

#include <cmath>

#include "engine/Angles.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "render/PropertyScale.h"
#include "render/QelGraphics.h"
#include "render/Skin.h"
#include "render/VertexBuffer.h"
#include "object/Packet.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "object/PropertyPointer.h"
#include "object/PropertyUColor.h"
#include "scene/Camera.h"
#include "scene/Context.h"

namespace {

void countStat(FrameStat stat) {
    if (qel)
        qel->stats[stat]++;
}

// out = a · b in OpenGL's column-major layout (b is applied to a point first).
Matrix multiply(const Matrix& a, const Matrix& b) {
    // The element in row r and column c is m[c * 4 + r], so each column of the result is a applied
    // to the same column of b.
    Matrix out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[k * 4 + r] * b.m[c * 4 + k];
            out.m[c * 4 + r] = sum;
        }
    return out;
}

// This helper and the two after it set only the elements that differ from the identity, so they
// depend on a new Matrix being the identity.
Matrix translation(float x, float y, float z) {
    Matrix t;
    t.m[12] = x;
    t.m[13] = y;
    t.m[14] = z;
    return t;
}

Matrix scaling(float x, float y, float z) {
    Matrix s;
    s.m[0] = x;
    s.m[5] = y;
    s.m[10] = z;
    return s;
}

// The rotation glRotatef makes about one axis (0 x, 1 y, 2 z), from an angle in radians
// converted to degrees the way the transform has always been issued.
Matrix rotation(int axis, float radians) {
    float degrees = (float)(radians * 57.29577951308232);
    double a = degrees * PI_D / 180.0;
    float s = (float)sin(a), c = (float)cos(a);
    Matrix r;
    switch (axis) {
    case 0:
        r.m[5] = c;
        r.m[6] = s;
        r.m[9] = -s;
        r.m[10] = c;
        break;
    case 1:
        r.m[0] = c;
        r.m[2] = -s;
        r.m[8] = s;
        r.m[10] = c;
        break;
    default:
        // A quarter turn gives c = 0 and s = 1, which takes (1, 0) to (0, 1): counterclockwise
        // when y points up.
        r.m[0] = c;
        r.m[1] = s;
        r.m[4] = -s;
        r.m[5] = c;
        break;
    }
    return r;
}

bool isOne(const V3& v) { return v.x == 1.0f && v.y == 1.0f && v.z == 1.0f; }

} // namespace

U3_IMPLEMENT_CLASS(Renderable, QelBase, BasicLink)

Renderable::Renderable()
    : boundsCenter(0.0f, 0.0f, 0.0f), color(255, 255, 255, 255), position(0.0f, 0.0f, 0.0f), rotation(0.0f, 0.0f, 0.0f),
      scale(1.0f, 1.0f, 1.0f), postScale(1.0f, 1.0f, 1.0f) {}

// A borrowed skin is left alone, since other objects may still draw with it.
Renderable::~Renderable() {
    if (bOwnsSkin && pSkin) {
        pSkin->deleteMe();
        pSkin = nullptr;
    }
}

// A null argument leaves its part unchanged, so a skin cannot be removed this way. The skin that
// is replaced is not deleted.
void Renderable::set(Skin* skin, V3* newPosition, V3* newRotation, V3* newScale) {
    if (skin)
        pSkin = skin;
    if (newPosition)
        position = *newPosition;
    if (newRotation)
        rotation = *newRotation;
    if (newScale)
        scale = *newScale;
    updateVisuals();
}

void Renderable::setScaleXY(float s) {
    scale.x = scale.y = s;
    updateVisuals();
}

void Renderable::setPostScale(V3 s) {
    postScale = s;
    updateVisuals();
}

// Writing through this reference does not refresh the transform; updateVisuals has to follow.
V3& Renderable::getPostScale() { return postScale; }

void Renderable::setPostScaleXY(float s) {
    postScale.x = postScale.y = s;
    updateVisuals();
}

void Renderable::setPostXform(Matrix& m) {
    postXform = m;
    updateVisuals();
}

// Unlike the destructor this does not look at bOwnsSkin, so the caller must know that nobody else
// uses the skin. The transform and bounds stay as last computed, with the old skin's origin still
// in them.
void Renderable::deleteSkin() {
    if (pSkin) {
        pSkin->deleteMe();
        pSkin = nullptr;
    }
}

// The factor multiplied last reaches a point first: scale, then the rotations about z, y and x,
// then postScale, then position. With scale 2, a quarter turn about z, a postScale of 1 by 3 and
// position (10, 0), the point (1, 0) goes to (2, 0), (0, 2), (0, 6) and ends at (10, 6). postScale
// thus stretches along the axes outside the object's rotation.
Matrix Renderable::ownTransform() const {
    // The z axis is scaled by the x component in both scales; an identity scale or rotation
    // is left out, exactly as the drawing code has always issued it.
    Matrix m = translation(position.x, position.y, position.z);
    if (!isOne(postScale))
        m = multiply(m, scaling(postScale.x, postScale.y, postScale.x));
    if (rotation.x != 0.0f)
        m = multiply(m, ::rotation(0, rotation.x));
    if (rotation.y != 0.0f)
        m = multiply(m, ::rotation(1, rotation.y));
    if (rotation.z != 0.0f)
        m = multiply(m, ::rotation(2, rotation.z));
    if (!isOne(scale))
        m = multiply(m, scaling(scale.x, scale.y, scale.x));
    return m;
}

// Multiplies onto the current OpenGL matrix and leaves out postXform and the skin's origin,
// whereas render loads the complete xform.
void Renderable::applyXform() {
    if (QelGraphics::nullDeviceInUse())
        return;
    Matrix m = ownTransform();
    glMultMatrixf(m.m);
}

// The skin's origin is subtracted first, so that this point of the skin lands on position and is
// the pivot of rotation and scale. postXform comes last and acts on the placed object.
Matrix Renderable::fullTransform() const {
    Matrix m = multiply(postXform, ownTransform());
    if (pSkin)
        m = multiply(m, translation(-pSkin->origin.x, -pSkin->origin.y, -pSkin->origin.z));
    return m;
}

// Undoes postScale, the z rotation and scale, in the reverse of the order in which ownTransform
// applies them; position and postXform do not enter. With scales of 1 and a quarter turn, the
// direction (0, 1) becomes (1, 0) and the angle is 0. A pair of scales with a zero in it is
// skipped to avoid the division.
float Renderable::angleInFrame(V3 direction) const {
    V3 d = direction;
    if (postScale.x != 0.0f && postScale.y != 0.0f)
        d = V3(d.x / postScale.x, d.y / postScale.y, 0.0f);
    const float c = std::cos(rotation.z), s = std::sin(rotation.z);
    V3 local(d.x * c + d.y * s, -d.x * s + d.y * c, 0.0f);
    if (scale.x != 0.0f && scale.y != 0.0f)
        local = V3(local.x / scale.x, local.y / scale.y, 0.0f);
    return std::atan2(local.y, local.x);
}

// Works from the current fields and not from the cached xform, and stores nothing. PropertyScale
// depends on this when it tries a value and takes it back.
bool Renderable::hasInverse() const {
    Matrix inverse;
    return Matrix::invert(inverse, fullTransform());
}

// Makes unusable values an error of the packet before updateVisuals would turn them into a fatal
// one in calcXform. It acts only on reading, and an earlier failure is kept.
void Renderable::failIfNoInverse(Packet* packet) const {
    if (!packet->bWriting && !packet->failed() && !hasInverse())
        packet->fail(formatString("the transform of a '%s' has no inverse (a scale of 0?)",
                                  getRuntimeClass()->typeName.c_str()));
}

void Renderable::calcXform() {
    // Computed in software rather than through the OpenGL matrix stack, so that objects can
    // be loaded, moved and hit-tested without a window; the product is the same.
    xform = fullTransform();
    // Without the flag invXform is not refreshed, which is why world2local insists on it. An x
    // scale of 0 is fatal only for objects that keep an inverse.
    if (bHasInvXform) {
        countStat(STAT_INVERSE_TRANSFORMS);
        if (!Matrix::invert(invXform, xform))
            qelFatal("calcXform", __FILE__, __LINE__, "Matrix inversion failed.");
    }
}

void Renderable::updateVisuals() {
    countStat(STAT_VISUAL_UPDATES);
    lastUpdateFrame = qel ? qel->frameCounter : 0;
    // The bounds are computed through xform, so the transform must come first.
    calcXform();
    calcBounds();
}

void Renderable::calcBounds() {
    // Such an object's sphere is not kept up to date, so the collision and bounds tests below
    // refuse it.
    if (bSkipVisibility)
        return;
    boundsCenter = local2world(V3(0.0f, 0.0f, 0.0f));
    if (pSkin) {
        V3 h = transformPoint(pSkin->getHalfExtent(), xform);
        // If h lies 3 to the right of the centre and 4 above it at the same depth, the radius is
        // 5. Without a skin the radius keeps its previous value.
        float dx = h.x - boundsCenter.x, dy = h.y - boundsCenter.y, dz = h.z - boundsCenter.z;
        boundsRadius = sqrtf(dx * dx + dy * dy + dz * dz);
    }
}

void Renderable::calcVisibility() {
    if (bSkipVisibility) {
        bVisible = true;
        return;
    }
    Context* context = qel ? qel->currentContext : nullptr;
    // With no camera there is no view to cull against, so the object counts as visible.
    if (!context || !context->pCamera) {
        bVisible = true;
        return;
    }
    ViewRect rect = context->pCamera->getViewRectAtDepth(boundsCenter.z);
    const V3& c = boundsCenter;
    float r = boundsRadius;
    // Tests the square around the sphere against the view at the object's depth, with top above
    // bottom; touching an edge counts as visible. With left at -400 and a centre at -420, a radius
    // of 30 reaches in and a radius of 10 does not. Near a corner an object just outside may still
    // be drawn.
    bVisible = !(c.x + r < rect.left || rect.right < c.x - r || rect.top < c.y - r || c.y + r < rect.bottom);
}

void Renderable::setTextureEnv() {
    if (QelGraphics::nullDeviceInUse())
        return;
    // GL_REPLACE takes the texture's colour and ignores the vertex colour, so any object that is
    // not plain white needs GL_MODULATE to show its tint.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, color == WHITE ? GL_REPLACE : GL_MODULATE);
}

namespace {

void drawDebugCircle(const Renderable& r, int bits) {
    const int n = bits == 0x10 ? 64 : 68;
    VertexBuffer buffer(n);
    float radius = bits == 0x10 ? r.boundsRadius * r.collisionSensitivity : r.boundsRadius;
    UColor circleColour =
        bits == 0x10 ? UColor(255, 0, 0, r.color.a / 2) : UColor(r.color.r, r.color.g, r.color.b, r.color.a / 2);
    // Lines join vertices in pairs, so 64 points make 32 dashes with gaps between them. Starting
    // one step later puts the dashes of the collision circle at the angles where the bounds circle
    // has its gaps, and both can be read when they coincide.
    int first = bits == 0x10 ? 1 : 0;
    for (int i = 0; i < 64; ++i) {
        int k = first + i;
        double a = k * 6.28 * 0.015625;
        Vertex& v = buffer.vertices[i];
        v.u = v.v = 0.0f;
        v.colour = circleColour;
        v.x = r.boundsCenter.x + radius * (float)cos(a);
        v.y = r.boundsCenter.y + radius * (float)sin(a);
        v.z = r.position.z;
    }
    if (n == 68) {
        // Two crossing strokes mark position, which can differ from the centre of the bounds.
        const float cross[4][2] = {{-3, -3}, {3, 3}, {-3, 3}, {3, -3}};
        for (int i = 0; i < 4; ++i) {
            Vertex& v = buffer.vertices[64 + i];
            v.u = v.v = 0.0f;
            v.colour = UColor(255, 255, 255, 128);
            v.x = r.position.x + cross[i][0];
            v.y = r.position.y + cross[i][1];
            v.z = r.position.z;
        }
    }
    countVertexUpdate();
    // The vertices are already in world coordinates, so the object's own matrix must not apply to
    // them.
    if (qel && qel->graphics)
        qel->graphics->loadIdentity();
    buffer.draw(nullptr, PRIM_LINES, 0, -1);
}

} // namespace

void Renderable::render() {
    if (bHidden)
        return;
    calcVisibility();
    countStat(STAT_RENDERABLES_CONSIDERED);
    if (!bVisible)
        return;
    countStat(STAT_RENDERABLES_DRAWN);
    setTextureEnv();

    // The debug bits set below are meant for this object alone; the saved level is put back at the
    // end so that they do not reach the next one.
    int32_t savedDebugLevel = qel ? qel->debugLevel : 0;
    if (qel) {
        if ((qel->debugLevel & 0x80) && lastUpdateFrame == qel->frameCounter)
            qel->debugLevel |= 0x40;
        if (!qel->bDebugLock) {
            if (isUnderMouse())
                qel->debugLevel |= 0x10 | 0x40;
            if (hasFocus())
                qel->debugLevel |= 0x08;
        }
    }

    // Loaded and not multiplied, since xform already contains every part of the transform.
    // Whatever matrix was current before is replaced.
    if (qel && qel->graphics)
        qel->graphics->loadMatrix(xform);
    else
        glLoadMatrixf(xform.m);
    if (pSkin)
        pSkin->draw(this);

    int32_t debugLevel = qel ? qel->debugLevel : 0;
    if (!bSkipVisibility) {
        if (debugLevel & 0x10)
            drawDebugCircle(*this, 0x10);
        if (debugLevel & 0x20)
            drawDebugCircle(*this, 0x20);
    }
    if (qel)
        qel->debugLevel = savedDebugLevel;
}

V3 Renderable::local2world(V3 p) {
    if (pSkin)
        p = pSkin->local2world(p);
    return transformPoint(p, xform);
}

// The exact reverse of local2world: the inverse transform first, then the skin's own step.
V3 Renderable::world2local(V3 p) {
    if (!bHasInvXform)
        qelFatalAssert("world2local", __FILE__, __LINE__, "Assertion failed.", "bHasInvXform");
    p = transformPoint(p, invXform);
    if (pSkin)
        p = pSkin->world2local(p);
    return p;
}

// With a skin the object must keep an inverse, because world2local is fatal without one;
// isMouseInside checks that flag before it calls this. The skin itself tests only x and y.
bool Renderable::isPointInside(float x, float y, float z) {
    if (!pSkin)
        return false;
    V3 l = world2local(V3(x, y, z));
    return pSkin->isPointInside(l.x, l.y);
}

bool Renderable::isMouseInside() {
    if (bSkipVisibility || !bHasInvXform)
        return false;
    // An object in no screen is under no pointer.
    Context* context = findContextIfAny();
    if (!context)
        return false;
    const V3& m = context->mouseWorldPos;
    return isPointInside(m.x, m.y, m.z);
}

bool Renderable::isPointInsideBounds(V3 p) {
    if (bSkipVisibility)
        qelFatalAssert("isPointInsideBounds", __FILE__, __LINE__, "Assertion failed.", "!bSkipVisibility");
    return isWithinRadius(boundsCenter, p, boundsRadius);
}

bool Renderable::isPointInsideCollisionBounds(V3 p) {
    if (bSkipVisibility)
        qelFatalAssert("isPointInsideCollisionBounds", __FILE__, __LINE__, "Assertion failed.", "!bSkipVisibility");
    return isWithinRadius(boundsCenter, p, boundsRadius * collisionSensitivity);
}

bool Renderable::collide(Renderable* other) {
    if (bSkipVisibility || other->bSkipVisibility)
        qelFatalAssert("collide", __FILE__, __LINE__, "Assertion failed.",
                       "!bSkipVisibility && !other->bSkipVisibility");
    countStat(STAT_COLLISIONS);
    // Radii 20 and 30 with sensitivities 0.5 and 1 give a limit of 10 + 30 = 40;
    // boundsIntersecting would use 50 for the same pair.
    return isWithinRadius(boundsCenter, other->boundsCenter,
                          boundsRadius * collisionSensitivity + other->boundsRadius * other->collisionSensitivity);
}

bool Renderable::boundsIntersecting(Renderable* other) {
    if (bSkipVisibility || other->bSkipVisibility)
        qelFatalAssert("boundsIntersecting", __FILE__, __LINE__, "Assertion failed.",
                       "!bSkipVisibility && !other->bSkipVisibility");
    return isWithinRadius(boundsCenter, other->boundsCenter, boundsRadius + other->boundsRadius);
}

void Renderable::netSerialize(Packet* packet) {
    QelBase::netSerialize(packet);
    if (packet->bWriting || packet->failed())
        return;
    // The check must stand before updateVisuals. When it fails, the transform and bounds stay
    // those of the last update.
    if (bHasInvXform) {
        failIfNoInverse(packet);
        if (packet->failed())
            return;
    }
    updateVisuals();
}

void Renderable::addPropertiesTo(QelBase* list) {
    QelBase::addPropertiesTo(list);
    list->add(new PropertyFloat("collisionSensitivity", 0, &collisionSensitivity));
    list->add(PropertyContainer::vector("position", &position));
    list->add(PropertyContainer::vector("rotation", &rotation));
    // A scale typed in the editor never takes the inverse away from an object that keeps one.
    PropertyContainer* scaleProperties = new PropertyContainer("scale", 0);
    // Each component receives this object and the address of its float, so it can ask hasInverse
    // about the new value and restore the old one. Typing 0 for z is accepted, because the
    // transform scales z by the x component.
    scaleProperties->add(new PropertyScale("x", this, &scale.x));
    scaleProperties->add(new PropertyScale("y", this, &scale.y));
    scaleProperties->add(new PropertyScale("z", this, &scale.z));
    list->add(scaleProperties);
    list->add(new PropertyUColor("color", 0, &color));
    // An owned skin is made by the object itself; a borrowed one travels as its resource name.
    if (!bOwnsSkin)
        list->add(new PropertyPointer("pSkin", PROP_RESOURCE, &pSkin, Skin::classDescriptor()));
}
