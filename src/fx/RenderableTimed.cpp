/*
 * Passes through three stages in tick: delay counts down, elapsed counts up and sets the alpha,
 * then the object marks itself for deletion.
 */
#include "fx/RenderableTimed.h"

#include <algorithm>

RenderableTimed::RenderableTimed() = default;

RenderableTimed::~RenderableTimed() = default;

void RenderableTimed::tick(double time, double dt) {
    QelBase::tick(time, dt);
    if (delay > 0.0) {
        delay -= dt;
        if (delay > 0.0)
            return;
    }
    if (elapsed < duration) {
        elapsed += dt;
        // Fade-in is tested first and wins where the two overlap. With duration 2 and fadeOut 0.5,
        // an elapsed time of 1.75 gives half alpha.
        if (fadeIn > 0.0 && elapsed < fadeIn)
            color.a = alphaOf(static_cast<float>(elapsed / fadeIn));
        else if (fadeOut > 0.0 && elapsed > duration - fadeOut)
            color.a = alphaOf(static_cast<float>((duration - elapsed) / fadeOut));
        else
            color.a = 255;
    } else {
        pendingDelete = 1;
    }
}

void RenderableTimed::render() {
    if (!(delay > 0.0))
        Renderable::render();
}
