/*
 * Cuts the source quad along two vertical and two horizontal lines and keeps the pieces as three
 * triangle strips, one for each row. setBorders computes the inner texture coordinates and lays
 * the skin out at its natural size; setSize then rebuilds the vertices for any other size. Call
 * setBorders first: it resets the size, and the inner coordinates are 0 until it has run.
 */
#include "fx/StretchSkin.h"

#include <cmath>

#include "render/Quad.h"
#include "render/Renderable.h"
#include "render/Texture.h"

// 24 vertices are 3 rows of 4 columns with an upper and a lower edge each.
StretchSkin::StretchSkin(Quad* source) : pSource(source) { vertexBuffer.resize(24); }

StretchSkin::~StretchSkin() = default;

void StretchSkin::setBorders(int left, int top, int bottom, int right) {
    borderLeft = left;
    borderTop = top;
    borderBottom = bottom;
    borderRight = right;
    const ImageRect& p = pSource->pixelRect;
    // The rectangle takes its sides as left, top, bottom, right, while uv comes back as left, top,
    // right, bottom.
    ImageRect inner(p.left + left, p.top + top, p.bottom - bottom, p.right - right);
    float uv[4];
    pSource->pTexture->pixelToUV(inner, uv);
    innerLeft = uv[0];
    innerTop = uv[1];
    innerRight = uv[2];
    innerBottom = uv[3];
    updateSize();
}

void StretchSkin::updateSize() {
    float W = static_cast<float>(pSource->pTexture->width), H = static_cast<float>(pSource->pTexture->height);
    // A quarter of a texture 512 pixels wide gives a width of 128. The absolute value makes the
    // height positive whichever way the vertical coordinate runs.
    setSize((pSource->uvRight - pSource->uvLeft) * W, std::fabs(pSource->uvTop - pSource->uvBottom) * H);
}

void StretchSkin::setSize(float w, float h) {
    if (!(h > 0.0f))
        h = pSource->height;
    width = w;
    height = h;
    // The skin is centred on the origin: w = 100 with borders of 10 and 20 gives -50, -40, 30 and
    // 50.
    const float x[4] = {-w / 2, -w / 2 + borderLeft, w / 2 - borderRight, w / 2};
    const float u[4] = {pSource->uvLeft, innerLeft, innerRight, pSource->uvRight};
    const float y[4] = {h / 2, h / 2 - borderTop, -h / 2 + borderBottom, -h / 2};
    const float v[4] = {pSource->uvTop, innerTop, innerBottom, pSource->uvBottom};
    Vertex* out = vertexBuffer.vertices;
    // Upper and lower vertices alternate from left to right, so the eight of a row form a strip of
    // three quads.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            for (int edge = 0; edge < 2; ++edge) {
                *out++ = Vertex{u[column], v[row + edge], UColor(255, 255, 255, 255), x[column], y[row + edge], 0.0f};
            }
        }
    }
    countVertexUpdate();
}

void StretchSkin::draw(Renderable* r) {
    vertexBuffer.setColour(r->color, false);
    // Without top and bottom borders the skin is one stretched bar.
    if (borderTop == 0 && borderBottom == 0) {
        // Vertices 8 to 15 are the middle row, which spans the full height when both borders are
        // 0.
        vertexBuffer.draw(pSource->pTexture, PRIM_TRIANGLE_STRIP, 8, 8);
        return;
    }
    // Each row is its own strip; drawn as one, the rows would be joined by stray triangles.
    for (int row = 0; row < 3; ++row)
        vertexBuffer.draw(pSource->pTexture, PRIM_TRIANGLE_STRIP, 8 * row, 8);
}
