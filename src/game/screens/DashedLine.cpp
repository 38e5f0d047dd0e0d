#include "game/screens/DashedLine.h"

#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "game/geometry/BezierPathSimple.h"
#include "game/geometry/PathRibbon.h"
#include "render/Quad.h"
#include "render/Texture.h"

DashedLine::DashedLine() {
    quad = new Quad();
    quad->pTexture = static_cast<Texture*>(qel->resourceManager->find("valleyDashedLine", true));
    quad->updateSize();
    set(quad, nullptr, nullptr, nullptr);
    bOwnsSkin = true;
}

DashedLine::~DashedLine() = default;

void DashedLine::update(BezierPathSimple& path, float length) {
    layRibbonAlongPath(quad->vertexBuffer, *quad->pTexture, length,
                       [&path](float s, float* angle) { return path.evaluateL(s, angle); });
}
