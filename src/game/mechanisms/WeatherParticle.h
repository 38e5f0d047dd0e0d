#pragma once
// One particle of a weather layer (a raindrop, a leaf, a snowflake): a renderable that remembers
// its unswayed position and the phase of its sway and turn; the layer moves it.
#include "render/Renderable.h"

class WeatherParticle : public Renderable {
public:
    WeatherParticle();
    ~WeatherParticle() override;

    // The layer places every particle every frame, hundreds of them: a particle's world matrix is
    // a translation of a shape (its turn about z and its scale) that seldom changes, so only the
    // translation is worked out each time. The shape comes from the general transform whenever
    // the turn or the scale has changed, and the translation is summed as the general product
    // sums it: the matrix is the same, bit for bit. A particle given anything more (a
    // post-transform, a post-scale, a turn about x or y, an inverse to keep) takes the general
    // path.
    void calcXform() override;

    // Radians, in [0, 2 pi).
    float phase = 0.0f;
    // Where the particle is before the sideways sway is added; the layer wraps this point.
    V3 basePosition;

private:
    // The first three columns of the world matrix for the turn and scale below; valid while
    // shapeKnown.
    float shape[12] = {};
    bool shapeKnown = false;
    float shapeTurn = 0.0f;
    V3 shapeScale;
};
