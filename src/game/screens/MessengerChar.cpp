/*
 * Works out a glyph's alpha afresh from its age on each tick, so no fade progress is stored, and
 * marks the glyph for deletion once its end has passed.
 */
#include "game/screens/MessengerChar.h"

#include "game/screens/Messenger.h"

MessengerChar::MessengerChar(Skin* skin, float x, float y, float z, double start, double life)
    : basePosition(x, y, z), startTime(start), duration(life) {
    bSkipVisibility = true;
    if (pSkin != skin) {
        pSkin = skin;
        updateVisuals();
    }
    position = basePosition;
    updateVisuals();
}

MessengerChar::~MessengerChar() {}

void MessengerChar::tick(double time, double dt) {
    QelBase::tick(time, dt);
    if (timeInState > startTime + duration) {
        pendingDelete = 1;
        return;
    }
    if (pSkin)
        updateAlpha();
}

void MessengerChar::updateAlpha() {
    const double age = timeInState;
    const double end = startTime + duration;
    const double fade = Messenger::FADE;
    int alpha;
    if (age < startTime + fade) {
        const double k = (age - startTime) / fade;
        // The fade follows a square: half way in, k = 0.5 gives alpha 63.
        alpha = k < 0.0 ? 0 : k > 1.0 ? 255 : static_cast<int>(255.0 * k * k);
    } else {
        const double k = (age - (end - fade)) / fade;
        // A negative k means the fade-out has not begun, hence 255; half way out alpha is 191.
        alpha = k < 0.0 ? 255 : k > 1.0 ? 0 : static_cast<int>(255.0 - 255.0 * k * k);
    }
    color.a = static_cast<uint8_t>(alpha);
}
