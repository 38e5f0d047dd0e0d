/*
 * Keeps one textured quad and refills its vertex buffer with a ribbon, asking the path for the
 * point and angle at each distance; the quad's size is taken from the texture once, on
 * construction.
 */
#include "game/screens/DashedLine.h"

#include "game/geometry/BezierPathSimple.h"
#include "game/geometry/PathRibbon.h"
#include "object/Resources.h"
#include "render/Quad.h"
#include "render/Texture.h"

DashedLine::DashedLine() {
    quad = new Quad();
    quad->pTexture = findResource<Texture>("valleyDashedLine");
    quad->updateSize();
    set(quad, nullptr, nullptr, nullptr);
    bOwnsSkin = true;
}

DashedLine::~DashedLine() = default;

void DashedLine::update(BezierPathSimple& path, float length) {
    layRibbonAlongPath(quad->vertexBuffer, *quad->pTexture, length,
                       [&path](float s, float* angle) { return path.evaluateL(s, angle); });
}
