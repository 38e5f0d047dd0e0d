/*
 * Keeps a textured rectangle as four vertices centred on the local origin and draws them as one
 * strip. setUVFromPixelRect only stores texture coordinates; updateSize or setSize must follow
 * before the vertices show them.
 */
#include "render/Quad.h"

#include <cmath>

#include "render/Renderable.h"
#include "render/Texture.h"

U3_IMPLEMENT_CLASS(Quad, Skin, BasicLink)

Quad::Quad() { vertexBuffer.resize(4); }

Quad::~Quad() {}

void Quad::setSize(float w, float h) {
    width = w;
    height = h;
    // The strip order is top left, top right, bottom left, bottom right, with y pointing up; all
    // four arrays must keep it.
    const float u[4] = {uvLeft, uvRight, uvLeft, uvRight};
    const float v[4] = {uvTop, uvTop, uvBottom, uvBottom};
    const float x[4] = {-w / 2, w / 2, -w / 2, w / 2};
    const float y[4] = {h / 2, h / 2, -h / 2, -h / 2};
    for (int i = 0; i < 4; ++i) {
        Vertex& vertex = vertexBuffer.vertices[i];
        vertex.u = u[i];
        vertex.v = v[i];
        vertex.colour = UColor(255, 255, 255, 255);
        vertex.x = x[i];
        vertex.y = y[i];
        vertex.z = 0.0f;
    }
    countVertexUpdate();
}

void Quad::setUVFromPixelRect(const Texture* texture) {
    float uv[4];
    texture->pixelToUV(pixelRect, uv);
    uvLeft = uv[0];
    uvTop = uv[1];
    uvRight = uv[2];
    uvBottom = uv[3];
}

void Quad::updateSize() {
    float textureWidth = pTexture ? (float)pTexture->width : 0.0f;
    float textureHeight = pTexture ? (float)pTexture->height : 0.0f;
    // Coordinates from 0.25 to 0.75 on a texture 256 wide give a width of 128. Without a texture
    // the size is 0.
    setSize((uvRight - uvLeft) * textureWidth, fabsf(uvTop - uvBottom) * textureHeight);
}

void Quad::draw(Renderable* r) {
    vertexBuffer.setColour(r->color, false);
    vertexBuffer.draw(pTexture, PRIM_TRIANGLE_STRIP, 0, -1);
}
