/*
 * Forwards its arguments to EffectPuff with alignment off and the texture it looks up; emission,
 * ticking and deletion are the base's.
 */
#include "fx/EffectPuffFire.h"

#include "fx/EffectRandom.h"
#include "object/Resources.h"
#include "render/Texture.h"

EffectPuffFire::EffectPuffFire(int count, float x, float y, float z, float distMin, float distMax, float angle,
                               float spread, double rateMin, double rateMax, float scaleMin, float scaleMax,
                               UColor colour)
    : EffectPuff(count, x, y, z, distMin, distMax, angle, spread, rateMin, rateMax, scaleMin, scaleMax, false, colour,
                 findResource<Texture>("explosion")) {}

EffectPuffFire::~EffectPuffFire() = default;
