#pragma once
// The layer drawn behind a level: the season's sky picture and, in front of it, a faint sleigh
// that crosses the sky again and again, trailing glints at the High detail setting. Its camera
// blends the level's cameras and shakes with the game world's. It also gives the screenshot key
// and the editor their plain backgrounds.
//
// The layer is part of the level's saved state, but its pictures are not: they live in a
// container of their own (scenery) instead of among the screen's children, which the level file
// lists.
#include "fx/ContextBlender.h"
#include "object/QelBase.h"
#include "render/Renderable.h"

class ContextBackground : public ContextBlender {
    U3_DECLARE_CLASS()
public:
    ContextBackground();
    ~ContextBackground() override;

    // Flies the sleigh, adds its glints, then ticks the screen's children and the scenery.
    void tickContents(double time, double dt) override;
    // One of: a black frame for a screenshot without the level (F9 pressed with right Shift
    // held), dark blue while the editor is open, a translucent blue fill on a client, else the
    // season's sky with the sleigh and its glints.
    void renderContents() override;

    // The sleigh flies at this speed between -TURN_WIDTHS and +TURN_WIDTHS view widths, and
    // starts START_WIDTHS view widths to the left, flying left, so it turns at once.
    static constexpr float SLEIGH_SPEED = 100.0f;
    static constexpr float TURN_WIDTHS = 5.0f;
    static constexpr float START_WIDTHS = -10.0f;

    // Seconds since the last glint burst, and between bursts.
    double glintTimer = 0.0;
    double glintInterval = 0.1;
    // -1 flies towards -x, 1 towards +x.
    int sleighDirection = -1;
    // The drawn pictures in drawing order: the sky, the glints (each added just before the
    // sleigh), the sleigh. Ticked and drawn after the screen's own children.
    QelBase scenery;
    Renderable* sky = nullptr;
    Renderable* sleigh = nullptr;

private:
    void flySleigh(double dt);
    void addGlints();
    bool isSleighInView() const;
};
