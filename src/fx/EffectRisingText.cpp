/*
 * Sets the inherited duration and fade-out fields and leaves timing and deletion to the base tick;
 * the only thing added here is the movement.
 */
#include "fx/EffectRisingText.h"

#include "render/FontQuad.h"

EffectRisingText::EffectRisingText(FontQuad* font, float x, float y, float z, const UString& text, UColor colour,
                                   float vx, float vy, float vz, double duration_)
    : RenderableText(x, y, z, text, font, colour), velocity(vx, vy, vz) {
    bShadow = false;
    duration = duration_;
    fadeOut = 0.25;
    flags = FONT_CENTER | FONT_BASELINE;
}

EffectRisingText::~EffectRisingText() = default;

void EffectRisingText::tick(double time, double dt) {
    RenderableText::tick(time, dt);
    // Scaled by dt, so the speed does not depend on the frame rate: 60 units per second over 0.05
    // seconds move it by 3.
    position += velocity * static_cast<float>(dt);
    updateVisuals();
}
