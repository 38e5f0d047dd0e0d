#pragma once
// The camera of a ContextBlender. Its children are CameraBlenderFactor cameras, oldest first;
// after the screen's contents have ticked it folds them, each onto the result of the ones
// before, so the newest dominates and the view glides from one camera to the next. A factor
// that has fully blended in makes the one before it redundant, and that one is deleted. The
// blender can also jump to a point and shake the view by rolling it.
#include "scene/Camera.h"

class CameraBlender : public Camera {
public:
    CameraBlender();
    ~CameraBlender() override;

    // Rolls the view with the amplitude, dying away over duration seconds; restarts a running
    // shake.
    void shake(double amplitude, double duration);
    // Stands the view at the point at once and drops every camera.
    void jumpTo(float x, float y, float z);
    // The fold of the children, the shake, then eye and target.
    void postTick(double time, double dt) override;

    V3 basePosition;
    double shakeDuration = 0.0;
    double shakeElapsed = 0.0;
    double shakeAmplitude = 0.0;
};
