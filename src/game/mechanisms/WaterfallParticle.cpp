#include "game/mechanisms/WaterfallParticle.h"

#include <algorithm>
#include <cmath>

#include "engine/Angles.h"
#include "game/mechanisms/Waterfall.h"
#include "object/Resources.h"
#include "render/Skin.h"
#include "render/Texture.h"

WaterfallParticle::WaterfallParticle(Waterfall* waterfall, float alpha, float lateral)
    : waterfall(waterfall), alpha(alpha), lateral(lateral) {
    splashTexture = findResource<Texture>("splash");
    bSkipVisibility = true;
}

WaterfallParticle::~WaterfallParticle() = default;

void WaterfallParticle::tick(double time, double dt) {
    Renderable::tick(time, dt);
    alpha += waterfall->particleSpeed * static_cast<float>(dt);
    // Wrapped into [0, 1) in one step, however far a long frame or a fast stream carried it.
    alpha -= std::floor(alpha);
    if (!(alpha >= 0.0f && alpha < 1.0f))
        alpha = 0.0f;
    place();
}

void WaterfallParticle::place() {
    float angle = 0.0f;
    const V3 p = waterfall->evaluate(alpha, &angle);
    // In the waterfall's frame: the stream runs along the path as the editor draws it, turned,
    // scaled and mirrored with the waterfall.
    const float across = waterfall->widthAt(alpha) * lateral;
    V3 at = waterfall->streamPlace + p + V3(std::cos(angle + HALF_PI), std::sin(angle + HALF_PI), 0.0f) * across;
    V3 turn(0.0f, 0.0f, angle);
    V3 size(2.0f * waterfall->particleScale, waterfall->particleScale, 1.0f);
    Skin* frame = nullptr;
    const int frames = static_cast<int>(splashTexture->skins.size());
    if (frames > 0) {
        const int index = std::max(0, static_cast<int>((frames - 1) * alpha));
        frame = splashTexture->skins[std::min(index, frames - 1)];
    }
    postXform = waterfall->streamTurnAndScale;
    set(frame, &at, &turn, &size);
}
