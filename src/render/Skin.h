#pragma once
// The drawable shape a renderable shows: a rectangle of width × height centred on its own
// origin point, with a vertex buffer for its vertices. The base draws nothing; subclasses
// decide the geometry.
#include "engine/UColor.h"
#include "engine/V3.h"
#include "object/QelBase.h"
#include "render/VertexBuffer.h"

class Renderable;

class Skin : public QelBase {
    U3_DECLARE_CLASS()
public:
    Skin();
    ~Skin() override;

    // Places the origin by the numeric keypad layout (7 8 9 top, 1 2 3 bottom, 5 centre);
    // other codes leave it unchanged.
    void setOrigin(int keypadCode);

    // Multiplies the current OpenGL matrix by a translation by -origin.
    virtual void applyOrigin();
    // -width/2 <= x < width/2 and -height/2 <= y < height/2, in centred local coordinates.
    virtual bool isPointInside(float x, float y);
    virtual void draw(Renderable* r);
    virtual V3 getHalfExtent();
    virtual V3 local2world(V3 p);
    virtual V3 world2local(V3 p);
    virtual V3 local2worldOld(V3 p);
    virtual V3 world2localOld(V3 p);

    V3 origin;
    VertexBuffer vertexBuffer;
    float width = 0.0f;
    float height = 0.0f;
};

// Draws the skin once at a position, never culled.
void drawSkinAt(Skin* skin, V3 position, UColor colour);
// Draws the skin once in a frame (an owner's place, turn and scale), its origin point at the
// frame's origin, never culled.
void drawSkinIn(Skin* skin, const Matrix& frame, UColor colour);
