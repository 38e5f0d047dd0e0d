#pragma once
// One view in a CameraBlender: a camera whose position the blender folds into the screen's
// view with a weight that rises from 0 to 1 over blendDuration seconds, after an optional
// delay. Cameras that follow something or hold a fixed view derive from it and only move their
// position; the blender ticks them.
#include <cstdint>

#include "scene/Camera.h"

class CameraBlenderFactor : public Camera {
public:
    CameraBlenderFactor();
    ~CameraBlenderFactor() override;

    // Raises the weight; eye and target of a factor are never used, so they are not computed.
    void tick(double time, double dt) override;

    int32_t curveType = 5; // easing type of the position blend
    double blendDuration = 1.0;
    double blendElapsed = 0.0;
    float weight = 0.0f;
    double delay = 0.0;
};
