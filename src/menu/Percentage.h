#pragma once
// A progress bar drawn from one texture: a frame picture and over it a fill picture of which
// only the left part shows, in proportion to a value between 0 and 1. The fill grows to the
// right from the left edge of where the whole fill frame would stand, centred on the bar, at
// its natural scale. A negative frame index leaves the bar without a frame: only the fill draws.
#include "render/Renderable.h"

class Texture;

class Percentage : public Renderable {
public:
    Percentage(Texture* texture, int frameIndex, int fillIndex);
    ~Percentage() override;

    // Keeps the value as given; the fill shows it taken into 0..1.
    void setValue(float v);

    void render() override;
    // The bar's own transform, which the fill then takes as its post-transform.
    void updateVisuals() override;

    Texture* texture; // not owned
    int fillIndex;
    float value = 0.0f;
    // Draws the fill with a quad of its own on the same texture (owned by it).
    Renderable fill;
};
