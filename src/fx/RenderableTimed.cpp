#include "fx/RenderableTimed.h"

#include <algorithm>

RenderableTimed::RenderableTimed() = default;

RenderableTimed::~RenderableTimed() = default;

namespace {
uint8_t alphaOf(float fraction) { return static_cast<uint8_t>(std::clamp(fraction, 0.0f, 1.0f) * 255.0f); }
} // namespace

void RenderableTimed::tick(double time, double dt) {
    QelBase::tick(time, dt);
    if (delay > 0.0) {
        delay -= dt;
        if (delay > 0.0)
            return;
    }
    if (elapsed < duration) {
        elapsed += dt;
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
