#include "fx/EffectSparkParticle.h"

#include <algorithm>
#include <cmath>

#include "render/Skin.h"

EffectSparkParticle::EffectSparkParticle(Skin* skin, float x, float y, float z, float dist_, float angle_,
                                         UColor colour, double rate_)
    : origin(x, y, z), angle(angle_), dist(dist_), rate(rate_), direction(std::cos(angle_), std::sin(angle_), 0.0f) {
    bSkipVisibility = true;
    color = colour;
    V3 turn(0.0f, 0.0f, angle);
    set(skin, &origin, &turn, nullptr);
}

EffectSparkParticle::~EffectSparkParticle() = default;

void EffectSparkParticle::tick(double time, double dt) {
    QelBase::tick(time, dt);
    float t = static_cast<float>(timeInState * rate);
    float h = 1.0f - std::clamp(t, 0.0f, 1.0f);
    float head = dist * (1.0f - h * h);
    float l = 1.0f - std::clamp(t - 0.25f, 0.0f, 1.0f);
    float tail = 1.25f * dist * (1.0f - l * l);
    V3 at = origin + direction * head;
    float sx = (head - tail) / pSkin->width;
    V3 size(sx, std::max(0.25f, 0.5f * sx), 1.0f);
    set(nullptr, &at, nullptr, &size);
    // Before the tail sets off both stand at the origin in a frame without time; the streak is
    // only over once the tail has caught up.
    if (tail >= head && t > 0.25f)
        pendingDelete = 1;
}
