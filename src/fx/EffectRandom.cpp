#include "fx/EffectRandom.h"

#include <cmath>
#include <cstdlib>

#include "engine/Qel.h"
#include "engine/ResourceManager.h"

float effectRandom() { return static_cast<float>(std::rand() & 0xFFFF) / 65536.0f; }

EffectEmission drawEmission(float angle, float spread, float distMin, float distMax) {
    const double HALF_PI = 1.5707963267948966;
    const double TWO_PI = 6.283185307179586;
    float a = 2.0f * effectRandom() - 1.0f;
    EffectEmission e;
    e.angle = angle + 0.5f * spread * a;
    e.dist = distMin + effectRandom() * (distMax - distMin);
    if (spread < TWO_PI)
        e.dist = static_cast<float>(e.dist * std::cos(a * HALF_PI));
    return e;
}

QelBase* findEffectResource(const char* name) { return qel->resourceManager->find(name, true); }
