#include "fx/CameraBlender.h"

#include <cmath>

#include "engine/DisplayInfo.h"
#include "fx/CameraBlenderFactor.h"

CameraBlender::CameraBlender() : basePosition(position) {}

CameraBlender::~CameraBlender() = default;

void CameraBlender::shake(double amplitude, double duration) {
    shakeAmplitude = amplitude;
    shakeDuration = duration;
    shakeElapsed = 0.0;
}

void CameraBlender::jumpTo(float x, float y, float z) {
    basePosition = position = V3(x, y, z);
    lookAt.x = x;
    lookAt.y = y;
    deleteChildren();
}

void CameraBlender::postTick(double time, double dt) {
    V3 p = basePosition;
    BasicLink* prev = nullptr;
    for (BasicLink* node = firstChild; node;) {
        BasicLink* following = node->next;
        if (node->pendingDelete || node->inactive) {
            // This fold is the walk that ticks the cameras, so a camera marked for deletion
            // goes here, as it would in any other walk of the tree.
            if (node->pendingDelete)
                node->deleteMe();
            node = following;
            continue;
        }
        CameraBlenderFactor* factor = dynamic_cast<CameraBlenderFactor*>(node);
        if (factor) {
            if (factor->delay > 0.0) {
                factor->delay -= dt;
            } else {
                factor->tick(time, dt);
                p = V3(p, factor->position, factor->weight, factor->curveType);
                // Fully blended in, the camera hides the one before it completely.
                if (prev && factor->weight >= 1.0f) {
                    BasicLink::remove(prev);
                    prev->deleteMe();
                }
            }
        }
        prev = node;
        node = following;
    }

    position = p;
    lookAt.x = p.x;
    lookAt.y = p.y;

    if (shakeElapsed < shakeDuration) {
        shakeElapsed += dt;
        if (shakeElapsed < 0.0)
            shakeElapsed = 0.0;
        if (shakeElapsed > shakeDuration)
            shakeElapsed = shakeDuration;
        roll = static_cast<float>((shakeDuration - shakeElapsed) * shakeAmplitude * std::cos(shakeElapsed * 32.0));
    }

    // Unlike a plain camera, the blended view is not held to whole units: it glides.
    DisplayInfo d = getDisplayInfo();
    eye = V3(d.viewOffsetX + position.x, d.viewOffsetY + position.y, position.z);
    target = V3(d.viewOffsetX + lookAt.x, d.viewOffsetY + lookAt.y, lookAt.z);
}
