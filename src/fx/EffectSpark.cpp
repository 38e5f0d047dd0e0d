/*
 * One object is both the flash and the parent of the sparks. The constructor gives it the flare
 * skin and adds the sparks as children, tick shrinks the flare and waits for the children to go,
 * and render draws both.
 */
#include "fx/EffectSpark.h"

#include <algorithm>

#include "fx/EffectRandom.h"
#include "fx/EffectSparkParticle.h"
#include "object/Resources.h"
#include "render/Skin.h"

EffectSpark::EffectSpark(int count, float x, float y, float z, float distMin, float distMax, float angle, float spread,
                         UColor colour, double rate, float flashScale_)
    : flashScale(flashScale_) {
    // One non-zero byte is enough, so opaque black counts as a colour.
    bool bColour = colour.r || colour.g || colour.b || colour.a;
    V3 at(x, y, z);
    color = bColour ? colour : UColor(255, 64, 0, 255);
    set(findResource<Skin>("flareBig:0"), &at, nullptr, nullptr);

    Skin* sparkSkin = findResource<Skin>(bColour ? "spark:0" : "spark:1");
    UColor sparkColour = bColour ? colour : UColor(255, 255, 255, 255);
    for (int i = 0; i < count; ++i) {
        EffectEmission e = drawEmission(angle, spread, distMin, distMax);
        add(new EffectSparkParticle(sparkSkin, x, y, z, e.dist, e.angle, sparkColour, rate));
    }
}

EffectSpark::~EffectSpark() = default;

void EffectSpark::tick(double time, double dt) {
    QelBase::tick(time, dt);
    // Reaches 1 after 0.25 seconds; at 0.1 seconds k is 0.4 and the flare has 0.6 of flashScale.
    // The limit makes k exactly 1 from then on, which the equality test below relies on.
    float k = std::min(1.0f, static_cast<float>(4.0 * timeInState));
    setScaleXY(flashScale * (1.0f - k));
    if (k == 1.0f && !firstChild)
        pendingDelete = 1;
}

void EffectSpark::render() {
    QelBase::render();
    Renderable::render();
}
