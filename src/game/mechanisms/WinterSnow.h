#pragma once
// Snow falling over a camera's view: density x 128 flakes that drift down and to the left,
// swaying sideways, and are kept inside a box around the camera by wrapping them from one side
// to the other, so a fixed set of flakes covers any distance. All flakes are made at once and
// reused; a tick allocates nothing.
#include <vector>

#include "object/QelBase.h"

class Camera;
class Skin;
class WinterParticle;

class WinterSnow : public QelBase {
public:
    // areaScale is the box's size in views (1.0: one view); the camera is not owned.
    WinterSnow(Camera* camera, float areaScale, float density);
    ~WinterSnow() override;

    // Wraps, sways and moves every flake; the flakes are not children, so the base tick and
    // its state machine do not run.
    void tick(double time, double dt) override;
    // Draws every flake in order.
    void render() override;

    int getCount() const { return static_cast<int>(particles.size()); }
    WinterParticle* getParticle(int index) const { return particles[index]; }

    // The drift of every flake, world units per second.
    static constexpr float VELOCITY_X = -32.0f;
    static constexpr float VELOCITY_Y = -64.0f;
    // How far a flake sways to each side of its path.
    static constexpr float SWAY = 16.0f;

private:
    Camera* camera;
    float areaScale;
    std::vector<WinterParticle*> particles;
    // The frames of the "snowFlake" texture, found once.
    std::vector<Skin*> frames;
};
