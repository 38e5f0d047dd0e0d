#pragma once
// The screen transition: a black iris over the whole screen that closes and opens at one unit
// per second, turning one full turn as it closes. current 0 is fully open (nothing drawn), 1
// fully closed; current follows target. The screen stack sets target to 0 whenever a new
// screen becomes the top, so a closed iris opens over the new screen.
#include "render/Renderable.h"
#include "render/Vertex.h"

class RadialFader : public Renderable {
public:
    enum { POINTS = 128, VERTICES = 2 * POINTS };

    RadialFader();

    void tick(double time, double dt) override;
    void render() override;

    // The iris's two triangle strips for a radius R (centre to screen corner) at a closing
    // value: the solid ring from R in to the shaped hole, and the soft edge from the hole's rim
    // (opaque) further in (transparent). Each array takes VERTICES vertices.
    static void buildStrips(float current, float R, Vertex* ring, Vertex* edge);
    // The hole's shape factor at one of the POINTS points round the outline.
    static float shapeFactor(int point);

    float current = 0.0f;
    float target = 0.0f;
};
