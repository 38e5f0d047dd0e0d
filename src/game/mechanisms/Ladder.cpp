/*
 * Builds a textured quad for the ladder picture and hands its vertex buffer to the ribbon code,
 * which samples the path by arc length.
 */
#include "game/mechanisms/Ladder.h"

#include "game/geometry/BezierPath.h"
#include "game/geometry/PathRibbon.h"
#include "object/Resources.h"
#include "render/Quad.h"
#include "render/Texture.h"

Ladder::Ladder() {
    ladderQuad = new Quad();
    ladderQuad->pTexture = findResource<Texture>("ladder");
    ladderQuad->updateSize();
    set(ladderQuad, nullptr, nullptr, nullptr);
    // Ownership of the quad lies with the Renderable base, so the destructor here must not delete
    // ladderQuad.
    bOwnsSkin = true;
}

Ladder::~Ladder() = default;

void Ladder::layAlongPath(BezierPath* path, float length) {
    layRibbonAlongPath(ladderQuad->vertexBuffer, *ladderQuad->pTexture, length,
                       [path](float s, float* angle) { return path->evaluateL(s, angle); });
}
