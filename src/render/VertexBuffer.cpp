/*
 * Draws arrays of interleaved vertices through fixed-function OpenGL and builds a few flat shapes
 * on top of that. Callers write into a buffer's array and hand it to draw, which sets texture,
 * blending and texture environment, issues the call and puts that state back. The shape functions
 * fill a short-lived buffer and send it down the same path untextured. Statistics go to the shared
 * engine object, which may be null.
 */
#include "render/VertexBuffer.h"

#include <GL/gl.h>

#include <cstdlib>

#include "engine/Log.h"
#include "engine/Qel.h"
#include "render/DrawnVertices.h"
#include "render/QelGraphics.h"
#include "render/Texture.h"

namespace {

// The memory is uninitialised, so a caller writes each vertex before drawing it. A count of zero
// or less gives null, which free accepts.
Vertex* allocateVertices(int count) {
    return count > 0 ? static_cast<Vertex*>(malloc(sizeof(Vertex) * (size_t)count)) : nullptr;
}

// Indexed by PrimitiveType, so the order must follow that enum: type 4, PRIM_TRIANGLE_STRIP, picks
// GL_TRIANGLE_STRIP.
const GLenum PRIMITIVE_MODES[6] = {GL_POINTS,    GL_LINES,          GL_LINE_STRIP,
                                   GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};

} // namespace

U3_IMPLEMENT_CLASS(VertexBuffer, QelBase, BasicLink)

void countVertexUpdate() {
    if (qel)
        qel->stats[STAT_VBUFFER_WRITES]++;
}

VertexBuffer::VertexBuffer(int n) : vertices(allocateVertices(n)), count(n) {}

VertexBuffer::~VertexBuffer() { free(vertices); }

void VertexBuffer::resize(int n) {
    if (n == count)
        return;
    free(vertices);
    count = n;
    vertices = allocateVertices(n);
}

void VertexBuffer::setColour(UColor colour, bool force) {
    if (count <= 0)
        return;
    // Vertex 0 stands for the whole buffer in this test, so a buffer of mixed colours needs force.
    if (!force) {
        if (vertices[0].colour == colour)
            return;
        if (qel && qel->graphics && qel->graphics->bTFACTORSupport) {
            vertices[0].colour = colour;
            return;
        }
    }
    for (int i = 0; i < count; ++i)
        vertices[i].colour = colour;
    countVertexUpdate();
}

void VertexBuffer::draw(Texture* texture, int type, int first, int n) {
    if (count <= 0)
        return;
    // With count 10 and first 4, a negative n becomes 6.
    if (n < 0)
        n = count - first;
    if (qel)
        qel->stats[STAT_VERTICES] += n;
    // Reported ahead of the null-graphics exit, so these draws are seen without a display too.
    if (DrawnVertices* seen = DrawnVertices::get())
        seen->drawn(*this, texture, type, first, n);

    QelGraphics* graphics = qel ? qel->graphics : nullptr;
    if (graphics && graphics->isNull()) {
        // Nothing to draw on: the texture still counts as used this frame, and a bad
        // primitive type is still an error.
        if (texture)
            texture->bind();
        if ((unsigned)type > 5u)
            QEL_ERROR("Unknown primitive type %d", type);
        return;
    }
    bool opaqueTexture = false;
    if (texture) {
        texture->bind();
        if (!texture->bHasAlpha) {
            // A texture without alpha is drawn opaque and untinted by the vertex colours.
            opaqueTexture = true;
            if (graphics)
                graphics->setAlphaBlend(false);
            glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        }
    } else {
        glDisable(GL_TEXTURE_2D);
    }

    // The cast turns a negative type into a huge number, so one comparison guards both ends of the
    // table index below.
    if ((unsigned)type > 5u)
        QEL_ERROR("Unknown primitive type %d", type);

    glInterleavedArrays(GL_T2F_C4UB_V3F, 0, vertices);
    glDrawArrays(PRIMITIVE_MODES[type], first, n);

    if (!texture) {
        glEnable(GL_TEXTURE_2D);
        return;
    }
    if (opaqueTexture) {
        if (graphics)
            graphics->setAlphaBlend(true);
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }

    int32_t debugLevel = qel ? qel->debugLevel : 0;
    // The overlays pass no texture, and an untextured draw returns above, so the recursion stops
    // after one level.
    if (debugLevel & 64) {
        setColour(UColor(255, 255, 255, 64), true);
        draw(nullptr, PRIM_TRIANGLE_STRIP, first, n);
        setColour(UColor(255, 255, 255, 255), true);
    }
    if (debugLevel & 8)
        draw(nullptr, PRIM_LINE_STRIP, first, n);
}

namespace {

void drawShape(VertexBuffer& buffer, int type) {
    countVertexUpdate();
    if (qel && qel->graphics)
        qel->graphics->loadIdentity();
    else
        glLoadIdentity();
    buffer.draw(nullptr, type, 0, -1);
}

} // namespace

void drawFilledRect(float x0, float y0, float x1, float y1, UColor colour) {
    // Corners go row by row, not around: the strip's triangles 0-1-2 and 1-2-3 then share a
    // diagonal and cover the rectangle.
    VertexBuffer buffer(4);
    putVertex(buffer.vertices[0], V3(x0, y0, 0.0f), colour);
    putVertex(buffer.vertices[1], V3(x1, y0, 0.0f), colour);
    putVertex(buffer.vertices[2], V3(x0, y1, 0.0f), colour);
    putVertex(buffer.vertices[3], V3(x1, y1, 0.0f), colour);
    drawShape(buffer, PRIM_TRIANGLE_STRIP);
}

void drawRectOutline(float x0, float y0, float x1, float y1, UColor colour) {
    // Four sides need five points, since a line strip does not close itself.
    VertexBuffer buffer(5);
    putVertex(buffer.vertices[0], V3(x0, y0, 0.0f), colour);
    putVertex(buffer.vertices[1], V3(x1, y0, 0.0f), colour);
    putVertex(buffer.vertices[2], V3(x1, y1, 0.0f), colour);
    putVertex(buffer.vertices[3], V3(x0, y1, 0.0f), colour);
    putVertex(buffer.vertices[4], V3(x0, y0, 0.0f), colour);
    drawShape(buffer, PRIM_LINE_STRIP);
}

void drawLine(float x0, float y0, float x1, float y1, UColor startColour, UColor endColour) {
    VertexBuffer buffer(2);
    // Four zero bytes mean no end colour, so a fade to transparent needs some nonzero channel,
    // such as (255, 255, 255, 0).
    bool noEnd = endColour.r == 0 && endColour.g == 0 && endColour.b == 0 && endColour.a == 0;
    putVertex(buffer.vertices[0], V3(x0, y0, 0.0f), startColour);
    putVertex(buffer.vertices[1], V3(x1, y1, 0.0f), noEnd ? startColour : endColour);
    drawShape(buffer, PRIM_LINE_STRIP);
}
