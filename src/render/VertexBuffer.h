#pragma once
// The one way geometry reaches OpenGL: an owned array of interleaved vertices drawn with one
// call as one of six primitive types, with or without a texture.
#include "object/QelBase.h"
#include "render/Vertex.h"

class Texture;

enum PrimitiveType {
    PRIM_POINTS = 0,
    PRIM_LINES = 1,
    PRIM_LINE_STRIP = 2,
    PRIM_TRIANGLES = 3,
    PRIM_TRIANGLE_STRIP = 4,
    PRIM_TRIANGLE_FAN = 5
};

class VertexBuffer : public QelBase {
    U3_DECLARE_CLASS()
public:
    explicit VertexBuffer(int count = 0);
    ~VertexBuffer() override;
    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;

    // The contents are lost unless the count stays the same.
    void resize(int count);
    // Gives every vertex the colour; without force nothing happens when vertex 0 already has it.
    void setColour(UColor colour, bool force);
    // Draws count vertices from first (all the rest when count is negative) as one primitive.
    void draw(Texture* texture, int type, int first, int count);

    Vertex* vertices = nullptr;
    int32_t count = 0;
};

// Adds one to the engine's per-frame count of vertex-buffer writes; every writer calls it.
void countVertexUpdate();

// Untextured flat shapes at depth 0 under the current projection; they leave the model-view
// matrix as the identity.
void drawFilledRect(float x0, float y0, float x1, float y1, UColor colour);
void drawRectOutline(float x0, float y0, float x1, float y1, UColor colour);
void drawLine(float x0, float y0, float x1, float y1, UColor startColour, UColor endColour = UColor());
