/*
 * Turns a path callback into a strip of textured vertices: the length decides the pair count, and
 * each vertex asks the callback for its point and heading, then steps half the ribbon's width to
 * one side.
 */
#include "game/geometry/PathRibbon.h"

#include <algorithm>
#include <cmath>

#include "engine/Angles.h"
#include "engine/Truncate.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"

void layRibbonAlongPath(VertexBuffer& buffer, const Texture& texture, float length, const PathAtLength& pathAt) {
    // The negated test also turns a NaN length into 0.
    if (!(length > 0.0f))
        length = 0.0f;
    // A path longer than the longest ribbon (one a level file can give) has its ribbon end early.
    const int n = 2 * truncateHeld(std::floor(length / RIBBON_STEP + 2.0f), 2, MAX_RIBBON_PAIRS);
    buffer.resize(n);

    const float frameHeight = texture.skins.empty() ? 0.0f : texture.skins[0]->height;
    const float halfWidth = frameHeight / 2.0f;
    const float textureWidth = texture.width > 0 ? static_cast<float>(texture.width) : 1.0f;
    const float textureHeight = texture.height > 0 ? static_cast<float>(texture.height) : 1.0f;

    for (int i = 0; i < n; ++i) {
        // A length of 30 gives 4 pairs, at 0, 12, 24 and 30: the min pulls the last one back from
        // 36 to the path's end.
        const float s = std::min(length, static_cast<float>(i / 2) * RIBBON_STEP);
        float angle = 0.0f;
        const V3 p = pathAt(s, &angle);
        const bool even = i % 2 == 0;
        const float side = angle + (even ? HALF_PI : -HALF_PI);
        Vertex& v = buffer.vertices[i];
        v.x = p.x + std::cos(side) * halfWidth;
        v.y = p.y + std::sin(side) * halfWidth;
        v.z = p.z;
        v.u = s / textureWidth;
        v.v = even ? 0.0f : frameHeight / textureHeight;
        v.colour = UColor(255, 255, 255, 255);
    }
    countVertexUpdate();
}
