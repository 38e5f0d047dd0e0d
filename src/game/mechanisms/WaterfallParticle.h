#pragma once
// One sprite of a waterfall: it runs along the waterfall's path at a fixed place across the
// band, wraps from the end to the start, and shows the "splash" frames one after another as it
// goes. It is placed in the waterfall's frame: the stream moves, turns, scales and mirrors with
// the waterfall, along its path as the editor draws it.
#include "render/Renderable.h"

class Texture;
class Waterfall;

class WaterfallParticle : public Renderable {
public:
    // Looks up the "splash" picture (fatal when it is missing).
    WaterfallParticle(Waterfall* waterfall, float alpha, float lateral);
    ~WaterfallParticle() override;

    // Moves along the path, then places and re-skins the sprite.
    void tick(double time, double dt) override;
    // Places and skins the sprite at the current alpha.
    void place();

    Waterfall* waterfall;
    Texture* splashTexture = nullptr;
    // The place along the path, a fraction of its length in [0, 1).
    float alpha;
    // The place across the band in [-0.5, 0.5): a fraction of the band's width.
    float lateral;
};
