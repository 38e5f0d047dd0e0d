#pragma once
// One glyph of a HUD message: it stays invisible until its start time, fades in over a quarter
// of a second, stays, fades out over the last quarter of a second of its life and then removes
// itself. Its age is the time of its state machine, which counts from its creation.
#include "render/Renderable.h"

class Skin;

class MessengerChar : public Renderable {
public:
    // The skin is the font's glyph (not owned); times in seconds from the glyph's creation.
    MessengerChar(Skin* skin, float x, float y, float z, double startTime, double duration);
    ~MessengerChar() override;

    void tick(double time, double dt) override;
    // Sets the colour's alpha for the glyph's age; red, green and blue are left alone.
    void updateAlpha();

    V3 basePosition;
    double startTime;
    double duration;
};
