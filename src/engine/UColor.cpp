/*
 * Blends two colours channel by channel; from 0 to 255 at t = 0.5 gives 127.
 */
#include "UColor.h"

static uint8_t lerpChannel(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(static_cast<int>(a + (float(b) - float(a)) * t));
}

UColor lerpColor(UColor a, UColor b, float t) {
    return UColor(lerpChannel(a.r, b.r, t), lerpChannel(a.g, b.g, t), lerpChannel(a.b, b.b, t),
                  lerpChannel(a.a, b.a, t));
}
