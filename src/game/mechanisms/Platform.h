#pragma once
// A platform riding along a Bezier path and carrying whatever stands on its hull. It may wait
// until a switch or the pig's first step starts it, and a switch (or a fresh touch) at an end of
// its path sends it back. Its rotation follows the path in one of four ways.
#include <cstdint>

#include "engine/UString.h"
#include "game/world/PathFollower.h"

class Platform : public PathFollower {
    U3_DECLARE_CLASS()
public:
    enum OrientationEnum : int32_t {
        ORIENTATION_FIXED = 0,
        ORIENTATION_PATH = 1,
        ORIENTATION_PATH_CLAMPED = 2,
        ORIENTATION_BANK = 3,
        ORIENTATION_COUNT = 4
    };
    // The limit of orientation 2, and the default bank amplitude (7 pi / 32).
    static constexpr float ANGLE_LIMIT = 0.6872234f;

    Platform();
    ~Platform() override;

    void tick(double time, double dt) override;
    void addPropertiesTo(QelBase* list) override;
    // On a path with an orientation of 1 to 3 it takes its turn from the path: the editor does not
    // turn it.
    UString whyNot(Reshaping reshaping) const override;
    void onSwitch() override;
    // Acts like a switch only when bActivatedByTouch.
    void onPigTouch() override;

    // The rotation about z for a path angle, by orientationEnum; unchanged for 0.
    float orientationFor(float angle, float current) const;
    // First use starts it; later, when the last one was before the previous frame and the
    // platform stands at an end, it turns back.
    void trigger();

    bool bActivatedByTouch = false;
    OrientationEnum orientationEnum = ORIENTATION_FIXED;
    float maxBankAngle = ANGLE_LIMIT;
    // The engine frame of the last switch or touch; -1 never.
    int32_t lastTouchFrame = -1;
};
