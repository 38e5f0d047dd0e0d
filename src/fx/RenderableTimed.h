#pragma once
// A picture shown for a while: after delay seconds it appears for duration seconds, fading in
// over fadeIn and out over fadeOut, then deletes itself. It owns the alpha of its colour (its
// users set red, green and blue) and ticks its children.
#include "render/Renderable.h"

class RenderableTimed : public Renderable {
public:
    RenderableTimed();
    ~RenderableTimed() override;

    void tick(double time, double dt) override;
    // Nothing while the delay runs.
    void render() override;

    double delay = 0.0;
    double duration = 999999.0;
    double fadeIn = 0.0;
    double fadeOut = 0.0;
    double elapsed = 0.0;
};
