#pragma once
// A springboard: when the pig comes within its trigger circle the board throws it along the
// board's up direction at `force`, plays its sound and wobbles for a second, during which it
// cannot fire again. A pig that stays in the circle is thrown again once the wobble has ended.
// Loose apples that touch the board are pushed away from it. A board the designer scaled or
// mirrored stays so: the wobble squeezes the placed scale, the board drawn over the base takes
// the placed scale too, and one mirrored upside down throws downwards, as it is drawn.
#include "game/mechanisms/TriggerArea.h"
#include "render/Renderable.h"

class Springboard : public TriggerArea {
    U3_DECLARE_CLASS()
public:
    // How long the board wobbles (and cannot fire) after a launch.
    static constexpr float COOLDOWN = 1.0f;
    // The speed at which a touching loose apple is pushed away.
    static constexpr float APPLE_PUSH = 128.0f;
    // Where the board sits on the base, in the springboard's frame.
    static constexpr float BOARD_Y = 23.0f;

    Springboard();
    ~Springboard() override;

    void tick(double time, double dt) override;
    void addPropertiesTo(QelBase* list) override;
    // Places the board on the base with the springboard's rotation.
    void updateVisuals() override;
    void renderObject() override;

    // The board drawn over the base.
    Renderable board;
    // Launch speed, world units per second.
    float force = 1024.0f;
    // Seconds until the board can fire again; not saved.
    float cooldown = 0.0f;
    // The scale the designer gave it, which the wobble squeezes; taken at each launch.
    V3 placedScale{1.0f, 1.0f, 1.0f};

private:
    // The scale it has at rest: the placed one while it wobbles.
    V3 restingScale() const { return cooldown > 0.0f ? placedScale : scale; }
};
