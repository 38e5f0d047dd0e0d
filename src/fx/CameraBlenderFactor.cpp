/*
 * Raises the blend weight in proportion to elapsed time, held to 0..1: 0.5 s of a 2 s blend gives
 * 0.25.
 */
#include "fx/CameraBlenderFactor.h"

CameraBlenderFactor::CameraBlenderFactor() = default;

CameraBlenderFactor::~CameraBlenderFactor() = default;

void CameraBlenderFactor::tick(double, double dt) {
    if (weight >= 1.0f)
        return;
    blendElapsed += dt;
    weight = static_cast<float>(blendElapsed / blendDuration);
    if (weight < 0.0f)
        weight = 0.0f;
    if (weight > 1.0f)
        weight = 1.0f;
}
